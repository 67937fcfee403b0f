// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

namespace callcost {

// Puts on each closed descriptor of standard input, output and error one
// that fails as a closed one does, with EBADF: the write end of a pipe for
// input, a read end for the outputs. So "-" with standard input closed is a
// read error, and no file or descriptor opened later takes a standard
// stream's place, to be read or written as that stream.
void OccupyClosedStandardDescriptors();

}  // namespace callcost
