// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tests/support/test_locales.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace callcost::test {
namespace {

namespace fs = std::filesystem;

struct LocaleRecipe {
    std::string source;           // a system locale source, or empty for a made one
    std::string decimalPoint;     // of a made one, as localedef symbols
    std::string charmap;
};

const std::map<std::string, LocaleRecipe>& Recipes()
{
    static const std::map<std::string, LocaleRecipe> recipes{
        {"ru_RU.UTF-8", {"ru_RU", "", "UTF-8"}},
        {"ps_AF.UTF-8", {"ps_AF", "", "UTF-8"}},
        {"x_DIGIT.UTF-8", {"", "<U0035>", "UTF-8"}},
        {"x_NEWLINE.UTF-8", {"", "<U000A>", "UTF-8"}},
        {"x_MIDDOT.ISO-8859-1", {"", "<U00B7>", "ISO-8859-1"}},
        {"x_MIDDOT.UTF-8", {"", "<U00B7>", "UTF-8"}},
        {"x_LINE_SEPARATOR.UTF-8", {"", "<U2028>", "UTF-8"}},
        {"x_PARAGRAPH_SEPARATOR.UTF-8", {"", "<U2029>", "UTF-8"}},
        {"x_RIGHT_TO_LEFT_OVERRIDE.UTF-8", {"", "<U202E>", "UTF-8"}},
        {"x_ZERO_WIDTH_SPACE.UTF-8", {"", "<U200B>", "UTF-8"}},
        {"x_BYTE_ORDER_MARK.UTF-8", {"", "<UFEFF>", "UTF-8"}},
        {"x_COMBINING_ACUTE.UTF-8", {"", "<U0301>", "UTF-8"}},
        {"x_SPACING_MARK.UTF-8", {"", "<U0903>", "UTF-8"}},
        {"x_ENCLOSING_CIRCLE.UTF-8", {"", "<U20DD>", "UTF-8"}},
    };
    return recipes;
}

// A locale like en_US in every category but its decimal point.
std::string MadeSource(const std::string& decimalPoint)
{
    std::string source = "comment_char %\nescape_char /\n";
    for (const char* category : {"LC_CTYPE", "LC_COLLATE", "LC_MONETARY", "LC_TIME", "LC_MESSAGES", "LC_PAPER",
                                 "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
        source += std::string(category) + "\ncopy \"en_US\"\nEND " + category + "\n";
    }
    source += "LC_NUMERIC\ndecimal_point \"" + decimalPoint + "\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
    return source;
}

void Compile(const fs::path& folder, const std::string& name, const LocaleRecipe& recipe)
{
    // Compiled under a name of its own, then renamed, so that tests run in
    // parallel never see a half-written locale.
    const std::string unique = std::to_string(getpid());
    const fs::path partial = folder / (name + ".partial-" + unique);
    std::string input = recipe.source;
    if (input.empty()) {
        input = (folder / (name + ".source-" + unique)).string();
        std::ofstream(input) << MadeSource(recipe.decimalPoint);
    }
    const std::string command = "localedef -i '" + input + "' -f " + recipe.charmap + " '" + partial.string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (recipe.source.empty()) {
        fs::remove(input);
    }
    if (status != 0) {
        fs::remove_all(partial);
        throw std::runtime_error("localedef could not build " + name);
    }
    std::error_code ignored;
    fs::rename(partial, folder / name, ignored);
    fs::remove_all(partial, ignored);
}

}  // namespace

fs::path TestLocaleFolder(const std::string& name)
{
    const fs::path folder = CALLCOST_TEST_LOCALES_DIR;
    fs::create_directories(folder);
    if (!fs::exists(folder / name)) {
        Compile(folder, name, Recipes().at(name));
    }
    return folder;
}

}  // namespace callcost::test
