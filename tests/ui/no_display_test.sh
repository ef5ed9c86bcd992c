#!/usr/bin/env bash
# The program where no display can be opened: a clear message on stderr and an ordinary non-zero
# exit (1), never an abort (134) or a core dump. Each row is an environment.
#
#   no_display_test.sh PROGRAM
set -uo pipefail
program=$1
rows=(
  "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
  "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711"
  "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:4712"
  "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no_such_platform"
)
failed=0
for row in "${rows[@]}"; do
  # shellcheck disable=SC2086
  err=$( (ulimit -c 0; env $row timeout 20 "$program") 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 1 ] || ! grep -q '^decybel: cannot start: no display' <<<"$err"; then
    echo "no_display_test: with env $row: exit code $code (expected 1), stderr: $err" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "no_display_test: ${#rows[@]} environments, each a message and code 1"
exit "$failed"
