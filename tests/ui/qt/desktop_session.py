# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""A desktop of the test's own for the tests that drive the real window,
and the program's window as they find it there.

The virtual X display and the window manager are tests/support/with-x-desktop's,
which the test runs under; the accessibility bus is started by the test's
own session bus (the test runs under dbus-run-session).
"""

import json
import os
import subprocess
import sys
import time

from gi.repository import Gio, GLib


def _form_design():
    """The window's design: the JSON the build made from its form
    description, named by CALLCOST_FORM_DESIGN."""
    with open(os.environ["CALLCOST_FORM_DESIGN"], encoding="utf-8") as file:
        return json.load(file)


DESIGN = _form_design()
CAPTION = DESIGN["caption"]
# Each field's name is its label's caption; the fields in the tab order.
_FIELDS = sorted((control for control in DESIGN["controls"] if control["kind"] == "Edit"),
                 key=lambda control: control["tabOrder"])
FIELD_NAMES = [next(label["text"] for label in DESIGN["controls"] if label["buddy"] == field["name"])
               for field in _FIELDS]
BUTTON_NAME = next(control["text"] for control in DESIGN["controls"] if control["kind"] == "Button")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Runs the main loop's pending work (the bus's events) for `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def fail_with(what):
    """Fails with `what`: a text, or a function giving one at the moment of
    failing."""
    fail(what() if callable(what) else what)


def until(condition, what, seconds=60):
    """Pumps until `condition()` gives a true value and returns it, or fails
    with `what` after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.05)
        value = condition()
        if value:
            return value
    fail_with(what)


def require_display():
    if "DISPLAY" not in os.environ:
        fail("no display: run under tests/support/with-x-desktop, as ctest does")


def turn_screen_reader_on(work):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # The accessibility bus is started by the session bus, in its own
    # environment: without a runtime folder and a display of the test's own
    # it would take a socket that tests run side by side share.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, 0o700, exist_ok=True)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    environment = {"XDG_RUNTIME_DIR": runtime}
    for name in ["DISPLAY", "HOME"]:
        if name in os.environ:
            environment[name] = os.environ[name]
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (environment,)),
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


def stop_children(children):
    for child in reversed(children):
        if child.poll() is None:
            child.kill()
        child.wait()


def find_window(pyatspi):
    """The program's window on the accessibility bus; None while it is not
    there."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "callcost":
            for window in application:
                if window.name == CAPTION:
                    return window
    return None


def expect_exit_code_zero(program, what, seconds=10):
    """Waits for the program to end and fails with `what` if it does not
    within `seconds`, or if it ends with another exit code than 0."""
    try:
        status = program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        fail_with(what)
    if status != 0:
        fail(f"exit code {status}")
