# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""One block answered on a worker by callcost-cli --batch.

The program is given its path and the decimal separator explicitly, so the
worker's PATH and locale play no part. A block that does not begin its
file is answered with --keep-bom: a byte-order mark at its start is part of
its first line there, as it is in the whole file.
"""

import signal
import subprocess

from distributed import get_worker

from .blocks import line_count, read_lines
from .errors import RatingError, UsageError


def answer(block, program, separator):
    """The answers to the block's lines, checked: one line out for each line in."""
    lines = read_lines(block)
    if not lines:
        return b""
    arguments = [program, "--separator", separator, "--batch"]
    if not block.starts_file:
        arguments.append("--keep-bom")
    try:
        run = subprocess.run(arguments, input=lines, capture_output=True, check=False)
    except OSError as error:
        raise RatingError(f"cannot run {program} on {_worker()}: {error.strerror}") from None
    complaint = _first_line(run.stderr)
    if run.returncode == 2:
        raise UsageError(complaint.removeprefix("callcost-cli: "))
    if run.returncode != 0:
        raise RatingError(f"{program} on {_worker()}, answering {block.where()}, {_ended(run.returncode)}: {complaint}")
    expected = line_count(lines)
    answered = run.stdout.count(b"\n")
    if answered != expected or not run.stdout.endswith(b"\n"):
        raise RatingError(f"{program} on {_worker()} gave {answered} answers to the {expected} lines of {block.where()}")
    return run.stdout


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
