// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "accessible_announcer.h"

#include "announcer.h"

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
