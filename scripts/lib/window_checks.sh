# Sourced by the scripts that drive the real program's window (the real-window tests of both
# editions, tests/ui/screen_reader_test.sh, tests/ui/wayland_test.sh, scripts/screenshots): its
# caption, and waiting for its window, for its first frame and for the program's end.

DECYBEL_CAPTION='Tonvarek - Brezlak  - v.1'

# TEXT with every character that a regular expression (basic or extended) reads specially escaped.
regex_escaped() { printf '%s' "$1" | sed 's/[.[\*^$()+?{|]/\\&/g'; }

# The visible window captioned exactly DECYBEL_CAPTION (nothing appended, such as a display
# name), waited for up to SECONDS; prints nothing when none shows.
find_decybel_window() {
  timeout "$1" xdotool search --sync --onlyvisible --name "^$(regex_escaped "$DECYBEL_CAPTION")\$" \
    2>/dev/null | head -n 1
}

# Whether WINDOW offers a window manager the program icon: 32 x 32, the loudspeaker on yellow (a
# left edge of yellow, the navy cone, the red outer arc), not a toolkit's default picture.
has_program_icon() {
  local icon
  icon=$(xprop -id "$1" -notype 32x _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p' | tr -d ' ')
  icon_pixel() { printf '%s\n' "$icon" | cut -d, -f$((3 + $2 * 32 + $1)); }
  [ "$(printf '%s\n' "$icon" | cut -d, -f1-2)" = 0x20,0x20 ] &&
    [ "$(icon_pixel 2 16)" = 0xffffff00 ] && [ "$(icon_pixel 12 16)" = 0xff000080 ] &&
    [ "$(icon_pixel 28 16)" = 0xffff0000 ]
}

# The colour RRGGBB of the pixel X,Y of WINDOW.
pixel_of() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}

# Waits up to 5 s for the first frame of WINDOW: the client area's yellow at its pixel X,Y.
wait_for_yellow() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(pixel_of "$1" "$2" "$3")" = FFFF00 ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS for the process PID to end; fails when it still runs.
wait_for_exit() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
