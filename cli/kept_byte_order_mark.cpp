// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/kept_byte_order_mark.h"

#include "cli/input_lines.h"

#include <algorithm>
#include <string>

namespace callcost {
namespace {

class MarkedSource final : public ByteSource {
public:
    explicit MarkedSource(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

    ReadResult Read(std::span<char> into) override
    {
        return Next(into, [this](std::span<char> bytes) { return source_->Read(bytes); });
    }
    ReadResult ReadUnless(std::span<char> into, const StopSignal& stop) override
    {
        return Next(into, [this, &stop](std::span<char> bytes) { return source_->ReadUnless(bytes, stop); });
    }

private:
    // The first bytes read come after the mark: they are held, the mark
    // before them, and given out as `into` has room.
    template <typename ReadFrom>
    ReadResult Next(std::span<char> into, ReadFrom read)
    {
        if (held_.empty()) {
            const ReadResult got = read(into);
            if (marked_ || got.count == 0) {
                return got;
            }
            marked_ = true;
            held_ = std::string(kByteOrderMark) + std::string(into.data(), got.count);
        }
        const std::size_t count = std::min(into.size(), held_.size() - given_);
        std::copy_n(held_.data() + given_, count, into.data());
        given_ += count;
        if (given_ == held_.size()) {
            held_ = {};
            given_ = 0;
        }
        return {count, 0, false};
    }

    std::unique_ptr<ByteSource> source_;
    bool marked_ = false;
    std::string held_;
    std::size_t given_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> KeepingByteOrderMark(std::unique_ptr<ByteSource> source)
{
    return std::make_unique<MarkedSource>(std::move(source));
}

}  // namespace callcost
