# A game in the real window: the attract field moves; Ctrl starts a game with
# a pulsing ship at the centre; Right turns it; Ctrl fires a shot that flies
# away from the ship as a single point; Esc ends the program with 0. The
# field is one where nothing meets the ship or the shot meanwhile.
# Usage: play.sh keyboard|pad: played on the keyboard, or on a game
# controller plugged in while the title screen shows (A for Ctrl, the left
# stick for Right), through za_pad_game, the game with a virtual pad.

source "$(dirname "$0")/lib.sh"

readonly SIZE=200
readonly CONTROLS=${1:?keyboard or pad}
readonly TURN_AFTER_MS=1500

xdotool mousemove 400 300
case $CONTROLS in
    keyboard)
        start_game_in_quiet_field "$SIZE"
        # press_fire: Ctrl pressed and released.
        press_fire() { xdotool key ctrl; }
        # turn_right SECONDS: Right held for that long.
        turn_right() {
            xdotool keydown Right
            sleep "$1"
            xdotool keyup Right
        }
        ;;
    pad)
        pad_pipes
        ZA_GAME=${ZA_PAD_GAME:?ZA_PAD_GAME must name the game with a virtual pad}
        start_game_in_quiet_field "$PAD_IN" "$PAD_OUT" "$SIZE"
        pad_connect
        press_fire() {
            pad press a
            pad release a
        }
        turn_right() {
            pad stick leftx 32767
            sleep "$1"
            pad stick leftx 0
        }
        ;;
    *) fail "no such controls: $CONTROLS" ;;
esac
wid=$(wait_for_window)
watch_window "$wid"

# The attract field moves.
sleep 2.5
shot attract1
sleep 0.5
shot attract2
[[ -n $(pixels attract1) ]] || fail "the attract field shows nothing"
[[ $(pixels attract1) != "$(pixels attract2)" ]] || fail "the attract field does not move"

# Away from the title text the lit pixels are the asteroids': hollow
# outlines, each a connected ring of pixels that covers well under half of
# its bounding box (the text's pixels are left out, since title page 0 is
# still up for a second and a half).
mkdir masks
"${ZA_TITLE_MASK:?}" "$SIZE" 0 masks/page0.pgm || fail "title page 0 could not be drawn headless"
convert attract1.png -colorspace gray -threshold 0 -depth 8 lit.pgm
convert lit.pgm masks/page0.pgm -compose minus_src -composite field.pgm
# Component lines read "id: WxH+X+Y cx,cy area colour".
outlines=$(convert field.pgm -define connected-components:verbose=true -connected-components 8 null: |
    awk '$5 == "gray(255)" {
            split($2, box, /[x+]/)
            if (box[1] >= 6 && box[2] >= 6 && $4 * 2 < box[1] * box[2]) n++
         }
         END { print n + 0 }')
((outlines >= 1)) || fail "no asteroid outline in the attract field"

[[ $CONTROLS == pad ]] && pad plug
started=$(now_ms)
press_fire
expect_pulsing_ship

# The turn and the shot come when the quiet field leaves room for them: the
# simulator's games turned and fired about one and a half seconds into the
# game, and a shot fired much earlier can meet an asteroid.
sleep_until "$started" "$TURN_AFTER_MS"

# Right held turns it: the lit pixels around the centre move.
shot before_turn
turn_right 0.4
shot after_turn
outline() { in_box "$1" | awk '{ print $1, $2 }'; }
[[ $(outline before_turn) != "$(outline after_turn)" ]] || fail "the ship did not turn"

# A shot: a single white point with no lit neighbour, farther from the
# centre in the second picture than in the first.
press_fire
sleep 0.1
shot flight1
sleep 0.25
shot flight2
# farthest_point NAME: the distance from the centre of the farthest lone white point.
farthest_point() {
    pixels "$1" | awk -v c="$SHOT_CENTRE" '
        { lit[$1 "," $2] = 1; grey[$1 "," $2] = $3 }
        END {
            best = -1
            for (p in lit) {
                split(p, xy, ",")
                if (grey[p] != 255) continue
                alone = 1
                for (dx = -1; dx <= 1; dx++) for (dy = -1; dy <= 1; dy++)
                    if ((dx || dy) && ((xy[1] + dx) "," (xy[2] + dy)) in lit) alone = 0
                if (!alone) continue
                d = sqrt((xy[1] - c) ^ 2 + (xy[2] - c) ^ 2)
                if (d > best) best = d
            }
            print int(best)
        }'
}
near=$(farthest_point flight1)
far=$(farthest_point flight2)
((near > 0 && far > near + 20)) || fail "no shot flying away from the ship (points at $near, then $far)"

xdotool key Escape
expect_exit "$GAME_PID" 0
