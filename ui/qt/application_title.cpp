// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/application_title.h"

#include "ui/core/application_title_parts.h"

QString ApplicationTitle(const QString& executablePath)
{
    const std::string path = executablePath.toStdString();
    const callcost::ApplicationTitleParts parts = callcost::SplitApplicationTitle(path, "/");
    const auto fromUtf8 = [](std::string_view part) {
        return QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()));
    };
    return fromUtf8(parts.first) + fromUtf8(parts.rest).toLower();
}
