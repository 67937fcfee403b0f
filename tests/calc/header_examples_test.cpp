// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// The examples in the headers of the conversion functions, run as they are
// written there, so that a header never shows an answer the function does
// not give. An example is a comment line
//   //   Function(argument, ...) → result
// whose arguments and result are a number, a "string", a 'character' (the
// decimal separator) or, as an argument, another such call. A result may
// also be a failure: the exception's name and, optionally, its "message".
// Two spaces after the result begin a remark.

#include "calc/format/bit_cast.h"
#include "calc/call_cost.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/extended.h"
#include "calc/float_to_str.h"
#include "calc/store_as_double.h"
#include "calc/str_to_float.h"
#include "calc/str_to_int.h"
#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace callcost {
namespace {

constexpr std::string_view kArrow = " → ";

// What an example's expression stands for: a number keeps its text, so
// that it can be compared with a value of any of the functions' types.
struct Number {
    std::string text;
};
using Value = std::variant<Number, std::string, DecimalSeparator, Extended, double, std::int32_t>;

// Reads an example's expressions from left to right; a mistake in the
// example itself is reported as std::invalid_argument.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::string_view Rest() const { return text_.substr(pos_); }

    void Expect(std::string_view what)
    {
        if (Rest().substr(0, what.size()) != what) {
            throw std::invalid_argument("expected '" + std::string(what) + "' at '" + std::string(Rest()) + "'");
        }
        pos_ += what.size();
    }

    bool Take(std::string_view what)
    {
        if (Rest().substr(0, what.size()) != what) {
            return false;
        }
        pos_ += what.size();
        return true;
    }

    std::string Word()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_])) != 0) {
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string NumberText()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::string_view("0123456789+-.eE").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        if (pos_ == start) {
            throw std::invalid_argument("no expression at '" + std::string(Rest()) + "'");
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    // A literal between `quote`s, with the escapes \t, \n, \\, \" and \'.
    std::string Quoted(char quote)
    {
        Expect(std::string(1, quote));
        std::string bytes;
        while (!Take(std::string(1, quote))) {
            if (pos_ >= text_.size()) {
                throw std::invalid_argument("unterminated literal");
            }
            char c = text_[pos_++];
            if (c == '\\' && pos_ < text_.size()) {
                const char escaped = text_[pos_++];
                c = escaped == 't' ? '\t' : escaped == 'n' ? '\n' : escaped;
            }
            bytes += c;
        }
        return bytes;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

template <typename T>
T As(const Value& value)
{
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::int32_t>) {
        if (const auto* number = std::get_if<Number>(&value)) {
            T result{};
            const char* end = number->text.data() + number->text.size();
            if (std::from_chars(number->text.data(), end, result).ptr != end) {
                throw std::invalid_argument("not a number of the argument's type: " + number->text);
            }
            return result;
        }
    }
    if (const T* result = std::get_if<T>(&value)) {
        return *result;
    }
    throw std::invalid_argument("an argument of the wrong type");
}

Value Evaluate(Reader& reader);

std::vector<Value> Arguments(Reader& reader)
{
    std::vector<Value> arguments;
    reader.Expect("(");
    if (!reader.Take(")")) {
        do {
            arguments.push_back(Evaluate(reader));
        } while (reader.Take(", "));
        reader.Expect(")");
    }
    return arguments;
}

Value Call(const std::string& function, const std::vector<Value>& a)
{
    const auto count = [&](std::size_t n) {
        if (a.size() != n) {
            throw std::invalid_argument(function + " takes " + std::to_string(n) + " arguments");
        }
    };
    if (function == "StrToFloat") {
        count(2);
        return StrToFloat(As<std::string>(a[0]), As<DecimalSeparator>(a[1]));
    }
    if (function == "StrToInt") {
        count(1);
        return StrToInt(As<std::string>(a[0]));
    }
    if (function == "StoreAsDouble") {
        count(1);
        return StoreAsDouble(As<Extended>(a[0]));
    }
    if (function == "FloatToStr") {
        count(2);
        return FloatToStr(As<double>(a[0]), As<DecimalSeparator>(a[1]));
    }
    if (function == "CallCost") {
        count(2);
        return CallCost(As<double>(a[0]), As<std::int32_t>(a[1]));
    }
    if (function == "CostResultLine") {
        count(3);
        return CostResultLine(As<std::string>(a[0]), As<std::string>(a[1]), As<DecimalSeparator>(a[2]));
    }
    throw std::invalid_argument("no function " + function + " in this test");
}

Value Evaluate(Reader& reader)
{
    if (reader.Rest().starts_with('"')) {
        return reader.Quoted('"');
    }
    if (reader.Rest().starts_with('\'')) {
        const std::string character = reader.Quoted('\'');
        if (const std::optional<DecimalSeparator> separator = DecodeUtf8Character(character)) {
            return *separator;
        }
        throw std::invalid_argument("not one character: '" + character + "'");
    }
    if (std::isupper(static_cast<unsigned char>(reader.Rest().front())) != 0) {
        const std::string function = reader.Word();
        return Call(function, Arguments(reader));
    }
    if (reader.Take("0x")) {
        std::string bits = "0x" + reader.Word();
        if (reader.Take(":")) {
            bits += ":" + reader.Word();
        }
        return Number{bits};
    }
    return Number{reader.NumberText()};
}

// A number of the example's text as the extended value it stands for:
// the stored form written as 0xSIGNANDEXPONENT:SIGNIFICAND, exactly the
// integer, or exactly the double it names.
Extended ExtendedNamed(const std::string& text)
{
    if (text.starts_with("0x")) {
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument("not a stored form: " + text);
        }
        ExtendedBits bits{};
        const char* end = text.data() + text.size();
        const auto exponent = std::from_chars(text.data() + 2, text.data() + colon, bits.signAndExponent, 16);
        const auto significand = std::from_chars(text.data() + colon + 1, end, bits.significand, 16);
        if (exponent.ptr != text.data() + colon || significand.ptr != end) {
            throw std::invalid_argument("not a stored form: " + text);
        }
        return Extended::FromBits(bits);
    }
    std::uint64_t integer = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, integer).ptr == end) {
        return Extended::FromInteger(integer);
    }
    return Extended::FromDouble(As<double>(Number{text}));
}

// Whether the value is the one the result's text names, bit for bit.
bool Equal(const Value& actual, const Value& expected)
{
    if (const auto* text = std::get_if<std::string>(&actual)) {
        return *text == As<std::string>(expected);
    }
    const auto* expectedNumber = std::get_if<Number>(&expected);
    if (expectedNumber == nullptr) {
        throw std::invalid_argument("the result is not a number");
    }
    const std::string& number = expectedNumber->text;
    if (const auto* extended = std::get_if<Extended>(&actual)) {
        return extended->Bits() == ExtendedNamed(number).Bits();
    }
    if (const auto* value = std::get_if<double>(&actual)) {
        return BitCast<std::uint64_t>(*value) == BitCast<std::uint64_t>(As<double>(expected));
    }
    return std::get<std::int32_t>(actual) == As<std::int32_t>(expected);
}

std::string Shown(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        return '"' + *text + '"';
    }
    if (const auto* extended = std::get_if<Extended>(&value)) {
        return "the extended value near " + FloatToStr(extended->ToDouble(), U'.');
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return FloatToStr(*number, U'.') + " (nearest shown)";
    }
    return std::to_string(std::get<std::int32_t>(value));
}

// The failure an example's result names, with its message when given.
struct Failure {
    std::string type;
    std::optional<std::string> message;
};

std::string FailureType(const Exception& failure)
{
    if (dynamic_cast<const EConvertError*>(&failure) != nullptr) {
        return "EConvertError";
    }
    if (dynamic_cast<const EOverflow*>(&failure) != nullptr) {
        return "EOverflow";
    }
    return "Exception";
}

void Check(const std::string& example)
{
    const std::size_t arrow = example.find(kArrow);
    ASSERT_NE(arrow, std::string::npos);
    Reader result(std::string_view(example).substr(arrow + kArrow.size()));
    std::variant<Value, Failure> expected;
    if (result.Rest().starts_with('E')) {
        Failure failure{result.Word(), std::nullopt};
        if (result.Rest().starts_with(" \"")) {
            result.Expect(" ");
            failure.message = result.Quoted('"');
        }
        expected = failure;
    } else {
        expected = Evaluate(result);
    }
    ASSERT_TRUE(result.Rest().empty() || result.Rest().starts_with("  ")) << "after the result: " << result.Rest();

    if (std::isupper(static_cast<unsigned char>(example.front())) == 0) {
        throw std::invalid_argument("not a call");
    }
    Reader call(std::string_view(example).substr(0, arrow));
    try {
        const Value actual = Evaluate(call);
        ASSERT_TRUE(call.Rest().empty()) << "after the call: " << call.Rest();
        ASSERT_TRUE(std::holds_alternative<Value>(expected)) << "gives " << Shown(actual) << " instead of failing";
        EXPECT_TRUE(Equal(actual, std::get<Value>(expected))) << "gives " << Shown(actual);
    } catch (const Exception& failure) {
        ASSERT_TRUE(std::holds_alternative<Failure>(expected)) << "fails with \"" << failure.Message() << '"';
        const Failure& named = std::get<Failure>(expected);
        EXPECT_EQ(FailureType(failure), named.type);
        if (named.message) {
            EXPECT_EQ(failure.Message(), *named.message);
        }
    }
}

// The example lines of a header, without their comment mark.
std::vector<std::string> Examples(const std::string& header)
{
    std::ifstream file(std::string(CALLCOST_CALC_DIR) + "/" + header);
    EXPECT_TRUE(file) << "cannot open " << header;
    std::vector<std::string> examples;
    for (std::string line; std::getline(file, line);) {
        constexpr std::string_view kExampleStart = "//   ";
        if (line.starts_with(kExampleStart) && line.find(kArrow) != std::string::npos) {
            examples.push_back(line.substr(kExampleStart.size()));
        }
    }
    return examples;
}

class HeaderExamplesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HeaderExamplesTest, GiveWhatTheHeaderShows)
{
    const std::vector<std::string> examples = Examples(GetParam());
    EXPECT_FALSE(examples.empty()) << GetParam() << " shows no examples";
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        try {
            Check(example);
        } catch (const std::invalid_argument& mistake) {
            ADD_FAILURE() << "the example cannot be read: " << mistake.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ConversionHeaders, HeaderExamplesTest,
                         ::testing::Values("str_to_float.h", "str_to_int.h", "store_as_double.h", "float_to_str.h",
                                           "call_cost.h"),
                         [](const ::testing::TestParamInfo<const char*>& header) {
                             std::string name;
                             for (const char* c = header.param; *c != '.'; ++c) {
                                 if (*c != '_') {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace callcost
