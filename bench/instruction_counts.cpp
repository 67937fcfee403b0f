// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// instruction_counts: one conversion done COUNT times, cycling through a
// quarter million inputs (typed calls, or a billing export's), for
// callgrind to count its instructions, which the load of the machine does
// not change. bench/count_instructions.sh subtracts a run with COUNT 0, the
// making of the inputs.
//
// Usage: instruction_counts CONVERSION COUNT   (without them: the list)

#include "bench/inputs.h"
#include "bench/references.h"

#include "calc/call_cost.h"
#include "calc/float_to_str.h"
#include "calc/store_as_double.h"
#include "calc/str_to_float.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using namespace callcost;
using namespace callcost::bench;

constexpr std::size_t kInputs = 1 << 18;

// Each conversion gives a number that depends on its result, so that none
// can be left out.
struct Conversion {
    std::string_view name;
    std::function<std::size_t(std::size_t)> run;  // on input i
};

std::vector<Conversion> Conversions(const std::vector<TypedCall>& calls, const std::vector<TypedCall>& billingCalls,
                                    const std::vector<double>& amounts)
{
    const auto call = [&calls](std::size_t i) -> const TypedCall& { return calls[i % calls.size()]; };
    const auto billingCall = [&billingCalls](std::size_t i) -> const TypedCall& {
        return billingCalls[i % billingCalls.size()];
    };
    const auto amount = [&amounts](std::size_t i) { return amounts[i % amounts.size()]; };
    return {
        {"click", [=](std::size_t i) { return CostResultLine(call(i).duration, call(i).day, U'.').size(); }},
        {"click/strtod+snprintf", [=](std::size_t i) { return StrtodSnprintfLine(call(i)).size(); }},
        {"click/from_chars+to_chars", [=](std::size_t i) { return FromCharsToCharsLine(call(i)).size(); }},
        {"billing-click",
         [=](std::size_t i) { return CostResultLine(billingCall(i).duration, billingCall(i).day, U'.').size(); }},
        {"billing-click/strtod+snprintf", [=](std::size_t i) { return StrtodSnprintfLine(billingCall(i)).size(); }},
        {"billing-click/from_chars+to_chars",
         [=](std::size_t i) { return FromCharsToCharsLine(billingCall(i)).size(); }},
        {"write", [=](std::size_t i) { return FloatToStr(amount(i), U'.').size(); }},
        {"write/snprintf", [=](std::size_t i) { return static_cast<std::size_t>(SnprintfAmount(amount(i))[1]); }},
        {"write/to_chars", [=](std::size_t i) { return static_cast<std::size_t>(ToCharsAmount(amount(i))[1]); }},
        {"read",
         [=](std::size_t i) {
             return static_cast<std::size_t>(StoreAsDouble(StrToFloat(call(i).duration, U'.')) > 1);
         }},
        {"read/strtod",
         [=](std::size_t i) { return static_cast<std::size_t>(std::strtod(call(i).duration.c_str(), nullptr) > 1); }},
        {"read/from_chars",
         [=](std::size_t i) {
             double value = 0;
             const std::string& text = call(i).duration;
             std::from_chars(text.data(), text.data() + text.size(), value);
             return static_cast<std::size_t>(value > 1);
         }},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<TypedCall> calls = TypedCalls(kInputs);
    const std::vector<TypedCall> billingCalls = Calls(kInputs, CallShape::kBilling);
    const std::vector<double> amounts = TypedAmounts(kInputs);
    const std::vector<Conversion> conversions = Conversions(calls, billingCalls, amounts);
    if (argc == 3) {
        for (const Conversion& conversion : conversions) {
            if (conversion.name == argv[1]) {
                const long count = std::atol(argv[2]);
                std::size_t sum = 0;
                for (long i = 0; i < count; ++i) {
                    sum += conversion.run(static_cast<std::size_t>(i));
                }
                std::printf("%zu\n", sum);
                return 0;
            }
        }
    }
    std::fputs("Usage: instruction_counts CONVERSION COUNT\nconversions:", stderr);
    for (const Conversion& conversion : conversions) {
        std::fprintf(stderr, " %.*s", static_cast<int>(conversion.name.size()), conversion.name.data());
    }
    std::fputs("\n", stderr);
    return 2;
}
