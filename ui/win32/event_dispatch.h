// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/win32/tapplication.h"

#include <windows.h>

#include <exception>

// Shows an exception that left an event handler or a window procedure:
// the floating-point unit is set back to its start-up setting at once,
// then the application's default handling shows the exception in the
// error box, and the message loop goes on.
inline void HandleDispatchedException(std::exception_ptr exception)
{
    Application()->ResetFloatingPointUnit();
    Application()->HandleException(exception);
}

// Calls an event handler and catches, in this frame, an exception that
// leaves it. No exception ever passes through the system's code, which
// calls the window procedures.
template <typename Handler>
void DispatchEvent(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        HandleDispatchedException(std::current_exception());
    }
}

// The same for a window procedure: a message whose handling failed counts
// as handled.
template <typename Procedure>
LRESULT DispatchWindowMessage(Procedure&& procedure)
{
    try {
        return procedure();
    } catch (...) {
        HandleDispatchedException(std::current_exception());
        return 0;
    }
}
