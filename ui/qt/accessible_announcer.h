// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QAccessibleWidget>

class Announcer;

// An announcer as assistive technology sees it: a notification named with
// the latest announcement.
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer);

    QString text(QAccessible::Text kind) const override;
};
