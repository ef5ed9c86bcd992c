#!/usr/bin/env bash
# Keystroke to pixels of the Linux edition under Xvfb, against the bare Qt window with as many
# controls (bench/startup/floor_window.cpp, whose result field shows what the first field
# holds): bench/startup/key_timer types 41 keys into each program's first field through XTest and
# times each to the result field's pixels (Damage), ROUNDS rounds (default 15), each program once
# a round in alternating order after a warm-up run of each; printed as keystroke_windows.sh
# prints it, the median of the rounds' ratios last.
#
#   bash bench/startup/keystroke_linux.sh [ROUNDS]
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/keystroke_report.sh"

if [ "${1-}" = "--under-xvfb" ]; then
  timer=$2 rounds=$3 out=$4 decybel=$5 floor=$6
  keys=(--client 410,279 --area 144,210,73,30)  # the result field Edit5 in the client area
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
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" libxcb-damage0-dev libxcb-xtest0-dev
build_preset default >/dev/null
cmake --build "$default" --target key_timer startup_floor >/dev/null
# Both see the same plain X11 session (under_xvfb): the xcb platform, no settings of a desktop.
"$DECYBEL_ROOT/scripts/lib/under_xvfb" 1600x1000x24 1800 bash "${BASH_SOURCE[0]}" --under-xvfb \
  "$default/bench/startup/key_timer" "$rounds" "$work/results" "$default/app/decybel" \
  "$default/bench/startup/startup_floor" || fail "the keystroke measurement failed"
keystroke_report "$work/results" "Keystroke to pixels of the Linux edition under Xvfb" "decybel"
