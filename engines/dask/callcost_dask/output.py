# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Where the answers go, in the order of the lines.

A regular file (or a new one) is written by the workers themselves: each
block's answers at their offset into a file beside it named NAME.partial-*,
which takes the name only once every block is written, so a run that fails
or is stopped never leaves a file under that name that looks complete.
The folder must be one that the workers see under the same path, as they
see the input files.

Anything else, such as standard output, a pipe or a device, is written by
this process, each block's answers as soon as those before them are: there
a failure stops the output after the answers before it, as with
callcost-cli.
"""

import contextlib
import os
import secrets
import stat

from .errors import RatingError


class FileOutput:
    """A regular file, written at offsets by the workers."""

    placed_by_workers = True

    def __init__(self, path):
        self.path = os.fspath(path)
        folder, name = os.path.split(os.path.abspath(self.path))
        self.partial = os.path.join(folder, f"{name}.partial-{secrets.token_hex(4)}")
        try:
            os.close(os.open(self.partial, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666))
        except OSError as error:
            raise RatingError(f"{self.path}: {error.strerror}") from None

    def finish(self, size):
        """Gives the whole output its name; `size` is what the answers add up to."""
        try:
            written = os.stat(self.partial).st_size
            if written != size:
                raise RatingError(f"write error: {self.path}: {written} bytes written of {size}")
            os.replace(self.partial, self.path)
        except OSError as error:
            raise RatingError(f"write error: {self.path}: {error.strerror}") from None

    def discard(self):
        with contextlib.suppress(FileNotFoundError):
            os.unlink(self.partial)


def write_at(answers, offset, partial, path):
    """On a worker: the block's answers (their bytes, `answers.data`) into
    the partial output at their offset.

    Written again elsewhere after a lost worker, the same bytes land in the
    same place.
    """
    try:
        fd = os.open(partial, os.O_WRONLY)
        try:
            view = memoryview(answers.data)
            while view:
                view = view[os.pwrite(fd, view, offset + len(answers.data) - len(view)) :]
        finally:
            os.close(fd)
    except OSError as error:
        raise RatingError(f"write error: {path}: {error.strerror}") from None


class StreamOutput:
    """Standard output, a pipe or a device, written here in order."""

    placed_by_workers = False

    def __init__(self, stream, name):
        self.stream = stream
        self.name = name

    def write(self, answers):
        view = memoryview(answers)
        try:
            while view:
                view = view[self.stream.write(view) :]
            self.stream.flush()
        except OSError as error:
            raise RatingError(f"write error: {self.name}: {error.strerror}") from None

    def finish(self, size):
        """Nothing to name: every answer is out already, `size` bytes."""

    def discard(self):
        pass


@contextlib.contextmanager
def opened(output):
    """The output for `output`: a path, or a binary stream such as sys.stdout.buffer."""
    if not isinstance(output, (str, bytes, os.PathLike)):
        yield StreamOutput(output, getattr(output, "name", "output"))
        return
    if _is_regular_or_new(output):
        target = FileOutput(output)
        try:
            yield target
        finally:
            target.discard()
        return
    try:
        stream = open(output, "wb", buffering=0)
    except OSError as error:
        raise RatingError(f"{os.fsdecode(output)}: {error.strerror}") from None
    with stream:
        yield StreamOutput(stream, os.fsdecode(output))


def _is_regular_or_new(path):
    try:
        return stat.S_ISREG(os.stat(path).st_mode)
    except FileNotFoundError:
        return True
