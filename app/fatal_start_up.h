// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Qt reports what keeps it from starting, no display to show the window on
// above all, as a fatal message and then aborts, which a user sees as a
// crash with a core dump. From here on such a message is shown as Qt shows
// it and the program ends with exit status 1 instead.
void EndFatalMessagesWithFailureStatus();
