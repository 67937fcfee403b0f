#include "batch.h"

#include "call_cost.h"
#include "error_box_text.h"
#include "exceptions.h"

#include <array>
#include <cstring>

namespace callcost {
namespace {

constexpr std::size_t kChunkSize = 1 << 16;

class BufferedWriter {
public:
    explicit BufferedWriter(std::FILE* out) : out_(out) { buffer_.reserve(2 * kChunkSize); }

    void WriteLine(std::string_view text)
    {
        buffer_.append(text);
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
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace

std::string BatchLineOutput(std::string_view line, DecimalSeparator separator)
{
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    const std::string_view duration = line.substr(0, tab);
    const std::string_view day = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    try {
        return CostResultLine(duration, day, separator);
    } catch (const Exception& failure) {
        return ErrorBoxText(failure.Message());
    }
}

bool RunBatch(std::FILE* in, std::FILE* out, DecimalSeparator separator)
{
    BufferedWriter writer(out);
    std::array<char, kChunkSize> chunk;
    std::string partial;  // the start of a line that crosses chunks
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) != 0) {
        std::string_view rest(chunk.data(), got);
        for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = rest.substr(0, newline);
            if (partial.empty()) {
                writer.WriteLine(BatchLineOutput(piece, separator));
            } else {
                partial.append(piece);
                writer.WriteLine(BatchLineOutput(partial, separator));
                partial.clear();
            }
            rest.remove_prefix(newline + 1);
        }
        partial.append(rest);
    }
    if (!partial.empty()) {
        writer.WriteLine(BatchLineOutput(partial, separator));
    }
    const bool readOk = std::ferror(in) == 0;
    return writer.Flush() && readOk;
}

}  // namespace callcost
