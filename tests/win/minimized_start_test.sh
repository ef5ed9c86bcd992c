#!/usr/bin/env bash
# The Windows edition started minimized (`start /min`, as a shortcut set to "Minimized" starts
# it) on a real X server (Xvfb, no window manager): the program is there, its main window
# created, but nothing of it is shown but the taskbar button's application window.
#
#   minimized_start_test.sh WINE_SH PROGRAM.exe WINE_PREFIX
set -uo pipefail

source "$(dirname "$0")/../../scripts/lib/window_checks.sh"
fail() { echo "minimized_start_test: $*" >&2; exit 1; }

if [ "${1-}" != "--under-xvfb" ]; then
  [ $# -eq 3 ] || fail "usage: $0 WINE_SH PROGRAM.exe WINE_PREFIX"
  for tool in Xvfb xauth xdpyinfo xdotool xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  exec "$(dirname "$0")/../../scripts/lib/under_xvfb" 1600x1000x24 150 bash "$0" --under-xvfb "$@"
fi

wine_sh=$2 program=$3
export WINEPREFIX=$(realpath -m "$4")
"$wine_sh" "$WINEPREFIX" || fail "cannot make the Wine prefix $WINEPREFIX"
trap 'wineserver -k 2>/dev/null' EXIT
"$wine_sh" "$WINEPREFIX" start /min /unix "$program" || fail "start /min failed"

# The application window, which bears the title ("decybel" from decybel.exe), is shown first,
# minimized; the main window's turn comes right after it.
title=$(basename "$program" .exe)
timeout 60 xdotool search --sync --name "^$(regex_escaped "$title")\$" >/dev/null 2>&1 \
  || fail "no window titled \"$title\" within 60 s: the program did not start"
sleep 2
main=$(xdotool search --name "^$(regex_escaped "$DECYBEL_CAPTION")\$" 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "the main window \"$DECYBEL_CAPTION\" was not created"
state=$(xwininfo -id "$main" | sed -n 's/^ *Map State: *//p')
[ "$state" != IsViewable ] || fail "the main window is shown after a minimized start"
echo "minimized_start_test: main window created and not shown ($state)"
