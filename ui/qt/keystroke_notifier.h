// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>

class QEvent;
class QKeyEvent;

// Tells the accessibility bus of each key the window system delivers, in
// front of Qt's bridge, so that a screen reader may take the key for its
// own command: with the modifiers the keyboard really has, Num Lock among
// them (Qt's bridge tells none of the locks but Caps Lock, and a screen
// reader then takes the keypad's digits for commands). The key is held
// back until the bus answers and then goes on to the window, in the order
// the keys came, unless a listener took it; without an answer in time, or
// with an error, it goes on all the same. Only while assistive technology
// is active; otherwise keys pass at once.
class KeystrokeNotifier : public QObject {
    Q_OBJECT

public:
    explicit KeystrokeNotifier(QObject* parent);
    ~KeystrokeNotifier() override;

    // Whether the event was taken to be told first; called for every event
    // before it is delivered.
    bool Held(QObject* receiver, QEvent* event);

private:
    struct HeldKey {
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> event;
        bool answered = false;
        bool taken = false;
    };

    void Answer(const HeldKey* key, bool taken);
    void DeliverAnswered();

    std::deque<HeldKey> held_;
};
