#!/usr/bin/env bash
# The Windows edition without a usable display: Wine's X11 driver with no X server to talk to
# creates no window. The program must say so on standard error and end with code 1, not wait for
# ever for messages that no window will get.
#
#   no_display_test.sh WINE_SH PROGRAM.exe WINE_PREFIX
# The prefix is the test's own: a Wine server that another test started with a display would
# lend the program that display.
set -uo pipefail
fail() { echo "no_display_test: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: $0 WINE_SH PROGRAM.exe WINE_PREFIX"
wine_sh=$1 program=$2
export WINEPREFIX=$(realpath -m "$3")
unset DISPLAY WAYLAND_DISPLAY
"$wine_sh" "$WINEPREFIX" || fail "cannot make the Wine prefix $WINEPREFIX"
errors=$(mktemp)
trap 'rm -f "$errors"; wineserver -k 2>/dev/null' EXIT
timeout -k 5 60 "$wine_sh" "$WINEPREFIX" "$program" 2>"$errors"
code=$?
said=$(grep '^decybel: ' "$errors")
[ "$code" -ne 124 ] && [ "$code" -ne 137 ] || fail "the program was still running after 60 s"
[ "$code" -eq 1 ] || fail "exit code $code, expected 1; it said: $(cat "$errors")"
[[ $said == "decybel: cannot start: "*"no usable display"* ]] \
  || fail "no reason on standard error; it said: $(cat "$errors")"
echo "no_display_test: exit code 1, \"$said\""
