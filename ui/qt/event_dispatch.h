// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/qt/tapplication.h"

#include <exception>

// Calls an event handler directly and catches, in this frame, an exception
// that leaves it: the application's default handling shows it in the error
// box, and the event loop goes on. Qt's code never sees the exception, as
// long as nothing of Qt's stands between this frame and the handler: a
// control calls its handler through this, never through a signal.
template <typename Handler>
void DispatchEvent(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
}
