#!/usr/bin/env bash
# The real program as a screen reader meets it: on an X server of its own (Xvfb) and a private
# session bus, the accessibility bus is switched on as a screen reader switches it on, the program
# is started with no setting of its own, and an AT-SPI client (screen_reader_check.py) reads and
# types through every field of the four calculations, reads the error box that a text typed on
# the keyboard raises, and ends the program with "koniec". The program must then exit with code 0.
#
#   screen_reader_test.sh PROGRAM
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/window_checks.sh"
fail() { echo "screen_reader_test: $*" >&2; exit 1; }

case "${1-}" in
--in-session)
  program=$2
  # What a desktop does when its screen reader is on: every toolkit then serves the bus.
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
    >/dev/null || fail "cannot switch the accessibility bus on"
  env -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$program" &
  pid=$!
  trap 'kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null' EXIT
  /usr/bin/python3 "$here/screen_reader_check.py" "$pid" || fail "the AT-SPI client found faults"
  wait_for_exit "$pid" 10 || fail "the program did not end within 10 s of \"koniec\""
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code, expected 0"
  echo "screen_reader_test: the four calculations read and typed through AT-SPI; exit code 0"
  ;;
--in-x)
  # The session bus ends with the test, and the accessibility bus that it started with it.
  exec dbus-run-session -- bash "$0" --in-session "$2"
  ;;
*)
  [ $# -eq 1 ] || fail "usage: $0 PROGRAM"
  for tool in dbus-run-session dbus-send xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing"
  exec "$here/../../scripts/lib/under_xvfb" 1600x1000x24 120 bash "$0" --in-x "$1"
  ;;
esac
