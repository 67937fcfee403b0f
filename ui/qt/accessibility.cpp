// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/accessibility.h"

#include "ui/qt/accessible_announcer.h"
#include "ui/qt/accessible_edit.h"
#include "ui/qt/accessible_label.h"
#include "ui/qt/announcer.h"
#include "ui/qt/tedit.h"
#include "ui/qt/text_position_answers.h"
#include "ui/qt/tlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt asks for the class of the object and then for each base in turn, so
// the form classes built on these get the same interfaces.
QAccessibleInterface* InterfaceFor(const QString& className, QObject* object)
{
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TForm")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("TLabel")) {
        return new AccessibleLabel(static_cast<TLabel*>(widget));
    }
    if (className == QLatin1String("TEdit")) {
        return new AccessibleEdit(static_cast<TEdit*>(widget));
    }
    if (className == QLatin1String("Announcer")) {
        return new AccessibleAnnouncer(static_cast<Announcer*>(widget));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(InterfaceFor);
    AnswerTextPositionsOnTheBus();
}
