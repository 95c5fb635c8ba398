# The signals that end a program, SIGHUP (the terminal closing), SIGINT
# (Ctrl+C) and SIGTERM (kill, the session ending), each end the game through
# its normal teardown in every state: exit code 0, nothing printed, and the
# high-score table saved. Without a save the score file, written beforehand
# with a known table and dated 2001, would keep its date.
#   signals.sh HUP|INT|TERM title|playing|name_entry|drag
# Closing the terminal the game runs in sends it SIGHUP, as its session's
# leader:
#   signals.sh HUP terminal_closed
# A signal its starter set to be ignored stays ignored: SIGHUP under nohup,
# and SIGINT in a script's background job (the other starts here give SIGINT
# its default action, as a terminal does).
#   signals.sh HUP|INT ignored

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../support/short_game.sh"

SIGNAL=${1:?HUP, INT or TERM}
readonly STATE=${2:?the game state}
readonly CIPHER="$(dirname "$0")/score_cipher.py"
# Its fifth score is below any game's, so every game ends asking for a name.
readonly TABLE="QED 9999,ZAP 800,FOX 600,OWL 400,ELK -1"
readonly NAME_ENTRY_DEADLINE_MS=25000
readonly NAME_ENTRY_ATTEMPTS=3

python3 "$CIPHER" write "$ZA_GAME" astscore.dat "$TABLE"
touch -d '2001-01-01 00:00:00 UTC' astscore.dat

# start_game_as_from_terminal [ARG...]: start_game with SIGINT at its default
# action; a background job of this script would have it ignored.
start_game_as_from_terminal() {
    local game=$ZA_GAME
    ZA_GAME=env start_game --default-signal=INT "$game" "$@"
}

# make_prompt_mask: prompt.pgm, the text at the end of a game that asks for a
# name, as the game draws it, but for the line of the score, which differs
# from game to game: the rows where the texts of two scores differ are left
# out. In a folder of its own, since the headless game saves a score file.
make_prompt_mask() {
    mkdir masks
    (cd masks && "${ZA_TITLE_MASK:?}" 64 entry=0 low.pgm && "$ZA_TITLE_MASK" 64 entry=88888 high.pgm) ||
        fail "the name prompt could not be drawn headless"
    local W H X Y
    IFS='x+' read -r W H X Y <<<"$(convert masks/low.pgm masks/high.pgm -compose difference \
        -composite -format '%@' info:)"
    convert masks/low.pgm -fill black -draw "rectangle 0,$Y 63,$((Y + H - 1))" prompt.pgm
}

# showing_name_prompt: the window shows the end of a game asking for a name:
# at least 90% of the pixels of that text are lit (an asteroid that crosses
# it puts some out). Sets PROMPT_LIT to the share that is, in percent.
showing_name_prompt() {
    shot window
    convert window.png -colorspace gray -threshold 50% -depth 8 shown.pgm
    convert shown.pgm prompt.pgm -compose multiply -composite both.pgm
    local wanted present
    wanted=$(convert prompt.pgm -format '%[fx:int(mean*w*h+0.5)]' info:)
    present=$(convert both.pgm -format '%[fx:int(mean*w*h+0.5)]' info:)
    PROMPT_LIT=$((present * 100 / wanted))
    ((PROMPT_LIT >= 90))
}

# play_to_name_entry: starts the game in the short game's field and plays it
# to its end, where it asks for a name. A game whose presses drifted too far
# from the beat the field was tried at can last far longer: then the game is
# killed (the score file stays as it was) and the call fails, so that a
# fresh start can try again.
play_to_name_entry() {
    local launched started firing
    launched=$(now_ms)
    TZ=UTC LD_PRELOAD=${ZA_LIBFAKETIME:?} FAKETIME="$SHORT_GAME_TIME" \
        FAKETIME_STOP_AFTER_SECONDS=$SHORT_GAME_FROZEN_S DONT_FAKE_MONOTONIC=1 \
        start_game_as_from_terminal
    watch_window "$(wait_for_window)"
    # The game starts once its clock runs, so that its pace is the one the
    # short game was played at.
    sleep_until "$launched" $((SHORT_GAME_FROZEN_S * 1000 + 200))
    started=$(now_ms)
    # Ctrl starts the game, then fires at a steady pace until the last ship
    # is lost.
    while :; do
        xdotool key ctrl
        sleep "$SHORT_GAME_FIRE_EVERY_S"
    done &
    firing=$!
    STARTED_PIDS+=("$firing")
    until showing_name_prompt; do
        if (($(now_ms) - started >= NAME_ENTRY_DEADLINE_MS)); then
            echo "no name prompt after $((NAME_ENTRY_DEADLINE_MS / 1000)) s" \
                "($PROMPT_LIT% of it lit): starting again"
            kill -KILL "$firing" "$GAME_PID"
            wait "$firing" "$GAME_PID" 2>/dev/null || true
            while (($(window_count) > 0)); do sleep "$POLL_S"; done
            # A press already on its way must not reach the next game.
            sleep 1
            return 1
        fi
        sleep "$POLL_S"
    done
    kill "$firing"
    echo "name entry after $(($(now_ms) - started)) ms"
}

case $STATE in
    title)
        start_game_as_from_terminal
        wait_for_window >/dev/null
        ;;
    playing)
        start_game_as_from_terminal
        watch_window "$(wait_for_window)"
        xdotool key ctrl
        expect_pulsing_ship
        xdotool keydown Up keydown Left
        sleep 0.3
        ;;
    name_entry)
        make_prompt_mask
        attempt=1
        until play_to_name_entry; do
            ((attempt < NAME_ENTRY_ATTEMPTS)) ||
                fail "no name prompt in $NAME_ENTRY_ATTEMPTS games of $((NAME_ENTRY_DEADLINE_MS / 1000)) s"
            attempt=$((attempt + 1))
        done
        ;;
    drag)
        xdotool mousemove 300 200
        start_game_as_from_terminal
        wid=$(wait_for_window)
        expect_position "$wid" 268 168
        xdotool mousedown 1 mousemove 350 230
        expect_position "$wid" 318 198
        ;;
    terminal_closed)
        [[ $SIGNAL == HUP ]] || fail "closing a terminal sends SIGHUP, not SIG$SIGNAL"
        mkfifo terminal.in
        python3 "$(dirname "$0")/in_terminal.py" exit.code "$ZA_GAME" <terminal.in &
        terminal=$!
        STARTED_PIDS+=("$terminal")
        exec {close_terminal}>terminal.in
        wait_for_window >/dev/null
        ;;
    ignored)
        # As nohup starts it, or as a script starts it in the background.
        case $SIGNAL in
            HUP) ZA_GAME=env start_game --default-signal=INT --ignore-signal=HUP "$ZA_GAME" ;;
            INT) start_game ;;
            *) fail "SIG$SIGNAL is not one to ignore here" ;;
        esac
        wid=$(wait_for_window)
        kill "-$SIGNAL" "$GAME_PID"
        sleep 1
        running "$GAME_PID" || fail "SIG$SIGNAL ended the game, which was started with it ignored"
        xdotool getwindowgeometry "$wid" >/dev/null || fail "the game's window is gone"
        SIGNAL=TERM
        ;;
    *) fail "no such state: $STATE" ;;
esac

saved_after=$(date +%s)
if [[ $STATE == terminal_closed ]]; then
    echo close >&"$close_terminal"
    expect_exit "$terminal" 0
    [[ $(cat exit.code) == 0 ]] || fail "the game ended with $(cat exit.code) as its terminal closed"
else
    kill "-$SIGNAL" "$GAME_PID"
    expect_exit "$GAME_PID" 0
fi
# The keys and the button the state held are let go in the X server.
xdotool keyup Up keyup Left mouseup 1

(($(stat -c %Y astscore.dat) >= saved_after)) ||
    fail "the score file was not saved (dated $(date -u -r astscore.dat))"
table=$(python3 "$CIPHER" show "$ZA_GAME" astscore.dat)
[[ $table == "$TABLE" ]] || fail "the saved table is $table"
[[ ! -s game.log ]] || fail "the game printed: $(cat game.log)"
