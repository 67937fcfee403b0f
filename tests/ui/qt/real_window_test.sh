#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# Starts the real program on the virtual X display with a window manager
# that tests/support/with-x-desktop gives it, finds its window by its
# caption, checks where it opened, computes by keys as a person would,
# copies the result line with nothing selected, opens a field's context
# menu with Shift+F10, selects the result line with the mouse and copies
# it, also by a triple click, closes the window with Alt+F4 and checks the
# exit code.
#
# Usage: with-x-desktop real_window_test.sh PATH_TO_CALLCOST PATH_TO_READ_CLIPBOARD
set -euo pipefail

app=$1
read_clipboard=$2
source "$(dirname "$0")/../../support/window-session"
work=$(mktemp -d)
trap 'stop_x_desktop; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -n ${DISPLAY:-} ]] || fail "no display: run under tests/support/with-x-desktop, as ctest does"

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
start_window "$work/app.log" "$app" || fail "no window captioned $window_caption: $(cat "$work/app.log")"

# The outer rectangle: the client area grown by the frame the manager drew.
outer_geometry() {
  local info extents
  info=$(xwininfo -id "$window")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n $extents ]] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
}
designed_geometry() { [[ $(outer_geometry) == "$window_designed_geometry" ]]; }
eventually designed_geometry || fail "window at $(outer_geometry), designed $window_designed_geometry"

wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == *'"callcost", "callcost"'* ]] || fail "WM_CLASS is $wm_class"
icon_name=$(xprop -id "$window" _NET_WM_ICON_NAME)
[[ $icon_name == *'= "callcost"' ]] || fail "the taskbar text is $icon_name"

# The darkest pixel of the result line's place: the background while the
# line is empty, text once it shows an amount.
result_line_darkness() {
  import -window "$window" -crop 120x13+16+80 +repage -colorspace Gray -format '%[fx:int(100*(1-minima))]' info:
}
[[ $(result_line_darkness) -lt 30 ]] || fail "the result line is not empty at start"

xdotool type --delay 20 10
xdotool key Tab
xdotool type --delay 20 6
xdotool key Tab Return
shows_result() { [[ $(result_line_darkness) -ge 50 ]]; }
eventually shows_result || fail "no result line after pressing the button"

# With nothing selected, Ctrl+C on the button copies the whole line, which
# takes no focus itself.
line='К оплате 1.2руб.'
xdotool key ctrl+c
line_copied() { [[ $("$read_clipboard" | head -n 1) == "$line" ]]; }
eventually line_copied || fail "Ctrl+C with nothing selected copied: $("$read_clipboard")"

# Shift+F10 in a field opens its context menu, a window of its own, which
# Escape closes again.
shown_windows() { xdotool search --onlyvisible --class callcost | sort; }
before_menu=$(shown_windows)
xdotool key shift+Tab shift+F10
menu_shown() { [[ $(shown_windows | comm -13 <(echo "$before_menu") - | wc -l) -eq 1 ]]; }
eventually menu_shown || fail "Shift+F10 in the day's field opened no menu"
xdotool key Escape
menu_closed() { [[ $(shown_windows) == "$before_menu" ]]; }
eventually menu_closed || fail "Escape did not close the field's menu"
xdotool key Tab

# Dragged across with the mouse, the line becomes the primary selection;
# Ctrl+C then copies it although the focus stays on the button.
drag_across_result_line
xdotool key ctrl+c
copied() { [[ $("$read_clipboard") == "$line"$'\n'"$line" ]]; }
eventually copied || fail "clipboard and primary selection hold: $("$read_clipboard")"

# A field's text copied makes the clipboard something else; a triple click
# on the line then selects it whole again for Ctrl+C.
xdotool key shift+Tab ctrl+c
field_copied() { [[ $("$read_clipboard" | head -n 1) == 6 ]]; }
eventually field_copied || fail "the day's field was not copied: $("$read_clipboard")"
# shellcheck disable=SC2046 # the point is two words
xdotool mousemove $(result_line_point 24) click --repeat 3 --delay 60 1
xdotool key ctrl+c
eventually copied || fail "after a triple click the clipboard and primary selection hold: $("$read_clipboard")"

status=0
close_window || status=$?
[[ $status -ne 124 ]] || fail "the program did not end after Alt+F4"
[[ $status -eq 0 ]] || fail "exit code $status: $(tail -n 20 "$work/app.log")"
echo "PASS: window at $window_designed_geometry, computed by keys, result line copied with nothing selected, a field's menu opened by Shift+F10, the line selected (dragged and triple-clicked) and copied, closed with exit code 0"
