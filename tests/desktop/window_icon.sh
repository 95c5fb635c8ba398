# The window carries the program icon, so window lists and pagers show it:
# _NET_WM_ICON holds the 48-pixel picture of resources/zumiasteroids-48.bmp,
# opaque, pixel for pixel. Arguments: that picture.

source "$(dirname "$0")/lib.sh"

readonly PICTURE=${1:?the window icon picture}
readonly SIDE=48
readonly OPAQUE=0xff000000
readonly CHANNEL=0xff

start_game
wid=$(wait_for_window)

# The property as numbers, "width, height, pixel, ...", each pixel 0xAARRGGBB.
IFS=', ' read -r -a icon < <(xprop -id "$wid" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
                                 sed 's/^_NET_WM_ICON=//')
((${#icon[@]} == 2 + SIDE * SIDE)) || fail "the window has no ${SIDE}-pixel icon: ${icon[*]:0:2}"
[[ ${icon[0]} == "$SIDE" && ${icon[1]} == "$SIDE" ]] || fail "icon of ${icon[0]}x${icon[1]}"

# The picture's pixels as grey values, row by row from the top.
mapfile -t grey < <(convert "$PICTURE" -colorspace gray -depth 8 gray:- | od -An -v -tu1 -w1)
((${#grey[@]} == SIDE * SIDE)) || fail "cannot read $PICTURE"

lit=0
for ((i = 0; i < SIDE * SIDE; ++i)); do
    pixel=${icon[i + 2]}
    expected=$((OPAQUE | grey[i] << 16 | grey[i] << 8 | grey[i]))
    ((pixel == expected)) ||
        fail "icon pixel ($((i % SIDE)),$((i / SIDE))) is $(printf '%#x' "$pixel"), expected $(printf '%#x' "$expected")"
    ((grey[i] == CHANNEL)) && lit=$((lit + 1))
done
((lit > 0)) || fail "the icon is all black"

xdotool key Escape
expect_exit "$GAME_PID" 0
