// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// The clicks whose answers the rules of the calculation state, and a few
// more of the same kind: one table, held against the library and against
// the exact model. Written with "." as separator; Localised puts a table
// separator in place of it (with_separator.h).

#include "calc/call_cost.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "tests/calc/with_separator.h"

#include <string>
#include <variant>
#include <vector>

namespace callcost::test {

// What a click gives: an amount (the text between prefix and suffix), or a
// failure of one kind with its message.
struct Amount {
    std::string text;
};
struct FloatError {};    // the duration text is named in the message
struct IntegerError {};  // the day text is named in the message
struct Overflow {};
using Outcome = std::variant<Amount, FloatError, IntegerError, Overflow>;

struct ClickCase {
    std::string duration;
    std::string day;
    Outcome expected;
};

inline std::vector<ClickCase> ClickCases()
{
    return {
        {"10", "1", Amount{"1.5"}},
        {"10", "6", Amount{"1.2"}},
        {"10", "7", Amount{"1.2"}},
        {"3", "7", Amount{"0.36"}},
        {"7", "6", Amount{"0.84"}},
        {"12.5", "3", Amount{"1.875"}},
        {"33", "6", Amount{"3.96"}},
        {"-10", "1", Amount{"-1.5"}},
        {"0", "6", Amount{"0"}},
        {"-0", "1", Amount{"0"}},
        {"1E-400", "1", Amount{"0"}},
        {"1E-3", "1", Amount{"0.00015"}},
        {"1E-4", "1", Amount{"1.5E-5"}},
        {"1E15", "1", Amount{"150000000000000"}},
        {"1E16", "1", Amount{"1.5E15"}},
        {"1E20", "1", Amount{"1.5E19"}},
        {".", "1", Amount{"0"}},
        {"1e", "1", Amount{"0.15"}},
        {"1e ", "1", Amount{"0.15"}},
        {"1e 5", "1", FloatError{}},
        {"  10  ", "   6", Amount{"1.2"}},
        {"10", "6 ", IntegerError{}},
        {"10", "$6", Amount{"1.2"}},
        {"10", "x6", Amount{"1.2"}},
        {"10", "+$6", Amount{"1.2"}},
        {"10", "0x7", Amount{"1.2"}},
        {"10", "0", Amount{"1.5"}},
        {"10", "8", Amount{"1.5"}},
        {"10", "-6", Amount{"1.5"}},
        {"10", "$FFFFFFFF", Amount{"1.5"}},
        {"10", "2147483648", IntegerError{}},
        {"10", "-2147483648", Amount{"1.5"}},
        {"", "1", FloatError{}},
        {"10", "", IntegerError{}},
        {"10", "$", IntegerError{}},
        {"10", "0x", IntegerError{}},
        {"10", "-", IntegerError{}},
        {"1E4932", "1", Overflow{}},
        {"1E400", "abc", Overflow{}},
        {"1E5000", "1", FloatError{}},
        {"1E4999", "1", FloatError{}},
        {"1." + std::string(5000, '0'), "1", FloatError{}},
        {"abc", "x", FloatError{}},
        {"1.7976931348623158E308", "1", Amount{"2.69653970229347E307"}},
        {"1.797693134862315808E308", "1", Overflow{}},
        {"-1.797693134862315808E308", "1", Overflow{}},
        {"68.836950767749", "1", Amount{"10.3255426151624"}},
        {"\t10", "1", FloatError{}},
        {"1 000", "1", FloatError{}},
        {"10", "6.0", IntegerError{}},
        {"10\u00E9", "1", FloatError{}},
        {"\u0661\u0660", "1", FloatError{}},
        {"10", "\uFF16", IntegerError{}},
    };
}

// The case as it reads under another separator.
inline ClickCase Localised(ClickCase c, callcost::DecimalSeparator separator)
{
    c.duration = callcost::WithSeparator(c.duration, separator);
    if (auto* amount = std::get_if<Amount>(&c.expected)) {
        amount->text = callcost::WithSeparator(amount->text, separator);
    }
    return c;
}

// The outcome as one text: "line: " and the result line, or the failure's
// kind, "EConvertError: " or "EOverflow: ", and its message, as the
// oracle's ExpectedClick::Described gives it.
inline std::string Described(const ClickCase& c)
{
    struct Describe {
        const ClickCase& c;
        std::string operator()(const Amount& amount) const { return "line: К оплате " + amount.text + "руб."; }
        std::string operator()(FloatError) const
        {
            return "EConvertError: '" + c.duration + "' is not a valid floating point value";
        }
        std::string operator()(IntegerError) const
        {
            return "EConvertError: '" + c.day + "' is not a valid integer value";
        }
        std::string operator()(Overflow) const { return "EOverflow: Floating point overflow"; }
    };
    return std::visit(Describe{c}, c.expected);
}

// The library's click in the same words.
inline std::string LibraryOutcome(const std::string& duration, const std::string& day,
                                  callcost::DecimalSeparator separator)
{
    try {
        return "line: " + callcost::CostResultLine(duration, day, separator);
    } catch (const callcost::EConvertError& failure) {
        return "EConvertError: " + failure.Message();
    } catch (const callcost::EOverflow& failure) {
        return "EOverflow: " + failure.Message();
    }
}

}  // namespace callcost::test
