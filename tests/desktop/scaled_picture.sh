# The window shows, pixel for pixel, a frame of the simulated game, enlarged
# by the window's scale: each game pixel a square of SCALE by SCALE screen
# pixels of its own grey, with no smoothing. The game is started at a fixed
# calendar time (libfaketime), stopped on its title screen, and its window's
# picture taken; shrunk back by taking one pixel of each square, it must be a
# picture the headless simulation of the same start drew after one of its
# frame ticks, and enlarged again it must be the window's picture.

source "$(dirname "$0")/lib.sh"

: "${ZA_FRAME_FINDER:?ZA_FRAME_FINDER must name the frame finder}"
: "${ZA_LIBFAKETIME:?ZA_LIBFAKETIME must name libfaketime}"

readonly START="2021-01-01 00:00:00"
seed=$(date -u -d "$START" +%s)

# Cases: "scale; the game's side; the game's command line".
for case in "1;64;" "3;64;" "2;100;100"; do
    IFS=';' read -r scale size words <<<"$case"
    xdotool mousemove 400 300
    # shellcheck disable=SC2086  # the words are the command line
    LD_PRELOAD=$ZA_LIBFAKETIME FAKETIME="@$START" DONT_FAKE_MONOTONIC=1 \
        start_game --scale="$scale" $words
    wid=$(wait_for_window)
    sleep 1
    kill -STOP "$GAME_PID"
    watch_window "$wid"
    shot window
    kill -CONT "$GAME_PID"
    kill -TERM "$GAME_PID"
    expect_exit "$GAME_PID" 0

    side=$((size * scale))
    [[ $WIN_W == "$side" && $WIN_H == "$side" ]] ||
        fail "scale $scale: window ${WIN_W}x${WIN_H}, expected ${side}x${side}"
    convert window.png -sample "${size}x${size}" -depth 8 ppm:game.ppm
    convert game.ppm -sample "${side}x${side}" window-again.png
    differing=$(compare -metric AE window.png window-again.png null: 2>&1 || true)
    [[ $differing == 0 ]] ||
        fail "scale $scale: $differing screen pixels differ from their game pixel's square"
    "$ZA_FRAME_FINDER" game.ppm "$words" "$seed" 10 6000 >finder.out 2>&1 ||
        fail "scale $scale: $(cat finder.out)"
    echo "scale $scale: the window showed the frame with $(cat finder.out), enlarged"
done
