# Without a display the game ends at once, with 0, and says why in one line
# on standard error and nothing on standard output.

source "$(dirname "$0")/lib.sh"

readonly LIMIT_S=10

# Also without a runtime directory (then the lock file goes to TMPDIR), where
# the libraries of other kinds of display would have a word of their own.
export TMPDIR=$WORK_DIR
for without_runtime in no yes; do
    unset_runtime=()
    [[ $without_runtime == yes ]] && unset_runtime=(-u XDG_RUNTIME_DIR)
    code=0
    env "${unset_runtime[@]}" -u DISPLAY -u WAYLAND_DISPLAY timeout "$LIMIT_S" "$ZA_GAME" \
        >out.log 2>err.log || code=$?
    [[ $code == 0 ]] || fail "exited with $code (124: still running after ${LIMIT_S} s)"
    [[ ! -s out.log ]] || fail "printed on standard output: $(cat out.log)"
    [[ $(wc -l <err.log) == 1 ]] || fail "standard error is not one line: $(cat err.log)"
    grep -q 'no display' err.log ||
        fail "standard error does not say there is no display: $(cat err.log)"

    # A display that is named but cannot be reached says so too.
    code=0
    env "${unset_runtime[@]}" -u WAYLAND_DISPLAY DISPLAY=:99999 timeout "$LIMIT_S" "$ZA_GAME" \
        >out.log 2>err.log || code=$?
    [[ $code == 0 ]] || fail "with an unreachable display: exited with $code"
    [[ $(wc -l <err.log) == 1 ]] ||
        fail "unreachable display: standard error is not one line: $(cat err.log)"
    grep -q 'cannot be reached' err.log || fail "unreachable display not reported: $(cat err.log)"
done
