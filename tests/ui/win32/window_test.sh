#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
# The real callcost.exe under wine on the virtual X display of
# tests/support/with-x-desktop, driven by xdotool as a person would: found
# by its caption, typed into, clicked, resized, minimised and closed. What
# the window shows is read from inside wine by the probe (window_probe.cpp,
# built with it), as the system reports it, and held against the form's
# description: places, captions, the focus, the selection, the error box,
# the application's window, the exit code.
#
# Usage: with-x-desktop window_test.sh CALLCOST_EXE PROBE_EXE DESIGN_JSON ICON_PNG VERSION WINE
#        WINE is wine's launcher for the programs' bitness; WINEPREFIX names
#        a prefix with wine's own fonts (scripts/test-windows makes one).
set -euo pipefail

app=$1
probe_exe=$2
design=$3
icon_png=$4
version=$5
wine=$6
export WINEDEBUG=-all
source "$(dirname "$0")/../../support/window-session"
work=$(mktemp -d)
probe_pid=
finish() {
  if [[ -n $probe_pid ]]; then
    # The probe ends a program left running when the test failed.
    printf 'quit\n' >&"${PROBE[1]}" 2>/dev/null || true
    timeout 30 tail --pid="$probe_pid" -f /dev/null || kill "$probe_pid" 2>/dev/null || true
    wait "$probe_pid" 2>/dev/null || true
  fi
  [[ -z ${screen_resolution_set:-} ]] || set_screen_resolution 96
  stop_x_desktop
  rm -rf "$work"
}
trap finish EXIT
# The resolution wine gives the screen, for the programs started after.
set_screen_resolution() {  # DPI
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  screen_resolution_set=$([[ $1 == 96 ]] || echo yes)
}

fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/probe.log ]] && { echo "the probe's messages:" >&2; cat "$work/probe.log" >&2; }
  exit 1
}
[[ -n ${DISPLAY:-} ]] || fail "no display: run under tests/support/with-x-desktop"
[[ -n ${WINEPREFIX:-} ]] || fail "no WINEPREFIX: run through scripts/test-windows"
step() { echo "== $*"; }

windows_path() { local path; path=$(realpath "$1"); echo "Z:${path//\//\\}"; }
program=$(windows_path "$app")
caption=$(jq -r .caption "$design")

# The probe, one per session, in the session's environment: the program it
# launches inherits it.
start_probe() {  # ENV...
  coproc PROBE { env "$@" "$wine" "$probe_exe" 2>>"$work/probe.log"; }
  probe_pid=$PROBE_PID
}
stop_probe() {
  printf 'quit\n' >&"${PROBE[1]}"
  wait "$probe_pid" 2>/dev/null || true
  probe_pid=
}
# Asks the probe; its answer, one line of JSON, is left in $answer.
ask() {
  printf '%s\n' "$*" >&"${PROBE[1]}"
  IFS= read -r -t 60 answer <&"${PROBE[0]}" || fail "the probe did not answer: $*"
}
# Whether the answer satisfies a jq condition.
holds() { jq -e "$1" <<<"$answer" >/dev/null; }
expect() {  # JQ-CONDITION WHAT
  holds "$1" || fail "$2: $answer"
}
# Asks until the answer satisfies the condition: the program handles input
# in its own time.
form_holds() { ask form && holds "$1"; }
box_holds() { ask box && holds "$1"; }
wait_form() {  # JQ-CONDITION WHAT
  eventually form_holds "$1" || fail "$2: $answer"
}
wait_box() {  # JQ-CONDITION WHAT
  eventually box_holds "$1" || fail "$2: $answer"
}
control() { echo ".controls[] | select(.name == \"$1\")"; }
# The jq condition that a control shows a text.
shows() { echo "($(control "$1") | .text) == $(jq -Rn --arg text "$2" '$text')"; }
focus_is() { echo ".focus == \"$1\""; }
selection_is() { echo "($(control "$1") | .selection) == [$2, $3]"; }

launch() {  # SHOW PATH
  ask launch "$1" "$2"
  expect .launched "the program did not start"
}
exit_code_is_zero() {
  ask exit
  expect '.exited and .code == 0' "the program did not end with exit code 0"
}

# The point of a control's centre, or of an offset into it, on the screen:
# "X Y" from the last form answer.
point_of() {  # NAME [DX [DY]]
  jq -r --arg name "$1" --argjson dx "${2:-null}" --argjson dy "${3:-null}" '
    .origin as $o | (.controls[] | select(.name == $name) | .rect) as $r |
    "\($o[0] + $r[0] + ($dx // ($r[2] / 2 | floor))) \($o[1] + $r[1] + ($dy // ($r[3] / 2 | floor)))"' <<<"$answer"
}
click_on() {  # NAME [DX [DY]]
  ask form
  # shellcheck disable=SC2046 # the point is two words
  xdotool mousemove $(point_of "$@") click 1
}

# The X window wine made for Form1, found by its caption once it has one.
# In the C locale wine gives only its UTF-8 name (_NET_WM_NAME) the
# Cyrillic letters, so that is the one compared.
x_window() {
  local found
  for found in $(xdotool search --classname '^callcost' 2>/dev/null); do
    if [[ $(xprop -id "$found" _NET_WM_NAME 2>/dev/null) == "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ]]; then
      window=$found
      return 0
    fi
  done
  return 1
}

step "the prefix's fonts, the program's resources"
start_probe LC_ALL=C
ask resources "$program"
expect '.loaded' "the probe could not read the program's resources"
expect '.icons == [[32,4],[48,32],[64,32],[128,32],[256,32]]' "MAINICON is not 32x32 in 16 colours and larger sizes"
expect ".version == \"$version.0\"" "the version resource is not the project's $version"
expect '.manifest | contains("Microsoft.Windows.Common-Controls") and contains("6.0.0.0")' "no common controls 6"
expect '.manifest | contains("PerMonitorV2")' "not aware of each monitor's resolution"

step "start: the window as designed, the focus in Edit1"
ask form
expect '.found | not' "another callcost is running in this wine session"
launch 1 "$program"
wait_form '.visible and .focus == "Edit1" and .active == "Form1"' "no window with the focus in Edit1"
expect "$(jq -c '.outer | [.left, .top, .width, .height]' "$design") == .rect" "the window is not at the designed place and size"
expect ".title == $(jq .caption "$design")" "the window's caption"
expect '.sizeable and .sysmenu and .minimizebox and .maximizebox' "no sizeable border, system menu, minimise and maximise boxes"
expect '(.hscroll or .vscroll) | not' "scroll bars at the designed size"
expect '.appwindow | not' "Form1 has a taskbar button of its own"
expect '.application.class == "TApplication" and .application.title == "callcost"' "the application's window"
expect '.application.rect[2:] == [0, 0] and .application.visible and .application.caption' \
  "the application's window is not visible with no size"
expect '(.application.owner or .application.toolwindow) | not' "the application's window has no taskbar button"

# Every control at its designed place with its designed text; fields and
# the button at their designed sizes, captions as large as their texts.
problems=$(jq -r --slurpfile design "$design" '
  (.controls | map({(.name): .}) | add) as $shown |
  $design[0].controls[] as $c | $shown[$c.name] as $s |
  if $s == null then "\($c.name) is missing" else
    (if $s.rect[:2] != [$c.bounds.left, $c.bounds.top] then "\($c.name) at \($s.rect[:2])" else empty end),
    (if $c.kind != "Label" and $s.rect[2:] != [$c.bounds.width, $c.bounds.height]
     then "\($c.name) is \($s.rect[2:])" else empty end),
    (if $s.text != $c.text then "\($c.name) reads \($s.text)" else empty end),
    (if $s.tabstop != ($c.tabOrder >= 0) then "\($c.name) takes the focus: \($s.tabstop)" else empty end),
    (if ({"Label": (if $c.selectable then "Edit" else "Static" end), "Edit": "Edit", "Button": "Button"}[$c.kind])
        != $s.class then "\($c.name) is a \($s.class)" else empty end),
    (if $c.selectable and ($s.readonly | not) then "\($c.name) can be edited" else empty end),
    (if $c.buddy != "" and $s.rect[0] + $s.rect[2] > $shown[$c.buddy].rect[0]
     then "\($c.name) runs into \($c.buddy)" else empty end)
  end' <<<"$answer")
[[ -z $problems ]] || fail "the controls are not as designed:"$'\n'"$problems"$'\n'"$answer"
label3_designed_width=$(jq '.controls[] | select(.name == "Label3") | .bounds.width' "$design")
expect "($(control Label3) | .rect[2]) == $label3_designed_width" "the empty result line is not one space wide"
# The tab order is the description's, and each field follows the caption
# that names it, which is where a screen reader looks for its name.
expect "[.controls[] | select(.tabstop) | .name] == $(jq -c '[.controls | sort_by(.tabOrder)[] | select(.tabOrder >= 0) | .name]' "$design")" \
  "the tab order is not the description's"
# 64-bit wine hands no accessible object to another process (IAccessible
# is not marshalled there): what a screen reader is told is read where
# wine can.
ask accessible Button1
accessible_objects=$(jq .found <<<"$answer")
[[ $accessible_objects == true ]] ||
  echo "note: this wine gives no accessible object to another process; names and announced texts are not read"
for pair in $(jq -r '.controls[] | select(.buddy != "") | "\(.name):\(.buddy)"' "$design"); do
  label=${pair%%:*} field=${pair##*:}
  ask form
  expect "([.controls[].name] | index(\"$label\")) + 1 == ([.controls[].name] | index(\"$field\"))" \
    "$field does not follow its caption $label"
  if [[ $accessible_objects == true ]]; then
    ask accessible "$field"
    expect ".name == $(jq --arg l "$label" '.controls[] | select(.name == $l) | .text' "$design")" \
      "a screen reader does not name $field after $label"
  fi
done
if [[ $accessible_objects == true ]]; then
  ask accessible Button1
  expect ".name == $(jq '.controls[] | select(.name == "Button1") | .text' "$design")" \
    "a screen reader does not name the button after its caption"
fi

# The X window is wine's picture of the client area, with MAINICON.
eventually x_window || fail "no X window captioned $caption"
ask form
info=$(xwininfo -id "$window")
x_geometry=$(awk -F': *' '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
  /Width/ { w = $2 } /Height/ { h = $2 } END { print x "," y " " w "x" h }' <<<"$info")
client_geometry=$(jq -r '"\(.origin[0]),\(.origin[1]) \(.client[0])x\(.client[1])"' <<<"$answer")
[[ $x_geometry == "$client_geometry" ]] || fail "the X window is at $x_geometry, the client area at $client_geometry"
shown_icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' | head -n 1026 | tail -n 1024)
designed_icon=$(convert "$icon_png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
  awk '{ printf "%.0f\n", $4 == 0 ? 0 : $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }')
[[ $shown_icon == "$designed_icon" ]] || fail "the window's 32x32 icon is not MAINICON's 16-colour image"

step "a click with both fields empty: the error box"
click_on Button1
wait_box '.found' "no error box"
expect ".title == \"callcost\"" "the box's caption is not the application's title"
expect '.text == "'"'"'\u2068\u2069'"'"' is not a valid floating point value."' "the box's text"
expect '(.buttons | length) == 1 and .icon == "stop" and .owner == "Form1" and .onformsmonitor' \
  "not one OK button, the stop icon, owned by Form1 on its screen"
ask form
expect '(.enabled or .application.enabled) | not' "the program's windows take input while the box is open"
expect '.active == "box"' "the box is not the active window"
for request in close close-from-taskbar; do
  ask send "$request"
  ask form
  expect '.found' "a close request ($request) while the box is open closed the window"
  ask box
  expect '.found' "a close request ($request) closed the box"
done
xdotool key Return
wait_form '.enabled and .application.enabled and .focus == "Button1"' "the focus is not back on Button1 after the box"
expect "$(shows Label3 '')" "the result line changed"

step "typing, Tab and Enter on the button compute: 10 and 6"
ask announcements
announced=$(jq .count <<<"$answer")
click_on Edit1
wait_form "$(focus_is Edit1)" "a click does not focus Edit1"
xdotool type --delay 20 10
xdotool key Tab
wait_form "$(focus_is Edit2)" "Tab does not go from Edit1 to Edit2"
xdotool type --delay 20 6
xdotool key Tab
wait_form "$(focus_is Button1)" "Tab does not go from Edit2 to Button1"
xdotool key Return
line='К оплате 1.2руб.'
wait_form "$(shows Label3 "$line")" "Enter on the button did not compute $line"
expect "($(control Label3) | .rect[0]) == 16 and ($(control Label3) | .rect[2]) > $label3_designed_width" \
  "the result line does not grow from x = 16"
ask announcements
expect ".count == $((announced + 1))" "the result was not announced once"
if [[ $accessible_objects == true ]]; then
  expect ".value == \"$line\"" "the announcement does not name the result line"
  ask accessible Label3
  expect ".value == \"$line\"" "a screen reader does not read the result line"
fi
# The same texts again: the same line, announced again.
xdotool key space
announced_again() { ask announcements && holds ".count == $((announced + 2))"; }
eventually announced_again || fail "the same result was not announced again: $answer"
ask form
expect "$(shows Label3 "$line")" "the same texts gave another result line"

step "Shift+Tab selects a field's whole text; arrows on the button; modified Enter does nothing"
xdotool key shift+Tab
wait_form "$(focus_is Edit2) and $(selection_is Edit2 0 1)" "Shift+Tab does not enter Edit2 with its text selected"
xdotool key shift+Tab
wait_form "$(focus_is Edit1) and $(selection_is Edit1 0 2)" "Shift+Tab does not enter Edit1 with its text selected"
xdotool type 7
xdotool key Tab Tab
wait_form "$(focus_is Button1) and $(shows Edit1 7)" "7 was not typed into Edit1"
# Each key under test is followed by one whose effect is awaited.
xdotool key shift+Return Right
wait_form "$(focus_is Edit1) and $(selection_is Edit1 0 1)" "Right on the button does not enter Edit1 with its text selected"
expect "$(shows Label3 "$line")" "Shift+Enter on the button computed"
xdotool key Tab Tab ctrl+Return Left
wait_form "$(focus_is Edit2) and $(selection_is Edit2 0 1)" "Left on the button does not enter Edit2 with its text selected"
expect "$(shows Label3 "$line")" "Ctrl+Enter on the button computed"
xdotool key Tab alt+Return Down
wait_form "$(focus_is Edit1) and $(selection_is Edit1 0 1)" "Down on the button does not enter Edit1"
expect "$(shows Label3 "$line")" "Alt+Enter on the button computed"
xdotool key Tab Tab Up
wait_form "$(focus_is Edit2) and $(selection_is Edit2 0 1)" "Up on the button does not enter Edit2"
xdotool key Tab space
line='К оплате 0.84руб.'
wait_form "$(shows Label3 "$line")" "Space on the button did not compute $line"

step "Enter in a field and Escape do nothing; arrows in a field move the caret"
xdotool key shift+Tab
wait_form "$(focus_is Edit2) and $(selection_is Edit2 0 1)" "Shift+Tab from the button"
xdotool type 1
xdotool key Return Left
wait_form "$(focus_is Edit2) and $(shows Edit2 1) and $(selection_is Edit2 0 0)" "Left in Edit2 does not move the caret"
expect "$(shows Label3 "$line")" "Enter in a field computed"
xdotool key Escape Right
wait_form "$(focus_is Edit2) and $(selection_is Edit2 1 1)" "Right in Edit2 does not move the caret"
expect "$(shows Label3 "$line")" "Escape changed the result line"

step "a click in a field selects nothing; the mouse on the button computes"
click_on Edit1
wait_form "$(focus_is Edit1)" "a click does not focus Edit1"
expect "($(control Edit1) | .selection | .[0] == .[1])" "a click in Edit1 selected its text"
xdotool key Tab
wait_form "$(focus_is Edit2) and $(selection_is Edit2 0 1)" "Tab does not select Edit2's text"
click_on Button1
line='К оплате 1.05руб.'
wait_form "$(shows Label3 "$line")" "a click on the button did not compute $line"
wider=$(jq "$(control Label3) | .rect[2]" <<<"$answer")
xdotool key shift+Tab shift+Tab
wait_form "$(focus_is Edit1) and $(selection_is Edit1 0 1)" "Shift+Tab twice from the button"
xdotool type 0
click_on Button1
line='К оплате 0руб.'
wait_form "$(shows Label3 "$line")" "a click on the button did not compute $line"
expect "($(control Label3) | .rect[2]) < $wider" "a shorter result line does not narrow Label3"

step "a failure after a success leaves the result line"
xdotool key shift+Tab shift+Tab
wait_form "$(focus_is Edit1)" "Shift+Tab twice from the button"
xdotool type abc
xdotool key Tab Tab space
wait_box '.text == "'"'"'\u2068abc\u2069'"'"' is not a valid floating point value."' "no error box naming abc"
xdotool key Return
wait_form ".enabled and $(focus_is Button1)" "the focus is not back on Button1 after the box"
expect "$(shows Label3 "$line") and $(shows Edit1 abc) and $(shows Edit2 1)" "the fields or the result line changed"

step "a text too long for the screen is shortened in its middle in the box"
click_on Edit1
ask fill 3000 x
expect .placed "the probe could not fill the clipboard"
xdotool key ctrl+a ctrl+v
wait_form "($(control Edit1) | .text | length) == 3000" "3000 characters were not pasted into Edit1"
click_on Button1
wait_box '.found' "no error box for 3000 characters"
expect '.text | startswith("'"'"'\u2068xxx") and endswith("xxx\u2069'"'"' is not a valid floating point value.")' \
  "the box's text does not keep its start and its end"
expect '(.text | contains("\u2026")) and (.text | length) < 3000' "the box's text is not shortened in its middle"
expect "(.rect[2] < $(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x.*/\1/p'))" "the box is wider than the screen"
xdotool key Return
wait_form ".enabled and ($(control Edit1) | .text | length) == 3000 and $(shows Label3 "$line")" \
  "the fields or the result line changed"
click_on Edit1
xdotool key ctrl+a
xdotool type abc
wait_form "$(shows Edit1 abc)" "abc was not typed into Edit1"

step "the result line is selected with the mouse and copied"
ask form
# shellcheck disable=SC2046 # the points are two words each
xdotool mousemove $(point_of Label3 0) mousedown 1 mousemove $(point_of Label3 20) \
  mousemove $(point_of Label3 200) mouseup 1
xdotool key ctrl+c
copied() { ask clipboard && holds ".text == \"$line\""; }
eventually copied || fail "the clipboard holds $answer, not the result line"

step "activated again, the window gives the focus back and selects nothing"
click_on Edit2
wait_form "$(focus_is Edit2) and $(selection_is Edit2 1 1)" "a click does not put the caret into Edit2"
LC_ALL=C xmessage -geometry +600+400 'another window' &
other=$!
x_desktop_pids+=("$other")
other_window=$(timeout 30 xdotool search --sync --limit 1 --pid "$other" 2>/dev/null || true)
[[ -n $other_window ]] || other_window=$(timeout 30 xdotool search --sync --limit 1 --name '^xmessage$')
xdotool windowactivate --sync "$other_window"
wait_form '.foreground != "Form1"' "another window did not take the activation"
xdotool windowactivate --sync "$window"
wait_form "$(focus_is Edit2) and $(selection_is Edit2 1 1) and .active == \"Form1\"" \
  "the focus did not come back to Edit2 with nothing selected"
kill "$other"

step "scroll bars exactly when the client area is smaller than the content"
ask form
bars=$(jq -r '.scrollbar | "\(.[0]) \(.[1])"' <<<"$answer")
read -r bar_width bar_height <<<"$bars"
original=$(jq -r '"\(.client[0]) \(.client[1])"' <<<"$answer")
# The X window is the client area with its scroll bars.
sized() {  # WIDTH HEIGHT HORIZONTAL VERTICAL
  local client_width=$1 client_height=$2
  [[ $4 == true ]] && client_width=$(($1 - bar_width))
  [[ $3 == true ]] && client_height=$(($2 - bar_height))
  xdotool windowsize --sync "$window" "$1" "$2"
  wait_form ".hscroll == $3 and .vscroll == $4 and .client == [$client_width, $client_height]" \
    "at $1 x $2 the scroll bars are not horizontal $3, vertical $4"
}
content_width=$(jq '[.controls[] | .bounds.left + .bounds.width] | max' "$design")
content_height=$(jq '[.controls[] | .bounds.top + .bounds.height] | max' "$design")
sized "$content_width" "$content_height" false false
sized $((content_width - 1)) "$content_height" true true
sized $((content_width - 1)) $((content_height + bar_height)) true false
sized "$content_width" $((content_height - 1)) true true
sized $((content_width + bar_width)) $((content_height - 1)) false true
# A wide result line widens the content.
click_on Edit1
xdotool key ctrl+a
xdotool type --delay 10 1.7976931348623158E308
click_on Button1
line='К оплате 2.69653970229347E307руб.'
wait_form "$(shows Label3 "$line")" "no result line $line"
right=$(jq "$(control Label3) | .rect[0] + .rect[2]" <<<"$answer")
((right > content_width)) || fail "the wide result line ends at $right, within the designed content"
sized "$right" 200 false false
sized $((right - 1)) 200 true false
# The wheel scrolls the content sideways where only that bar shows.
# shellcheck disable=SC2046 # the point is two words
xdotool mousemove $(point_of Label1) click 5
wait_form "($(control Label1) | .rect[0]) == 7 and ($(control Button1) | .rect[0]) == 71" \
  "the wheel does not scroll the content by the one pixel it lacks"
read -r width height <<<"$original"
sized "$width" "$height" false false
expect "($(control Label1) | .rect[0]) == 8" "the content did not scroll back"

step "minimised and restored as a whole program; the session's end is consented to"
ask form
focused=$(jq -r .focus <<<"$answer")
ask send minimize
wait_form '(.visible | not) and .application.iconic' "minimising Form1 does not minimise the program"
ask send restore-from-taskbar
wait_form ".visible and (.application.iconic | not) and .active == \"Form1\" and .focus == \"$focused\"" \
  "restoring the program does not show Form1 with the focus where it was"
xdotool windowminimize --sync "$window"
wait_form '(.visible | not) and .application.iconic' "the window manager's minimise does not minimise the program"
ask send restore-from-taskbar
wait_form ".visible and (.application.iconic | not)" "the program was not restored"
ask send query-end-session
expect '.form == 1 and .application == 1' "the program does not consent to the session's end"
ask form
expect '.found' "the program ended on being asked whether the session may end"

step "Alt+F4 ends the program with exit code 0"
eventually x_window || fail "no X window captioned $caption"
xdotool windowactivate --sync "$window"
xdotool key alt+F4
exit_code_is_zero

step "the start-up show request"
launch 3 "$program"
wait_form '.visible and .zoomed' "SW_SHOWMAXIMIZED did not open the window maximised"
ask send close
exit_code_is_zero
launch 7 "$program"
wait_form '(.visible | not) and .application.iconic and .foreground != "Form1"' \
  "SW_SHOWMINNOACTIVE did not start the program minimised without activation"
ask send restore-from-taskbar
wait_form '.visible and (.zoomed or .iconic | not) and .focus == "Edit1"' "restored, the window is not normal with the focus in Edit1"
ask send close-from-taskbar
exit_code_is_zero
for show in 2 0 none; do
  launch "$show" "$program"
  wait_form '.visible and ((.zoomed or .iconic) | not) and (.application.iconic | not)' \
    "the show request $show did not open the window normally"
  ask send end-session
  exit_code_is_zero
done

step "the application's title follows the executable's name"
cp "$app" "$work/CallCost.Test.exe"
launch 1 "$(windows_path "$work/CallCost.Test.exe")"
wait_form '.visible and .application.title == "Callcost"' "the application's title is not Callcost"
click_on Button1
wait_box '.title == "Callcost"' "the box's caption is not Callcost"
xdotool key Return
wait_form '.enabled' "the box did not close"
ask send close
exit_code_is_zero
stop_probe

step "in a Russian session: the comma, typed and by the keypad's decimal key"
russian_session "$work" || fail "no Russian regional setting"
start_probe LOCPATH="$work" LC_ALL=ru_RU.UTF-8
launch 1 "$program"
wait_form '.visible and .focus == "Edit1"' "no window in the Russian session"
xdotool type --delay 20 12,5
xdotool key Tab
xdotool type 6
xdotool key Tab space
wait_form "$(shows Label3 'К оплате 1,5руб.')" "12,5 and 6 did not give К оплате 1,5руб."
xdotool key Right
wait_form "$(focus_is Edit1) and $(selection_is Edit1 0 4)" "Right from the button"
xdotool type 3
xdotool key KP_Decimal
xdotool type 5
wait_form "$(shows Edit1 3,5)" "the keypad's decimal key does not type the comma"
xdotool key Tab Tab space
wait_form "$(shows Label3 'К оплате 0,42руб.')" "3,5 and 6 did not give К оплате 0,42руб."
ask send close
exit_code_is_zero
stop_probe

# Wine keeps the regional settings a program has read until it ends, so
# a change made elsewhere cannot reach the window; what can be seen is
# that it reads the separator again, in wine's trace of GetLocaleInfoEx
# (LOCALE_SDECIMAL is 0xe), when told of a change and of a new taskbar,
# and not on a click.
step "the decimal separator read again on a change of the settings and a new taskbar"
start_probe LC_ALL=C
env LC_ALL=C WINEDEBUG=+nls "$wine" "$app" 2>"$work/trace.log" &
traced=$!
x_desktop_pids+=("$traced")
wait_form '.visible and .focus == "Edit1"' "the traced program shows no window"
readings() { grep -c 'trace:nls:GetLocaleInfoEx .* 0xe ' "$work/trace.log" || true; }
at_start=$(readings)
((at_start >= 1)) || fail "the separator was not read at start"
xdotool type 1
xdotool key Tab
xdotool type 1
xdotool key Tab space
wait_form "$(shows Label3 'К оплате 0.15руб.')" "1 and 1 did not give К оплате 0.15руб."
[[ $(readings) -eq $at_start ]] || fail "a click reads the separator"
ask send setting-change
read_again() { [[ $(readings) -eq $1 ]]; }
eventually read_again $((at_start + 1)) || fail "the separator was not read again on a change of the settings"
ask send taskbar-created
eventually read_again $((at_start + 2)) || fail "the separator was not read again on a new taskbar"
ask send close
wait "$traced" || fail "the traced program did not end with exit code 0"
stop_probe

step "on a screen of 144 pixels per inch: every place and size scaled, the captions in a larger font"
set_screen_resolution 144
start_probe LC_ALL=C
launch 1 "$program"
wait_form '.visible and .focus == "Edit1"' "no window at 144 pixels per inch"
problems=$(jq -r --slurpfile design "$design" '
  def scaled: . * 144 / 96 + 0.5 | floor;
  (.controls | map({(.name): .}) | add) as $shown |
  ($design[0].outer | [.left, .top, .width, .height] | map(scaled)) as $outer |
  (if .rect != $outer then "the window is at \(.rect), not \($outer)" else empty end),
  (if .hscroll or .vscroll then "scroll bars" else empty end),
  ($design[0].controls[] as $c | $shown[$c.name] as $s |
    ([$c.bounds.left, $c.bounds.top, $c.bounds.width, $c.bounds.height] | map(scaled)) as $place |
    (if $s.rect[:2] != $place[:2] then "\($c.name) at \($s.rect[:2]), not \($place[:2])" else empty end),
    (if $c.kind != "Label" and $s.rect[2:] != $place[2:] then "\($c.name) is \($s.rect[2:]), not \($place[2:])"
     else empty end),
    (if $c.kind == "Label" and $s.rect[3] <= $c.bounds.height then "\($c.name) is only \($s.rect[3]) high"
     else empty end),
    (if $c.buddy != "" and $s.rect[0] + $s.rect[2] > $shown[$c.buddy].rect[0]
     then "\($c.name) runs into \($c.buddy)" else empty end))' <<<"$answer")
[[ -z $problems ]] || fail "the window is not scaled:"$'\n'"$problems"$'\n'"$answer"
ask send close
exit_code_is_zero
set_screen_resolution 96
stop_probe
echo "PASS"
