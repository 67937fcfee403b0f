# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""Prints the folder, relative to the install prefix given, where this
Python looks for packages of pure Python: Debian's dist-packages (the
folder of every version under /usr, the version's own under any other
prefix), else the site-packages of the system's own scheme."""

import os
import site
import sys
import sysconfig

prefix = sys.argv[1]
if any(folder.endswith("dist-packages") for folder in site.getsitepackages()):
    version = "python3" if prefix == "/usr" else "python%d.%d" % sys.version_info[:2]
    print(f"lib/{version}/dist-packages")
else:
    folder = sysconfig.get_path("purelib", "posix_prefix", {"base": prefix, "installed_base": prefix})
    print(os.path.relpath(folder, prefix))
