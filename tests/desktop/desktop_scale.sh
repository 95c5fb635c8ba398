# Without --scale the window takes the desktop's scale from the X resource
# Xft.dpi that desktops set: round(dpi / 96), at least 1. Without the
# setting the window is the game's own size; --scale wins over the desktop.

source "$(dirname "$0")/lib.sh"

readonly POINTER_X=400 POINTER_Y=300

# Cases: "Xft.dpi value or none; expected side on the screen; arguments".
cases=(
    "none;64"
    "96;64"
    "120;64"
    "144;128"
    "192;128"
    "192;200;100"
    "288;192"
    "192;64;--scale=1"
    "96;192;--scale=3"
)

xdotool mousemove "$POINTER_X" "$POINTER_Y"
for case in "${cases[@]}"; do
    IFS=';' read -r dpi expected words <<<"$case"
    if [[ $dpi == none ]]; then
        xrdb -remove
    else
        echo "Xft.dpi: $dpi" | xrdb -nocpp -load
    fi
    # shellcheck disable=SC2086  # the words are separate arguments
    start_game $words
    wid=$(wait_for_window)
    read_geometry "$wid"
    [[ $WIN_W == "$expected" && $WIN_H == "$expected" ]] ||
        fail "Xft.dpi $dpi, '$words': window ${WIN_W}x${WIN_H}, expected ${expected}x${expected}"
    half=$((expected / 2))
    [[ $WIN_X == $((POINTER_X - half)) && $WIN_Y == $((POINTER_Y - half)) ]] ||
        fail "Xft.dpi $dpi: window at ($WIN_X,$WIN_Y), not centred on ($POINTER_X,$POINTER_Y)"
    kill -TERM "$GAME_PID"
    expect_exit "$GAME_PID" 0
done
