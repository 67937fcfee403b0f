// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "bench/references.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace callcost::bench {
namespace {

constexpr std::string_view kPrefix = "К оплате ";
constexpr std::string_view kSuffix = "руб.";

double Cost(double minutes, long day)
{
    const double cost = minutes * 0.15;
    return day == 6 || day == 7 ? cost * 0.8 : cost;
}

// One allocation, as ours makes.
std::string Line(std::string_view amount)
{
    std::string line;
    line.reserve(kPrefix.size() + amount.size() + kSuffix.size());
    line.append(kPrefix).append(amount).append(kSuffix);
    return line;
}

}  // namespace

std::string StrtodSnprintfLine(const TypedCall& call)
{
    char* end = nullptr;
    const double minutes = std::strtod(call.duration.c_str(), &end);
    if (end != call.duration.c_str() + call.duration.size()) {
        throw std::invalid_argument(call.duration);
    }
    const long day = std::strtol(call.day.c_str(), &end, 10);
    if (end != call.day.c_str() + call.day.size()) {
        throw std::invalid_argument(call.day);
    }
    AmountBuffer amount{};
    const int length = std::snprintf(amount.data(), amount.size(), "%.15g", Cost(minutes, day));
    return Line({amount.data(), static_cast<std::size_t>(length)});
}

std::string FromCharsToCharsLine(const TypedCall& call)
{
    const auto whole = [](const std::string& text, auto& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            throw std::invalid_argument(text);
        }
    };
    double minutes = 0;
    long day = 0;
    whole(call.duration, minutes);
    whole(call.day, day);
    AmountBuffer amount{};
    const char* end = std::to_chars(amount.data(), amount.data() + amount.size(), Cost(minutes, day),
                                    std::chars_format::general, 15)
                          .ptr;
    return Line({amount.data(), end});
}

AmountBuffer SnprintfAmount(double amount)
{
    AmountBuffer buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.15g", amount);
    return buffer;
}

AmountBuffer ToCharsAmount(double amount)
{
    AmountBuffer buffer{};
    std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, std::chars_format::general, 15);
    return buffer;
}

}  // namespace callcost::bench
