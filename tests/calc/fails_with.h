// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/exceptions.h"

#include <gmock/gmock.h>

#include <string>

namespace callcost {

// Matches a call that fails with a `Failure` whose message is `message`,
// the whole of it, NUL bytes included: EXPECT_THAT([&] { ... }, FailsWith<EOverflow>("...")).
template <typename Failure>
auto FailsWith(const std::string& message)
{
    return testing::Throws<Failure>(testing::Property(&Exception::Message, message));
}

}  // namespace callcost
