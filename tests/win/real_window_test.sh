#!/usr/bin/env bash
# The Windows edition on a real X server: starts decybel.exe under Wine and Xvfb (no window
# manager), waits for its window, saves a screenshot, checks the caption, the place, the size (a
# 410 x 279 client area under the menu bar), the icon and the yellow background, then ends it with a click
# on "koniec" and checks that it exits with code 0.
#
#   real_window_test.sh WINE_SH PROGRAM.exe WINE_PREFIX OUTPUT_DIR
# WINE_SH: cmake/wine.sh, which makes the prefix on first use; screenshot: OUTPUT_DIR/real_window.png
set -uo pipefail

source "$(dirname "$0")/../../scripts/lib/window_checks.sh"
caption=$DECYBEL_CAPTION
client_width=410
client_height=279

fail() { echo "real_window_test: $*" >&2; exit 1; }

if [ "${1-}" != "--under-xvfb" ]; then
  [ $# -eq 4 ] || fail "usage: $0 WINE_SH PROGRAM.exe WINE_PREFIX OUTPUT_DIR"
  for tool in Xvfb xauth xdpyinfo xdotool xwininfo xprop import; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  mkdir -p "$4" || fail "cannot create $4"
  exec "$(dirname "$0")/../../scripts/lib/under_xvfb" 1600x1000x24 180 bash "$0" --under-xvfb "$@"
fi

wine_sh=$2 program=$3 out=$5
export WINEPREFIX=$(realpath -m "$4")
"$wine_sh" "$WINEPREFIX" || fail "cannot make the Wine prefix $WINEPREFIX"
"$wine_sh" "$WINEPREFIX" "$program" &
pid=$!
# Whatever happens below, the program and this prefix's Wine server do not outlive the test.
trap 'kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null; wineserver -k 2>/dev/null' EXIT

window=$(find_decybel_window 60)
[ -n "$window" ] || fail "no visible window captioned \"$caption\" within 60 s"
name=$(xdotool getwindowname "$window")
[ "$name" = "$caption" ] || fail "caption is \"$name\", expected \"$caption\""

# Without a window manager, Wine maps the client area with the menu bar above it as the X
# window; the frame and the caption bar around it are the window's own, left of and above it.
info=$(xwininfo -id "$window")
value() { printf '%s\n' "$info" | sed -n "s/^ *$1: *//p"; }
[ "$(value 'Map State')" = IsViewable ] || fail "window not viewable: $(value 'Map State')"
width=$(value Width) height=$(value Height)
[ "$width" -eq "$client_width" ] || fail "client width $width, expected $client_width"
menu_bar=$((height - client_height))
((menu_bar > 0 && menu_bar <= 40)) || fail "window height $height leaves $menu_bar pixels for the menu bar"
left=$(value 'Absolute upper-left X') top=$(value 'Absolute upper-left Y')
frame=$((left - 769)) above=$((top - 289))
((frame > 0 && frame <= 8 && above > frame && above <= 40)) \
  || fail "client area at $left,$top: the window's outer corner is not at 769,289"

# The program icon as Wine hands it to a window manager, not Wine's own default picture.
has_program_icon "$window" || fail "window icon is not the 32 x 32 program icon"

# The first frame is drawn when the client area shows the window's yellow.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
corner_x=$((left + 4)) corner_y=$((top + menu_bar + client_height - 4))
for ((i = 0; i < 50; i++)); do
  [ "$(pixel $corner_x $corner_y)" = FFFF00 ] && break
  sleep 0.1
done
colour=$(pixel $corner_x $corner_y)
import -window root "$out/real_window.png" || fail "cannot save the screenshot"
[ "$colour" = FFFF00 ] || fail "client area is #$colour, expected the yellow #FFFF00 (see $out/real_window.png)"

# "koniec" is at 328,248, 73 x 25, in the client area.
xdotool mousemove $((left + 328 + 36)) $((top + menu_bar + 248 + 12)) click 1
wait_for_exit "$pid" 10 || fail "the program did not end within 10 s of the click on \"koniec\""
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
echo "real_window_test: \"$name\", client area ${width}x${client_height} at $left,$((top + menu_bar)) under a ${menu_bar}-pixel menu bar; screenshot $out/real_window.png"
