#!/usr/bin/env bash
# scripts/test web: builds the web edition (build/web/site) and runs its tests, in node and in
# Debian's headless Chromium through Playwright (tests/web; npm ci installs the packages that
# tests/web/package-lock.json pins, once and again when the lock file changes).
source "$(dirname "$0")/setup.sh"
install_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
build_preset web
# The window behaviour suite's module, which the site itself does not include; configured again
# in case the build was set up (by scripts/web) before GoogleTest's sources were installed.
(cd "$DECYBEL_ROOT" && cmake --preset web >/dev/null && cmake --build --preset web --target decybel_web_suite)
cd "$DECYBEL_ROOT/tests/web"
[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error
exec node --test .
