# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""callcost_dask on a cluster of worker processes on the loopback interface,
started and stopped here, against callcost-cli --batch on this machine: the
same bytes for lines that reach every edge of cutting files into blocks,
for many block sizes; a worker killed mid-run; and each failure with its
exit status and message, also through the command line.

Usage: CALLCOST_CLI=PATH dask_test.py     (callcost_dask on PYTHONPATH)
"""

import io
import logging
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from distributed import Client, LocalCluster

import psutil

import callcost_dask
from callcost_dask.blocks import line_count
from callcost_dask.cluster import LOOPBACK, local_client
from edge_lines import MARK, edge_file, mark_lines

# The workers' processes start from this file too, without running it.
CLI = os.path.abspath(os.environ.get("CALLCOST_CLI", "callcost-cli"))
PATIENCE = 120  # seconds; far more than any run here needs
MARK_LINE = 61

cluster = None
client = None


def setUpModule():
    global cluster, client
    # A worker killed on purpose is reported by the scheduler as an error.
    logging.getLogger("distributed").setLevel(logging.CRITICAL)
    cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                           dashboard_address=LOOPBACK, worker_dashboard_address=LOOPBACK, silence_logs=50)
    client = Client(cluster)


def tearDownModule():
    client.close()
    cluster.close()


def one_machine(files, *options):
    """What callcost-cli --batch writes for the files."""
    run = subprocess.run([CLI, "--separator", ".", *options, "--batch", *files], capture_output=True, check=True,
                         timeout=PATIENCE)
    return run.stdout


def command(*arguments, stdout=subprocess.PIPE, env=None):
    """python3 -m callcost_dask as a user runs it."""
    return subprocess.run([sys.executable, "-m", "callcost_dask", *arguments], stdout=stdout,
                          stderr=subprocess.PIPE, timeout=PATIENCE, check=False, env=env)


def on_the_cluster(*arguments, **kwargs):
    return command("--scheduler", cluster.scheduler_address, "--program", CLI, *arguments, **kwargs)


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="callcost-dask-test-")
        self.addCleanup(shutil.rmtree, self.folder)

    def file(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def path(self, name):
        return os.path.join(self.folder, name)

    def assertNoOutput(self, name):
        """Neither the output nor a partial one under any name is left."""
        self.assertEqual([entry for entry in os.listdir(self.folder) if entry.startswith(name)], [])


class SameBytesAsOneMachine(Folder):
    def setUp(self):
        super().setUp()
        self.files = [
            self.file("a.tsv", edge_file(1, 600)),
            self.file("marks.tsv", mark_lines(MARK_LINE, 40)),
            self.file("empty.tsv", b""),
            self.file("b.tsv", edge_file(2, 500) + b"3\t7\r"),
            self.file("lone.tsv", MARK),
            self.path("a.tsv"),
        ]
        self.expected = one_machine(self.files)

    def test_every_block_size(self):
        cut_inside = {"mark": False, "cr lf": False, "long line": False}
        for blocksize in [MARK_LINE, 97, 1000, 4096, 1 << 20]:
            with self.subTest(blocksize=blocksize):
                rating = callcost_dask.Rating(self.files, blocksize, program=CLI)
                lines = rating.run(self.path("out"), client)
                with open(self.path("out"), "rb") as out:
                    self.assertEqual(out.read(), self.expected)
                self.assertEqual(lines, line_count(self.expected))
                self.note_cuts(rating.blocks(1), cut_inside)
        self.assertEqual(cut_inside, dict.fromkeys(cut_inside, True), "cuts the block sizes made")

    def note_cuts(self, blocks, cut_inside):
        """Which edges a cut fell on: a block that begins with a mark not at
        its file's start, a span that begins at the LF of a CR LF, and a
        span inside a line that began before it and ends after it."""
        for block in blocks:
            with open(block.path, "rb") as file:
                data = file.read()
            if block.start == 0:
                continue
            cut_inside["mark"] |= data[block.start - 1 : block.start + 3] == b"\n" + MARK
            cut_inside["cr lf"] |= data[block.start - 1 : block.start + 1] == b"\r\n"
            cut_inside["long line"] |= b"\n" not in data[block.start - 1 : block.end]

    def test_pieces_without_keeping_the_mark_differ(self):
        """What the blocks would answer if callcost-cli dropped the mark at
        the start of each: the case above would catch it."""
        blocks = callcost_dask.Rating([self.files[1]], MARK_LINE, program=CLI).blocks(1)
        with open(self.files[1], "rb") as file:
            data = file.read()
        naive = b"".join(subprocess.run([CLI, "--separator", ".", "--batch"], input=data[block.start : block.end],
                                        capture_output=True, check=True).stdout for block in blocks)
        self.assertNotEqual(naive, one_machine([self.files[1]]))

    def test_into_a_stream(self):
        stream = io.BytesIO()
        callcost_dask.rate(self.files, stream, client, 500, program=CLI)
        self.assertEqual(stream.getvalue(), self.expected)

    def test_command_line_on_a_scheduler(self):
        into_file = on_the_cluster("--blocksize", "300", "--output", self.path("out"), *self.files)
        self.assertEqual((into_file.returncode, into_file.stderr), (0, b""))
        with open(self.path("out"), "rb") as out:
            self.assertEqual(out.read(), self.expected)
        to_standard_output = on_the_cluster("--blocksize", "1KiB", *self.files)
        self.assertEqual((to_standard_output.returncode, to_standard_output.stderr), (0, b""))
        self.assertEqual(to_standard_output.stdout, self.expected)

    def test_command_line_on_a_local_cluster(self):
        run = command("--workers", "2", "--program", CLI, "--blocksize", "2000", "--separator", ",", *self.files)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        self.assertEqual(run.stdout, one_machine(self.files, "--separator", ","))


class BlockSize(Folder):
    def test_about_four_blocks_a_thread_from_one_to_32_mib(self):
        large = self.file("large.tsv", b"")
        os.truncate(large, 400 << 20)  # a hole: no room taken
        small = self.file("small.tsv", b"10\t6\n")
        for files, threads, blocks, size in [([large], 4, 16, 25 << 20), ([large], 1, 13, 32 << 20),
                                             ([large], 1000, 400, 1 << 20), ([small, small], 8, 2, 1 << 20)]:
            with self.subTest(files=files, threads=threads):
                planned = callcost_dask.Rating(files, program=CLI).blocks(threads)
                self.assertEqual(len(planned), blocks)
                self.assertEqual(planned[0].end - planned[0].start, min(size, planned[0].file_size))


class LocalClusterOfARun(unittest.TestCase):
    def test_listens_on_the_loopback_interface_only(self):
        """Its scheduler and nannies in this process, its workers each in
        one of their own with a server for the cluster and one for HTTP."""
        with local_client(2) as local:
            workers = [psutil.Process(pid) for pid in local.run(os.getpid).values()]
            listening = {process.pid: [connection.laddr.ip for connection in process.connections("inet")
                                       if connection.status == psutil.CONN_LISTEN]
                         for process in [psutil.Process()] + workers}
        self.assertEqual([len(listening[worker.pid]) >= 2 for worker in workers], [True, True], listening)
        self.assertEqual({ip for ips in listening.values() for ip in ips}, {"127.0.0.1"})


class LostWorker(Folder):
    def test_a_worker_killed_mid_run_changes_nothing(self):
        files = [self.file("big.tsv", edge_file(3, 40000, longest=200)), self.file("next.tsv", edge_file(4, 500))]
        expected = one_machine(files)
        outcome = {}

        def run():
            try:
                outcome["lines"] = callcost_dask.rate(files, self.path("out"), client, 4096, program=CLI)
            except Exception as error:  # handed to the test's thread
                outcome["error"] = error

        rating = threading.Thread(target=run)
        rating.start()
        killed = self.kill_a_busy_worker(rating)
        rating.join(PATIENCE)
        self.assertNotIn("error", outcome)
        with open(self.path("out"), "rb") as out:
            self.assertEqual(out.read(), expected)
        self.assertEqual(outcome["lines"], line_count(expected))
        self.assertEqual([entry for entry in os.listdir(self.folder) if entry.startswith("out")], ["out"])
        self.assertNotIn(killed, [pid for pid in client.run(os.getpid).values()])
        client.wait_for_workers(2, timeout=PATIENCE)

    def kill_a_busy_worker(self, rating):
        """Kills a worker answering a block once some answers are written,
        while the run goes on; its process id."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            busy = [worker for worker, keys in client.processing().items() if keys]
            written = any(entry.startswith("out.partial-") and os.path.getsize(self.path(entry)) > 0
                          for entry in os.listdir(self.folder))
            if busy and written:
                pid = client.run(os.getpid, workers=busy[:1])[busy[0]]
                self.assertTrue(rating.is_alive(), "the run ended before a worker could be killed")
                os.kill(pid, signal.SIGKILL)
                return pid
            time.sleep(0.005)
        self.fail("no worker was ever busy")


class Failures(Folder):
    def setUp(self):
        super().setUp()
        self.calls = self.file("calls.tsv", edge_file(5, 2000))

    def assertFails(self, run, status, message):
        self.assertEqual(run.returncode, status, run.stderr)
        self.assertTrue(run.stderr.decode().startswith(f"callcost_dask: {message}"), run.stderr)

    def test_usage_errors(self):
        for arguments, message in [
            ([], "the following arguments are required: FILE"),
            (["-"], "standard input cannot be answered on a cluster: name files"),
            (["--blocksize", "0", self.calls], "the block size is a number of bytes such as 64MiB, not '0'"),
            (["--blocksize", "lots", self.calls], "the block size is a number of bytes such as 64MiB, not 'lots'"),
            (["--separator", "ab", self.calls], "--separator takes one character, not 'ab'"),
            (["--workers", "0", self.calls], "argument --workers: a number of workers from 1, not '0'"),
        ]:
            with self.subTest(arguments=arguments):
                run = command(*arguments)
                self.assertFails(run, 2, message)
                self.assertTrue(run.stderr.endswith(b"\nTry 'python3 -m callcost_dask --help' for more information.\n"))
                self.assertEqual(run.stdout, b"")
        refused = on_the_cluster("--separator", "E", "--output", self.path("out"), self.calls)
        self.assertFails(refused, 2, "cannot use 'E' (U+0045) as the decimal separator")
        self.assertNoOutput("out")

    def test_a_missing_file_is_named(self):
        missing = self.path("missing.tsv")
        run = on_the_cluster("--output", self.path("out"), self.calls, missing)
        self.assertFails(run, 1, f"{missing}: No such file or directory\n")
        self.assertNoOutput("out")
        folder = on_the_cluster("--output", self.path("out"), self.folder)
        self.assertFails(folder, 1, f"{self.folder}: Is a directory\n")
        os.mkfifo(self.path("pipe"))
        pipe = on_the_cluster("--output", self.path("out"), self.path("pipe"))
        self.assertFails(pipe, 1, f"{self.path('pipe')}: not a regular file, whose size says where to cut it\n")

    def test_a_scheduler_out_of_reach(self):
        with socket.socket() as unused:
            unused.bind(("127.0.0.1", 0))
            address = f"tcp://127.0.0.1:{unused.getsockname()[1]}"
        patience = dict(os.environ, DASK_DISTRIBUTED__COMM__TIMEOUTS__CONNECT="1s")
        run = command("--scheduler", address, "--program", CLI, "--output", self.path("out"), self.calls, env=patience)
        self.assertFails(run, 1, f"cannot reach the scheduler {address}: ")
        self.assertNoOutput("out")

    def test_a_missing_program_on_the_workers(self):
        run = on_the_cluster("--program", "/nonexistent/callcost-cli", "--output", self.path("out"), self.calls)
        self.assertFails(run, 1, "cannot run /nonexistent/callcost-cli on worker tcp://127.0.0.1:")
        self.assertTrue(run.stderr.endswith(b": No such file or directory\n"), run.stderr)
        self.assertNoOutput("out")

    def test_a_file_that_vanishes_or_changes_after_planning(self):
        for change, message in [(os.unlink, "later.tsv: No such file or directory"),
                                (lambda path: os.truncate(path, 100), "later.tsv: changed while it was being answered")]:
            with self.subTest(message=message):
                later = self.file("later.tsv", edge_file(6, 300))
                rating = callcost_dask.Rating([self.calls, later], 1000, program=CLI)
                change(later)
                with self.assertRaises(callcost_dask.RatingError) as failure:
                    rating.run(self.path("out"), client)
                self.assertEqual(failure.exception.status, 1)
                self.assertEqual(str(failure.exception), f"{later[:-len('later.tsv')]}{message}")
                self.assertNoOutput("out")

    def test_a_full_device(self):
        into_device = on_the_cluster("--output", "/dev/full", self.calls)
        self.assertFails(into_device, 1, "write error: /dev/full: No space left on device\n")
        with open("/dev/full", "wb") as full:
            to_standard_output = on_the_cluster(self.calls, stdout=full)
        self.assertFails(to_standard_output, 1, "write error: standard output: No space left on device\n")

    def test_a_full_disk(self):
        """On a small file system of its own, in a mount namespace of its
        own, with a local cluster inside it."""
        disk = self.path("disk")
        os.mkdir(disk)
        # What is left on it is listed on standard output.
        script = 'mount -t tmpfs -o size=64k tmpfs "$1" || exit 3; "${@:2}"; status=$?; ls -A "$1"; exit $status'
        run = subprocess.run(["unshare", "--mount", "--propagation", "private", "bash", "-c", script, "bash", disk,
                              sys.executable, "-m", "callcost_dask", "--workers", "2", "--program", CLI,
                              "--output", os.path.join(disk, "out"), self.calls, self.calls],
                             capture_output=True, timeout=PATIENCE)
        if run.returncode == 3 or b"unshare" in run.stderr:
            self.skipTest(f"no small file system to be had here: {run.stderr.decode().strip()}")
        self.assertFails(run, 1, f"write error: {disk}/out: No space left on device\n")
        self.assertEqual(run.stdout, b"")


if __name__ == "__main__":
    unittest.main(verbosity=2)
