#!/usr/bin/env bash
# Keystroke to pixels of the Linux edition under Xvfb, or of the Windows edition under Wine and
# Xvfb, against the floor window with the same fields (bench/startup/floor_window.cpp,
# floor_window_windows.cpp; their result field shows what the first field holds):
# bench/startup/key_timer of the Linux build starts each program, types 41 keys into its first
# field through XTest and times each to the result field's pixels (Damage). ROUNDS rounds
# (default 15), each program once a round in alternating order, after a warm-up run of each; the
# medians of the per-key medians are printed side by side with the median of the rounds' ratios,
# which a load that drifts during the benchmark disturbs less (keystroke_report.sh).
#
#   bash bench/startup/keystroke.sh linux|windows [ROUNDS]
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/keystroke_report.sh"

if [ "${1-}" = "--under-xvfb" ]; then
  timer=$2 rounds=$3 out=$4 decybel=$5 floor=$6 wine_server=$7
  keys=(--client 410,279 --area 144,210,73,30)  # the result field Edit5 in the client area
  if [ -n "$wine_server" ]; then
    # One Wine server for every run: its start is no part of either program's.
    wineserver -w
    wineserver -p
    trap 'wineserver -k' EXIT
  fi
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

edition=${1-}
rounds=${2:-15}
default=$DECYBEL_ROOT/build/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $edition in
  linux)
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" libxcb-damage0-dev libxcb-xtest0-dev
    build_preset default >/dev/null
    cmake --build "$default" --target key_timer startup_floor >/dev/null
    decybel=$default/app/decybel floor=$default/bench/startup/startup_floor wine_server=
    title="Keystroke to pixels of the Linux edition under Xvfb" name=decybel ;;
  windows)
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
      libxcb-damage0-dev libxcb-xtest0-dev
    build_preset windows >/dev/null
    [ -f "$default/CMakeCache.txt" ] || (cd "$DECYBEL_ROOT" && cmake --preset default >/dev/null)
    cmake --build "$default" --target key_timer >/dev/null
    source "$DECYBEL_ROOT/bench/startup/windows_programs.sh"
    windows_programs "$work"
    decybel=$work/decybel floor=$work/floor wine_server=yes
    title="Keystroke to pixels of the Windows edition under Wine and Xvfb" name=decybel.exe ;;
  *) fail "usage: bash bench/startup/keystroke.sh linux|windows [ROUNDS]" ;;
esac
# Both see the same plain X11 session (under_xvfb): the xcb platform, no settings of a desktop.
"$DECYBEL_ROOT/scripts/lib/under_xvfb" 1600x1000x24 1800 bash "${BASH_SOURCE[0]}" --under-xvfb \
  "$default/bench/startup/key_timer" "$rounds" "$work/results" "$decybel" "$floor" "$wine_server" \
  || fail "the keystroke measurement failed"
keystroke_report "$work/results" "$title" "$name"
