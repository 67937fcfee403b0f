# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Times callcost_dask on a local cluster of one worker process a core, each
worker pinned to its own core, against callcost-cli --batch on one thread
and with --jobs on the same cores, each writing a new file in FOLDER, in
rounds that take the three in turn, each round starting with another. Checks
first that the cluster's answers are one thread's bytes, and reports the
peak resident memory of each worker (its answers in memory files among it).

Usage: dask_batch.py CLI CORES ROUNDS BLOCKSIZE CALLS FOLDER
       (run under taskset -c CORES, callcost_dask on PYTHONPATH; a
       BLOCKSIZE of "auto" is the package's own choice)
"""

import os
import statistics
import subprocess
import sys
import time

from distributed import Client, LocalCluster

import callcost_dask
from callcost_dask.cluster import LOOPBACK


def pin_to(cores):
    """On a worker: this process, and the programs it starts, on one core."""
    os.sched_setaffinity(0, cores)


def peak_memory():
    """On a worker: its peak resident set, in MiB."""
    with open("/proc/self/status", encoding="ascii") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:")) / 1024


def timed(run):
    start = time.perf_counter()
    run()
    return time.perf_counter() - start


def main(cli, cores, rounds, blocksize, calls, folder):
    cores = sorted(os.sched_getaffinity(0))
    one_thread = os.path.join(folder, "one-thread")
    jobs = os.path.join(folder, "jobs")
    cluster_out = os.path.join(folder, "cluster")

    def batch(into, *options):
        with open(into, "wb") as out:
            subprocess.run([cli, "--separator", ".", *options, "--batch", calls], stdout=out, check=True)

    with LocalCluster(n_workers=len(cores), threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=LOOPBACK, worker_dashboard_address=LOOPBACK, silence_logs=40) as cluster, \
            Client(cluster) as client:
        for worker, core in zip(sorted(client.nthreads()), cores):
            client.run(pin_to, {core}, workers=[worker])

        def on_the_cluster():
            callcost_dask.rate([calls], cluster_out, client, blocksize, program=cli)

        runs = {"one thread": lambda: batch(one_thread), f"--jobs={len(cores)}": lambda: batch(jobs, f"--jobs={len(cores)}"),
                "cluster": on_the_cluster}
        for run in runs.values():
            run()
        if subprocess.run(["cmp", "-s", one_thread, cluster_out], check=False).returncode != 0:
            sys.exit("the cluster wrote other bytes than one thread")
        size = os.path.getsize(one_thread)
        blocks = callcost_dask.Rating([calls], blocksize, program=cli).blocks(len(cores))
        print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
        times = {name: [] for name in runs}
        names = list(runs)
        for round_ in range(rounds):
            for i in range(len(names)):
                name = names[(i + round_) % len(names)]
                for path in (one_thread, jobs, cluster_out):
                    if os.path.exists(path):
                        os.unlink(path)
                times[name].append(timed(runs[name]))
        print(f"load average after:  {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
        memory = client.run(peak_memory)

    with open(calls, "rb") as lines_in:
        lines = sum(1 for _ in lines_in)
    print(f"{lines} lines, {size / 1e6:.0f} MB of answers, cores {','.join(map(str, cores))}, "
          f"{len(blocks)} blocks of {(blocks[0].end - blocks[0].start) / (1 << 20):.1f} MiB, median of {rounds} rounds")
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, median in medians.items():
        print(f"{name:<12} {median:8.3f} s {lines / median:14.0f} lines/s   (all: "
              f"{', '.join(f'{value:.3f}' for value in times[name])})")
    ratio = medians["cluster"] / medians[f"--jobs={len(cores)}"]
    print(f"cluster against --jobs={len(cores)}: {ratio:.2f}x its time (goal <= 2x: {'met' if ratio <= 2 else 'MISSED'})")
    print(f"cluster against one thread: {medians['one thread'] / medians['cluster']:.2f}x as fast")
    print(f"peak resident memory of a worker: {min(memory.values()):.0f}-{max(memory.values()):.0f} MiB")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), None if sys.argv[4] == "auto" else sys.argv[4], sys.argv[5],
         sys.argv[6])
