# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""python3 -m callcost_dask [OPTION...] FILE...: files answered on a cluster.

The exit statuses are callcost-cli's: 0 when every line was answered and
written, 1 when a file cannot be read (it is named), callcost-cli cannot be
run or fails, or the output cannot be written, 2 on a usage error.
"""

import argparse
import contextlib
import sys

from . import LARGEST_BLOCK, SMALLEST_BLOCK, Rating
from .cluster import local_client, scheduler_client
from .errors import RatingError, UsageError

PROGRAM = "callcost_dask"


class _Parser(argparse.ArgumentParser):
    def error(self, message):
        raise UsageError(message)


def _parser():
    parser = _Parser(
        prog="python3 -m callcost_dask",
        description="Answers files of lines DURATION<TAB>DAY on a Dask cluster with callcost-cli --batch: "
        "the same bytes in the same order as callcost-cli --separator C --batch FILE... on one machine.",
    )
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="ADDRESS", help="the cluster's scheduler (default: a local cluster)")
    where.add_argument("--workers", metavar="N", type=_positive, help="worker processes of the local cluster "
                       "(default: one a core)")
    parser.add_argument("--output", metavar="FILE", help="where the answers go (default: standard output); a file "
                        "is written by the workers, in a folder they share, and named only when complete")
    parser.add_argument("--blocksize", metavar="SIZE", help="bytes of each block, such as 64MiB (default: about "
                        f"four a worker thread, from {SMALLEST_BLOCK >> 20} to {LARGEST_BLOCK >> 20} MiB)")
    parser.add_argument("--separator", metavar="C", default=".", help='the decimal separator (default: ".")')
    parser.add_argument("--program", metavar="PATH", help="callcost-cli on the workers (default: the one on "
                        "this machine's PATH)")
    parser.add_argument("files", metavar="FILE", nargs="+", help="files of calls, as the workers see them")
    return parser


def _positive(text):
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError(f"a number of workers from 1, not '{text}'")
    return int(text)


def main(arguments):
    try:
        options = _parser().parse_args(arguments)
        if "-" in options.files:
            raise UsageError("standard input cannot be answered on a cluster: name files")
        rating = Rating(options.files, options.blocksize, options.separator, options.program)
        with _client(options) as client, _output(options.output) as output:
            rating.run(output, client)
    except RatingError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        if isinstance(error, UsageError):
            print(f"Try 'python3 -m {PROGRAM} --help' for more information.", file=sys.stderr)
        return error.status
    except KeyboardInterrupt:
        return 130
    return 0


def _client(options):
    if options.scheduler:
        return scheduler_client(options.scheduler)
    return local_client(options.workers)


@contextlib.contextmanager
def _output(path):
    if path is not None and path != "-":
        yield path
        return
    with open(sys.stdout.fileno(), "wb", buffering=0, closefd=False) as stream:
        yield _Named(stream, "standard output")


class _Named:
    """A stream under the name its messages give."""

    def __init__(self, stream, name):
        self._stream = stream
        self.name = name

    def write(self, data):
        return self._stream.write(data)

    def flush(self):
        self._stream.flush()
