#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""What a blind user hears: the window driven by keys with the real Orca.

Run inside a session bus of its own (dbus-run-session) on a desktop of its
own (tests/support/with-x-desktop, a virtual X display with a window
manager): starts Orca in a fresh home with its debug log on,
starts the program, types as a user would and reads what Orca spoke from
the log's SPEECH OUTPUT lines. Each step waits for the utterance it
expects; afterwards the utterances between one step and the next are
counted, so that nothing expected is missing and nothing is said twice.

Orca needs no speech server for its log: none is started, so nothing
outlives the test and no sound device is needed.

Usage: spoken_window_test.py PATH_TO_CALLCOST PATH_TO_ORCA
"""

import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

from desktop_session import (BUTTON_NAME, FIELD_NAMES, expect_exit_code_zero, fail, require_display, stop_children,
                             turn_screen_reader_on)

WAIT_SECONDS = 30
# What Orca says when a field's selection is removed.
UNSELECTED = "Text unselected."
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(\{.*\})?$")


class SpokenLog:
    """Orca's debug log, read line by line from a terminal: Orca writes to
    a terminal line by line, so every utterance can be read as soon as it
    is made, and none is lost when Orca is killed."""

    def __init__(self, copy_path):
        self.master, self.terminal = pty.openpty()
        tty.setraw(self.terminal)
        self.lines = []
        self.utterances = []
        self.changed = threading.Condition()
        self.copy = open(copy_path, "w")
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.changed:
                for raw in complete:
                    line = raw.decode("utf-8", "replace")
                    self.copy.write(line + "\n")
                    self.lines.append(line)
                    match = UTTERANCE.search(line)
                    if match:
                        self.utterances.append(match.group(1))
                self.changed.notify_all()

    def mark(self):
        with self.changed:
            return len(self.utterances)

    def wait_for(self, since, condition, what, seconds=WAIT_SECONDS):
        """Waits for an utterance made after `since` that meets the
        condition; gives its index."""
        deadline = time.monotonic() + seconds
        with self.changed:
            while True:
                for index in range(since, len(self.utterances)):
                    if condition(self.utterances[index]):
                        return index
                left = deadline - time.monotonic()
                if left <= 0:
                    self.copy.flush()
                    fail(f"{what}; Orca said after the step: {self.utterances[since:]}")
                self.changed.wait(left)

    def wait_for_line(self, text, what, seconds=WAIT_SECONDS):
        deadline = time.monotonic() + seconds
        with self.changed:
            while not any(text in line for line in self.lines):
                left = deadline - time.monotonic()
                if left <= 0:
                    fail(what)
                self.changed.wait(left)


def start_orca(orca, work, log, children, **settings):
    """Starts Orca in a fresh home, in C.UTF-8 without a speech server
    unless `settings` (environment variables) say otherwise."""
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"), GSETTINGS_BACKEND="memory",
                       LANG="C.UTF-8", LC_ALL="C.UTF-8", SPEECHD_CMD="/bin/false")
    environment.update(settings)
    debug_file = f"/proc/self/fd/{log.terminal}"
    orca_process = subprocess.Popen([orca, "--debug-file", debug_file], env=environment,
                                    pass_fds=[log.terminal], stdin=subprocess.DEVNULL,
                                    stdout=log.terminal, stderr=log.terminal)
    children.append(orca_process)
    # Orca is ready once it listens to the bus; it then says so.
    log.wait_for_line("ORCA: Starting registry", "Orca did not start (another Orca of this user running?)")
    log.wait_for(0, lambda said: True, "Orca said nothing on starting")
    return orca_process


def keys(*steps):
    for step in steps:
        subprocess.run(["xdotool"] + step, check=True)


def main():
    # Stopped from outside, it still ends the programs it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    app, orca = sys.argv[1], sys.argv[2]
    children = []
    work = tempfile.mkdtemp()
    log_path = os.path.join(work, "orca.log")
    passed = False
    try:
        require_display()
        os.environ["HOME"] = os.path.join(work, "home")
        turn_screen_reader_on(work)
        log = SpokenLog(log_path)
        start_orca(orca, work, log, children)
        run(app, children, log, dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb"))
        passed = True
    finally:
        # Orca ignores SIGTERM while it waits for events.
        stop_children(children)
        if not passed and os.path.exists(log_path):
            kept = os.path.abspath("spoken_window_test.orca.log")
            shutil.copy(log_path, kept)
            print(f"Orca's debug log: {kept}", file=sys.stderr)
        shutil.rmtree(work)


def run(app, children, log, environment):
    steps = []

    def step(name, *key_steps):
        since = log.mark()
        steps.append((name, since))
        keys(*key_steps)
        return since

    since = log.mark()
    steps.append(("window opens", since))
    program = subprocess.Popen([app], env=environment)
    children.append(program)
    log.wait_for(since, lambda said: FIELD_NAMES[0] in said, f"the first field was not named on open")

    since = step("Tab to the second field", ["type", "--delay", "20", "10"], ["key", "Tab"])
    log.wait_for(since, lambda said: FIELD_NAMES[1] in said, "the second field was not named on Tab")

    since = step("Tab to the button", ["type", "--delay", "20", "6"], ["key", "Tab"])
    log.wait_for(since, lambda said: BUTTON_NAME in said, "the button was not named on Tab")

    results = []

    def compute(name, result, *key_steps):
        since = step(name, *key_steps)
        results.append((since, result))
        log.wait_for(since, lambda said: result in said, f"{result!r} was not spoken after {name}")

    compute("Space on the button", "К оплате 1.2руб.", ["key", "space"])
    compute("Space again, the same result", "К оплате 1.2руб.", ["key", "space"])

    # Leaving a field keeps its selection: nothing is said of it.
    left_fields = []
    since = step("Shift+Tab twice to the first field", ["key", "shift+Tab", "shift+Tab"])
    left_fields.append(since)
    log.wait_for(since, lambda said: FIELD_NAMES[0] in said, "the first field was not named on Shift+Tab")
    step("a new duration, then Ctrl+Left and Ctrl+Right", ["type", "--delay", "20", "1"],
         ["key", "ctrl+Left"], ["key", "ctrl+Right"])
    compute("Tab twice and Space after moving by words", "К оплате 0.12руб.", ["key", "Tab", "Tab", "space"])

    # The box isolates what the user typed (U+2068 ... U+2069); a speech
    # synthesizer does not pronounce those marks.
    message = "'x' is not a valid floating point value."

    def tells_message(said):
        return message in said.replace("\u2068", "").replace("\u2069", "")

    since = step("Shift+Tab twice to the first field again", ["key", "shift+Tab", "shift+Tab"])
    left_fields.append(since)
    log.wait_for(since, lambda said: FIELD_NAMES[0] in said, "the first field was not named on Shift+Tab")
    since = step("a duration that is no number, and a press", ["type", "--delay", "20", "x"],
                 ["key", "Tab", "Tab", "space"])
    box_since = since
    log.wait_for(since, tells_message, "the error box's message was not spoken")
    since = step("Return on OK", ["key", "Return"])
    log.wait_for(since, lambda said: BUTTON_NAME in said, "the button was not named when the box closed")

    steps.append(("Alt+F4", log.mark()))
    keys(["key", "alt+F4"])
    expect_exit_code_zero(program,
                          lambda: f"the program did not end after Alt+F4; Orca said {log.utterances[steps[-1][1]:]}")
    ended = log.mark()

    def said_between(start):
        later = [mark for _, mark in steps if mark > start]
        return log.utterances[start:later[0] if later else ended]

    for (name, start), (_, end) in zip(steps, steps[1:] + [("end", ended)]):
        print(f"{name}: {log.utterances[start:end]}")
    for start, result in results:
        spoken = [said for said in said_between(start) if result in said]
        if len(spoken) != 1:
            fail(f"{result!r} was spoken {len(spoken)} times for one press: {said_between(start)}")
    for start in left_fields:
        unselected = [said for said in said_between(start) if UNSELECTED in said]
        if unselected:
            fail(f"leaving a field with its text selected was told as {unselected}: {said_between(start)}")
    told = [said for said in log.utterances[box_since:ended] if tells_message(said)]
    if len(told) != 1:
        fail(f"the error box's message was spoken {len(told)} times: {log.utterances[box_since:ended]}")
    print("PASS: both fields named when entered, nothing said of their selections when left, every result "
          "spoken once per press, also after moving by words, the error box's message once, exit code 0")


if __name__ == "__main__":
    main()
