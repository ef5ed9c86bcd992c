#!/usr/bin/env bash
# Runs a Windows test program under Wine without a display: the window tests create their windows
# in a Wine prefix of their own whose graphics driver is Wine's null driver, so that they need no
# X server and leave the prefix of the other tests as it is.
#
#   windowless_wine.sh PREFIX PROGRAM [ARGUMENT...]
#
# The prefix is made on first use (about 10 s), once even when several tests start together.
set -euo pipefail
prefix=$(realpath -m "$1")  # Wine takes an absolute prefix only
shift
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || { echo "windowless_wine: wine64 is missing" >&2; exit 1; }
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$prefix/.windowless" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.windowless" ]; then
    "$wine" wineboot -i >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # The driver is chosen when the prefix's server starts: let this one end first.
    wineserver -w
    touch "$prefix/.windowless"
  fi
  exec 9>&-
fi
exec "$wine" "$@"
