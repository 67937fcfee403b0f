// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::Announce(const QString& text)
{
    announcement_ = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
