# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""The cluster a run uses: one given, one found by its address, or a local one."""

import contextlib
import logging
import os

from distributed import Client, LocalCluster, default_client

from .errors import RatingError

LOOPBACK = "127.0.0.1:0"


def available_cores():
    return len(os.sched_getaffinity(0))


@contextlib.contextmanager
def local_client(workers=None):
    """A cluster on this machine for the run alone: one worker process of one
    thread a core. Every server of it, the scheduler's and workers' HTTP
    servers too, listens on the loopback interface on a port of the
    system's choosing. The failures it reports are the run's own messages:
    the workers' log says no more than errors."""
    with LocalCluster(
        n_workers=workers or available_cores(),
        threads_per_worker=1,
        processes=True,
        host="127.0.0.1",
        dashboard_address=LOOPBACK,
        worker_dashboard_address=LOOPBACK,
        silence_logs=logging.ERROR,
    ) as cluster, Client(cluster) as client:
        yield client


@contextlib.contextmanager
def scheduler_client(address):
    try:
        client = Client(address)
    except (OSError, ValueError) as error:
        raise RatingError(f"cannot reach the scheduler {address}: {error}") from None
    with client:
        yield client


@contextlib.contextmanager
def given_or_default_client(client):
    """`client`, else the default client of this process, else a local cluster."""
    if client is None:
        try:
            client = default_client()
        except ValueError:
            with local_client() as local:
                yield local
            return
    yield client
