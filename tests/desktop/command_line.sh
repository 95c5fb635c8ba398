# The Linux command's own options: --help prints the usage, the keys and the
# files, --version the version, both on standard output, with 0, opening no
# window and touching no file; a word with two dashes that is no option is
# refused with 2 and a line on standard error. Arguments: the version.

source "$(dirname "$0")/lib.sh"

readonly VERSION=${1:?the version}

# run ARG...: runs the game with no display at all, so that anything but an
# option's answer would end in the no-display message; sets CODE.
run() {
    CODE=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$ZA_GAME" "$@" >out.log 2>err.log || CODE=$?
}

for words in "--help" "100 --help" "--help --version"; do
    # shellcheck disable=SC2086  # the words are separate arguments
    run $words
    [[ $CODE == 0 ]] || fail "'$words' exited with $CODE"
    [[ ! -s err.log ]] || fail "'$words' wrote to standard error: $(cat err.log)"
    head -n 1 out.log | grep -q '^Usage: zumiasteroids \[--scale=N\] \[SIZE\]' ||
        fail "'$words' printed no usage"
    for needed in Ctrl Left Right Up Down Esc Backspace Enter astscore.dat ZUMIASTEROIDS_3941 \
                  --scale Xft.dpi 'Game controller'; do
        grep -q -- "$needed" out.log || fail "'$words': the usage does not mention $needed"
    done
done

run --version
[[ $CODE == 0 ]] || fail "--version exited with $CODE"
[[ $(cat out.log) == "zumiasteroids $VERSION" ]] || fail "--version printed: $(cat out.log)"

for words in "--frobnicate" "64 --sizes" "--scale=0" "--scale"; do
    # shellcheck disable=SC2086
    run $words
    [[ $CODE == 2 ]] || fail "'$words' exited with $CODE, expected 2"
    [[ ! -s out.log ]] || fail "'$words' wrote to standard output"
    grep -q "unknown option '--\|scale" err.log || fail "'$words' gave no reason: $(cat err.log)"
done

# Answering an option is all the program did.
leftovers=$(ls -A "$XDG_RUNTIME_DIR")
[[ -z $leftovers ]] || fail "an option left files in the runtime directory: $leftovers"
[[ ! -e astscore.dat ]] || fail "an option wrote the score file"
