// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "cli/batch.h"
#include "tests/cli/memory_streams.h"
#include "cli/one_thread_batch.h"
#include "cli/parallel_batch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace callcost::test {

using PieceSizes = std::function<std::size_t(std::size_t)>;

// The batch on one thread for `jobs` 0, else on that many threads.
inline std::unique_ptr<Batch> MakeBatch(unsigned jobs, ByteSink& sink, DecimalSeparator separator = U'.',
                                        bool terminalSafe = false)
{
    if (jobs == 0) {
        return std::make_unique<OneThreadBatch>(sink, separator, terminalSafe);
    }
    return std::make_unique<ParallelBatch>(sink, separator, terminalSafe, jobs);
}

struct BatchRun {
    std::string output;
    InputEnd end;
    std::size_t consumed = 0;  // bytes of the input read
};

// The batch's run over `input` given in reads of the sizes `pieces` picks,
// failing to read at `failAt` and to write beyond `room` bytes.
inline BatchRun RunBatch(unsigned jobs, const std::string& input, PieceSizes pieces = {},
                         std::size_t failAt = std::string::npos, std::size_t room = std::string::npos,
                         DecimalSeparator separator = U'.', bool terminalSafe = false)
{
    MemorySource source(input, std::move(pieces), failAt);
    MemorySink sink(room);
    BatchRun run;
    run.end = MakeBatch(jobs, sink, separator, terminalSafe)->AnswerAll(source);
    run.output = sink.Written();
    run.consumed = source.Consumed();
    return run;
}

}  // namespace callcost::test
