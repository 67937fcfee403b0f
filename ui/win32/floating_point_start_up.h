// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <cstdint>

// The floating-point unit's setting as the program found it at start: the
// x87 unit's control word (precision, rounding, which exceptions are
// masked) and SSE's control and status register. Restore puts back that
// setting and clears every exception flag raised since, so that whatever
// a failed event handler left behind, the next one computes as the first
// did.
class FloatingPointStartUp {
public:
    FloatingPointStartUp();

    void Restore() const;

private:
    std::uint16_t x87ControlWord_ = 0;
    std::uint32_t sseControlAndStatus_ = 0;
};
