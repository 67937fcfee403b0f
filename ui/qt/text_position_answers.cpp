// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/text_position_answers.h"

#include "ui/qt/accessible_text.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <limits>

namespace {

// Qt's bridge serves every accessible object below one path of the
// connection to the accessibility bus that it names so.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kTextInterface = QStringLiteral("org.a11y.atspi.Text");

// The coordinate types of the bus besides the screen's.
constexpr uint kWindowCoordinates = 1;
constexpr uint kParentCoordinates = 2;

// An object's path ends in its accessible id.
QAccessibleInterface* InterfaceAt(const QString& path)
{
    const QString prefix = kObjectsPath + QLatin1Char('/');
    if (!path.startsWith(prefix)) {
        return nullptr;
    }
    bool isId = false;
    const QAccessible::Id id = QStringView(path).mid(prefix.size()).toUInt(&isId);
    return isId ? QAccessible::accessibleInterface(id) : nullptr;
}

// Where the coordinates of a question count from: the screen's top left
// corner, its window's or its parent's.
QPoint Origin(QAccessibleInterface* accessible, uint coordinateType)
{
    if (coordinateType == kWindowCoordinates) {
        if (const QWindow* window = accessible->window()) {
            return window->geometry().topLeft();
        }
    } else if (coordinateType == kParentCoordinates) {
        if (QAccessibleInterface* parent = accessible->parent()) {
            return parent->rect().topLeft();
        }
    }
    return {};
}

// No characters stand nowhere, whatever the coordinates.
QList<QVariant> Extents(QRect onScreen, QPoint origin)
{
    if (!onScreen.isNull()) {
        onScreen.translate(-origin);
    }
    return {onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()};
}

// A point that lies beyond the screen's coordinates points at nothing.
int OffsetAtPoint(const AccessibleText& text, qint64 x, qint64 y)
{
    constexpr qint64 kLeast = std::numeric_limits<int>::min();
    constexpr qint64 kMost = std::numeric_limits<int>::max();
    if (x < kLeast || x > kMost || y < kLeast || y > kMost) {
        return -1;
    }
    return text.offsetAtPoint(QPoint(static_cast<int>(x), static_cast<int>(y)));
}

class TextPositionAnswers : public QDBusVirtualObject, public QAccessible::ActivationObserver {
public:
    explicit TextPositionAnswers(QObject* parent);
    ~TextPositionAnswers() override;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;
    void accessibilityActiveChanged(bool active) override;

private:
    void StandInFrontOfBridge();
    bool Answered(const QDBusMessage& message, const QDBusConnection& connection) const;

    QPointer<QDBusVirtualObject> bridge_;
};

TextPositionAnswers::TextPositionAnswers(QObject* parent) : QDBusVirtualObject(parent)
{
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

TextPositionAnswers::~TextPositionAnswers()
{
    QAccessible::removeActivationObserver(this);
}

// The bridge is told that it is active before it starts to serve the bus.
void TextPositionAnswers::accessibilityActiveChanged(bool active)
{
    if (active) {
        QMetaObject::invokeMethod(this, [this] { StandInFrontOfBridge(); }, Qt::QueuedConnection);
    }
}

void TextPositionAnswers::StandInFrontOfBridge()
{
    QDBusConnection bus(kBridgeConnection);
    auto* served = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kObjectsPath));
    if (served == nullptr || served == this) {
        return;
    }
    bus.unregisterObject(kObjectsPath);
    if (bus.registerVirtualObject(kObjectsPath, this, QDBusConnection::SubPath)) {
        bridge_ = served;
    } else {
        bus.registerVirtualObject(kObjectsPath, served, QDBusConnection::SubPath);
    }
}

bool TextPositionAnswers::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.interface() == kTextInterface && Answered(message, connection)) {
        return true;
    }
    return bridge_ != nullptr && bridge_->handleMessage(message, connection);
}

QString TextPositionAnswers::introspect(const QString& path) const
{
    return bridge_ != nullptr ? bridge_->introspect(path) : QString();
}

bool TextPositionAnswers::Answered(const QDBusMessage& message, const QDBusConnection& connection) const
{
    QAccessibleInterface* accessible = InterfaceAt(message.path());
    const auto* text = accessible != nullptr ? dynamic_cast<const AccessibleText*>(accessible->textInterface())
                                             : nullptr;
    if (text == nullptr) {
        return false;
    }
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    const QString signature = message.signature();
    QList<QVariant> answer;
    if (member == QLatin1String("GetCharacterExtents") && signature == QLatin1String("iu")) {
        answer = Extents(text->characterRect(arguments[0].toInt()), Origin(accessible, arguments[1].toUInt()));
    } else if (member == QLatin1String("GetRangeExtents") && signature == QLatin1String("iiu")) {
        answer = Extents(text->rangeRect(arguments[0].toInt(), arguments[1].toInt()),
                         Origin(accessible, arguments[2].toUInt()));
    } else if (member == QLatin1String("GetOffsetAtPoint") && signature == QLatin1String("iiu")) {
        const QPoint origin = Origin(accessible, arguments[2].toUInt());
        answer = {OffsetAtPoint(*text, qint64{arguments[0].toInt()} + origin.x(),
                                qint64{arguments[1].toInt()} + origin.y())};
    } else {
        return false;
    }
    connection.send(message.createReply(answer));
    return true;
}

}  // namespace

void AnswerTextPositionsOnTheBus()
{
    static QPointer<TextPositionAnswers> answers;
    if (answers == nullptr) {
        answers = new TextPositionAnswers(QCoreApplication::instance());
    }
}
