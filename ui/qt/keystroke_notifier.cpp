// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/keystroke_notifier.h"

#include "ui/qt/keystroke_modifiers.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QVariant>

#include <algorithm>

namespace {

// Qt's bridge talks to the accessibility bus on the connection it names so.
const QString kBridgeConnection = QStringLiteral("a11y");

// A screen reader answers at once; a loaded machine may take a good part
// of a second, and a key it took must not reach the window meanwhile.
constexpr int kAnswerMilliseconds = 1000;

constexpr uint kKeyPressed = 0;
constexpr uint kKeyReleased = 1;

// What the key types, where it is visible text; otherwise none, and the
// listener names the key from its symbol ("Tab", "space", "KP_End").
QString VisibleText(const QKeyEvent& event)
{
    const QString text = event.text();
    const bool visible = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isPrint() && !c.isSpace();
    });
    return visible ? text : QString();
}

// The bus's device event: its type, key symbol, key code, modifiers, time
// in milliseconds, text and whether it is text.
QDBusMessage Notification(const QKeyEvent& event)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
    const QString text = VisibleText(event);
    QDBusArgument deviceEvent;
    deviceEvent.beginStructure();
    deviceEvent << (event.type() == QEvent::KeyPress ? kKeyPressed : kKeyReleased)
                << static_cast<int>(event.nativeVirtualKey()) << static_cast<int>(event.nativeScanCode())
                << KeystrokeModifiers(event) << static_cast<int>(event.timestamp()) << text << !text.isEmpty();
    deviceEvent.endStructure();
    message << QVariant::fromValue(deviceEvent);
    return message;
}

bool IsKeyFromTheWindowSystem(const QEvent& event)
{
    return event.spontaneous() && (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease);
}

}  // namespace

KeystrokeNotifier::KeystrokeNotifier(QObject* parent) : QObject(parent) {}

KeystrokeNotifier::~KeystrokeNotifier() = default;

bool KeystrokeNotifier::Held(QObject* receiver, QEvent* event)
{
    if (!IsKeyFromTheWindowSystem(*event) || !QAccessible::isActive()) {
        return false;
    }
    const QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected()) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    const QDBusPendingCall call = bus.asyncCall(Notification(key), kAnswerMilliseconds);
    held_.push_back({receiver, std::unique_ptr<QKeyEvent>(key.clone()), false, false});
    const HeldKey* heldKey = &held_.back();
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, heldKey](QDBusPendingCallWatcher* answered) {
        const QDBusPendingReply<bool> reply = *answered;
        Answer(heldKey, !reply.isError() && reply.value());
        answered->deleteLater();
    });
    return true;
}

void KeystrokeNotifier::Answer(const HeldKey* key, bool taken)
{
    for (HeldKey& held : held_) {
        if (&held == key) {
            held.answered = true;
            held.taken = taken;
        }
    }
    DeliverAnswered();
}

// A copy posted anew is no longer the window system's, so it passes on.
void KeystrokeNotifier::DeliverAnswered()
{
    while (!held_.empty() && held_.front().answered) {
        HeldKey& key = held_.front();
        if (!key.taken && key.receiver != nullptr) {
            QCoreApplication::postEvent(key.receiver, key.event.release());
        }
        held_.pop_front();
    }
}
