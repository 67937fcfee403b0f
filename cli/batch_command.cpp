// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "cli/batch_command.h"

#include "cli/batch.h"
#include "cli/diagnostic.h"
#include "cli/input_source.h"
#include "cli/kept_byte_order_mark.h"
#include "cli/one_thread_batch.h"
#include "cli/open_for_reading.h"
#include "cli/parallel_batch.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace callcost {
namespace {

constexpr std::string_view kStandardInput = "-";

// One input, opened for reading; standard input stays open.
class Input {
public:
    explicit Input(const std::string& name)
        : name_(name == kStandardInput ? std::string("standard input") : name),
          fd_(name == kStandardInput ? STDIN_FILENO : OpenForReading(name)),
          error_(fd_ < 0 ? errno : 0)
    {
        struct stat status {};
        if (error_ == 0 && ::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
            error_ = EISDIR;
        }
    }
    ~Input()
    {
        if (fd_ > STDIN_FILENO) {
            ::close(fd_);
        }
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    const std::string& Name() const { return name_; }
    int OpenError() const { return error_; }
    int Fd() const { return fd_; }

private:
    std::string name_;
    int fd_;
    int error_;
};

std::string Located(const std::string& name, std::uint64_t line, std::string_view what)
{
    return name + ":" + std::to_string(line) + ": " + std::string(what);
}

int AnswerInputs(const std::vector<std::string>& files, Batch& batch, ByteSink& diagnostics, bool keepByteOrderMark)
{
    const std::vector<std::string> standardInputOnly{std::string(kStandardInput)};
    int status = 0;
    for (const std::string& file : files.empty() ? standardInputOnly : files) {
        const Input input(file);
        if (input.OpenError() != 0) {
            Diagnose(diagnostics, input.Name() + ": " + std::string(ErrorText(input.OpenError())));
            status = 1;
            continue;
        }
        std::unique_ptr<ByteSource> source = InputSource(input.Fd());
        if (keepByteOrderMark) {
            source = KeepingByteOrderMark(std::move(source));
        }
        const InputEnd end = batch.AnswerAll(*source);
        if (end.kind == InputEnd::Kind::kEnd) {
            continue;
        }
        if (end.kind == InputEnd::Kind::kReadFailed) {
            Diagnose(diagnostics, Located(input.Name(), end.line, "read error: ") + std::string(ErrorText(end.error)));
        } else if (end.kind == InputEnd::Kind::kOutOfMemory) {
            Diagnose(diagnostics, Located(input.Name(), end.line, "out of memory"));
        }
        if (batch.Failed()) {
            Diagnose(diagnostics, "write error: " + std::string(ErrorText(batch.Error())));
        }
        return 1;
    }
    return status;
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& files, DecimalSeparator separator, ByteSink& out,
                    bool terminalSafeEcho, ByteSink& diagnostics, std::optional<unsigned> jobs,
                    bool keepByteOrderMark)
{
    if (jobs) {
        // No more threads than can be busy: one a core at most.
        const unsigned cores = AvailableCores();
        ParallelBatch parallel(out, separator, terminalSafeEcho, *jobs != 0 ? std::min(*jobs, cores) : cores);
        return AnswerInputs(files, parallel, diagnostics, keepByteOrderMark);
    }
    OneThreadBatch one(out, separator, terminalSafeEcho);
    return AnswerInputs(files, one, diagnostics, keepByteOrderMark);
}

}  // namespace callcost
