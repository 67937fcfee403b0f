# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""A desktop of the test's own for the tests that drive the real window.

A virtual X display, a window manager and an accessibility bus started by
the test's own session bus (the test runs under dbus-run-session).
"""

import os
import subprocess
import sys
import time

from gi.repository import Gio, GLib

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
