// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/call_cost.h"
#include "ui/win32/floating_point_start_up.h"
#include "ui/win32/tapplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <vector>

namespace {

std::uint16_t X87ControlWord()
{
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(std::uint16_t word)
{
    __asm__ volatile("fldcw %0" : : "m"(word));
}

std::uint32_t SseControlAndStatus()
{
    std::uint32_t word = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void SetSseControlAndStatus(std::uint32_t word)
{
    __asm__ volatile("ldmxcsr %0" : : "m"(word));
}

constexpr std::uint16_t kX87PrecisionAndRounding = 0x0F00;
constexpr std::uint16_t kX87SinglePrecisionRoundingUp = 0x0800;
constexpr std::uint32_t kSseRounding = 0x6000;
constexpr std::uint32_t kSseRoundingDown = 0x2000;

// A case whose 19-digit intermediate needs the x87 unit's 64-bit significands.
std::string SensitiveLine()
{
    return callcost::CostResultLine("68.836950767749", "1", U'.');
}

TEST(FloatingPointStartUpTest, PutsBackTheStartUpSettingAndClearsTheFlagsRaisedSince)
{
    const FloatingPointStartUp startUp;
    const std::uint16_t x87 = X87ControlWord();
    const std::uint32_t sse = SseControlAndStatus();
    ASSERT_EQ(SensitiveLine(), "К оплате 10.3255426151624руб.");

    SetX87ControlWord(static_cast<std::uint16_t>((x87 & ~kX87PrecisionAndRounding) | kX87SinglePrecisionRoundingUp));
    SetSseControlAndStatus((sse & ~kSseRounding) | kSseRoundingDown);
    std::feraiseexcept(FE_OVERFLOW | FE_INEXACT | FE_DIVBYZERO);
    ASSERT_NE(SensitiveLine(), "К оплате 10.3255426151624руб.")
        << "the changed setting should change the answer, or this test shows nothing";

    startUp.Restore();

    EXPECT_EQ(X87ControlWord(), x87);
    EXPECT_EQ(SseControlAndStatus(), sse);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(SensitiveLine(), "К оплате 10.3255426151624руб.");
}

// The application's window, made in this process, where its menu can be
// read; wine adds a command of its own, which is not counted.
TEST(TApplicationTest, TaskbarButtonsMenuOffersRestoreMinimiseAndCloseOnly)
{
    TApplication application(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
    application.Initialize();
    const HMENU menu = GetSystemMenu(application.Handle(), FALSE);
    const std::vector<UINT> windowCommands{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    std::vector<UINT> commands;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        const UINT id = GetMenuItemID(menu, item);
        if (std::find(windowCommands.begin(), windowCommands.end(), id) != windowCommands.end()) {
            commands.push_back(id);
        }
    }
    EXPECT_EQ(commands, (std::vector<UINT>{SC_RESTORE, SC_MINIMIZE, SC_CLOSE}));
    EXPECT_EQ(application.Title(), L"callcost_win32_tests");
}

}  // namespace
