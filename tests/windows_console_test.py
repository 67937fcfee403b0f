#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""callcost-cli.exe at a console and into pipes, under wine.

At a console (wine's console on a pseudo-terminal of the test's own, in a
Russian setting), each answer and message must read as the characters the
program meant, whatever the console's code page: the result line with the
regional separator, an argument outside the code page as typed, a file
named outside it opened, and the bytes of a hostile record shown as
\\xHH and \\u{HHHH}. Into pipes, the same commands must give the same bytes
and exit status as the build for this machine.

WINEPREFIX comes from the environment.

Usage: windows_console_test.py HOST_CALLCOST_CLI PROGRAM.exe WINE_LAUNCHER...
"""

import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import time

LOCALE = "ru_RU.UTF-8"
DEADLINE = 120  # seconds: a hang, not a speed
QUIET_AFTER_END = 1  # second
CONTROL_SEQUENCE = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")
HOSTILE_RECORDS = b"a\xff\x1b[31m\t6\n10\t6\n\xe2\x80\xae1\t6\n"
FILE_NAME = "январь.tsv"


def fail(message):
    print(f"windows_console_test: {message}", file=sys.stderr)
    sys.exit(1)


def screen_lines(output):
    """The lines a terminal shows for the output, without the console's
    cursor and colour sequences."""
    text = CONTROL_SEQUENCE.sub(b"", output).replace(b"\r", b"")
    try:
        return [line for line in text.decode("utf-8").split("\n") if line]
    except UnicodeDecodeError:
        fail(f"the terminal was sent bytes that are not UTF-8: {output!r}")


def at_console(command, environment):
    """Runs the command with a pseudo-terminal as its standard input,
    output and error: its exit status and the lines the terminal shows."""
    pid, terminal = pty.fork()
    if pid == 0:
        try:
            os.execvpe(command[0], command, environment)
        finally:
            os._exit(127)
    output = bytearray()
    deadline = time.monotonic() + DEADLINE
    status = None
    quiet_since = time.monotonic()
    while True:
        if time.monotonic() > deadline:
            os.kill(pid, 9)
            fail(f"{command} did not end; it wrote {bytes(output)!r}")
        ready, _, _ = select.select([terminal], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(terminal, 65536)
            except OSError:  # the terminal's last holder closed it
                break
            if not chunk:
                break
            output += chunk
            quiet_since = time.monotonic()
            continue
        if status is None:
            ended, ended_status = os.waitpid(pid, os.WNOHANG)
            if ended != 0:
                status = ended_status
        # The console draws the program's last lines after the program
        # has ended; one of wine's background processes may hold the
        # terminal open longer.
        if status is not None and time.monotonic() - quiet_since > QUIET_AFTER_END:
            break
    os.close(terminal)
    if status is None:
        _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), screen_lines(bytes(output))


def into_pipes(command, environment):
    try:
        finished = subprocess.run(command, env=environment, stdin=subprocess.DEVNULL, capture_output=True,
                                  timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        fail(f"{command} did not end")
    return finished.returncode, finished.stdout, finished.stderr


def main():
    if len(sys.argv) < 4:
        fail("usage: windows_console_test.py HOST_CALLCOST_CLI PROGRAM.exe WINE_LAUNCHER...")
    host, program, wine = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory() as work:
        if subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(work, LOCALE)],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            fail(f"localedef could not make {LOCALE}")
        records = os.path.join(work, FILE_NAME)
        with open(records, "wb") as output:
            output.write(HOSTILE_RECORDS)
        environment = {"PATH": os.environ["PATH"], "HOME": work, "TERM": "xterm", "LANG": LOCALE,
                       "LOCPATH": work, "WINEPREFIX": os.environ["WINEPREFIX"], "WINEDEBUG": "-all",
                       "WINEDLLOVERRIDES": os.environ.get("WINEDLLOVERRIDES", "")}
        # Each case: the arguments, the exit status, the lines the console shows.
        cases = [
            (["10", "6"], 0, ["К оплате 1,2руб."]),
            (["12,5", "6"], 0, ["К оплате 1,5руб."]),
            (["--separator", "\u066b", "12\u066b5", "6"], 0, ["К оплате 1\u066b5руб."]),
            (["жук", "6"], 1, ["'жук' is not a valid floating point value."]),
            (["--separator", "жж", "1", "6"], 2,
             ["callcost-cli: --separator takes one character, not 'жж'",
              "Try 'callcost-cli --help' for more information."]),
            (["--batch", records], 0,
             ["'a\\xff\\x1b[31m' is not a valid floating point value.",
              "К оплате 1,2руб.",
              "'\\u{202e}1' is not a valid floating point value."]),
        ]
        failures = []
        for arguments, status, lines in cases:
            got = at_console(wine + [program] + arguments, environment)
            if got != (status, lines):
                failures.append(f"at the console, {arguments}:\n  expected {(status, lines)}\n  got      {got}")
        for arguments in [case[0] for case in cases] + [["--help"], ["--batch", "--jobs=2", records]]:
            expected = into_pipes([host] + arguments, environment)
            got = into_pipes(wine + [program] + arguments, environment)
            if got != expected:
                failures.append(f"into pipes, {arguments}:\n  this machine's build {expected}\n  Windows build        {got}")
    if failures:
        fail("\n".join(failures))
    print("windows_console_test: the console showed what was meant, and the pipes had this machine's bytes")


if __name__ == "__main__":
    main()
