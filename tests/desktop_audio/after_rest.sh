# After five seconds of silence the audio thread rests; the first sound asked
# for after that wakes it and is heard. The title screen stays silent for
# seven seconds, then Ctrl starts a game and a second Ctrl fires a shot, whose
# falling pitch must be in what the device played.

source "$(dirname "$0")/../desktop/lib.sh"
: "${ZA_CAPTURE_ANALYSIS:?ZA_CAPTURE_ANALYSIS must name the analysis tool}"

readonly CAPTURE="$WORK_DIR/capture.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$CAPTURE"

start_game_in_quiet_field
wid=$(wait_for_window)
sleep 7                            # longer than the silence before a rest
xdotool key --window "$wid" ctrl   # the game starts
sleep 0.5
xdotool key --window "$wid" ctrl   # a shot
sleep 1
xdotool key Escape
expect_exit "$GAME_PID" 0

"$ZA_CAPTURE_ANALYSIS" "$CAPTURE" >analysis.txt
cat analysis.txt
awk '$1 == "sound" && $4 > 650 && $4 < 760 && $5 > 520 && $5 < $4 - 40 { found = 1 }
     END { exit !found }' analysis.txt || fail "no falling shot after the rest"
echo "PASS"
