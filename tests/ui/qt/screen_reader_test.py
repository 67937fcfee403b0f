#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The window as a screen reader sees it on the accessibility bus.

Run inside a session bus of its own (dbus-run-session) on a desktop of its
own (tests/support/with-x-desktop, a virtual X display with a window
manager): turns the screen reader flag on as a screen
reader does, starts the program, checks the names and roles that a reader
reads, computes by keys and counts the events that tell of each result and
the announcements of it, and asks the fields and the result line every
question about their text that a reader asks.

Usage: screen_reader_test.py PATH_TO_CALLCOST [LOCALE SEPARATOR]
  LOCALE (default C.UTF-8) is compiled with localedef unless it is C.UTF-8;
  SEPARATOR is the decimal separator expected in it, as U+XXXX (default
  U+002E, ".").
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desktop_session import (BUTTON_NAME, CAPTION, FIELD_NAMES, compile_locale, expect_exit_code_zero, fail,
                             find_window, pump, require_display, stop_children, turn_screen_reader_on, until)

# After the awaited events: long enough for a duplicate to arrive, short
# enough to stay fast.
SETTLE_SECONDS = 0.4
TIMEOUT_SECONDS = 60
# A question about a field's text is answered at once: a reader waits for
# the answer, and the user with it.
ANSWER_SECONDS = 2


def main():
    # Stopped from outside, it still ends the programs it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    app = sys.argv[1]
    locale = sys.argv[2] if len(sys.argv) > 2 else "C.UTF-8"
    separator = chr(int(sys.argv[3].removeprefix("U+"), 16)) if len(sys.argv) > 3 else "."
    children = []
    work = tempfile.mkdtemp()
    try:
        compile_locale(work, locale)
        require_display()
        turn_screen_reader_on(work)
        # The reader's side connects to the accessibility bus on import; a
        # question not answered in time fails instead of waiting on.
        import pyatspi
        pyatspi.setTimeout(ANSWER_SECONDS * 1000, TIMEOUT_SECONDS * 1000)
        run(pyatspi, app, children, dict(os.environ, LOCPATH=work, LC_ALL=locale, QT_QPA_PLATFORM="xcb"),
            separator)
    finally:
        stop_children(children)
        shutil.rmtree(work)


def run(pyatspi, app, children, environment, separator):
    events = []
    # What a notification that shows itself says is its name at that
    # moment: it is read when the event arrives.
    announcements = []

    def on_event(event):
        events.append((event.type, event.source, event.any_data))

    def on_showing(event):
        if event.detail1 and event.source.getRoleName() == "notification":
            announcements.append(event.source.name)

    for kind in ["object:text-changed", "object:property-change:accessible-name"]:
        pyatspi.Registry.registerEventListener(on_event, kind)
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    program = subprocess.Popen([app], env=environment)
    children.append(program)

    window = until(lambda: find_window(pyatspi), f"no window named {CAPTION} on the accessibility bus")
    if window.getRoleName() != "frame":
        fail(f"the window's role is {window.getRoleName()}, not frame")

    controls = [child for child in window if child.getState().contains(pyatspi.STATE_SHOWING)]
    seen = [(child.getRoleName(), child.name) for child in controls]
    expected = [("label", FIELD_NAMES[0]), ("label", FIELD_NAMES[1]), ("label", ""),
                ("text", FIELD_NAMES[0]), ("text", FIELD_NAMES[1]), ("push button", BUTTON_NAME)]
    if seen != expected:
        fail(f"the controls read {seen}, expected {expected}")
    line = controls[2]
    if "Text" not in pyatspi.listInterfaces(line):
        fail("the result line has no text interface")

    def line_text():
        return line.queryText().getText(0, -1)

    def press(keys, text, result):
        events.clear()
        announcements.clear()
        for step in keys:
            subprocess.run(["xdotool"] + step, check=True)
        def told_of_result():
            return line.name == result and result in announcements and any(
                kind == "object:text-changed:insert" and source == line and data == result
                for kind, source, data in events)

        until(told_of_result, f"the bus never told of {result!r} (the result line reads {line.name!r}, "
                              f"announced were {announcements})")
        pump(SETTLE_SECONDS)
        if announcements != [result]:
            fail(f"for {result!r} the bus announced {announcements}")
        if line_text() != result:
            fail(f"the result line's text is {line_text()!r}, its name {result!r}")
        told = [(kind, data) for kind, source, data in events if source == line]
        inserted = [data for kind, data in told if kind == "object:text-changed:insert"]
        deleted = [data for kind, data in told if kind == "object:text-changed:delete"]
        renamed = [kind for kind, data in told if kind == "object:property-change:accessible-name"]
        if inserted != [result] or len(renamed) != 1 or deleted != ([text] if text else []):
            fail(f"for {result!r} the bus told {told}")

    until(lambda: subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                                 capture_output=True, text=True).stdout.strip() == CAPTION,
          "the window did not take the focus")
    first = f"К оплате 1{separator}2руб."
    press([["type", "--delay", "20", "10"], ["key", "Tab"], ["type", "--delay", "20", "6"], ["key", "Tab", "space"]],
          "", first)
    second = f"К оплате 1{separator}5руб."
    press([["key", "shift+Tab"], ["type", "--delay", "20", "1"], ["key", "Tab", "space"]], first, second)
    # The keypad's decimal key types the separator, whatever it is.
    third = f"К оплате 0{separator}375руб."
    press([["key", "shift+Tab", "shift+Tab"], ["type", "--delay", "20", "2"], ["key", "KP_Decimal"],
           ["type", "--delay", "20", "5"], ["key", "Return", "Tab", "Tab", "Return"]], second, third)

    # The same texts again give the same line: the line has nothing new
    # to tell, but the press is answered with an announcement of it.
    events.clear()
    announcements.clear()
    subprocess.run(["xdotool", "key", "space"], check=True)
    until(lambda: announcements, f"the same result {third!r} was not announced again")
    pump(SETTLE_SECONDS)
    told = [kind for kind, source, data in events if source == line]
    if told:
        fail(f"an unchanged result line told {told}")
    if announcements != [third]:
        fail(f"for the same result {third!r} the bus announced {announcements}")

    fields = controls[3:5]
    for control in fields + [line]:
        answer_every_text_question(pyatspi, control)
        answer_every_position_question(window, control)
    if line_text() != third:
        fail(f"after the questions the result line reads {line_text()!r}")

    subprocess.run(["xdotool", "key", "alt+F4"], check=True)
    expect_exit_code_zero(program, "the program did not end after Alt+F4")
    print(f"PASS in {environment['LC_ALL']}: a frame with its fields, button and result line named; one text "
          "change and one name change per new result, none for the same result; one announcement per press; "
          "every question about the fields' and the line's text and where it stands answered at once")


def answer_every_text_question(pyatspi, control):
    """Asks for the text before, at and after every offset of the control's
    text, by every boundary; each answer must come at once."""
    text = control.queryText()
    length = text.characterCount
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
                  pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
    questions = []
    for offset in range(length + 1):
        for boundary in boundaries:
            for ask in [text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset]:
                questions.append((ask, offset, boundary))
    for ask, offset, kind in questions:
        started = time.monotonic()
        try:
            answer = ask(offset, kind)
        except Exception as error:
            fail(f"{control.name!r}: {ask.__name__}({offset}, {kind}) of {length} characters gave {error}")
        took = time.monotonic() - started
        if took > ANSWER_SECONDS:
            fail(f"{control.name!r}: {ask.__name__}({offset}, {kind}) took {took:.1f} s")
        start, end = answer[1], answer[2]
        if not -1 <= start <= end <= length:
            fail(f"{control.name!r}: {ask.__name__}({offset}, {kind}) answered {answer}")


# AT-SPI's coordinate types: from the screen's, the window's or the
# parent's top left corner.
SCREEN, WINDOW, PARENT = 0, 1, 2
INT_MIN, INT_MAX = -2**31, 2**31 - 1


def answer_every_position_question(window, control):
    """Asks where the control's characters stand, one by one, as ranges and
    at points, in every coordinate type, and for ranges that reach to the
    ends of the offsets; each answer must come at once and agree with the
    others."""
    text = control.queryText()
    length = text.characterCount

    def ask(question, *arguments):
        started = time.monotonic()
        try:
            answer = question(*arguments)
        except Exception as error:
            fail(f"{control.name!r}: {question.__name__}{arguments} of {length} characters gave {error}")
        took = time.monotonic() - started
        if took > ANSWER_SECONDS:
            fail(f"{control.name!r}: {question.__name__}{arguments} took {took:.1f} s")
        return tuple(answer) if isinstance(answer, (list, tuple)) else answer

    whole = ask(text.getRangeExtents, 0, -1, SCREEN)
    if length and whole[2] <= 0:
        fail(f"{control.name!r}: its {length} characters stand in {whole}")
    for start, end in [(0, INT_MAX), (INT_MIN, INT_MAX), (INT_MIN, -1)]:
        answer = ask(text.getRangeExtents, start, end, SCREEN)
        if answer != whole:
            fail(f"{control.name!r}: the characters from {start} to {end} stand in {answer}, all of them in {whole}")

    window_x, window_y = window.queryComponent().getExtents(SCREEN)[:2]
    parent_x, parent_y = control.parent.queryComponent().getExtents(SCREEN)[:2]
    origins = {SCREEN: (0, 0), WINDOW: (window_x, window_y), PARENT: (parent_x, parent_y)}
    for offset in range(length):
        x, y, width, height = ask(text.getCharacterExtents, offset, SCREEN)
        if width <= 0 or height <= 0 or not whole[0] <= x < whole[0] + whole[2]:
            fail(f"{control.name!r}: character {offset} stands in {(x, y, width, height)}, the text in {whole}")
        for kind, (origin_x, origin_y) in origins.items():
            seen = (x - origin_x, y - origin_y, width, height)
            answers = [ask(text.getCharacterExtents, offset, kind), ask(text.getRangeExtents, offset, offset + 1, kind)]
            for answer in answers:
                if answer != seen:
                    fail(f"{control.name!r}: character {offset} in coordinates {kind} stands in {answer}, not {seen}")
            at = ask(text.getOffsetAtPoint, seen[0] + width // 2, seen[1] + height // 2, kind)
            if at != offset:
                fail(f"{control.name!r}: the middle of character {offset} in coordinates {kind} is offset {at}")


if __name__ == "__main__":
    main()
