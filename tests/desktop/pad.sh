# A game controller is a keyboard to the game: worked while the program runs
# (plugged in after it started, pulled out and plugged in again), its A and
# Start are Ctrl, B is Down, the d-pad's and the left stick's left, right and
# up are the arrows, and everything else does nothing. The program hands the
# game the same messages, with the same key state, as the keys themselves
# make. The messages are read from za_message_log, the game's own window and
# input with a window procedure that prints what it is handed.

source "$(dirname "$0")/lib.sh"

: "${ZA_MESSAGE_LOG:?ZA_MESSAGE_LOG must name the message log program}"

# log_messages NAME [PIPES...]: starts the message log, prints into NAME.log.
log_messages() {
    local name=$1
    shift
    "$ZA_MESSAGE_LOG" "$@" >"$name.log" 2>>"$WORK_DIR/game.log" &
    LOG_PID=$!
    STARTED_PIDS+=("$LOG_PID")
    wait_for_focus "$(wait_for_window)"
}

# The pad.
pad_pipes
log_messages pad "$PAD_IN" "$PAD_OUT"
pad_connect
pad plug
pad press a
pad release a
pad press start
pad release start
pad press b
pad release b
for direction in left right up; do
    pad press "$direction"
    pad release "$direction"
done
pad stick leftx -32768
pad stick leftx 0
pad stick leftx 32767
pad stick leftx -32768
pad stick leftx 0
pad stick lefty -32768
pad stick lefty 32767
pad stick lefty 0
# Within the dead zone, and the controls that stand for no key.
pad stick leftx -6000
pad stick leftx 0
pad stick rightx -32768
pad press x
pad press down
pad release down
pad release x
# Pulled out while it holds Ctrl and Up, and plugged in again.
pad press a
pad stick lefty -32768
pad pull
pad plug
pad press a
pad release a
xdotool key Escape
expect_exit "$LOG_PID" 0

# The keys the pad stands for, pressed and released in the same order.
log_messages keyboard
xdotool key ctrl ctrl Down Left Right Up Left
xdotool keydown Right keyup Right keydown Left keyup Left
xdotool key Up
xdotool keydown ctrl keydown Up keyup Up keyup ctrl
xdotool key ctrl Escape
expect_exit "$LOG_PID" 0

# Held keys repeat, so runs of the same message count once.
expected="KeyDown 0x11 held
KeyUp 0x11 free
KeyDown 0x11 held
KeyUp 0x11 free
KeyDown 0x28 held
KeyUp 0x28 free
KeyDown 0x25 held
KeyUp 0x25 free
KeyDown 0x27 held
KeyUp 0x27 free
KeyDown 0x26 held
KeyUp 0x26 free
KeyDown 0x25 held
KeyUp 0x25 free
KeyDown 0x27 held
KeyUp 0x27 free
KeyDown 0x25 held
KeyUp 0x25 free
KeyDown 0x26 held
KeyUp 0x26 free
KeyDown 0x11 held
KeyDown 0x26 held
KeyUp 0x26 free
KeyUp 0x11 free
KeyDown 0x11 held
KeyUp 0x11 free
KeyDown 0x1b held"
for controls in pad keyboard; do
    seen=$(uniq "$controls.log")
    [[ $seen == "$expected" ]] || fail "the messages of the $controls were:
$seen
expected:
$expected"
done
