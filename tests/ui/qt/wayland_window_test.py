#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The real program on Wayland: a headless compositor of the test's own.

Run inside a session bus of its own (dbus-run-session): starts sway without
outputs of its own (its headless backend), starts the program on Qt's
Wayland platform in a locale whose decimal separator is not ".", types
through the compositor's virtual keyboard and reads the window on the
accessibility bus:
- the keypad's decimal key types the separator in force;
- while the error box is open, the compositor's request to close the
  window is refused; once the box is closed, the window closes and the
  program ends with exit code 0.

sway will not run as root: the test then runs it as the user nobody.

Usage: wayland_window_test.py PATH_TO_CALLCOST
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from desktop_session import (CAPTION, compile_locale, expect_exit_code_zero, fail, find_window, pump, stop_children,
                             turn_screen_reader_on, until)

BOX_CAPTION = "callcost"
LOCALE = "ru_RU.UTF-8"


def start_sway(work, children):
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, 0o700, exist_ok=True)
    config = os.path.join(work, "sway.config")
    with open(config, "w") as output:
        output.write("output HEADLESS-1 resolution 1024x768\n")
    command = ["sway", "-c", config]
    if os.geteuid() == 0:
        shutil.chown(runtime, "nobody")
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
    log = os.path.join(work, "sway.log")
    environment = {"PATH": os.environ["PATH"], "HOME": work, "XDG_RUNTIME_DIR": runtime,
                   "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
    with open(log, "w") as output:
        children.append(subprocess.Popen(command, env=environment, cwd=work, stdout=output, stderr=output))

    def sockets():
        names = os.listdir(runtime)
        display = [name for name in names if name.startswith("wayland-") and not name.endswith(".lock")]
        ipc = [name for name in names if name.startswith("sway-ipc.")]
        return (display[0], os.path.join(runtime, ipc[0])) if display and ipc else None

    display, ipc = until(sockets, lambda: f"sway did not start: {open(log).read()}")
    os.environ.pop("DISPLAY", None)
    os.environ.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=display, SWAYSOCK=ipc)


def windows():
    """The names of the compositor's windows."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True, check=True).stdout)
    names = []

    def walk(node):
        if node.get("type") in ("con", "floating_con") and node.get("pid"):
            names.append(node.get("name"))
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(tree)
    return names


def keys(*arguments):
    # Each wtype makes a new virtual keyboard, which lives as long as it
    # runs: pauses at its start and its end let the program take the new
    # keyboard's layout before the first key and the compositor deliver the
    # last.
    subprocess.run(["wtype", "-s", "150", *arguments, "-s", "150"], check=True)


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    app = sys.argv[1]
    children = []
    work = tempfile.mkdtemp()
    os.chmod(work, 0o755)
    try:
        compile_locale(work, LOCALE)
        start_sway(work, children)
        turn_screen_reader_on(work)
        import pyatspi
        environment = dict(os.environ, LOCPATH=work, LC_ALL=LOCALE, QT_QPA_PLATFORM="wayland")
        run(pyatspi, app, children, environment)
    finally:
        stop_children(children)
        shutil.rmtree(work)


def run(pyatspi, app, children, environment):
    program = subprocess.Popen([app], env=environment)
    children.append(program)
    until(lambda: CAPTION in windows(), f"no window {CAPTION} in the compositor")

    window = until(lambda: find_window(pyatspi), "the window is not on the accessibility bus")
    controls = [child for child in window if child.getRoleName() in ("label", "text")]
    line, field = controls[2], controls[3]

    # The keypad's decimal key, on a layout that prints "." on it, in a
    # locale whose separator is ",".
    keys("2", "-k", "KP_Decimal", "5", "-k", "Tab", "1", "-k", "Tab", "-k", "space")
    until(lambda: line.name == "К оплате 0,375руб.",
          lambda: f"the result line reads {line.name!r}, the duration {field.queryText().getText(0, -1)!r}")

    # A press that fails opens the box; the compositor's request to close
    # the window meanwhile is refused.
    keys("-M", "shift", "-k", "Tab", "-k", "Tab", "-m", "shift", "x", "-k", "Tab", "-k", "Tab", "-k", "space")
    until(lambda: BOX_CAPTION in windows(), "the error box did not open")
    subprocess.run(["swaymsg", f'[title="^{CAPTION}$"] kill'], check=True, stdout=subprocess.DEVNULL)
    pump(1)
    if program.poll() is not None:
        fail(f"the program ended with {program.returncode} on a close request while the box was open")
    shown = windows()
    if sorted(shown) != sorted([CAPTION, BOX_CAPTION]):
        fail(f"after the close request the windows are {shown}")

    keys("-k", "Return")
    until(lambda: BOX_CAPTION not in windows(), "the error box did not close on Return")
    subprocess.run(["swaymsg", f'[title="^{CAPTION}$"] kill'], check=True, stdout=subprocess.DEVNULL)
    expect_exit_code_zero(program, "the program did not end when its window was closed")
    print("PASS on Wayland: the keypad's decimal key typed the separator, a close request was refused while "
          "the box was open, the window closed afterwards with exit code 0")


if __name__ == "__main__":
    main()
