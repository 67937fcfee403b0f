// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/line_segments.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// The boundaries of the items, from 0 to the length: a character is one
// grapheme, so that a pair of surrogates stays whole.
std::vector<int> Boundaries(const QString& line, QAccessible::TextBoundaryType boundary)
{
    const int length = static_cast<int>(line.size());
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        return length == 0 ? std::vector<int>{0} : std::vector<int>{0, length};
    }
    std::vector<int> boundaries{0};
    QTextBoundaryFinder finder(type, line);
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next <= length; next = finder.toNextBoundary()) {
        if (next > boundaries.back()) {
            boundaries.push_back(static_cast<int>(next));
        }
    }
    if (boundaries.back() != length) {
        boundaries.push_back(length);
    }
    return boundaries;
}

}  // namespace

QString LineSegment(const QString& line, int offset, QAccessible::TextBoundaryType boundary, LineSegmentPlace place,
                    int* startOffset, int* endOffset)
{
    const int length = static_cast<int>(line.size());
    offset = offset == -1 ? length : std::clamp(offset, 0, length);
    const std::vector<int> boundaries = Boundaries(line, boundary);
    const int segments = static_cast<int>(boundaries.size()) - 1;

    // The item that holds the offset; at the end of the text, the last one.
    int at = static_cast<int>(std::upper_bound(boundaries.begin(), boundaries.end(), offset) - boundaries.begin()) - 1;
    if (at >= segments) {
        at = segments - 1;
        // The end of a character is no character.
        if (boundary == QAccessible::CharBoundary && place == LineSegmentPlace::At) {
            at = segments;
        }
    }
    int wanted = at;
    if (place == LineSegmentPlace::Before) {
        wanted = at - 1;
        if (boundary == QAccessible::CharBoundary && offset == length) {
            wanted = segments - 1;
        }
    } else if (place == LineSegmentPlace::After) {
        wanted = offset == length ? segments : at + 1;
    }
    if (wanted < 0 || wanted >= segments) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    *startOffset = boundaries[static_cast<std::size_t>(wanted)];
    *endOffset = boundaries[static_cast<std::size_t>(wanted) + 1];
    return line.mid(*startOffset, *endOffset - *startOffset);
}
