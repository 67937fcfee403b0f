// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

namespace callcost {

// Puts on each closed descriptor of standard input, output and error one
// that fails as a closed one does, with EBADF: /dev/null opened for
// writing only for input, for reading only for the outputs, or, where
// there is no /dev/null to be had, an end of a pipe. So "-" with standard
// input closed is a read error, and no file or descriptor opened later
// takes a standard stream's place, to be read or written as that stream.
// /dev/null takes the closed descriptor's own number, so it needs no
// descriptor to spare. False, said on standard error where it can be,
// when neither can be had: then nothing else may be opened either.
[[nodiscard]] bool OccupyClosedStandardDescriptors();

}  // namespace callcost
