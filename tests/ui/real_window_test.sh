#!/usr/bin/env bash
# The real program on a real X server: starts it under Xvfb (no window manager), waits for its
# window, saves a screenshot, checks the caption, the mapped state, the designed place, the size
# (a 410 x 279 client area under the menu bar), the icon and size hints that a window manager
# reads, and the yellow background, then ends it with a click on "koniec" and checks that it exits
# with code 0.
#
#   real_window_test.sh PROGRAM OUTPUT_DIR      (the screenshot goes to OUTPUT_DIR/real_window.png)
set -uo pipefail

source "$(dirname "$0")/../../scripts/lib/window_checks.sh"
caption=$DECYBEL_CAPTION
client_width=410
client_height=279

fail() { echo "real_window_test: $*" >&2; exit 1; }

if [ "${1-}" != "--under-xvfb" ]; then
  [ $# -eq 2 ] || fail "usage: $0 PROGRAM OUTPUT_DIR"
  for tool in Xvfb xauth xdpyinfo xdotool xwininfo xprop import; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  mkdir -p "$2" || fail "cannot create $2"
  # The real platform, not the offscreen one the other window tests use, at the design density.
  exec "$(dirname "$0")/../../scripts/lib/under_xvfb" 1600x1000x24 120 bash "$0" --under-xvfb "$1" "$2"
fi

program=$2 out=$3
"$program" &
pid=$!
# Whatever happens below, the program does not outlive the test.
trap 'kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null' EXIT

window=$(find_decybel_window 20)
[ -n "$window" ] || fail "no visible window captioned \"$caption\" within 20 s"

name=$(xdotool getwindowname "$window")
[ "$name" = "$caption" ] || fail "caption is \"$name\", expected \"$caption\""

info=$(xwininfo -id "$window")
value() { printf '%s\n' "$info" | sed -n "s/^ *$1: *//p"; }
[ "$(value 'Map State')" = IsViewable ] || fail "window not viewable: $(value 'Map State')"
width=$(value Width) height=$(value Height)
[ "$width" -eq "$client_width" ] || fail "window width $width, expected $client_width"
# The menu bar sits above the client area; its height depends on the font, not on the design.
[ "$height" -gt "$client_height" ] || fail "window height $height, expected $client_height plus the menu bar"
menu_bar=$((height - client_height))
[ "$menu_bar" -le 60 ] || fail "window height $height leaves $menu_bar pixels for the menu bar"
# Without a window manager the window stays where the program put it: its designed place.
left=$(value 'Absolute upper-left X') top=$(value 'Absolute upper-left Y')
[ "$left,$top" = 769,289 ] || fail "window at $left,$top, expected 769,289"

# What a window manager would read: the program icon (32 x 32), a size it may not change, and no
# maximize function or button in the Motif hints (flags, functions, decorations).
has_program_icon "$window" || fail "window icon is not the 32 x 32 program icon"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
size="$width by $height"
printf '%s\n' "$hints" | grep -q "minimum size: $size\$" && printf '%s\n' "$hints" | grep -q "maximum size: $size\$" \
  || fail "window size not fixed at $size: $hints"
read -r functions decorations < <(xprop -id "$window" -notype 32c _MOTIF_WM_HINTS |
  sed -n 's/^_MOTIF_WM_HINTS = [0-9]*, \([0-9]*\), \([0-9]*\).*/\1 \2/p')
[ -n "${functions-}" ] && (( (functions & 16) == 0 && (decorations & 64) == 0 )) \
  || fail "the window offers maximizing (Motif functions ${functions-?}, decorations ${decorations-?})"

# The first frame is drawn when the client area shows the window's yellow.
wait_for_yellow "$window" 4 $((menu_bar + client_height - 4))
colour=$(pixel_of "$window" 4 $((menu_bar + client_height - 4)))
import -window root "$out/real_window.png" || fail "cannot save the screenshot"
[ "$colour" = FFFF00 ] || fail "client area is #$colour, expected the yellow #FFFF00 (see $out/real_window.png)"

# "koniec" is at 328,248, 73 x 25, in the client area.
xdotool mousemove --window "$window" $((328 + 36)) $((menu_bar + 248 + 12)) click 1
wait_for_exit "$pid" 10 || fail "the program did not end within 10 s of the click on \"koniec\""
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
echo "real_window_test: window $window \"$name\" ${width}x${height} at $left,$top; screenshot $out/real_window.png"
