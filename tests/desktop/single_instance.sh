# A second game started while one runs ends at once with 0 and touches
# nothing; the first runs on. Once the first has died, even killed outright,
# a game starts again. Two games started at the same instant leave exactly
# one running, time after time. All of this wherever the lock can be kept:
#   single_instance.sh runtime|unset|unmakeable|not_a_folder
# XDG_RUNTIME_DIR a folder of the session's own; unset; naming a folder that
# does not exist and cannot be made (the sound library makes a missing one
# where it can); naming a file. Without a runtime folder to keep it in, the
# lock goes into the temporary folder (TMPDIR, here the test's own).

source "$(dirname "$0")/lib.sh"

readonly SECOND_LIMIT_S=5
readonly SIMULTANEOUS_ROUNDS=6

export TMPDIR=$WORK_DIR/tmp
mkdir "$TMPDIR"
case ${1:?where the runtime folder is} in
    runtime) ;;
    unset) unset XDG_RUNTIME_DIR ;;
    unmakeable) touch a-file && XDG_RUNTIME_DIR=$WORK_DIR/a-file/runtime ;;
    not_a_folder) touch a-file && XDG_RUNTIME_DIR=$WORK_DIR/a-file ;;
    *) fail "no such runtime folder: $1" ;;
esac

# wait_for_no_window: the last game's window has gone.
wait_for_no_window() {
    local end=$(($(now_ms) + DEADLINE_MS))
    while (($(window_count) > 0)); do
        (($(now_ms) < end)) || fail "a game's window stays"
        sleep "$POLL_S"
    done
}

start_game
first=$GAME_PID
wid=$(wait_for_window)

# In an empty directory of its own, so anything it wrote would show.
mkdir second
code=0
(cd second && timeout "$SECOND_LIMIT_S" "$ZA_GAME") >second.log 2>&1 || code=$?
[[ $code == 0 ]] || fail "second instance exited with $code (124: still running after ${SECOND_LIMIT_S} s)"
[[ -z $(ls -A second) ]] || fail "second instance left files: $(ls -A second)"
[[ ! -s second.log ]] || fail "second instance printed: $(cat second.log)"
(($(window_count) == 1)) || fail "$(window_count) game windows after the second start"
running "$first" || fail "the first game ended"
xdotool getwindowgeometry "$wid" >/dev/null || fail "the first game's window is gone"

kill -KILL "$first"
wait "$first" || true
wait_for_no_window
start_game
wait_for_window >/dev/null
kill -TERM "$GAME_PID"
expect_exit "$GAME_PID" 0
wait_for_no_window

# Two at once: one of them ends with 0 by itself, and one window stays.
for round in $(seq "$SIMULTANEOUS_ROUNDS"); do
    start_game
    one=$GAME_PID
    start_game
    other=$GAME_PID
    end=$(($(now_ms) + DEADLINE_MS))
    while running "$one" && running "$other"; do
        (($(now_ms) < end)) || fail "round $round: both games still run"
        sleep "$POLL_S"
    done
    if running "$one"; then kept=$one gone=$other; else kept=$other gone=$one; fi
    code=0
    wait "$gone" || code=$?
    [[ $code == 0 ]] || fail "round $round: the game that gave way ended with $code"
    wait_for_window >/dev/null
    (($(window_count) == 1)) || fail "round $round: $(window_count) game windows"
    running "$kept" || fail "round $round: the game that started ended"
    kill -TERM "$kept"
    expect_exit "$kept" 0
    wait_for_no_window
done
