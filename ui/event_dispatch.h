// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "tapplication.h"

#include <exception>

// Runs an event handler. An exception that leaves it is shown in the error
// box by the application's default handling, and the event loop goes on;
// it never travels into Qt's own event code.
template <typename Handler>
void DispatchEvent(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
}
