#!/usr/bin/env bash
# Runs the density test program in a Wine prefix of its own whose display has DPI dots per inch
# (the LogPixels of its user's desktop settings), with Wine's null display driver.
#
#   density_test.sh WINE_SH PROGRAM.exe WINE_PREFIX DPI
set -uo pipefail
fail() { echo "density_test: $*" >&2; exit 1; }
[ $# -eq 4 ] || fail "usage: $0 WINE_SH PROGRAM.exe WINE_PREFIX DPI"
wine_sh=$1 program=$2 dpi=$4
export WINEPREFIX=$(realpath -m "$3")
"$wine_sh" --null-display "$WINEPREFIX" || fail "cannot make the Wine prefix $WINEPREFIX"
# The density is read when the prefix's server starts, and the registry written when it ends.
"$wine_sh" --null-display "$WINEPREFIX" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
  /t REG_DWORD /d "$dpi" /f >/dev/null || fail "cannot set the density of $WINEPREFIX"
wineserver -w
"$wine_sh" --null-display "$WINEPREFIX" "$program"
