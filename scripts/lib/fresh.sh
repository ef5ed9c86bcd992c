#!/usr/bin/env bash
# scripts/test fresh: tries the README's two commands as a new user meets them: each on a clean
# minimal Debian root made from the committed HEAD (../shared/fresh/run-readme.sh), the run command under Xvfb waiting
# for the window, the test command to its end. Both run at once, each in a root of its own.
# Without ../shared/fresh (the project built elsewhere) it says so and succeeds.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fresh=$root/../shared/fresh/run-readme.sh
if [ ! -x "$fresh" ]; then
  echo "decybel: skipped: no ../shared/fresh/run-readme.sh beside the checkout to try the README on a clean root"
  exit 0
fi
cd "$root"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# The cached root is made once; two runs must not both make it.
"$root/../shared/fresh/make-root.sh" >"$logs/make-root.log" 2>&1 || { cat "$logs/make-root.log"; exit 1; }
pids=()
for mode in run test; do
  FRESH_SHOT= "$fresh" "$mode" >"$logs/$mode.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in 0 1; do
  mode=$([ "$i" = 0 ] && echo run || echo test)
  wait "${pids[i]}" || failed=1
  echo "== README $mode command on a fresh root"
  if grep -q '^fresh: PASSED' "$logs/$mode.log"; then
    grep -E '^(elapsed|fresh):' "$logs/$mode.log"
  else
    tail -n 60 "$logs/$mode.log"
    failed=1
  fi
done
exit "$failed"
