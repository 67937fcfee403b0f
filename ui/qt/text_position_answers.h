// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

// Answers the questions that assistive technology asks on the
// accessibility bus about where the characters of a field or a caption
// stand (one character's extents, a range's extents, the character at a
// point) from their own interfaces, in front of Qt's bridge, which takes
// every other question as before. The bridge would ask for a range's
// extents one character at a time without taking the range to the text,
// and a range that ends at the largest offset would never end. Installed
// once, before the bridge starts; it stands in front of it as soon as the
// bridge serves the bus.
void AnswerTextPositionsOnTheBus();
