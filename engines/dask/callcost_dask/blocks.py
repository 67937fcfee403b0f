# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""How the files are cut into blocks of whole lines, as raw bytes.

Each block holds the lines that begin within its span of bytes: a line
begins at the start of the file or just after an LF, so a block begins at
the start of the file or just after an LF, and ends just after an LF or at
the end of the file. Every line of a file is in exactly one block; a line
longer than a span leaves the spans after its start empty. Nothing but LF
cuts: a CR, alone or before an LF, stays inside its line, and so do bytes
that are not UTF-8.
"""

import dataclasses
import errno
import os
import stat

import numpy

from .errors import RatingError

_SCAN_SIZE = 1 << 16
# Newlines are counted a piece at a time, so that each piece's comparison
# stays in the processor's cache: many times faster than bytes.count.
_COUNT_SIZE = 1 << 18


@dataclasses.dataclass(frozen=True)
class Block:
    """The lines of the file `name` that begin in the bytes `start` to `end`."""

    name: str  # as it was given
    path: str  # absolute, for workers in any folder
    start: int
    end: int
    file_size: int  # as planned: a file that changed since is not read

    @property
    def starts_file(self):
        """Whether a byte-order mark at the block's start is the file's own."""
        return self.start == 0

    def where(self):
        return f"{self.name} from byte {self.start}"


@dataclasses.dataclass(frozen=True)
class File:
    """A file to answer, as it was when the run began."""

    name: str
    path: str
    size: int


def survey(paths):
    """The files, each found to be a regular file, and its size."""
    return [File(name, os.path.abspath(name), _size_of(name)) for name in paths]


def plan(files, blocksize):
    """The blocks of each file in turn, in the order of the lines."""
    return [
        Block(file.name, file.path, start, min(start + blocksize, file.size), file.size)
        for file in files
        for start in range(0, file.size, blocksize)
    ]


def _size_of(name):
    try:
        status = os.stat(name)
    except OSError as error:
        raise RatingError(f"{name}: {error.strerror}") from None
    if stat.S_ISDIR(status.st_mode):
        raise RatingError(f"{name}: {os.strerror(errno.EISDIR)}")
    if not stat.S_ISREG(status.st_mode):
        raise RatingError(f"{name}: not a regular file, whose size says where to cut it")
    return status.st_size


def read_lines(block):
    """The bytes of the block's lines, read from the file as it was planned."""
    try:
        with open(block.path, "rb", buffering=0) as file:
            if os.fstat(file.fileno()).st_size != block.file_size:
                raise RatingError(f"{block.name}: changed while it was being answered")
            start = _line_start(file, block.start, block.file_size)
            end = _line_start(file, block.end, block.file_size)
            return _read_exactly(file, block, start, end - start)
    except OSError as error:
        raise RatingError(f"{block.name}: {error.strerror}") from None


def _line_start(file, at, size):
    """Where the first line that begins at or after `at` begins."""
    if at == 0 or at >= size:
        return min(at, size)
    position = at - 1
    file.seek(position)
    while True:
        chunk = file.read(_SCAN_SIZE)
        if not chunk:
            return size
        newline = chunk.find(b"\n")
        if newline >= 0:
            return position + newline + 1
        position += len(chunk)


def _read_exactly(file, block, offset, count):
    data = bytearray(count)
    view = memoryview(data)
    file.seek(offset)
    got = 0
    while got < count:
        read = file.readinto(view[got:])
        if not read:
            raise RatingError(f"{block.name}: changed while it was being answered")
        got += read
    return data


def newlines(data):
    """How many LFs the bytes `data` (any buffer) hold."""
    values = numpy.frombuffer(data, numpy.uint8)
    return sum(int(numpy.count_nonzero(values[at : at + _COUNT_SIZE] == 0x0A)) for at in range(0, len(values), _COUNT_SIZE))


def line_count(data):
    """How many lines callcost-cli --batch reads in `data`: a last line without an LF counts."""
    return newlines(data) + (1 if data and data[-1:] != b"\n" else 0)
