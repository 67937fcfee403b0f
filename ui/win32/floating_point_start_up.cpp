// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/floating_point_start_up.h"

// The C library's fesetenv leaves SSE's rounding as it finds it on
// 32-bit Windows, so both units are read and set here directly. Every
// processor that runs Windows 10 has SSE.
FloatingPointStartUp::FloatingPointStartUp()
{
    __asm__ volatile("fnstcw %0" : "=m"(x87ControlWord_));
    __asm__ volatile("stmxcsr %0" : "=m"(sseControlAndStatus_));
}

void FloatingPointStartUp::Restore() const
{
    __asm__ volatile("fnclex");
    __asm__ volatile("fldcw %0" : : "m"(x87ControlWord_));
    __asm__ volatile("ldmxcsr %0" : : "m"(sseControlAndStatus_));
}
