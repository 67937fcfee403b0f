#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The window as a screen reader sees it on the accessibility bus.

Run inside a session bus of its own (dbus-run-session): starts a virtual X
display and a window manager, turns the screen reader flag on as a screen
reader does, starts the program, checks the names and roles that a reader
reads, computes by keys and counts the events that tell of each result.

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

from gi.repository import Gio, GLib

CAPTION = "Стоимость разговора"
FIELD_NAMES = ["Длительность (мин.)", "Номер дня недели"]
BUTTON_NAME = "Вычислить"
# After the awaited events: long enough for a duplicate to arrive, short
# enough to stay fast.
SETTLE_SECONDS = 0.4
TIMEOUT_SECONDS = 60


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def eventually(condition, what, seconds=TIMEOUT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    fail(what() if callable(what) else what)


def start_display(work, children):
    with open(os.path.join(work, "display"), "w+") as display:
        children.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(display.fileno()), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=[display.fileno()], stderr=subprocess.DEVNULL))
        eventually(lambda: os.path.getsize(display.name) > 0, "Xvfb did not start")
        display.seek(0)
        os.environ["DISPLAY"] = ":" + display.readline().strip()
    log = os.path.join(work, "openbox.log")
    with open(log, "w") as output:
        children.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=output, stderr=output))
    eventually(lambda: b"window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True).stdout,
        lambda: f"openbox did not start: {open(log).read()}")


def turn_screen_reader_on(work):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # The accessibility bus is started by the session bus, in its own
    # environment: without a runtime folder and a display of the test's own
    # it would take a socket that tests run side by side share.
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment",
                  GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": runtime, "DISPLAY": os.environ["DISPLAY"]},)),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def compile_locale(work, locale):
    if locale == "C.UTF-8":
        return
    language, charmap = locale.split(".")
    if subprocess.run(["localedef", "-i", language, "-f", charmap, os.path.join(work, locale)],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        fail(f"localedef could not make {locale}")


def main():
    # Stopped from outside, it still ends the X server and the programs it
    # started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    app = sys.argv[1]
    locale = sys.argv[2] if len(sys.argv) > 2 else "C.UTF-8"
    separator = chr(int(sys.argv[3].removeprefix("U+"), 16)) if len(sys.argv) > 3 else "."
    children = []
    work = tempfile.mkdtemp()
    try:
        compile_locale(work, locale)
        start_display(work, children)
        turn_screen_reader_on(work)
        # The reader's side connects to the accessibility bus on import.
        import pyatspi
        run(pyatspi, app, children, dict(os.environ, LOCPATH=work, LC_ALL=locale, QT_QPA_PLATFORM="xcb"),
            separator)
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.kill()
            child.wait()
        shutil.rmtree(work)


def run(pyatspi, app, children, environment, separator):
    events = []

    def on_event(event):
        events.append((event.type, event.source, event.any_data))

    for kind in ["object:text-changed", "object:property-change:accessible-name"]:
        pyatspi.Registry.registerEventListener(on_event, kind)

    program = subprocess.Popen([app], env=environment)
    children.append(program)

    def pump(seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def until(condition, what):
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while time.monotonic() < deadline:
            pump(0.05)
            value = condition()
            if value:
                return value
        fail(what)

    def find_window():
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "callcost":
                for window in application:
                    if window.name == CAPTION:
                        return window
        return None

    window = until(find_window, f"no window named {CAPTION} on the accessibility bus")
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
        for step in keys:
            subprocess.run(["xdotool"] + step, check=True)
        def told_of_result():
            return line.name == result and any(
                kind == "object:text-changed:insert" and source == line and data == result
                for kind, source, data in events)

        until(told_of_result, f"the bus never told of {result!r} (the result line reads {line.name!r})")
        pump(SETTLE_SECONDS)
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

    # The same texts again give the same line: nothing new to tell.
    events.clear()
    subprocess.run(["xdotool", "key", "space"], check=True)
    pump(SETTLE_SECONDS)
    told = [kind for kind, source, data in events if source == line]
    if told:
        fail(f"an unchanged result line told {told}")

    subprocess.run(["xdotool", "key", "alt+F4"], check=True)
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("the program did not end after Alt+F4")
    if status != 0:
        fail(f"exit code {status}")
    print(f"PASS in {environment['LC_ALL']}: a frame with its fields, button and result line named; one text "
          "change and one name change per new result, none for the same result")


if __name__ == "__main__":
    main()
