#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""What reaches the speech synthesizer while a Russian-speaking user works
the window with Orca: the real Orca in ru_RU.UTF-8, speaking through a
speech-dispatcher of the test's own to espeak-ng, whose sound goes to
libao's null driver. What espeak-ng is handed is read from the module's
debug log.

The user types the duration on the keypad with Num Lock on, the day, and
computes: the result line reaches the synthesizer with the amount the
keypad typed. Shift+Tab out of a field says nothing of its selection.

speech-dispatcher runs with the setting the README gives for Russian
amounts (SymbolsPreproc "no"), under which its symbol rules leave the
decimal comma to espeak-ng.

Run inside a session bus of its own (dbus-run-session) on a desktop of its
own (tests/support/with-x-desktop).

Usage: synthesized_speech_test.py PATH_TO_CALLCOST PATH_TO_ORCA PATH_TO_SPEECH_DISPATCHER
"""

import html
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from desktop_session import (BUTTON_NAME, FIELD_NAMES, compile_locale, expect_exit_code_zero, fail, find_window,
                             require_display, stop_children, turn_screen_reader_on, until)
from spoken_window_test import SpokenLog, keys, start_orca

LOCALE = "ru_RU.UTF-8"
WAIT_SECONDS = 30
# What Orca says, in Russian, when a field's selection is removed.
UNSELECTED = "Текст не выделен"
HANDED_TO_SYNTHESIZER = re.compile(r"Requested data: \|(.*)\| \d+ \d+$")


class SynthesizerLog:
    """The texts speech-dispatcher's espeak-ng module was handed, read from
    its debug log as it grows."""

    def __init__(self, path):
        self.path = path
        self.texts = []
        self.offset = 0
        self.pending = ""
        self.lock = threading.Lock()

    def _read(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.offset)
            chunk = log.read()
            self.offset = log.tell()
        *complete, self.pending = (self.pending + chunk).split("\n")
        for line in complete:
            match = HANDED_TO_SYNTHESIZER.search(line)
            if match:
                spoken = re.sub(r"<[^>]*>", "", match.group(1))
                self.texts.append(html.unescape(spoken))

    def mark(self):
        self._read()
        return len(self.texts)

    def since(self, mark):
        self._read()
        return self.texts[mark:]

    def wait_for(self, mark, text, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if any(text in handed for handed in self.since(mark)):
                return
            time.sleep(0.05)
        fail(f"{what}; the synthesizer was handed {self.since(mark)}")


def start_speech_dispatcher(speech_dispatcher, work, children):
    """speech-dispatcher with espeak-ng speaking Russian into libao's null
    driver, its module's debug log on; gives the log and the socket."""
    root = os.path.join(work, "speech")
    home = os.path.join(root, "home")
    logs = os.path.join(root, "logs")
    config = os.path.join(root, "config")
    for folder in [home, logs, os.path.join(config, "modules")]:
        os.makedirs(folder, exist_ok=True)
    with open(os.path.join(home, ".libao"), "w") as output:
        output.write("default_driver=null\n")
    with open(os.path.join(config, "speechd.conf"), "w") as output:
        output.write('LogLevel 3\nAudioOutputMethod "libao"\nSymbolsPreproc "no"\nDefaultLanguage "ru"\n'
                     'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n')
    with open(os.path.join(config, "modules", "espeak-ng.conf"), "w") as output:
        output.write("Debug 1\n")
    socket = os.path.join(root, "socket")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"))
    output = open(os.path.join(root, "speech-dispatcher.out"), "w")
    children.append(subprocess.Popen([speech_dispatcher, "--run-single", "--config-dir", config, "--log-dir", logs,
                                      "--communication-method", "unix_socket", "--socket-path", socket,
                                      "--timeout", "0"], env=environment, stdin=subprocess.DEVNULL, stdout=output,
                                     stderr=output))
    until(lambda: os.path.exists(socket), "speech-dispatcher did not start", WAIT_SECONDS)
    return SynthesizerLog(os.path.join(logs, "espeak-ng.log")), socket


def main():
    # Stopped from outside, it still ends the programs it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    app, orca, speech_dispatcher = sys.argv[1:4]
    children = []
    work = tempfile.mkdtemp()
    passed = False
    try:
        require_display()
        compile_locale(work, LOCALE)
        os.environ["HOME"] = os.path.join(work, "home")
        turn_screen_reader_on(work)
        import pyatspi
        synthesizer, socket = start_speech_dispatcher(speech_dispatcher, work, children)
        log = SpokenLog(os.path.join(work, "orca.log"))
        in_russian = dict(LOCPATH=work, LANG=LOCALE, LC_ALL=LOCALE)
        start_orca(orca, work, log, children, SPEECHD_ADDRESS=f"unix_socket:{socket}", **in_russian)
        run(pyatspi, app, children, synthesizer, dict(os.environ, QT_QPA_PLATFORM="xcb", **in_russian))
        passed = True
    finally:
        stop_children(children)
        if not passed:
            for name in ["speech/logs/espeak-ng.log", "orca.log"]:
                if os.path.exists(os.path.join(work, name)):
                    kept = os.path.abspath("synthesized_speech_test." + os.path.basename(name))
                    shutil.copy(os.path.join(work, name), kept)
                    print(f"kept {kept}", file=sys.stderr)
        shutil.rmtree(work)


def run(pyatspi, app, children, synthesizer, environment):
    handed = []

    def step(name, *key_steps):
        mark = synthesizer.mark()
        keys(*key_steps)
        handed.append((name, mark))
        return mark

    mark = synthesizer.mark()
    handed.append(("window opens", mark))
    program = subprocess.Popen([app], env=environment)
    children.append(program)
    synthesizer.wait_for(mark, FIELD_NAMES[0], "the first field's name did not reach the synthesizer")

    # With Num Lock on, the keys that give 1, 2, the decimal key and 5;
    # their names without Num Lock are those of the keys, so that xdotool
    # sends them as they are.
    keys(["key", "Num_Lock"])
    step("12,5 on the keypad", ["key", "KP_End", "KP_Down", "KP_Delete", "KP_Begin"])
    window = until(lambda: find_window(pyatspi), "the window is not on the accessibility bus")
    duration = next(child for child in window if child.getRoleName() == "text" and child.name == FIELD_NAMES[0])
    until(lambda: duration.queryText().getText(0, -1) == "12,5",
          lambda: f"the keypad typed {duration.queryText().getText(0, -1)!r} under Orca, not '12,5'", WAIT_SECONDS)

    mark = step("Tab to the day", ["key", "Tab"])
    synthesizer.wait_for(mark, FIELD_NAMES[1], "the second field's name did not reach the synthesizer")
    mark = step("3 and Tab to the button", ["type", "--delay", "20", "3"], ["key", "Tab"])
    synthesizer.wait_for(mark, BUTTON_NAME, "the button's name did not reach the synthesizer")
    result = "К оплате 1,875руб."
    mark = step("Space on the button", ["key", "space"])
    synthesizer.wait_for(mark, result, f"{result!r} did not reach the synthesizer")

    left = step("Shift+Tab to the day and out of it", ["key", "shift+Tab"], ["key", "shift+Tab"])
    synthesizer.wait_for(left, FIELD_NAMES[0], "the first field's name did not reach the synthesizer on Shift+Tab")

    closing = synthesizer.mark()
    handed.append(("Alt+F4", closing))
    keys(["key", "alt+F4"])
    expect_exit_code_zero(program, "the program did not end after Alt+F4")

    for (name, start), (_, end) in zip(handed, handed[1:] + [("end", None)]):
        print(f"{name}: {synthesizer.since(start)[:None if end is None else end - start]}")
    # What leaving the field made Orca say, up to the key that closes the
    # window, as the window's spoken test counts each step's own words.
    unselected = [text for text in synthesizer.since(left)[:closing - left] if UNSELECTED in text]
    if unselected:
        fail(f"leaving a field with its text selected reached the synthesizer as {unselected}")
    print(f"PASS in {LOCALE}: the keypad typed 12,5 under Orca, {result!r} reached the synthesizer, nothing of a "
          "field's selection when left, exit code 0")


if __name__ == "__main__":
    main()
