# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""One block answered on a worker by callcost-cli --batch.

The program is given its path and the decimal separator explicitly, so the
worker's PATH and locale play no part. A block that does not begin its
file is answered with --keep-bom: a byte-order mark at its start is part of
its first line there, as it is in the whole file. The lines reach the
program through a file in memory rather than a pipe, and its answers go
straight into a file: a part file beside the output, or a file in memory
whose pages the worker maps. Either way the answers are counted, one line
for each line of the block, before anyone takes them.
"""

import contextlib
import dataclasses
import mmap
import os
import secrets
import signal
import subprocess

from distributed import get_worker

from .blocks import line_count, newlines, read_lines
from .errors import RatingError, UsageError


class Answers:
    """A block's answers (`data`, bytes or a map of them) and how many lines they are."""

    def __init__(self, data, lines):
        self.data = data
        self.lines = lines

    def __reduce__(self):
        # Sent to another worker or here, or spilled to disk, as bytes.
        return Answers, (bytes(self.data), self.lines)

    def __sizeof__(self):
        return object.__sizeof__(self) + len(self.data)


@dataclasses.dataclass(frozen=True)
class Part:
    """A block's answers written into the file `path`, and how many lines they are."""

    path: str
    size: int
    lines: int


def answer(block, program, separator):
    """The block's answers, in this worker's memory."""
    with _memory_file("answers") as taken:
        lines = _run(block, program, separator, taken, "the answers in memory")
        answers = _mapped(taken)
    return Answers(answers, _checked(lines, answers, block, program))


def answer_into(block, part, program, separator, output_name):
    """The block's answers written into the file `part`, which appears whole
    or not at all: answered twice, the same bytes take the same name."""
    written = f"{part}.{secrets.token_hex(4)}"
    try:
        with _created(written, output_name) as taken:
            lines = _run(block, program, separator, taken, output_name)
            answers = _mapped(taken)
            count = _checked(lines, answers, block, program)
        os.rename(written, part)
    except BaseException:
        with contextlib.suppress(FileNotFoundError):
            os.unlink(written)
        raise
    return Part(part, len(answers), count)


def _run(block, program, separator, answers, answers_name):
    """Runs the program on the block's lines, its answers into the file
    `answers`; the lines."""
    lines = read_lines(block)
    if not lines:
        return lines
    arguments = [program, "--separator", separator, "--batch"]
    if not block.starts_file:
        arguments.append("--keep-bom")
    with _memory_file("lines") as given:
        _write_all(given, lines)
        os.lseek(given, 0, os.SEEK_SET)
        try:
            run = subprocess.run(arguments, stdin=given, stdout=answers, stderr=subprocess.PIPE, check=False)
        except OSError as error:
            raise RatingError(f"cannot run {program} on {_worker()}: {error.strerror}") from None
    complaint = _first_line(run.stderr).removeprefix("callcost-cli: ")
    if run.returncode == 2:
        raise UsageError(complaint)
    if run.returncode == 1 and complaint.startswith("write error: "):
        raise RatingError(f"write error: {answers_name}: {complaint.removeprefix('write error: ')}")
    if run.returncode != 0:
        raise RatingError(f"{program} on {_worker()}, answering {block.where()}, {_ended(run.returncode)}: {complaint}")
    return lines


def _checked(lines, answers, block, program):
    """How many lines the answers are, when they are one for each of the lines."""
    expected = line_count(lines)
    answered = newlines(answers)
    if answered != expected or (expected and answers[-1:] != b"\n"):
        raise RatingError(f"{program} on {_worker()} gave {answered} answers to the {expected} lines of {block.where()}")
    return answered


@contextlib.contextmanager
def _memory_file(name):
    fd = os.memfd_create(name)
    try:
        yield fd
    finally:
        os.close(fd)


@contextlib.contextmanager
def _created(path, output_name):
    try:
        # Read too, to be mapped and counted.
        fd = os.open(path, os.O_RDWR | os.O_CREAT | os.O_EXCL, 0o666)
    except OSError as error:
        raise RatingError(f"write error: {output_name}: {error.strerror}") from None
    try:
        yield fd
    finally:
        os.close(fd)


def _write_all(fd, data):
    view = memoryview(data)
    while view:
        view = view[os.write(fd, view) :]


def _mapped(fd):
    """What the file holds, mapped: the map lives on when the file is closed."""
    size = os.fstat(fd).st_size
    return mmap.mmap(fd, size, prot=mmap.PROT_READ) if size else b""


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
