# The keyboard focus under a window manager (Openbox), as on Windows:
# - the game's window takes the focus when it opens, so the first Ctrl, sent
#   to whichever window has the focus, starts a game; it stays a tool window,
#   out of the taskbar;
# - a focus change while keys are held hands the game no key message: the
#   thrust and fire keys are released only when the user lets them go, and
#   coming back with Ctrl held presses nothing;
# - keys under Alt are system keys the game never sees, and the keypad's
#   arrows with Num Lock off are the arrow keys.
# The messages are read from za_message_log, the game's own window and input
# with a window procedure that prints what it is handed and how the key
# state reads meanwhile.

source "$(dirname "$0")/lib.sh"

: "${ZA_MESSAGE_LOG:?ZA_MESSAGE_LOG must name the message log program}"

start_window_manager
other=$(open_other_window)

xdotool mousemove 400 300
start_game_in_quiet_field 200
wid=$(wait_for_window)
wait_for_focus "$wid"
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the window is in the taskbar: $(xprop -id "$wid" _NET_WM_STATE)"
watch_window "$wid"
xdotool key ctrl
expect_pulsing_ship
xdotool key Escape
expect_exit "$GAME_PID" 0

wait_for_focus "$other"
"$ZA_MESSAGE_LOG" >messages.log 2>>"$WORK_DIR/game.log" &
log_pid=$!
STARTED_PIDS+=("$log_pid")
wid=$(wait_for_window)
wait_for_focus "$wid"

xdotool keydown ctrl
xdotool keydown Up
sleep 0.3
xdotool windowactivate --sync "$other"
wait_for_focus "$other"
sleep 0.3
xdotool windowactivate --sync "$wid"
wait_for_focus "$wid"
sleep 0.3
xdotool keyup Up
xdotool keyup ctrl
# Alt+S: the press is a system key; the release comes after Alt's, so it is
# an ordinary one, as Windows sends it.
xdotool key alt+s
xdotool key KP_Left
xdotool key Num_Lock KP_Left Num_Lock
xdotool key Escape
expect_exit "$log_pid" 0

# Each key reads as held while its press is handled and as free with its
# release, the keypad's arrow too (the game reads the turn keys that way).
# The last key pressed repeats while held, and its repeats are left out (a
# press of another key still counts): a repeat that the game handles just
# after the key's release reads it as free, as Windows's asynchronous key
# state would, and on a busy machine the last repeat of Up may come that late.
expected="KeyDown 0x11 held
KeyDown 0x26 held
KeyUp 0x26 free
KeyUp 0x11 free
KeyUp 0x53 free
KeyDown 0x25 held
KeyUp 0x25 free
KeyDown 0x1b held"
seen=$(awk '$1 == "KeyDown" { if ($2 == last && down[$2]) next; last = $2; down[$2] = 1 }
            $1 == "KeyUp" { down[$2] = 0 }
            { print }' messages.log)
[[ $seen == "$expected" ]] || fail "the messages were:
$seen
expected:
$expected"
