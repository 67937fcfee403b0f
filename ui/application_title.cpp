// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "application_title.h"

QString ApplicationTitle(const QString& executablePath)
{
    const QString fileName = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString stem = fileName.left(fileName.indexOf(QLatin1Char('.')));
    if (stem.isEmpty()) {
        return stem;
    }
    // The first character may be a surrogate pair; keep it whole.
    const qsizetype firstLength = stem.front().isHighSurrogate() && stem.size() > 1 ? 2 : 1;
    return stem.left(firstLength) + stem.mid(firstLength).toLower();
}
