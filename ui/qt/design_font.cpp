// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/design_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The form is designed in points at this resolution; Qt scales
// device-independent pixels on other screens.
constexpr double kDesignedPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

// "MS Sans Serif", the designed family, is not on Linux. These share its
// widths closely enough that every caption still ends left of the fields.
const QStringList kLikeWidthFamilies = {
    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
    QStringLiteral("Helvetica")};

// Naming an installed family up front also spares Qt a search for
// fallbacks on every control that draws text.
QString InstalledFamily(const QString& designed)
{
    if (QFontDatabase::hasFamily(designed)) {
        return designed;
    }
    for (const QString& family : kLikeWidthFamilies) {
        if (QFontDatabase::hasFamily(family)) {
            return family;
        }
    }
    return designed;
}

}  // namespace

QFont DesignFontOnThisSystem(const QFont& designed)
{
    QFont font = designed;
    font.setFamilies({InstalledFamily(designed.family())});
    if (font.pixelSize() <= 0) {
        font.setPixelSize(qRound(designed.pointSizeF() * kDesignedPixelsPerInch / kPointsPerInch));
    }
    return font;
}
