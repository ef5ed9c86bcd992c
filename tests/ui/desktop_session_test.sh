#!/usr/bin/env bash
# The real program in a desktop session: Xvfb with a window manager (openbox), driven with
# xdotool. Checks, each as a table of cases:
#   - the frame's outer corner at the designed 769,289 on a screen where the window fits, and the
#     whole window inside the screen where it does not (1024 x 768; display scale 3 on 1600 x 1000);
#     moved by the user at once, it stays where the user put it;
#   - Alt, Alt+Shift and Super with a printable key type nothing into a field, AltGr (the level 3
#     shift, as X11 reports it) still types, and the menu's keys (Alt+F, then R) still work (this
#     Xvfb keeps its US keymap, so AltGr+a gives "a" here; the letter a Polish keymap gives is the
#     keymap's business, the rule is that AltGr is not Alt);
#   - the window opens at its place, never seen elsewhere once framed;
#   - the error box cannot be minimized, nor hidden by minimizing the window under it;
#   - SIGTERM, SIGINT and SIGHUP end the program quietly with code 0; started by nohup, it keeps
#     running on SIGHUP.
# A field's text is read back as the X11 selection that Ctrl+A in it makes (xclip).
#
#   desktop_session_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail

source "$(dirname "$0")/../../scripts/lib/window_checks.sh"
fail() { echo "desktop_session_test: $*" >&2; exit 1; }

if [ "${1-}" != "--under-xvfb" ]; then
  [ $# -eq 2 ] || fail "usage: $0 PROGRAM OUTPUT_DIR"
  for tool in Xvfb xauth xdotool xprop openbox xclip; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  mkdir -p "$2" || fail "cannot create $2"
  here=$(dirname "$0")
  # screen, Qt display scale, what to check
  rows=(
    "1600x1000x24 1 keys"
    "1024x768x24 1 place"
    "1600x1000x24 3 place"
    "1024x768x24 1.25 place"
    "1024x768x24 1.5 place"
  )
  for row in "${rows[@]}"; do
    read -r screen scale what <<<"$row"
    "$here/../../scripts/lib/under_xvfb" "$screen" 120 bash "$0" --under-xvfb "$1" "$2" "$screen" "$scale" "$what"
    code=$?
    [ "$code" -eq 0 ] || fail "failed on $screen at scale $scale ($what), code $code (124: out of time)"
  done
  echo "desktop_session_test: passed"
  exit 0
fi

program=$2 out=$3 screen=$4 scale=$5 what=$6
screen_width=${screen%%x*} rest=${screen#*x} screen_height=${rest%%x*}
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
pid=
trap 'for p in $pid $wm; do kill -KILL "$p" 2>/dev/null; done' EXIT
for ((i = 0; i < 1200; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start within 60 s"

pattern="^$(regex_escaped "$DECYBEL_CAPTION")\$"
# Job control: a background job of a script would otherwise start with SIGINT ignored.
set -m
launcher=
start() {
  # shellcheck disable=SC2086
  # No terminal on its input either: nohup, given one, says so on stderr, which is the program's.
  QT_SCALE_FACTOR=$scale $launcher "$program" </dev/null 2>"$out/desktop_session_stderr.txt" >/dev/null &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no visible window within 20 s"
  # The window manager has framed it when it has told the frame's extents.
  for ((i = 0; i < 100; i++)); do
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
    sleep 0.05
  done
  sleep 0.3
}
# The frame's outer rectangle: the client's place less the frame's left and top extents.
frame() {
  local info x y w h left right top bottom
  info=$(xwininfo -id "$window")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
ends_with_zero() {  # SIGNAL
  kill -"$1" "$pid"
  wait_for_exit "$pid" 5 || fail "SIG$1 did not end the program within 5 s"
  wait "$pid"
  local code=$?
  pid=
  [ "$code" -eq 0 ] || fail "SIG$1 ended the program with code $code, expected 0"
}

placed() {
  read -r fx fy fw fh < <(frame)
  if [ "$what" = place ]; then
    (( fx >= 0 && fy >= 0 && fx + fw <= screen_width && fy + fh <= screen_height ))
  else
    [ "$fx,$fy" = 769,289 ]
  fi
}
# It opens at its place: from the moment it is framed, its frame never stands anywhere else (no
# jump into place after the window manager framed it elsewhere).
if [ "$what" = keys ]; then
  "$program" >/dev/null 2>&1 &
  pid=$!
  window=
  for ((i = 0; i < 2000; i++)); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.01
  done
  [ -n "$window" ] || fail "no visible window within 20 s"
  seen=()
  for ((i = 0; i < 150; i++)); do
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && seen+=("$(frame | cut -d' ' -f1,2)")
    sleep 0.01
  done
  places=$(printf '%s\n' "${seen[@]}" | sort -u | paste -sd' ' -)
  [ "$places" = "769 289" ] || fail "opening, the frame stood at: $places (expected 769 289 alone)"
  ends_with_zero TERM
fi
start
# The window settles within 3 s of being framed.
for ((i = 0; i < 30; i++)); do placed && break; sleep 0.1; done
echo "desktop_session_test: $screen scale $scale: frame ${fw}x${fh} at $fx,$fy"
if [ "$what" = place ]; then
  placed || fail "window ${fw}x${fh} at $fx,$fy is not wholly on the ${screen_width}x${screen_height} screen"
  ends_with_zero TERM
  exit 0
fi
placed || fail "frame at $fx,$fy, expected its corner at the designed 769,289"
# Moved by the user at once, the window stays where the user put it.
xdotool windowmove "$window" 300 200
sleep 1.5
read -r mx my _ _ < <(frame)
[ "$mx,$my" != 769,289 ] || fail "moved just after the start, the window went back to 769,289"

# Alt keys through X11. The field starts with "0" selected: typing 60 replaces it.
field_text() {
  xdotool key --clearmodifiers ctrl+a
  sleep 0.15
  xclip -o -selection primary 2>/dev/null
  xdotool key End
}
windows() { xdotool search --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | wc -l; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool type --delay 30 60
[ "$(field_text)" = 60 ] || fail "typing 60 into field 1 gave \"$(field_text)\""
# keys, what field 1 then holds
keys=(
  "alt+s|60" "alt+5|60" "alt+r alt+e alt+p alt+k|60" "alt+shift+s|60" "super+s|60"
  "alt+period|60" "ISO_Level3_Shift+a|60a" "BackSpace|60" "alt+f r|60"
)
for row in "${keys[@]}"; do
  sequence=${row%|*} expected=${row#*|}
  # shellcheck disable=SC2086
  xdotool key --delay 60 $sequence
  sleep 0.2
  if [ "$(windows)" -gt 1 ]; then
    xdotool key Return
    sleep 0.2
    [ "$expected" = "60a" ] || fail "\"$sequence\" raised an error box"
  fi
  got=$(field_text)
  [ "$got" = "$expected" ] || fail "\"$sequence\" left field 1 as \"$got\", expected \"$expected\""
done
# Alt+F, R chose ŚREDNIA: its caption "- pomiar 1" is not checked here (the menu tests do that);
# the field kept its text, which is what the row checked.

# The error box stays in sight while it holds the window: asked to minimize it, or the window
# under it, the window manager leaves it shown.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
xdotool type --delay 30 x
box=
for ((i = 0; i < 50; i++)); do
  box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | while read -r w; do
          xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && echo "$w"; done | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "typing x raised no error box"
for minimized in "$box" "$window"; do
  xdotool windowminimize "$minimized"
  sleep 1
  viewable "$box" || fail "minimizing $([ "$minimized" = "$box" ] && echo the box || echo the window) left the error box out of sight"
done
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
for ((i = 0; i < 50; i++)); do viewable "$box" || break; sleep 0.1; done
viewable "$box" && fail "Enter did not close the error box"
viewable "$window" || xdotool windowmap "$window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key BackSpace
[ "$(field_text)" = 60 ] || fail "after the box field 1 holds \"$(field_text)\", expected 60"

for signal in TERM INT HUP; do
  [ -n "$pid" ] || start
  ends_with_zero "$signal"
done
# Started as nohup starts it, with SIGHUP ignored: a closed terminal leaves it running, and SIGTERM
# still ends it quietly.
if [ "$what" = keys ]; then
  launcher=nohup
  start
  kill -HUP "$pid"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "SIGHUP ended the program that nohup started"
  ends_with_zero TERM
  launcher=
fi
[ -s "$out/desktop_session_stderr.txt" ] && grep -v -e '^QStandardPaths' -e '^qt\.' "$out/desktop_session_stderr.txt" | grep -q . \
  && fail "the program wrote to stderr: $(cat "$out/desktop_session_stderr.txt")"
exit 0
