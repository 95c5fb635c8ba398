# A sound device that never opens, or that goes away while the game runs,
# leaves a silent game that plays on: a game starts and fires, and Esc still
# ends the program with 0, quietly and with the table saved.
#   lost_sound.sh no_driver|unopenable|full|vanishing
# no_driver: SDL is told of a sound driver it does not have. unopenable:
# SDL's disk driver, told to write into a folder that does not exist.
# full: the disk driver writing to /dev/full, so the device opens and its
# first write fails, and SDL lets it go. vanishing: the disk driver writing
# into a pipe whose reader takes the first second of sound and leaves, so a
# device that played goes away in the middle of the run.

source "$(dirname "$0")/lib.sh"

readonly CASE=${1:?the way the sound is lost}
readonly CIPHER="$(dirname "$0")/score_cipher.py"
readonly TABLE="QED 9999,ZAP 800,FOX 600,OWL 400,ELK 100"
# One second of the device's sound: 44100 frames of 16-bit stereo.
readonly SECOND_OF_SOUND=176400

python3 "$CIPHER" write "$ZA_GAME" astscore.dat "$TABLE"
touch -d '2001-01-01 00:00:00 UTC' astscore.dat
saved_after=$(date +%s)

case $CASE in
    no_driver)
        SDL_AUDIODRIVER=no_such_driver start_game
        wait_for_window >/dev/null
        ;;
    unopenable)
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK_DIR/missing/sound.raw" start_game
        wait_for_window >/dev/null
        ;;
    full)
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/full start_game
        wait_for_window >/dev/null
        readlink "/proc/$GAME_PID"/fd/* | grep -qx /dev/full ||
            fail "the sound device did not open /dev/full"
        ;;
    vanishing)
        mkfifo sound.pipe
        head -c "$SECOND_OF_SOUND" sound.pipe >heard.raw &
        reader=$!
        STARTED_PIDS+=("$reader")
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.pipe start_game
        wait_for_window >/dev/null
        end=$(($(now_ms) + DEADLINE_MS))
        while running "$reader"; do
            (($(now_ms) < end)) || fail "the game played less than a second of sound"
            sleep "$POLL_S"
        done
        (($(stat -c %s heard.raw) == SECOND_OF_SOUND)) ||
            fail "the device played $(stat -c %s heard.raw) bytes before it went"
        ;;
    *) fail "no such case: $CASE" ;;
esac

watch_window "$(wait_for_window)"
xdotool key ctrl
expect_pulsing_ship
for _ in 1 2 3; do
    xdotool key ctrl
    sleep 0.2
done
running "$GAME_PID" || fail "the game ended"
xdotool key Escape
expect_exit "$GAME_PID" 0

(($(stat -c %Y astscore.dat) >= saved_after)) ||
    fail "the score file was not saved (dated $(date -u -r astscore.dat))"
table=$(python3 "$CIPHER" show "$ZA_GAME" astscore.dat)
[[ $table == "$TABLE" ]] || fail "the saved table is $table"
# SDL warns whenever its disk driver is used.
noise=$(grep -v '^CRITICAL: ' game.log || true)
[[ -z $noise ]] || fail "the game printed: $noise"
