#!/usr/bin/env bash
# The arm64 Linux program from its .deb under qemu-aarch64 on a real X server: unpacks the
# package, starts its /usr/bin/decybel with the target's libraries from ROOT, types 60 dB into
# the first two fields of SUMA, reads the result and the first share back through the clipboard
# (" 63.0" and " 50", the same as on x86), and ends it with a click on "koniec", expecting exit
# code 0.
#
#   arm64_program_test.sh DEB ROOT
set -uo pipefail

source "$(dirname "$0")/../../scripts/lib/window_checks.sh"
fail() { echo "arm64_program_test: $*" >&2; exit 1; }

if [ "${1-}" != "--under-xvfb" ]; then
  [ $# -eq 2 ] || fail "usage: $0 DEB ROOT"
  dpkg-deb -f "$1" Architecture | grep -qx arm64 || fail "$1 is not an arm64 package"
  exec "$(dirname "$0")/../../scripts/lib/under_xvfb" 1600x1000x24 120 bash "$0" --under-xvfb "$1" "$2"
fi

deb=$2 root=$3
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked" || fail "cannot unpack $deb"
[ -x "$unpacked/usr/bin/decybel" ] || fail "the package holds no /usr/bin/decybel"
QT_PLUGIN_PATH=$root/usr/lib/aarch64-linux-gnu/qt6/plugins QT_QPA_PLATFORM=xcb \
  qemu-aarch64 -L "$root" "$unpacked/usr/bin/decybel" &
pid=$!
trap 'kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null; rm -rf "$unpacked"' EXIT

window=$(find_decybel_window 60)
[ -n "$window" ] || fail "no visible window captioned \"$DECYBEL_CAPTION\" within 60 s"
height=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
menu_bar=$((height - 279))  # the client area is 410 x 279 under the menu bar
wait_for_yellow "$window" 4 $((menu_bar + 275)) || fail "the window's first frame did not come"

# A click into the field at X,Y of the client area (its left quarter, its middle).
click_field() {
  xdotool mousemove --window "$window" $(($1 + 18)) $((menu_bar + $2 + 13)) click 1
  sleep 0.3
}
type_into() {
  click_field "$1" "$2"
  xdotool key --window "$window" ctrl+a
  xdotool type --delay 50 "$3"
}
read_field() {
  click_field "$1" "$2"
  # An empty clipboard first, so that a copy that never comes reads as nothing. xclip stays as
  # the selection's owner until the program takes it over: it must hold no pipe of ours.
  printf '' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key --window "$window" ctrl+a ctrl+c
  sleep 0.5
  xclip -o -selection clipboard
}

type_into 144 80 60   # Edit1
type_into 144 110 60  # Edit2
sleep 1
result=$(read_field 144 210)  # Edit5, the result
share=$(read_field 264 80)    # Edit6, the first source's share
[ "$result" = " 63.0" ] || fail "result \"$result\", expected \" 63.0\""
[ "$share" = " 50" ] || fail "first share \"$share\", expected \" 50\""

# "koniec" is at 328,248, 73 x 25, in the client area.
xdotool mousemove --window "$window" $((328 + 36)) $((menu_bar + 248 + 12)) click 1
wait_for_exit "$pid" 20 || fail "the program did not end within 20 s of the click on \"koniec\""
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
echo "arm64_program_test: $(basename "$deb") under qemu-aarch64: 60 dB + 60 dB gives \"$result\" dB, shares \"$share\" %"
