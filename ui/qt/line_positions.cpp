// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/line_positions.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Long enough that what people type is one segment, short enough that
// measuring part of a segment costs next to nothing.
constexpr int kSegmentLength = 64;

// The last boundary of `finder` in (from, limit], or -1; looked for only
// there, since the finder would look back to the start of a long word.
int LastBoundary(QTextBoundaryFinder& finder, int from, int limit)
{
    for (int position = limit; position > from; --position) {
        finder.setPosition(position);
        if (finder.isAtBoundary()) {
            return position;
        }
    }
    return -1;
}

// Where the segment that starts at `from` ends: at most kSegmentLength
// characters on, at a word boundary if there is one, else between two
// characters; a single character longer than that is a segment of its own.
int SegmentEnd(QTextBoundaryFinder& words, QTextBoundaryFinder& characters, int from, int length)
{
    if (length - from <= kSegmentLength) {
        return length;
    }
    const int limit = from + kSegmentLength;
    if (const int word = LastBoundary(words, from, limit); word > 0) {
        return word;
    }
    if (const int character = LastBoundary(characters, from, limit); character > 0) {
        return character;
    }
    characters.setPosition(from);
    return static_cast<int>(characters.toNextBoundary());
}

}  // namespace

LinePositions::LinePositions() : metrics_(font_), starts_{0}, xs_{0} {}

LinePositions::LinePositions(const QString& line, const QFont& font) : line_(line), font_(font), metrics_(font)
{
    const int length = static_cast<int>(line.size());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, line);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    starts_.push_back(0);
    xs_.push_back(0);
    while (starts_.back() < length) {
        const int from = starts_.back();
        const int to = SegmentEnd(words, characters, from, length);
        xs_.push_back(xs_.back() + metrics_.horizontalAdvance(line.mid(from, to - from)));
        starts_.push_back(to);
    }
}

bool LinePositions::Measures(const QString& line, const QFont& font) const
{
    return line == line_ && font == font_;
}

// The last segment that starts at or before the offset.
std::size_t LinePositions::SegmentOf(int offset) const
{
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
}

qreal LinePositions::X(int offset) const
{
    const std::size_t segment = SegmentOf(offset);
    const int from = starts_[segment];
    if (offset == from) {
        return xs_[segment];
    }
    return xs_[segment] + metrics_.horizontalAdvance(line_.mid(from, offset - from));
}

// The segment whose span holds x, then within it the last character that
// starts at or before x.
int LinePositions::OffsetAt(qreal x) const
{
    if (line_.isEmpty() || x < 0 || x >= xs_.back()) {
        return -1;
    }
    const auto segment =
        static_cast<std::size_t>(std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin()) - 1;
    int before = starts_[segment];
    int after = starts_[segment + 1];
    while (after - before > 1) {
        const int middle = before + (after - before) / 2;
        if (X(middle) <= x) {
            before = middle;
        } else {
            after = middle;
        }
    }
    if (before > 0 && line_[before].isLowSurrogate() && line_[before - 1].isHighSurrogate()) {
        --before;
    }
    return before;
}
