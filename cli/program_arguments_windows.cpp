// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/program_arguments.h"

#include "cli/wide_text_windows.h"

#include <new>
#include <windows.h>
#include <shellapi.h>

namespace callcost {
namespace {

// The command line split into arguments by the system's own rules,
// freed on every path.
class WideArguments {
public:
    WideArguments() : arguments_(CommandLineToArgvW(GetCommandLineW(), &count_)) {}
    ~WideArguments() { LocalFree(arguments_); }
    WideArguments(const WideArguments&) = delete;
    WideArguments& operator=(const WideArguments&) = delete;

    bool Valid() const { return arguments_ != nullptr; }
    int Count() const { return count_; }
    const wchar_t* operator[](int index) const { return arguments_[index]; }

private:
    int count_ = 0;
    wchar_t** arguments_;
};

}  // namespace

// main's own arguments are in the code page, where a character outside it
// has become "?".
std::vector<std::string> ProgramArguments(int, char**)
{
    const WideArguments wide;
    if (!wide.Valid()) {
        throw std::bad_alloc();
    }
    std::vector<std::string> arguments;
    for (int index = 1; index < wide.Count(); ++index) {
        arguments.push_back(Utf8FromWide(wide[index]));
    }
    return arguments;
}

}  // namespace callcost
