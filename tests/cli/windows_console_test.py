#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""callcost-cli.exe at a console and into pipes, under wine.

At a console (wine's console on a pseudo-terminal of the test's own, in a
Russian setting), each answer and message must read as the characters the
program meant, whatever the console's code page: the result line with the
regional separator, an argument or a line typed outside the code page as
typed, a file named outside it opened, and the bytes of a hostile record
shown as \\xHH and \\u{HHHH}. Into pipes, the same commands must give the
same bytes and exit status as the build for this machine. The user's own
decimal separator in the regional settings is read as every build reads a
setting.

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
import termios
import time

LOCALE = "ru_RU.UTF-8"
DEADLINE = 120  # seconds: a hang, not a speed
QUIET_AFTER_END = 1  # second
ANSWER_WAIT = 30  # seconds for the answers to typed lines
CONTROL_SEQUENCE = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")
HOSTILE_RECORDS = b"a\xff\x1b[31m\t6\n10\t6\n\xe2\x80\xae1\t6\n"
FILE_NAME = "январь.tsv"


def fail(message):
    print(f"windows_console_test: {message}", file=sys.stderr)
    sys.exit(1)


def screen_lines(output, strict=True):
    """The lines a terminal shows for the output, without the console's
    cursor and colour sequences."""
    text = CONTROL_SEQUENCE.sub(b"", output).replace(b"\r", b"")
    try:
        return [line for line in text.decode("utf-8", "strict" if strict else "replace").split("\n") if line]
    except UnicodeDecodeError:
        fail(f"the terminal was sent bytes that are not UTF-8: {output!r}")


def shows_in_order(lines, wanted):
    """Whether the wanted lines are among the lines, in their order."""
    remaining = iter(lines)
    return all(line in remaining for line in wanted)


def at_console(command, environment, typed=b"", answers=()):
    """Runs the command with a pseudo-terminal as its standard input,
    output and error: its exit status and the lines the terminal shows.
    The typed bytes are typed once the console reads keys; once the answers
    show, or after a while, Ctrl-C ends the program."""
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
    typed_at = None
    while True:
        if typed and typed_at is None and not termios.tcgetattr(terminal)[3] & termios.ICANON:
            os.write(terminal, typed)
            typed_at = time.monotonic()
        if typed_at is not None and typed_at > 0 and (
                time.monotonic() - typed_at > ANSWER_WAIT or
                shows_in_order(screen_lines(bytes(output), strict=False), answers)):
            os.write(terminal, b"\x03")
            typed_at = 0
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


def check_typed_lines(run, environment, failures):
    """Lines typed at the console, each answered before Ctrl-C ends the run
    (wine's console passes no Ctrl-Z, which would end it)."""
    arguments = ["--separator", "\u066b", "--batch"]
    answers = ["К оплате 1\u066b5руб.", "'жук' is not a valid floating point value."]
    _, lines = at_console(run + arguments, environment, "12\u066b5\t6\rжук\t6\r".encode(), answers)
    if not shows_in_order(lines, answers):
        failures.append(f"typed at the console, {arguments}:\n  expected the lines {answers}\n  got {lines}")


def check_regional_settings(run, wine, environment, failures):
    """The user's own decimal separator, set in the registry as the
    system's regional settings set it, read by the rule of every build:
    one usable character, else "."."""
    key = "HKCU\\Control Panel\\International"
    for setting, amount in [("\u066b", "0\u066b12"), ("ab", "0.12"), ("5", "0.12"), ("", "0.12")]:
        subprocess.run(wine + ["reg", "add", key, "/v", "sDecimal", "/d", setting, "/f"], env=environment,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=DEADLINE)
        line = f"К оплате {amount}руб."
        got = at_console(run + ["1", "6"], environment)
        if got != (0, [line]):
            failures.append(f"at the console, sDecimal {setting!r}:\n  expected {(0, [line])}\n  got      {got}")
        got = into_pipes(run + ["1", "6"], environment)
        if got != (0, (line + "\n").encode(), b""):
            failures.append(f"into pipes, sDecimal {setting!r}:\n  expected {line!r}\n  got      {got}")
    subprocess.run(wine + ["reg", "delete", key, "/v", "sDecimal", "/f"], env=environment,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=DEADLINE)


def main():
    if len(sys.argv) < 4:
        fail("usage: windows_console_test.py HOST_CALLCOST_CLI PROGRAM.exe WINE_LAUNCHER...")
    host, program, wine = sys.argv[1], sys.argv[2], sys.argv[3:]
    run = wine + [program]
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
            got = at_console(run + arguments, environment)
            if got != (status, lines):
                failures.append(f"at the console, {arguments}:\n  expected {(status, lines)}\n  got      {got}")
        for arguments in [case[0] for case in cases] + [["--help"], ["--batch", "--jobs=2", records]]:
            expected = into_pipes([host] + arguments, environment)
            got = into_pipes(run + arguments, environment)
            if got != expected:
                failures.append(f"into pipes, {arguments}:\n  this machine's build {expected}\n  Windows build        {got}")
        check_typed_lines(run, environment, failures)
        check_regional_settings(run, wine, environment, failures)
    if failures:
        fail("\n".join(failures))
    print("windows_console_test: the console showed what was meant, and the pipes had this machine's bytes")


if __name__ == "__main__":
    main()
