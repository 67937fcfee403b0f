// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/accessible_announcer.h"

#include "ui/qt/announcer.h"

AccessibleAnnouncer::AccessibleAnnouncer(Announcer* announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{
}

QString AccessibleAnnouncer::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        return static_cast<Announcer*>(widget())->Announcement();
    }
    return QAccessibleWidget::text(kind);
}
