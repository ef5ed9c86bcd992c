#!/usr/bin/env bash
# Keystroke to pixels of the Windows edition under Wine and Xvfb, against the floor window with
# the same fields (bench/startup/floor_window_windows.cpp, whose result field shows what the first
# field holds): bench/startup/key_timer of the Linux build starts each program, types 41 keys into
# its first field through XTest and times each to the result field's pixels (Damage). ROUNDS
# rounds (default 15), each program once a round in alternating order, after a warm-up run of
# each; the medians of the per-key medians are printed side by side with the median of the
# rounds' ratios, which a load that drifts during the benchmark disturbs less.
#
#   bash bench/startup/keystroke_windows.sh [ROUNDS]
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/keystroke_report.sh"

if [ "${1-}" = "--under-xvfb" ]; then
  timer=$2 rounds=$3 out=$4 decybel=$5 floor=$6
  keys=(--client 410,279 --area 144,210,73,30)  # the result field Edit5 in the client area
  # One Wine server for every run: its start is no part of either program's.
  wineserver -w
  wineserver -p
  trap 'wineserver -k' EXIT
  "$timer" "${keys[@]}" --keys 3 "$floor" >/dev/null
  "$timer" "${keys[@]}" --keys 3 "$decybel" >/dev/null
  : >"$out"
  for ((i = 1; i <= rounds; i++)); do
    if ((i % 2)); then order=(floor decybel); else order=(decybel floor); fi
    for name in "${order[@]}"; do
      program=$floor
      [ "$name" = decybel ] && program=$decybel
      echo "$i $name $("$timer" "${keys[@]}" "$program")" >>"$out"
    done
  done
  exit 0
fi

rounds=${1:-15}
default=$DECYBEL_ROOT/build/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
  libxcb-damage0-dev libxcb-xtest0-dev
build_preset windows >/dev/null
[ -f "$default/CMakeCache.txt" ] || (cd "$DECYBEL_ROOT" && cmake --preset default >/dev/null)
cmake --build "$default" --target key_timer >/dev/null
x86_64-w64-mingw32-strip -o "$work/decybel.exe" "$DECYBEL_ROOT/build/windows/win/decybel.exe"
x86_64-w64-mingw32-strip -o "$work/floor.exe" \
  "$DECYBEL_ROOT/build/windows/bench/startup/startup_floor_windows.exe"
# Both started through the same two-line wrapper, in the start-up benchmark's prefix.
export WINEPREFIX=$DECYBEL_ROOT/build/windows/wineprefix-bench WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
for program in decybel floor; do
  printf '#!/bin/sh\nexec %s %s\n' "$wine" "$work/$program.exe" >"$work/$program"
  chmod +x "$work/$program"
done
"$DECYBEL_ROOT/cmake/wine.sh" "$WINEPREFIX"
"$DECYBEL_ROOT/scripts/lib/under_xvfb" 1600x1000x24 1800 bash "${BASH_SOURCE[0]}" --under-xvfb \
  "$default/bench/startup/key_timer" "$rounds" "$work/results" "$work/decybel" "$work/floor" \
  || fail "the keystroke measurement failed"
keystroke_report "$work/results" "Keystroke to pixels of the Windows edition under Wine and Xvfb" "decybel.exe"
