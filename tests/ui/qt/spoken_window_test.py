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


class SpokenSteps:
    """The steps of a session, each marked where Orca's log stood as it
    began, and the presses among them that compute, each with the result
    that must be spoken for it exactly once."""

    def __init__(self, log, first):
        self.log = log
        self.steps = [(first, log.mark())]
        self.results = []
        self.ended = None

    def step(self, name, *key_steps):
        since = self.log.mark()
        self.steps.append((name, since))
        keys(*key_steps)
        return since

    def compute(self, name, result, *key_steps):
        since = self.step(name, *key_steps)
        self.results.append((since, result))
        self.log.wait_for(since, lambda said: result in said, f"{result!r} was not spoken after {name}")

    def marks(self, name):
        return [mark for step, mark in self.steps if step == name]

    def end(self):
        self.ended = self.log.mark()

    def said_after(self, start):
        """What Orca said from `start` to the next step's beginning."""
        later = [mark for _, mark in self.steps if mark > start]
        return self.log.utterances[start:later[0] if later else self.ended]

    def check_results(self):
        """Prints what was said at each step, and fails unless every
        computing press had its result spoken once."""
        for (name, start), (_, end) in zip(self.steps, self.steps[1:] + [("end", self.ended)]):
            print(f"{name}: {self.log.utterances[start:end]}")
        for start, result in self.results:
            spoken = [said for said in self.said_after(start) if result in said]
            if len(spoken) != 1:
                fail(f"{result!r} was spoken {len(spoken)} times for one press: {self.said_after(start)}")


def run_with_orca(orca, kept_log, session):
    """Turns the screen reader on, starts Orca with its log and calls
    session(log, children, work); ends every program started, and where the
    session fails keeps Orca's log as `kept_log` in the current folder."""
    # Stopped from outside, it still ends the programs it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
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
        session(log, children, work)
        passed = True
    finally:
        # Orca ignores SIGTERM while it waits for events.
        stop_children(children)
        if not passed and os.path.exists(log_path):
            kept = os.path.abspath(kept_log)
            shutil.copy(log_path, kept)
            print(f"Orca's debug log: {kept}", file=sys.stderr)
        shutil.rmtree(work, ignore_errors=True)


def main():
    app, orca = sys.argv[1], sys.argv[2]
    run_with_orca(orca, "spoken_window_test.orca.log", lambda log, children, work: run(
        app, children, log, dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")))

def run(app, children, log, environment):
    steps = SpokenSteps(log, "window opens")
    since = steps.steps[0][1]
    program = subprocess.Popen([app], env=environment)
    children.append(program)
    log.wait_for(since, lambda said: FIELD_NAMES[0] in said, f"the first field was not named on open")

    since = steps.step("Tab to the second field", ["type", "--delay", "20", "10"], ["key", "Tab"])
    log.wait_for(since, lambda said: FIELD_NAMES[1] in said, "the second field was not named on Tab")

    since = steps.step("Tab to the button", ["type", "--delay", "20", "6"], ["key", "Tab"])
    log.wait_for(since, lambda said: BUTTON_NAME in said, "the button was not named on Tab")

    steps.compute("Space on the button", "К оплате 1.2руб.", ["key", "space"])
    steps.compute("Space again, the same result", "К оплате 1.2руб.", ["key", "space"])

    # Leaving a field keeps its selection: nothing is said of it.
    left_fields = []
    since = steps.step("Shift+Tab twice to the first field", ["key", "shift+Tab", "shift+Tab"])
    left_fields.append(since)
    log.wait_for(since, lambda said: FIELD_NAMES[0] in said, "the first field was not named on Shift+Tab")
    steps.step("a new duration, then Ctrl+Left and Ctrl+Right", ["type", "--delay", "20", "1"],
               ["key", "ctrl+Left"], ["key", "ctrl+Right"])
    steps.compute("Tab twice and Space after moving by words", "К оплате 0.12руб.",
                  ["key", "Tab", "Tab", "space"])

    # The box isolates what the user typed (U+2068 ... U+2069); a speech
    # synthesizer does not pronounce those marks.
    message = "'x' is not a valid floating point value."

    def tells_message(said):
        return message in said.replace("\u2068", "").replace("\u2069", "")

    since = steps.step("Shift+Tab twice to the first field again", ["key", "shift+Tab", "shift+Tab"])
    left_fields.append(since)
    log.wait_for(since, lambda said: FIELD_NAMES[0] in said, "the first field was not named on Shift+Tab")
    since = steps.step("a duration that is no number, and a press", ["type", "--delay", "20", "x"],
                       ["key", "Tab", "Tab", "space"])
    box_since = since
    log.wait_for(since, tells_message, "the error box's message was not spoken")
    since = steps.step("Return on OK", ["key", "Return"])
    log.wait_for(since, lambda said: BUTTON_NAME in said, "the button was not named when the box closed")

    since = steps.step("Alt+F4", ["key", "alt+F4"])
    expect_exit_code_zero(program, lambda: f"the program did not end after Alt+F4; Orca said {log.utterances[since:]}")
    steps.end()

    steps.check_results()
    for start in left_fields:
        unselected = [said for said in steps.said_after(start) if UNSELECTED in said]
        if unselected:
            fail(f"leaving a field with its text selected was told as {unselected}: {steps.said_after(start)}")
    told = [said for said in log.utterances[box_since:steps.ended] if tells_message(said)]
    if len(told) != 1:
        fail(f"the error box's message was spoken {len(told)} times: {log.utterances[box_since:steps.ended]}")
    print("PASS: both fields named when entered, nothing said of their selections when left, every result "
          "spoken once per press, also after moving by words, the error box's message once, exit code 0")


if __name__ == "__main__":
    main()
