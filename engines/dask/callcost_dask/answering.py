# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""One block answered on a worker by callcost-cli --batch.

The program is given its path and the decimal separator explicitly, so the
worker's PATH and locale play no part. A block that does not begin its
file is answered with --keep-bom: a byte-order mark at its start is part of
its first line there, as it is in the whole file. The lines and the answers
pass through files in memory rather than pipes: the program reads and
writes them at its own speed, and the worker copies each once.
"""

import contextlib
import dataclasses
import os
import signal
import subprocess

from distributed import get_worker

from .blocks import line_count, read_lines
from .errors import RatingError, UsageError


@dataclasses.dataclass(frozen=True)
class Answers:
    """A block's answers and how many lines they are."""

    data: bytes
    lines: int


def answer(block, program, separator):
    """The answers to the block's lines, checked: one line out for each line in."""
    lines = read_lines(block)
    if not lines:
        return Answers(b"", 0)
    arguments = [program, "--separator", separator, "--batch"]
    if not block.starts_file:
        arguments.append("--keep-bom")
    with _memory_file("lines") as given, _memory_file("answers") as taken:
        _write_all(given, lines)
        os.lseek(given, 0, os.SEEK_SET)
        try:
            run = subprocess.run(arguments, stdin=given, stdout=taken, stderr=subprocess.PIPE, check=False)
        except OSError as error:
            raise RatingError(f"cannot run {program} on {_worker()}: {error.strerror}") from None
        answers = _read_all(taken)
    complaint = _first_line(run.stderr)
    if run.returncode == 2:
        raise UsageError(complaint.removeprefix("callcost-cli: "))
    if run.returncode != 0:
        raise RatingError(f"{program} on {_worker()}, answering {block.where()}, {_ended(run.returncode)}: {complaint}")
    expected = line_count(lines)
    answered = answers.count(b"\n")
    if answered != expected or not answers.endswith(b"\n"):
        raise RatingError(f"{program} on {_worker()} gave {answered} answers to the {expected} lines of {block.where()}")
    return Answers(answers, answered)


@contextlib.contextmanager
def _memory_file(name):
    fd = os.memfd_create(name)
    try:
        yield fd
    finally:
        os.close(fd)


def _write_all(fd, data):
    view = memoryview(data)
    while view:
        view = view[os.write(fd, view) :]


def _read_all(fd):
    data = bytearray(os.fstat(fd).st_size)
    view = memoryview(data)
    got = 0
    while got < len(data):
        got += os.preadv(fd, [view[got:]], got)
    return data


def _ended(status):
    if status < 0:
        return f"was ended by {signal.Signals(-status).name}"
    return f"ended with status {status}"


def _first_line(text):
    return text.split(b"\n", 1)[0].decode("utf-8", "backslashreplace") or "no message"


def _worker():
    try:
        return f"worker {get_worker().address}"
    except ValueError:
        return "this machine"
