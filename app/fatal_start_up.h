// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Qt reports what keeps it from starting, no display to show the window on
// above all, as a fatal message and then aborts, which a user sees as a
// crash with a core dump. From HoldStartUpMessages on, Qt's messages are
// held back until ReleaseStartUpMessages, once the application object
// stands. Should Qt fail to start meanwhile, the program says so first in
// one plain line of its own ("callcost: cannot open a display: " and Qt's
// first word on it), then shows what Qt said, and ends with exit status 1.
void HoldStartUpMessages();
void ReleaseStartUpMessages();
