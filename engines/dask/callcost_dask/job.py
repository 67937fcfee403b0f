# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The blocks answered on the cluster and their answers put in order.

A few blocks per worker thread are under way at a time (small ones up to a
megabyte's worth), so that neither the workers nor this process hold more
than that and their answers, whatever the files' size. Each block's answers
stay on the worker that made them; only their size and line count come
here. Once the sizes of the blocks before it are known, a block's offset in
the output is, and the worker writes its answers there (or, for a stream,
they come here and are written in turn). Blocks are handed to the cluster
and their sizes fetched many at a time: each call to the scheduler costs
more than a small block's answering.

A worker lost mid-run loses nothing: the cluster answers its blocks again
elsewhere from the files, and callcost-cli gives the same bytes for the
same lines, written to the same offsets.
"""

import collections
import dataclasses
import itertools

from distributed import wait
from distributed.scheduler import KilledWorker

from .answering import answer
from .errors import RatingError
from .output import write_at

BLOCKS_PER_THREAD = 2
# Small blocks are many more under way, as many as this many bytes' worth
# a thread: each costs the cluster more in tasks than in bytes.
SMALL_BLOCKS_PER_THREAD = 1 << 20


@dataclasses.dataclass
class _Underway:
    block: object
    answers: object  # the future of the block's answers, on a worker
    measure: object  # the future of their size and line count


class _Job:
    def __init__(self, client, blocks, output, program, separator):
        self.client = client
        self.output = output
        self.program = program
        self.separator = separator
        self.pending = collections.deque(blocks)
        threads = max(1, sum(client.nthreads().values()))
        blocksize = max((block.end - block.start for block in blocks), default=1)
        self.limit = threads * max(BLOCKS_PER_THREAD, SMALL_BLOCKS_PER_THREAD // blocksize)
        self.underway = collections.deque()  # in the order of the lines, not yet placed
        self.writing = {}  # future of a write: what it writes, held until done
        self.offset = 0
        self.lines = 0

    def run(self):
        try:
            while self.pending or self.underway or self.writing:
                self.hand_on()
                wait(([self.underway[0].measure] if self.underway else []) + list(self.writing),
                     return_when="FIRST_COMPLETED")
                self.place_measured()
                self.check_written()
            self.output.finish(self.offset)
        except BaseException:
            self.client.cancel([item.answers for item in self.underway] + list(self.writing))
            raise
        return self.lines

    def hand_on(self):
        room = self.limit - len(self.underway) - len(self.writing)
        blocks = [self.pending.popleft() for _ in range(min(room, len(self.pending)))]
        if not blocks:
            return
        answers = self.client.map(answer, blocks, program=self.program, separator=self.separator, pure=False)
        measures = self.client.map(_measured, answers, pure=False)
        self.underway.extend(map(_Underway, blocks, answers, measures))

    def place_measured(self):
        """The blocks first in turn whose sizes are known, given their offsets."""
        placed = list(itertools.takewhile(lambda item: item.measure.done(), self.underway))
        if not placed:
            return
        for _ in placed:
            self.underway.popleft()
        measures = _gathered(self.client, [item.measure for item in placed], placed)
        offsets = []
        for size, count in measures:
            offsets.append(self.offset)
            self.offset += size
            self.lines += count
        if not self.output.placed_by_workers:
            for answers in _gathered(self.client, [item.answers for item in placed], placed):
                self.output.write(answers.data)
            return
        writes = self.client.map(write_at, [item.answers for item in placed], offsets, partial=self.output.partial,
                                 path=self.output.path, pure=False)
        self.writing.update(zip(writes, placed))

    def check_written(self):
        for write in [future for future in self.writing if future.status != "pending"]:
            item = self.writing.pop(write)
            if write.status != "finished":
                _gathered(self.client, [write], [item])


def answer_blocks(client, blocks, output, program, separator):
    """Answers every block into `output`; the number of lines answered."""
    return _Job(client, blocks, output, program, separator).run()


def _measured(answers):
    return len(answers.data), answers.lines


def _gathered(client, futures, items):
    """The futures' results; a failure is told as the block's it was for."""
    try:
        return client.gather(futures)
    except RatingError:
        raise
    except KilledWorker as error:
        raise RatingError(f"{_failed(futures, items)}: the workers answering it were lost: {error}") from None
    except Exception as error:
        raise RatingError(f"{_failed(futures, items)}: {type(error).__name__}: {error}") from None


def _failed(futures, items):
    for future, item in zip(futures, items):
        if future.status != "finished":
            return item.block.where()
    return items[0].block.where()
