// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/core/error_box_text.h"

namespace callcost {
namespace {

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

}  // namespace

std::string WithQuotationIsolated(std::string_view text)
{
    const std::size_t closing = text.rfind('\'');
    if (!text.starts_with('\'') || closing == 0 || closing == std::string_view::npos) {
        return std::string(text);
    }
    std::string isolated;
    isolated.reserve(text.size() + kFirstStrongIsolate.size() + kPopDirectionalIsolate.size());
    isolated += text.substr(0, 1);
    isolated += kFirstStrongIsolate;
    isolated += text.substr(1, closing - 1);
    isolated += kPopDirectionalIsolate;
    isolated += text.substr(closing);
    return isolated;
}

}  // namespace callcost
