// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "locale_separator.h"

#include <clocale>
#include <cwchar>

namespace callcost {

std::optional<char32_t> SingleCharacter(std::string_view multibyte)
{
    if (multibyte.empty()) {
        return std::nullopt;
    }
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, multibyte.data(), multibyte.size(), &state);
    if (used != multibyte.size()) {
        return std::nullopt;
    }
    return static_cast<char32_t>(character);
}

DecimalSeparator LocaleDecimalSeparator()
{
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    if (point == nullptr) {
        return kDefaultDecimalSeparator;
    }
    return SingleCharacter(point).value_or(kDefaultDecimalSeparator);
}

}  // namespace callcost
