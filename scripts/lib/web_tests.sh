#!/usr/bin/env bash
# scripts/test web: builds the web edition (build/web/site) and runs its tests, in node and in
# the three browser engines of Debian's packages (tests/web/engines.mjs): Chromium through
# Playwright, Firefox ESR through puppeteer-core and WebKitGTK through its WebDriver (npm ci
# installs the packages that tests/web/package-lock.json pins, once and again when the lock file
# changes). The engines run side by side, each in a run of its own; the tests that open no page
# (the golden cases, the build's flags) run once, with Chromium's.
source "$(dirname "$0")/setup.sh"
install_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
build_preset web
# The window behaviour suite's module, which the site itself does not include; configured again
# in case the build was set up (by scripts/web) before GoogleTest's sources were installed.
(cd "$DECYBEL_ROOT" && cmake --preset web >/dev/null && cmake --build --preset web --target decybel_web_suite)
cd "$DECYBEL_ROOT/tests/web"
[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error
engines=(chromium firefox webkit)
mapfile -t page_tests < <(grep -l -e "from './engines.mjs'" -e "from './page_fixture.mjs'" ./*.test.mjs)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for engine in "${engines[@]}"; do
  files=("${page_tests[@]}")
  [ "$engine" = chromium ] && files=(.)
  (
    start=$SECONDS
    status=0
    DECYBEL_ENGINE=$engine node --test "${files[@]}" >"$logs/$engine" 2>&1 || status=$?
    echo "decybel: the web tests in $engine took $((SECONDS - start)) s (exit code $status)" >>"$logs/$engine"
    exit "$status"
  ) &
  pids+=($!)
done
status=0
for i in "${!engines[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$logs/${engines[$i]}"
done
exit "$status"
