// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QAccessible>
#include <QString>

// The characters, words, sentences or line of one line of text as
// assistive technology asks for them: the item before, at or after an
// offset. Every offset gets an answer at once: -1 stands for the end of
// the text and an offset outside it for the nearest end. Where there is no
// such item the text is empty and both offsets are -1.
enum class LineSegmentPlace { Before, At, After };

QString LineSegment(const QString& line, int offset, QAccessible::TextBoundaryType boundary, LineSegmentPlace place,
                    int* startOffset, int* endOffset);
