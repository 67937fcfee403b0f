// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <vector>

// Where the characters of one line of plain text stand in a font: the
// distance of each offset from the line's start, in logical order. The
// line is measured once, in segments of a few dozen characters that end
// at a word boundary where one is near, so that a position costs the same
// whatever the line's length; the characters of a segment are measured
// together, as they are drawn, and a line as short as people type is one
// segment.
class LinePositions {
public:
    LinePositions();
    LinePositions(const QString& line, const QFont& font);

    // Whether these are the positions of that line in that font.
    bool Measures(const QString& line, const QFont& font) const;

    // From the line's start to the character at `offset`, in [0, length];
    // at the length, the line's width.
    qreal X(int offset) const;
    // The character that stands at `x` from the line's start, or -1 where
    // none does.
    int OffsetAt(qreal x) const;

private:
    std::size_t SegmentOf(int offset) const;

    QString line_;
    QFont font_;
    QFontMetricsF metrics_;
    // Where each segment starts, then the length; and how far that is from
    // the line's start.
    std::vector<int> starts_;
    std::vector<qreal> xs_;
};
