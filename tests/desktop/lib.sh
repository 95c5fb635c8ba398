# Helpers shared by the desktop tests. Each test runs inside an X server of
# its own (xvfb-run) with a runtime and a working directory of its own, so
# the game's single-instance lock and score file never meet another test's,
# and it ends every process it started, whatever happens.

set -euo pipefail

: "${ZA_GAME:?ZA_GAME must name the game executable}"

readonly WINDOW_NAME='^ZUMIASTEROIDS_3941$'
readonly DEADLINE_MS=10000
readonly POLL_S=0.05

WORK_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK_DIR/runtime"
# Nothing of the user's own (such as the X resources of ~/.Xdefaults) reaches
# the game.
export HOME=$WORK_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$WORK_DIR"
STARTED_PIDS=()

cleanup() {
    local pid
    for pid in "${STARTED_PIDS[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    cd /
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

now_ms() { date +%s%3N; }

# sleep_until START_MS AFTER_MS: returns AFTER_MS milliseconds after the
# moment START_MS (from now_ms), at once if that has passed.
sleep_until() {
    local remaining=$(($1 + $2 - $(now_ms)))
    ((remaining > 0)) || return 0
    sleep "$(awk "BEGIN { print $remaining / 1000 }")"
}

# start_game [ARG...]: starts the game in the background; sets GAME_PID.
start_game() {
    "$ZA_GAME" "$@" >>"$WORK_DIR/game.log" 2>&1 &
    GAME_PID=$!
    STARTED_PIDS+=("$GAME_PID")
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/quiet_field.sh"

# start_game_in_quiet_field [ARG...]: start_game with the calendar clock
# faked to QUIET_FIELD_TIME (libfaketime); the game's pace keeps real time.
start_game_in_quiet_field() {
    : "${ZA_LIBFAKETIME:?ZA_LIBFAKETIME must name libfaketime}"
    LD_PRELOAD=$ZA_LIBFAKETIME FAKETIME="@$QUIET_FIELD_TIME" DONT_FAKE_MONOTONIC=1 \
        start_game "$@"
}

# running PID: true while the process exists and has not ended (an ended
# child stays a zombie until it is waited for, and kill -0 still finds it).
running() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [[ -n $state && $state != Z ]]
}

# wait_for_window: prints the X id of the game's mapped window.
wait_for_window() {
    local end=$(($(now_ms) + DEADLINE_MS)) id
    while (($(now_ms) < end)); do
        id=$(xdotool search --onlyvisible --name "$WINDOW_NAME" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep "$POLL_S"
    done
    fail "no game window within $((DEADLINE_MS / 1000)) s"
}

# window_count: how many game windows the X server knows, mapped or not.
window_count() {
    xdotool search --name "$WINDOW_NAME" 2>/dev/null | wc -l
}

# read_geometry WID: sets WIN_X, WIN_Y, WIN_W and WIN_H.
read_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# expect_position WID X Y: waits until the window's top-left corner is at
# (X, Y); fails with where it is when the deadline passes.
expect_position() {
    local end=$(($(now_ms) + DEADLINE_MS))
    while :; do
        read_geometry "$1"
        [[ $WIN_X == "$2" && $WIN_Y == "$3" ]] && return 0
        (($(now_ms) < end)) || fail "window at ($WIN_X,$WIN_Y), expected ($2,$3)"
        sleep "$POLL_S"
    done
}

# expect_exit PID CODE: waits for the process to end and checks its exit code.
expect_exit() {
    local end=$(($(now_ms) + DEADLINE_MS)) code=0
    while running "$1"; do
        (($(now_ms) < end)) || fail "process $1 still running after $((DEADLINE_MS / 1000)) s"
        sleep "$POLL_S"
    done
    wait "$1" || code=$?
    [[ $code == "$2" ]] || fail "process $1 exited with $code, expected $2"
}

# The game's picture, for the tests that look at it.

# watch_window WID: later shots show this window (its size and place now).
watch_window() {
    read_geometry "$1"
    SHOT_CROP="${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}"
    SHOT_CENTRE=$((WIN_W / 2))
}
# shot NAME: the watched window's picture now, as NAME.png.
shot() {
    import -window root "$1.full.png"
    convert "$1.full.png" -crop "${SHOT_CROP:?watch_window first}" +repage "$1.png"
}
# pixels NAME: "x y grey" for every pixel that is not black.
pixels() {
    convert "$1.png" -colorspace gray -depth 8 txt:- |
        awk -F'[ ,:()]+' 'NR > 1 && $4 > 0 { print $1, $2, $4 }'
}
readonly SHIP_BOX=12  # pixels around the centre that hold the whole ship
# in_box NAME: the lit pixels within SHIP_BOX of the centre.
in_box() {
    pixels "$1" | awk -v c="$SHOT_CENTRE" -v b=$SHIP_BOX \
        '$1 >= c - b && $1 <= c + b && $2 >= c - b && $2 <= c + b'
}
# expect_pulsing_ship: a game has started: a new ship pulses grey at the
# centre, so its picture shows at least three greys in turn. The pictures are
# taken at whatever pace the machine allows, so a few more are taken before
# giving up, in case some land on the same grey.
expect_pulsing_ship() {
    local greys="" grey
    for _ in $(seq 12); do
        sleep 0.15
        shot pulse
        grey=$(in_box pulse | awk '{ print $3 }' | sort -n | tail -n 1)
        greys+="${grey:-0} "
        [[ $(tr ' ' '\n' <<<"$greys" | sort -u | grep -c .) -ge 3 ]] && return 0
    done
    fail "no pulsing ship at the centre (brightest greys seen: $greys)"
}

# A desktop with a window manager, for the tests of the keyboard focus.

# start_window_manager: Openbox, with a home of the test's own; returns once
# it manages the screen.
start_window_manager() {
    openbox >>"$WORK_DIR/openbox.log" 2>&1 &
    STARTED_PIDS+=("$!")
    local end=$(($(now_ms) + DEADLINE_MS))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        (($(now_ms) < end)) || fail "the window manager did not start"
        sleep "$POLL_S"
    done
}
# open_other_window: prints the X id of another program's window, which has
# the focus once this returns.
open_other_window() {
    xmessage -geometry +700+500 "another program" >>"$WORK_DIR/xmessage.log" 2>&1 &
    STARTED_PIDS+=("$!")
    local end=$(($(now_ms) + DEADLINE_MS)) id=""
    while [[ -z $id ]]; do
        (($(now_ms) < end)) || fail "the other window did not open: $(cat "$WORK_DIR/xmessage.log")
the windows: $(for w in $(xdotool search --name .); do xwininfo -id "$w" | grep -E 'xwininfo|Map State'; done)
openbox: $(cat "$WORK_DIR/openbox.log")"
        sleep "$POLL_S"
        id=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1 || true)
    done
    wait_for_focus "$id"
    echo "$id"
}
# wait_for_focus WID: waits until the window has the keyboard focus.
wait_for_focus() {
    local end=$(($(now_ms) + DEADLINE_MS)) focused
    while :; do
        focused=$(xdotool getwindowfocus 2>/dev/null || true)
        [[ $focused == "$1" ]] && return 0
        (($(now_ms) < end)) || fail "window $1 never got the focus (window $focused has it)"
        sleep "$POLL_S"
    done
}

# The virtual game controller of za_message_log and za_pad_game, worked
# through two named pipes (tests/desktop/virtual_pad.h).

# pad_pipes: makes the pipes, PAD_IN and PAD_OUT, to start the program with.
pad_pipes() {
    PAD_IN=$WORK_DIR/pad.in PAD_OUT=$WORK_DIR/pad.out
    mkfifo "$PAD_IN" "$PAD_OUT"
}
# pad_connect: opens the pipes of the program started with them.
pad_connect() {
    exec {PAD_WRITE}>"$PAD_IN"
    exec {PAD_READ}<"$PAD_OUT"
}
# pad COMMAND...: works the pad; returns once the program has taken it in.
pad() {
    local reply
    echo "$*" >&"$PAD_WRITE"
    read -r -t 10 -u "$PAD_READ" reply || fail "the pad did not answer '$*'"
    [[ $reply == ok ]] || fail "pad $*: $reply"
}
