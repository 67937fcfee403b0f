// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/regional_separator.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace callcost {
namespace {

#if defined(_WIN32)

std::string UserDecimalSeparatorUtf8()
{
    wchar_t wide[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8);
    if (length <= 1) {
        return {};
    }
    char utf8[32] = {};
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length - 1, utf8,
                                          sizeof utf8, nullptr, nullptr);
    return bytes > 0 ? std::string(utf8, static_cast<std::size_t>(bytes)) : std::string();
}

#else

// A locale object for the environment's LC_NUMERIC, freed on every path.
class NumericLocale {
public:
    NumericLocale() : locale_(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {}
    ~NumericLocale()
    {
        if (locale_ != static_cast<locale_t>(nullptr)) {
            freelocale(locale_);
        }
    }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    bool Valid() const { return locale_ != static_cast<locale_t>(nullptr); }
    const char* Item(nl_item item) const { return nl_langinfo_l(item, locale_); }

private:
    locale_t locale_;
};

// The character set that the LC_NUMERIC data are written in. glibc names
// it per category; elsewhere the locale's own character set is taken.
const char* NumericCodeset(const NumericLocale& numeric)
{
#if defined(__GLIBC__)
    return numeric.Item(_NL_NUMERIC_CODESET);
#else
    return numeric.Item(CODESET);
#endif
}

std::string ToUtf8(std::string text, const char* codeset)
{
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    char output[32] = {};
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* out = output;
    std::size_t outLeft = sizeof output;
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0) {
        return {};
    }
    return std::string(output, sizeof output - outLeft);
}

std::string UserDecimalSeparatorUtf8()
{
    const NumericLocale numeric;
    if (!numeric.Valid()) {
        return {};
    }
    const char* point = numeric.Item(RADIXCHAR);
    const char* codeset = NumericCodeset(numeric);
    if (point == nullptr || codeset == nullptr) {
        return {};
    }
    return ToUtf8(point, codeset);
}

#endif

}  // namespace

DecimalSeparator RegionalDecimalSeparator()
{
    return DecimalSeparatorFromSetting(UserDecimalSeparatorUtf8());
}

}  // namespace callcost
