#!/usr/bin/env bash
# scripts/bench startup [linux|windows] [RUNS]: how long decybel takes from exec until its window is
# mapped, and how much memory it holds at its peak, against the floor, a bare window with as many
# controls: bench/startup/floor_window.cpp (Qt Widgets) for the Linux edition (40 runs unless
# told), bench/startup/floor_window_windows.cpp (the Windows API, with decybel.exe's resources)
# for the Windows edition under Wine (30 runs unless told), which also prints the size of the
# stripped decybel.exe. Both programs run in turn under one Xvfb, after a warm-up run of each, in
# alternating order; the medians are printed side by side, and the goal (the Linux edition within
# 1.00 x of the floor in time and 1.10 x in memory, the Windows edition within 1.10 x in time) is
# judged on the median of the ratios within pairs, which a load on the machine that drifts during
# the benchmark disturbs less than the ratio of the medians.
#
# The timing is done by bench/startup/map_timer of the Linux build, which waits for the X server's
# MapNotify of the window (exact to well under a millisecond; under Wine the window Wine maps) and
# reads the peak resident memory from wait4.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ "${1-}" = "--under-xvfb" ]; then
  # Inside the one X server: a warm-up run of each program, then RUNS measured pairs.
  timer=$2 runs=$3 out=$4 decybel=$5 floor=$6 wine_server=$7
  if [ -n "$wine_server" ]; then
    # One Wine server for every run: its start is no part of either program's start-up.
    wineserver -w
    wineserver -p
    trap 'wineserver -k' EXIT
  fi
  "$timer" "$floor" >/dev/null
  "$timer" "$decybel" >/dev/null
  : >"$out"
  for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then order=(floor decybel); else order=(decybel floor); fi
    for name in "${order[@]}"; do
      program=$floor
      [ "$name" = decybel ] && program=$decybel
      echo "$i $name $("$timer" "$program")" >>"$out"
    done
  done
  exit 0
fi

edition=$1
default=$DECYBEL_ROOT/build/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$edition" = linux ]; then
  runs=${2:-40}
  install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  build_preset default >/dev/null
  decybel=$default/app/decybel floor=$default/bench/startup/startup_floor wine_server=
  title="Start-up under Xvfb" name=decybel time_goal=1.00 memory_goal=1.10 size=
else
  runs=${2:-30}
  install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
  build_preset windows >/dev/null
  [ -x "$default/bench/startup/map_timer" ] || {
    (cd "$DECYBEL_ROOT" && cmake --preset default >/dev/null)
    cmake --build "$default" --target map_timer >/dev/null
  }
  source "$DECYBEL_ROOT/bench/startup/windows_programs.sh"
  windows_programs "$work"
  decybel=$work/decybel floor=$work/floor wine_server=yes
  title="Start-up of the Windows edition under Wine and Xvfb" name=decybel.exe time_goal=1.10
  memory_goal= size=$(stat -c %s "$work/decybel.exe")
fi
timer=$default/bench/startup/map_timer
for program in "$decybel" "$floor" "$timer"; do
  [ -x "$program" ] || fail "$program is not built"
done

# Both programs see the same plain X11 session: the xcb platform, no settings of a desktop.
"$DECYBEL_ROOT/scripts/lib/under_xvfb" 1600x1000x24 900 bash "${BASH_SOURCE[0]}" --under-xvfb \
  "$timer" "$runs" "$work/results" "$decybel" "$floor" "$wine_server" \
  || fail "the start-up measurement failed"

# Lines: "<pair> <name> map_ms=<t> maxrss_kb=<m> cpu_ms=<c> exit=<code>".
if grep -qv 'exit=0$' "$work/results"; then
  echo "decybel: a program did not end with exit code 0:" >&2
  grep -v 'exit=0$' "$work/results" >&2
  exit 1
fi

awk -v title="$title" -v name="$name" -v time_goal="$time_goal" -v memory_goal="$memory_goal" \
  -v size="$size" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    split($3, t, "="); split($4, m, "="); split($5, c, "=")
    time[$2, $1] = t[2]; rss[$2, $1] = m[2] / 1024; cpu[$2, $1] = c[2]; pairs[$1] = 1
  }
  END {
    for (p in pairs) {
      n++
      ft[n] = time["floor", p]; dt[n] = time["decybel", p]; fm[n] = rss["floor", p]; dm[n] = rss["decybel", p]
      fc[n] = cpu["floor", p]; dc[n] = cpu["decybel", p]
      rt[n] = dt[n] / ft[n]; rm[n] = dm[n] / fm[n]; rc[n] = dc[n] / fc[n]
      if (n == 1 || ft[n] < fmin) fmin = ft[n]; if (n == 1 || dt[n] < dmin) dmin = dt[n]
    }
    mft = median(ft, n); mdt = median(dt, n); mfm = median(fm, n); mdm = median(dm, n)
    mrt = median(rt, n); mrm = median(rm, n); mfc = median(fc, n); mdc = median(dc, n); mrc = median(rc, n)
    printf "%s, %d runs of each program, alternating\n", title, n
    printf "(time: exec to the window mapped; memory: peak resident set; CPU: user and system time\n"
    printf "of the whole run, the least disturbed by other load)\n\n"
    printf "%-22s %12s %12s %12s %12s\n", "", "time (ms)", "fastest (ms)", "RSS (MB)", "CPU (ms)"
    printf "%-22s %12.1f %12.1f %12.1f %12.1f\n", "floor", mft, fmin, mfm, mfc
    printf "%-22s %12.1f %12.1f %12.1f %12.1f\n", name, mdt, dmin, mdm, mdc
    printf "%-22s %11.2fx %11.2fx %11.2fx %11.2fx\n", name " / floor", mdt / mft, dmin / fmin, mdm / mfm, mdc / mfc
    printf "%-22s %11.2fx %12s %11.2fx %11.2fx\n", "median of pair ratios", mrt, "", mrm, mrc
    printf "(time, RSS and CPU are medians)\n"
    if (size != "") printf "\n%s (stripped): %d bytes\n", name, size
    within = mrt <= time_goal && (memory_goal == "" || mrm <= memory_goal)
    goal = sprintf("%s at most %.2fx the floor in time", name, time_goal)
    if (memory_goal != "") goal = goal sprintf(" and %.2fx in memory", memory_goal)
    printf "\ngoal: %s: %s the goal\n", goal, within ? "within" : "over"
  }' "$work/results"
