#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own, which it makes on first use.
#
#   wine.sh [--null-display] PREFIX [PROGRAM [ARGUMENT...]]
#
# Without a program it only makes the prefix (for a caller that times what runs in it).
# --null-display: the prefix draws with Wine's null graphics driver, so that its programs need
# no X server (the in-process tests); without it Wine draws on $DISPLAY.
# The prefix is made once, under a lock, even when several programs start together, and before
# the program: a first start of Wine that makes its prefix as it goes can fail without a word on
# standard output, where ctest looks. When Wine cannot make the prefix, what it said is printed
# on both outputs and the exit code is 1.
set -euo pipefail
null_display=
if [ "${1-}" = --null-display ]; then
  null_display=1
  shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--null-display] PREFIX [PROGRAM [ARGUMENT...]]" >&2; exit 2; }
prefix=$(realpath -m "$1")  # Wine takes an absolute prefix only
shift

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine || true)
# Said on both outputs: ctest shows only standard output of a program that lists its tests.
say_both() { printf '%s\n' "$1"; printf '%s\n' "$1" >&2; }
[ -n "$wine" ] || { say_both "wine.sh: Wine is not installed (Debian: wine64)"; exit 1; }
# The server of the same Wine as the loader: Debian's is beside it.
server=$(dirname "$wine")/wineserver64
[ -x "$server" ] || server=$(command -v wineserver || echo wineserver)

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -z "$null_display" ] || unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/.decybel-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.decybel-ready" ]; then
    log=$prefix.log
    {
      echo "wine.sh: making the Wine prefix $prefix with $wine ($("$wine" --version 2>&1 || true))"
      status=0
      "$wine" wineboot -i || status=$?
      if [ -n "$null_display" ] && [ "$status" -eq 0 ]; then
        "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f || status=$?
      fi
      # The graphics driver is chosen when the prefix's server starts, and the registry is
      # written when it ends: let it end before the first program.
      "$server" -w || true
      echo "wineboot and reg: exit $status"
    } >"$log" 2>&1
    if ! grep -q '^wineboot and reg: exit 0$' "$log" || [ ! -f "$prefix/system.reg" ]; then
      say_both "wine.sh: Wine could not make its prefix $prefix; what it said:
$(sed 's/^/  /' "$log")"
      exit 1
    fi
    touch "$prefix/.decybel-ready"
  fi
  exec 9>&-
fi
[ $# -eq 0 ] || exec "$wine" "$@"
