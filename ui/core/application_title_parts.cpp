// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/core/application_title_parts.h"

#include "calc/utf8.h"

#include <optional>

namespace callcost {

ApplicationTitleParts SplitApplicationTitle(std::string_view executablePath, std::string_view directorySeparators)
{
    const std::size_t lastSeparator = executablePath.find_last_of(directorySeparators);
    std::string_view stem =
        lastSeparator == std::string_view::npos ? executablePath : executablePath.substr(lastSeparator + 1);
    stem = stem.substr(0, stem.find('.'));
    if (stem.empty()) {
        return {};
    }
    const std::optional<Utf8Character> first = DecodeFirstUtf8Character(stem);
    const std::size_t firstLength = first ? first->length : 1;
    return {stem.substr(0, firstLength), stem.substr(firstLength)};
}

}  // namespace callcost
