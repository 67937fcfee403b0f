// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "calc/regional_separator.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace callcost {
namespace {

// Sets the locale variables for one test and puts back what was there.
class RegionalSeparatorTest : public ::testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LC_CTYPE", "LANG", "LOCPATH"};

    void SetUp() override
    {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) {
                saved_[name] = value;
            }
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const char* name : kVariables) {
            unsetenv(name);
        }
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    static void Use(const char* variable, const std::string& locale)
    {
        setenv("LOCPATH", test::TestLocaleFolder(locale).c_str(), 1);
        setenv(variable, locale.c_str(), 1);
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST_F(RegionalSeparatorTest, IsTheNumericLocalesCharacter)
{
    Use("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(RegionalDecimalSeparator(), U',');
    Use("LC_ALL", "ps_AF.UTF-8");
    EXPECT_EQ(RegionalDecimalSeparator(), U'\u066B');
}

TEST_F(RegionalSeparatorTest, FollowsTheVariablesInTheirOrder)
{
    Use("LANG", "ps_AF.UTF-8");
    EXPECT_EQ(RegionalDecimalSeparator(), U'\u066B');
    Use("LC_NUMERIC", "ru_RU.UTF-8");
    EXPECT_EQ(RegionalDecimalSeparator(), U',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(RegionalDecimalSeparator(), U'.');
}

TEST_F(RegionalSeparatorTest, IsDecodedInTheNumericLocalesOwnCharacterSet)
{
    Use("LC_NUMERIC", "ps_AF.UTF-8");
    setenv("LC_CTYPE", "C", 1);
    EXPECT_EQ(RegionalDecimalSeparator(), U'\u066B');
    for (const char* middleDot : {"x_MIDDOT.UTF-8", "x_MIDDOT.ISO-8859-1"}) {
        SCOPED_TRACE(middleDot);
        Use("LC_ALL", middleDot);
        EXPECT_EQ(RegionalDecimalSeparator(), U'\u00B7');
    }
}

TEST_F(RegionalSeparatorTest, IsAPointWhenTheSettingCannotBeUsed)
{
    for (const char* refused : {"x_DIGIT.UTF-8", "x_NEWLINE.UTF-8"}) {
        SCOPED_TRACE(refused);
        Use("LC_ALL", refused);
        EXPECT_EQ(RegionalDecimalSeparator(), U'.');
    }
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(RegionalDecimalSeparator(), U'.');
}

}  // namespace
}  // namespace callcost
