# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""python3 -m callcost_dask: the command line."""

import sys

from .command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
