// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/open_for_reading.h"

#include "cli/wide_text_windows.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <optional>

namespace callcost {

// The name is opened as UTF-16: in the code page, a character outside it
// could not be named.
int OpenForReading(const std::string& name)
{
    const std::optional<std::wstring> wide = WideFromUtf8(name);
    if (!wide) {
        errno = EILSEQ;
        return -1;
    }
    return ::_wopen(wide->c_str(), O_RDONLY | O_BINARY);
}

}  // namespace callcost
