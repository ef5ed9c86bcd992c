#!/usr/bin/env bash
# scripts/bench figures [ROUNDS]: every edition side by side with its floor in one run, the table
# printed and written into docs/figures.md with the date and the machine's load:
#   the web page against a bare page with the same 32 controls (bench/web/figures.mjs: navigation
#   to the first usable result, the same with the CPU slowed 4 times, a keystroke to the result
#   text; bytes on a first visit), ROUNDS interleaved rounds (default 11);
#   the Linux edition's start-up against the bare Qt window, and the Windows edition's under Wine
#   against the bare Windows API window (scripts/lib/bench_startup.sh: pairs of runs in
#   alternating order, the median of the pairs' ratios), time and peak memory; and each edition's
#   keystroke to pixels against the same floor (bench/startup/keystroke.sh, interleaved rounds).
# DECYBEL_BENCH_SKIP="windows" (or "linux", "web", several with spaces) leaves an edition out.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
rounds=${1:-11}
skip=" ${DECYBEL_BENCH_SKIP-} "
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load() { cut -d' ' -f1 /proc/loadavg; }

echo "load $(load) at the start" | tee "$work/load"
if [[ $skip != *" web "* ]]; then
  install_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
  build_preset web >/dev/null
  (
    cd "$DECYBEL_ROOT/tests/web"
    [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error
    node "$DECYBEL_ROOT/bench/web/figures.mjs" "$rounds" --json "$work/web.json"
  ) || fail "the web figures failed"
fi
if [[ $skip != *" linux "* ]]; then
  bash "$DECYBEL_ROOT/scripts/lib/bench_startup.sh" linux | tee "$work/linux.txt" \
    || [ -s "$work/linux.txt" ] || fail "the Linux start-up figures failed"
  bash "$DECYBEL_ROOT/bench/startup/keystroke.sh" linux | tee "$work/linux-keys.txt" \
    || [ -s "$work/linux-keys.txt" ] || fail "the Linux keystroke figures failed"
fi
if [[ $skip != *" windows "* ]]; then
  bash "$DECYBEL_ROOT/scripts/lib/bench_startup.sh" windows | tee "$work/windows.txt" \
    || [ -s "$work/windows.txt" ] || fail "the Windows start-up figures failed"
  bash "$DECYBEL_ROOT/bench/startup/keystroke.sh" windows | tee "$work/windows-keys.txt" \
    || [ -s "$work/windows-keys.txt" ] || fail "the Windows keystroke figures failed"
fi
echo "load $(load) at the end" | tee -a "$work/load"
node "$DECYBEL_ROOT/bench/figures_table.mjs" "$work" "$DECYBEL_ROOT/docs/figures.md" \
  "$(git -C "$DECYBEL_ROOT" rev-parse --short HEAD)"
