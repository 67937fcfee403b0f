// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "batch.h"

#include "call_cost.h"
#include "error_box_text.h"
#include "exceptions.h"

#include <array>
#include <cstring>

namespace callcost {
namespace {

constexpr std::size_t kChunkSize = 1 << 16;

// Collects the output lines and writes them a chunk at a time.
class BufferedWriter {
public:
    BufferedWriter(std::FILE* out, DecimalSeparator separator) : out_(out), separator_(separator)
    {
        buffer_.reserve(2 * kChunkSize);
    }

    void WriteOutputFor(std::string_view line)
    {
        AppendBatchLineOutput(buffer_, line, separator_);
        buffer_ += '\n';
        if (buffer_.size() >= kChunkSize) {
            Flush();
        }
    }

    bool Flush()
    {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            ok_ = false;
        }
        buffer_.clear();
        return ok_ && std::fflush(out_) == 0;
    }

private:
    std::FILE* out_;
    DecimalSeparator separator_;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace

void AppendBatchLineOutput(std::string& out, std::string_view line, DecimalSeparator separator)
{
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    const std::string_view duration = line.substr(0, tab);
    const std::string_view day = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    try {
        AppendCostResultLine(out, duration, day, separator);
    } catch (const Exception& failure) {
        out.append(ErrorBoxText(failure.Message()));
    }
}

bool RunBatch(std::FILE* in, std::FILE* out, DecimalSeparator separator)
{
    BufferedWriter writer(out, separator);
    std::array<char, kChunkSize> chunk;
    std::string partial;  // the start of a line that crosses chunks
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) != 0) {
        std::string_view rest(chunk.data(), got);
        for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = rest.substr(0, newline);
            if (partial.empty()) {
                writer.WriteOutputFor(piece);
            } else {
                partial.append(piece);
                writer.WriteOutputFor(partial);
                partial.clear();
            }
            rest.remove_prefix(newline + 1);
        }
        partial.append(rest);
    }
    if (!partial.empty()) {
        writer.WriteOutputFor(partial);
    }
    const bool readOk = std::ferror(in) == 0;
    return writer.Flush() && readOk;
}

}  // namespace callcost
