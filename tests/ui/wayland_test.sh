#!/usr/bin/env bash
# The real program on Qt's native Wayland platform, under weston's headless backend: no X server
# at all (the compositor runs without XWayland and DISPLAY is unset), a private runtime directory
# and a private session bus. Checks, from the Wayland protocol that the program speaks (its
# WAYLAND_DEBUG log), that it shows an xdg toplevel with the window's caption, the desktop entry's
# id (by which the desktop finds its icon) and a fixed size; from the accessibility bus
# (wayland_check.py), the window's size, typing that computes, and "koniec"; from the compositor's
# own screenshot, that the yellow client area of 410 x 279 is on its screen; and that the program
# exits with code 0.
#
#   wayland_test.sh PROGRAM OUTPUT_DIR
# OUTPUT_DIR receives the screenshot wayland_window.png and the program's standard error,
# the protocol among it, wayland_protocol.log.
set -uo pipefail

app_id=org.decybel.decybel
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/window_checks.sh"
caption=$DECYBEL_CAPTION
fail() { echo "wayland_test: $*" >&2; exit 1; }

if [ "${1-}" != "--in-session" ]; then
  [ $# -eq 2 ] || fail "usage: $0 PROGRAM OUTPUT_DIR"
  for tool in weston weston-screenshooter dbus-run-session dbus-send convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing"
  [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] \
    || fail "Qt's Wayland platform plugin (qt6-wayland) is missing"
  mkdir -p "$2" || fail "cannot create $2"
  runtime=$(mktemp -d) || fail "no runtime directory"
  chmod 700 "$runtime"
  trap 'rm -rf "$runtime"' EXIT
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS XDG_RUNTIME_DIR="$runtime" \
    timeout --kill-after=5 120 dbus-run-session -- bash "$0" --in-session "$1" "$2"
  exit
fi

program=$2 out=$3
runtime=$XDG_RUNTIME_DIR
socket=decybel-test
# The debug protocol lets weston-screenshooter read the screen; the compositor is this test's own.
# Without animations a window is drawn as it is as soon as it is mapped, not faded in.
printf '[shell]\nanimation=none\nstartup-animation=none\nclose-animation=none\n' >"$runtime/weston.ini"
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$socket" \
  --idle-time=0 --config="$runtime/weston.ini" --debug --log="$runtime/weston.log" 2>/dev/null &
compositor=$!
pid=
cleanup() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  kill "$compositor" 2>/dev/null
  wait "$compositor" 2>/dev/null
}
trap cleanup EXIT
for ((i = 0; i < 100; i++)); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston did not open its socket within 10 s: $(tail -n 5 "$runtime/weston.log")"
export WAYLAND_DISPLAY=$socket

dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
  >/dev/null || fail "cannot switch the accessibility bus on"

# The program's standard error: the protocol, and whatever else it said (kept for reading).
protocol=$out/wayland_protocol.log
# Under the leak checker (the sanitizer suite sets ASAN_OPTIONS) the graphics driver that Qt's
# EGL integration loads, and unloads at exit, leaves a block whose library is gone by the time of
# the report, so that no suppression can name it. The window's widgets are drawn into shared
# memory buffers with or without that integration; there it is left out.
integration=()
[ -n "${ASAN_OPTIONS+set}" ] && integration=(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)
env "${integration[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$protocol" &
pid=$!
ready=$runtime/ready
/usr/bin/python3 "$here/wayland_check.py" "$pid" "$ready" &
client=$!

for ((i = 0; i < 300; i++)); do
  [ -e "$ready" ] && break
  kill -0 "$client" 2>/dev/null || break
  sleep 0.1
done
# The compositor's screen shows the client area as a yellow rectangle of the designed size, once
# the window's first frame is on it: the largest yellow region (the fields and captions lie inside
# it; the icon's yellow in the title bar is a region of its own).
yellow_area() {
  convert "$1" -fill black +opaque '#FFFF00' -define connected-components:verbose=true \
    -connected-components 4 null: 2>/dev/null |
    awk '$NF == "srgb(255,255,0)" && $4 > best { best = $4; split($2, box, "+"); size = box[1] }
         END { sub("x", " x ", size); print size }'
}
yellow=
if [ -e "$ready" ]; then
  shot_dir=$runtime/shot
  mkdir -p "$shot_dir"
  for ((i = 0; i < 20; i++)); do
    rm -f "$shot_dir"/*.png
    (cd "$shot_dir" && weston-screenshooter >/dev/null 2>&1)
    shot=$(find "$shot_dir" -name '*.png' -print -quit)
    [ -n "$shot" ] || continue
    cp "$shot" "$out/wayland_window.png"
    yellow=$(yellow_area "$shot")
    [ "$yellow" = "410 x 279" ] && break
    sleep 0.1
  done
  rm -f "$ready"
fi
wait "$client" || fail "the AT-SPI client found faults"

wait_for_exit "$pid" 10 || fail "the program did not end within 10 s of \"koniec\""
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code, expected 0; it said: $(grep -v '^\[' "$protocol" | tail -n 20)"

# What the program asked of the compositor: a native Wayland window, not one through XWayland.
requests() { grep -E -e "-> $1" "$protocol"; }
grep -q 'xdg_wm_base' "$protocol" || fail "the program bound no xdg_wm_base: it did not run on Wayland"
requests "xdg_toplevel@[0-9]+\.set_title\(\"$(regex_escaped "$caption")\"\)" >/dev/null \
  || fail "no xdg_toplevel.set_title(\"$caption\") in $protocol"
requests "xdg_toplevel@[0-9]+\.set_app_id\(\"$app_id\"\)" >/dev/null \
  || fail "no xdg_toplevel.set_app_id(\"$app_id\")"
min=$(requests 'xdg_toplevel@[0-9]+\.set_min_size' | tail -n 1 | sed 's/.*set_min_size(\(.*\))/\1/')
max=$(requests 'xdg_toplevel@[0-9]+\.set_max_size' | tail -n 1 | sed 's/.*set_max_size(\(.*\))/\1/')
[ -n "$min" ] && [ "$min" = "$max" ] || fail "size not fixed: minimum ($min), maximum ($max)"
[ "${min%%,*}" -eq 410 ] || fail "fixed width ${min%%,*}, expected 410"

[ -f "$out/wayland_window.png" ] || fail "weston-screenshooter took no screenshot"
[ "$yellow" = "410 x 279" ] || fail "the yellow client area on the screen is ${yellow:-missing}, expected 410 x 279 (see $out/wayland_window.png)"

echo "wayland_test: native Wayland window \"$caption\" ($app_id), fixed size ($min), client area $yellow on the compositor's screen; exit code 0; screenshot $out/wayland_window.png"
