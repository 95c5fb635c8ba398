# The X server going away while the game runs (the session ending, the
# server failing) ends the game through its normal teardown: quietly, with
# exit code 0 and the high-score table saved, within a second, in every
# state. The test runs an X server of its own, which it ends with SIGKILL,
# ROUNDS times over (what the game does with its window once the server is
# gone can depend on chance).
#   display_lost.sh title|playing|drag [ROUNDS]

source "$(dirname "$0")/lib.sh"

readonly STATE=${1:?the game state} ROUNDS=${2:-1}
readonly CIPHER="$(dirname "$0")/score_cipher.py"
readonly TABLE="QED 9999,ZAP 800,FOX 600,OWL 400,ELK 100"
readonly ENDS_WITHIN_MS=1000

# one_round: the game on a new X server, in STATE, loses the server.
one_round() {
    python3 "$CIPHER" write "$ZA_GAME" astscore.dat "$TABLE"
    touch -d '2001-01-01 00:00:00 UTC' astscore.dat

    # The server picks a free display and names it once it is ready.
    rm -f display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset 3>display 2>xvfb.log &
    local xvfb=$! end wid saved_after lost took code table noise
    STARTED_PIDS+=("$xvfb")
    end=$(($(now_ms) + DEADLINE_MS))
    until [[ -s display ]]; do
        (($(now_ms) < end)) || fail "the X server did not start: $(cat xvfb.log)"
        sleep "$POLL_S"
    done
    DISPLAY=:$(cat display)
    export DISPLAY

    case $STATE in
        title)
            start_game
            wait_for_window >/dev/null
            ;;
        playing)
            start_game
            watch_window "$(wait_for_window)"
            xdotool key ctrl
            expect_pulsing_ship
            xdotool keydown Up keydown Left
            sleep 0.3
            ;;
        drag)
            xdotool mousemove 300 200
            start_game
            wid=$(wait_for_window)
            expect_position "$wid" 268 168
            xdotool mousedown 1 mousemove 350 230
            expect_position "$wid" 318 198
            ;;
        *) fail "no such state: $STATE" ;;
    esac

    saved_after=$(date +%s)
    kill -KILL "$xvfb"
    lost=$(now_ms)
    while running "$GAME_PID"; do
        (($(now_ms) - lost < DEADLINE_MS)) ||
            fail "the game still runs $((DEADLINE_MS / 1000)) s after the X server ended"
        sleep 0.01
    done
    took=$(($(now_ms) - lost))
    code=0
    wait "$GAME_PID" || code=$?
    [[ $code == 0 ]] || fail "the game ended with $code"
    echo "the game ended ${took} ms after the X server"
    ((took < ENDS_WITHIN_MS)) || fail "that is not within ${ENDS_WITHIN_MS} ms"

    (($(stat -c %Y astscore.dat) >= saved_after)) ||
        fail "the score file was not saved (dated $(date -u -r astscore.dat))"
    table=$(python3 "$CIPHER" show "$ZA_GAME" astscore.dat)
    [[ $table == "$TABLE" ]] || fail "the saved table is $table"
    [[ ! -s game.log ]] || fail "the game printed: $(cat game.log)"
}

for round in $(seq "$ROUNDS"); do
    one_round
done
