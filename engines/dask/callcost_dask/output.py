# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Where the answers go, in the order of the lines.

A regular file (or a new one): the workers write each block's answers into
a part file of its own in a folder beside it, NAME.partial-*.parts, and this
process joins the parts in order into NAME.partial-*, each as soon as those
before it are joined, which takes the name NAME only once every block is
in. A run that fails or is stopped never leaves a file under that name that
looks complete, and the partial files are removed. The folder must be one
that the workers see under the same path, as they see the input files.

Anything else, such as standard output, a pipe or a device: the workers
keep each block's answers in memory, and this process fetches and writes
them in order. There a failure stops the output after the answers before
it, as with callcost-cli.
"""

import contextlib
import os
import secrets
import shutil
import stat

from .answering import answer, answer_into
from .errors import RatingError


class FileOutput:
    """A regular file, written through part files."""

    def __init__(self, path):
        self.path = os.fspath(path)
        folder, name = os.path.split(os.path.abspath(self.path))
        self.partial = os.path.join(folder, f"{name}.partial-{secrets.token_hex(4)}")
        self.parts = f"{self.partial}.parts"
        self.size = 0
        self.fd = None
        try:
            self.fd = os.open(self.partial, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666)
            os.mkdir(self.parts)
        except OSError as error:
            self.discard()
            raise RatingError(f"{self.path}: {error.strerror}") from None

    def submit(self, client, blocks, first, program, separator):
        """The tasks that answer `blocks`, the first of them block number `first`."""
        parts = [os.path.join(self.parts, f"{first + i:012d}") for i in range(len(blocks))]
        return client.map(answer_into, blocks, parts, program=program, separator=separator, output_name=self.path,
                          pure=False)

    def take(self, part):
        """Joins a block's part, the next in turn, and removes it."""
        try:
            with open(part.path, "rb", buffering=0) as source:
                if os.fstat(source.fileno()).st_size != part.size:
                    raise RatingError(f"write error: {self.path}: a part changed after it was written")
                sent = 0
                while sent < part.size:
                    count = os.sendfile(self.fd, source.fileno(), sent, part.size - sent)
                    if count == 0:
                        raise RatingError(f"write error: {self.path}: a part ended early")
                    sent += count
            os.unlink(part.path)
        except OSError as error:
            raise RatingError(f"write error: {self.path}: {error.strerror}") from None
        self.size += part.size

    def finish(self):
        """Gives the whole output its name."""
        try:
            fd, self.fd = self.fd, None
            os.close(fd)
            os.replace(self.partial, self.path)
        except OSError as error:
            raise RatingError(f"write error: {self.path}: {error.strerror}") from None

    def discard(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None
        with contextlib.suppress(FileNotFoundError):
            os.unlink(self.partial)
        shutil.rmtree(self.parts, ignore_errors=True)


class StreamOutput:
    """Standard output, a pipe or a device, written here in order."""

    def __init__(self, stream, name):
        self.stream = stream
        self.name = name

    def submit(self, client, blocks, first, program, separator):
        del first  # each block's answers come back in memory
        return client.map(answer, blocks, program=program, separator=separator, pure=False)

    def take(self, answers):
        view = memoryview(answers.data)
        try:
            while view:
                view = view[self.stream.write(view) :]
            self.stream.flush()
        except OSError as error:
            raise RatingError(f"write error: {self.name}: {error.strerror}") from None

    def finish(self):
        """Nothing to name: every answer is out already."""

    def discard(self):
        """Nothing to remove: what is written stays, a correct beginning."""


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
