# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The blocks answered on the cluster and their answers put in order.

A few blocks per worker thread are under way at a time (small ones up to a
megabyte's worth), so that neither the workers nor the output hold more
than that and their answers, whatever the files' size. The blocks are
answered in any order and taken in the order of the lines: each as soon as
it and those before it are answered. Blocks are handed to the cluster and
their results fetched many at a time: each call to the scheduler costs more
than a small block's answering.

A worker lost mid-run loses nothing: the cluster answers its blocks again
elsewhere from the files, and callcost-cli gives the same bytes for the
same lines.
"""

import collections
import dataclasses
import itertools

from distributed import wait
from distributed.scheduler import KilledWorker

from .errors import RatingError

BLOCKS_PER_THREAD = 2
# Small blocks are many more under way, as many as this many bytes' worth
# a thread: each costs the cluster more in tasks than in bytes.
SMALL_BLOCKS_PER_THREAD = 1 << 20


@dataclasses.dataclass
class _Underway:
    block: object
    future: object  # of the block's answers


class _Job:
    def __init__(self, client, blocks, output, program, separator):
        self.client = client
        self.output = output
        self.program = program
        self.separator = separator
        self.pending = collections.deque(blocks)
        self.handed_on = 0
        threads = max(1, sum(client.nthreads().values()))
        blocksize = max((block.end - block.start for block in blocks), default=1)
        self.limit = threads * max(BLOCKS_PER_THREAD, SMALL_BLOCKS_PER_THREAD // blocksize)
        self.underway = collections.deque()  # in the order of the lines
        self.lines = 0

    def run(self):
        try:
            while self.pending or self.underway:
                self.hand_on()
                wait([self.underway[0].future], return_when="FIRST_COMPLETED")
                self.take_answered()
            self.output.finish()
        except BaseException:
            self.client.cancel([item.future for item in self.underway])
            raise
        return self.lines

    def hand_on(self):
        blocks = [self.pending.popleft() for _ in range(min(self.limit - len(self.underway), len(self.pending)))]
        if blocks:
            futures = self.output.submit(self.client, blocks, self.handed_on, self.program, self.separator)
            self.underway.extend(map(_Underway, blocks, futures))
            self.handed_on += len(blocks)

    def take_answered(self):
        """The blocks first in turn that are answered, taken by the output."""
        answered = list(itertools.takewhile(lambda item: item.future.done(), self.underway))
        for _ in answered:
            self.underway.popleft()
        for result in _gathered(self.client, answered):
            self.output.take(result)
            self.lines += result.lines


def answer_blocks(client, blocks, output, program, separator):
    """Answers every block into `output`; the number of lines answered."""
    return _Job(client, blocks, output, program, separator).run()


def _gathered(client, items):
    """The results of the blocks' tasks; a failure is told as the block's it was for."""
    try:
        return client.gather([item.future for item in items])
    except RatingError:
        raise
    except KilledWorker as error:
        raise RatingError(f"{_failed(items)}: the workers answering it were lost: {error}") from None
    except Exception as error:
        raise RatingError(f"{_failed(items)}: {type(error).__name__}: {error}") from None


def _failed(items):
    return next((item.block for item in items if item.future.status != "finished"), items[0].block).where()
