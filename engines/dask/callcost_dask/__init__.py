# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""callcost's exact answers on a Dask cluster.

rate() answers files of lines DURATION<TAB>DAY with callcost-cli --batch on
the cluster's workers and writes the same bytes, in the same order, as
callcost-cli --separator C --batch FILE... gives on one machine.
"""

import math
import os
import shutil

from dask.utils import parse_bytes

from .blocks import plan, survey
from .cluster import given_or_default_client
from .errors import RatingError, UsageError
from .job import answer_blocks
from .output import opened

__all__ = ["rate", "Rating", "RatingError", "UsageError"]

# Without a block size, each worker thread has about this many blocks, so
# that the last ones are short, each between the two sizes: a smaller block
# costs the cluster more in tasks than it answers, a larger one holds more.
BLOCKS_PER_THREAD = 4
SMALLEST_BLOCK = 1 << 20
LARGEST_BLOCK = 32 << 20


def rate(paths, output, client=None, blocksize=None, separator=".", program=None):
    """Answers the files' lines on the cluster into `output`, in order.

    paths: the files, in order, as every worker sees them (a shared
    filesystem; a relative path from this folder). output: a path, whose
    answers the workers write in parts beside it (its folder shared as the
    files are), joined here and named only when complete; or a binary
    stream such as standard output, written here. client: a
    distributed.Client; None takes the default client, else a local cluster
    for this run. blocksize: the bytes of each block, an int or a text such
    as "64 MiB"; None for about four a worker thread, from 1 to 32 MiB; a
    worker holds a block's lines at a time. separator: the decimal
    separator, "." unless given: the workers' locales play no part. program: callcost-cli's path on the
    workers (a relative one from this folder); None takes the one on this
    machine's PATH.

    Returns the number of lines answered. Raises RatingError (status 1)
    when a file cannot be read, callcost-cli cannot be run or fails, or the
    output cannot be written; UsageError (status 2) for a block size or a
    separator that cannot be used. On an error no output file is left.
    """
    rating = Rating(paths, blocksize, separator, program)
    with given_or_default_client(client) as cluster:
        return rating.run(output, cluster)


class Rating:
    """A run checked and its files found, before any cluster is used."""

    def __init__(self, paths, blocksize=None, separator=".", program=None):
        if len(separator) != 1:
            raise UsageError(f"--separator takes one character, not '{separator}'")
        self.separator = separator
        self.blocksize = None if blocksize is None else blocksize_of(blocksize)
        self.program = _program(program)
        self.files = survey([os.fspath(path) for path in paths])

    def blocks(self, threads):
        """The blocks of the files for a cluster of `threads` worker threads."""
        blocksize = self.blocksize
        if blocksize is None:
            share = math.ceil(sum(file.size for file in self.files) / (BLOCKS_PER_THREAD * threads))
            blocksize = min(max(share, SMALLEST_BLOCK), LARGEST_BLOCK)
        return plan(self.files, blocksize)

    def run(self, output, client):
        """Answers the files on the cluster of `client` into `output`; the number of lines."""
        blocks = self.blocks(max(1, sum(client.nthreads().values())))
        with opened(output) as target:
            return answer_blocks(client, blocks, target, self.program, self.separator)


def blocksize_of(value):
    """A block size in bytes, from an int or a text such as "64 MiB"."""
    try:
        size = parse_bytes(value) if isinstance(value, str) else int(value)
    except (ValueError, TypeError):
        size = 0
    if size < 1:
        raise UsageError(f"the block size is a number of bytes such as 64MiB, not '{value}'")
    return size


def _program(program):
    if program is not None:
        program = os.fspath(program)
        return os.path.abspath(program) if os.sep in program else program
    found = shutil.which("callcost-cli")
    if found is None:
        raise RatingError("callcost-cli is not on this machine's PATH: give its path on the workers")
    return os.path.abspath(found)
