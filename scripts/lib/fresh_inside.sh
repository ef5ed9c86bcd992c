#!/usr/bin/env bash
# Runs inside a fresh root for scripts/lib/fresh.sh: CASE (WHAT-WHO-TERMINAL, as there) HOME.
# Puts in first what the case itself needs and a newcomer's machine has (sudo for the user, a
# display for a window), then removes the package lists again, so that the README's command
# starts as on a fresh machine; then runs the command as the README gives it, timed.
set -uo pipefail
name=$1 home=$2
IFS=- read -r what who terminal <<<"$name"
project=$home/decybel
say() { echo "fresh: $*"; }
die() { say "$*"; exit 1; }

# The README's commands: the first line of its first sh block that starts with the word, and the
# Install block (the first sh block under the heading "... install") whole.
readme=$project/README.md
sh_blocks() { awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on' "$@"; }
readme_command() { sh_blocks "$readme" | sed -n "s|^\\($1\\)\\( .*\\)\\?\$|\\1|p" | head -n 1; }
case $what in
  run) command=$(readme_command scripts/run) ;;
  test) command=$(readme_command scripts/test) ;;
  install)
    command=$(awk '/^#+ / { on = (tolower($0) ~ /[ :]install$/) } on' "$readme" |
              awk '/^```sh$/ { on = 1; next } /^```$/ { if (on) exit } on')
    ;;
esac
[ -n "$command" ] || die "the README has no $what command"

need=()
[ "$who" = user ] && need+=(sudo)
[ "$what" = test ] || need+=(xvfb xauth xdotool)
if [ ${#need[@]} -gt 0 ]; then
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends "${need[@]}" >/dev/null; } || die "cannot install ${need[*]}"
  apt-get clean
  rm -rf /var/lib/apt/lists/*
  mkdir -p /var/lib/apt/lists/partial
fi
# Root's PATH as su without "-" leaves it, without the sbin folders; a user's as a login gives it.
as=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root USER=root LOGNAME=root SHELL=/bin/bash
    LANG=C.UTF-8)
if [ "$who" = user ]; then
  useradd -m -d "$home" -s /bin/bash newcomer 2>/dev/null || useradd -d "$home" -s /bin/bash newcomer
  echo 'newcomer ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/newcomer
  chown -R newcomer: "$home"
  as=(runuser -u newcomer -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER=newcomer
      LOGNAME=newcomer SHELL=/bin/bash LANG=C.UTF-8)
fi

display=
if [ "$what" != test ]; then
  # A display of this root's own: -displayfd picks a number that no other X server holds.
  mkdir -p /fb
  Xvfb -displayfd 5 -screen 0 1600x1000x24 -fbdir /fb -nolisten tcp 5>/display.txt 2>/xvfb.log &
  for ((i = 0; i < 100; i++)); do [ -s /display.txt ] && break; sleep 0.1; done
  [ -s /display.txt ] || die "Xvfb did not start: $(cat /xvfb.log)"
  display=:$(head -n 1 /display.txt)
  as+=(DISPLAY="$display")
fi

# The command as typed: in bash in the project's folder, on a pseudo-terminal or on none.
script_file=/readme-command.sh
printf 'cd %q\n%s\n' "$project" "$command" >"$script_file"
chmod 755 "$script_file"
# Every line of it must succeed, each of the Install block's too.
runner=(bash -e "$script_file")
if [ "$terminal" = tty ]; then
  run=("${as[@]}" TERM=xterm script -qec "${runner[*]}" /dev/null)
else
  run=("${as[@]}" TERM=dumb "${runner[@]}")
fi
say "$who, $terminal: $(tr '\n' ';' <<<"$command")"

caption='Tonvarek - Brezlak  - v.1'
window_of() {
  DISPLAY=$display xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1
}
start=$SECONDS
case $what in
  test)
    "${run[@]}" </dev/null
    code=$?
    echo  # a terminal's last line may end without a newline
    say "the test command ended with code $code after $((SECONDS - start)) s"
    [ "$code" -eq 0 ] || exit 1
    exit 0
    ;;
  run)
    "${run[@]}" </dev/null &
    ;;
  install)
    "${run[@]}" </dev/null || die "the Install block ended with code $?"
    say "installed in $((SECONDS - start)) s"
    command -v decybel >/dev/null || die "no decybel on PATH after the Install block"
    start=$SECONDS
    "${as[@]}" decybel </dev/null &
    ;;
esac
pid=$!
window=
while [ -z "$window" ] && kill -0 "$pid" 2>/dev/null && ((SECONDS - start < 1800)); do
  sleep 1
  window=$(window_of)
done
[ -n "$window" ] || die "no window; the command ended or 1800 s passed"
say "the window appeared after $((SECONDS - start)) s"
sleep 5
[ "$(window_of)" = "$window" ] && kill -0 "$pid" 2>/dev/null || die "the window did not stay 5 s"
! command -v fc-match >/dev/null || say "sans-serif is $(fc-match sans-serif)"
DISPLAY=$display xdotool mousemove 0 0
sleep 0.5
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
say "window geometry ${WIDTH}x${HEIGHT}+${X}+${Y}"
cp /fb/Xvfb_screen0 /shot.xwd
exit 0
