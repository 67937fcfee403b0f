// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"

#include <string>
#include <string_view>

namespace callcost {

// A control whose text the click reads, in UTF-8: a field.
class TextSource {
public:
    virtual std::string Utf8Text() const = 0;

protected:
    ~TextSource() = default;
};

// A control whose caption the click sets, from UTF-8: the result line.
class CaptionTarget {
public:
    virtual void SetUtf8Caption(std::string_view caption) = 0;

protected:
    ~CaptionTarget() = default;
};

// The click of the button that computes, whichever toolkit draws the
// window: the duration's field is read first, then the day's, and the
// result line is set once, as the last step. A text that is not a number
// leaves as the calculation's exception before the result line is touched.
void ShowCallCost(const TextSource& durationField, const TextSource& dayField, CaptionTarget& resultLine,
                  DecimalSeparator separator);

}  // namespace callcost
