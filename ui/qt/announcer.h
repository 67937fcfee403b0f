// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QString>
#include <QWidget>

// Tells assistive technology of a text to read out at once, wherever the
// focus is: a screen reader sees an object of the notification role, named
// with the text, that shows itself anew for every announcement, also of
// the same text. Nothing of it is drawn.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);
    const QString& Announcement() const { return announcement_; }

private:
    QString announcement_;
};
