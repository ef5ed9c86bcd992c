#!/usr/bin/env bash
# The program where no display can be opened, or Qt has not the platform asked for: a message on
# stderr that names the cause and an ordinary non-zero exit (1), never an abort (134) or a core
# dump. Each row is an environment and the message's start; a row marked "xvfb" runs with a
# working display, through xvfb-run, and "xvfb-merged" as Ubuntu's xvfb-run runs its command, with
# the command's stderr sent into its stdout: there the message is looked for in both streams.
#
#   no_display_test.sh PROGRAM
set -uo pipefail
program=$1
no_display='decybel: cannot start: no display'
no_plugin='decybel: cannot start: Qt has no platform plugin "no_such_platform" (named by QT_QPA_PLATFORM); it has: .*xcb'
rows=(
  "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|$no_display"
  "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711|$no_display"
  "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:4712|$no_display"
  "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no_such_platform|$no_plugin"
  "xvfb -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no_such_platform|$no_plugin"
  "xvfb-merged -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no_such_platform|$no_plugin"
)
failed=0
for row in "${rows[@]}"; do
  environment=${row%%|*} expected=${row#*|} under=()
  case $environment in
    "xvfb "*) environment=${environment#xvfb } under=(xvfb-run -a) ;;
    "xvfb-merged "*) environment=${environment#xvfb-merged }
                     under=(xvfb-run -a bash -c '"$@" 2>&1' merged) ;;
  esac
  if [ ${#under[@]} -eq 0 ]; then
    # shellcheck disable=SC2086
    err=$( (ulimit -c 0; env $environment timeout 20 "$program") 2>&1 >/dev/null)
  else
    # shellcheck disable=SC2086
    err=$( (ulimit -c 0; "${under[@]}" env $environment timeout 20 "$program") 2>&1)
  fi
  code=$?
  if [ "$code" -ne 1 ] || ! grep -q "^$expected" <<<"$err"; then
    echo "no_display_test: with env $environment ${under[*]}: exit code $code (expected 1)," \
         "stderr: $err" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "no_display_test: ${#rows[@]} environments, each a message and code 1"
exit "$failed"
