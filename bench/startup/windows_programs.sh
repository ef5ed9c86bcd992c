# Sourced by the Windows edition's benchmarks (scripts/lib/bench_startup.sh, keystroke.sh):
# decybel.exe and the floor window of the windows build, stripped into WORK, each started
# through the same two-line wrapper WORK/decybel or WORK/floor in the benchmarks' own Wine
# prefix, so that both pay the same for Wine.
#
#   windows_programs WORK
windows_programs() {
  local work=$1 wine program
  x86_64-w64-mingw32-strip -o "$work/decybel.exe" "$DECYBEL_ROOT/build/windows/win/decybel.exe"
  x86_64-w64-mingw32-strip -o "$work/floor.exe" \
    "$DECYBEL_ROOT/build/windows/bench/startup/startup_floor_windows.exe"
  export WINEPREFIX=$DECYBEL_ROOT/build/windows/wineprefix-bench WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  for program in decybel floor; do
    printf '#!/bin/sh\nexec %s %s\n' "$wine" "$work/$program.exe" >"$work/$program"
    chmod +x "$work/$program"
  done
  "$DECYBEL_ROOT/cmake/wine.sh" "$WINEPREFIX"
}
