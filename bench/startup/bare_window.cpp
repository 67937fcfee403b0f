// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// bare_window: the least a Qt program does to show callcost's window: one
// plain QWidget with the same caption, font and six controls at the same
// places, all from the same form description, and nothing else.
// bench/time_startup.sh measures callcost's start-up against it.

#include "ui/tform1_design.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace {

using callcost::design::ControlDesign;
using callcost::design::ControlKind;
using callcost::design::kTForm1Design;

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Labels take the size of their text when shown, as callcost's do.
void AddControl(QWidget& window, const ControlDesign& control)
{
    const auto [left, top, width, height] = control.bounds;
    switch (control.kind) {
    case ControlKind::Label:
        (new QLabel(Text(control.text), &window))->move(left, top);
        break;
    case ControlKind::Edit:
        (new QLineEdit(Text(control.text), &window))->setGeometry(left, top, width, height);
        break;
    case ControlKind::Button:
        (new QPushButton(Text(control.text), &window))->setGeometry(left, top, width, height);
        break;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(Text(kTForm1Design.caption));
    // The face and size callcost's window ends up drawing in: its first
    // substitute for the design family, at its points of 96 pixels per inch.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(kTForm1Design.fontPointSize * 96 / 72.0));
    window.setFont(font);
    const auto [left, top, width, height] = kTForm1Design.outer;
    window.setGeometry(left, top, width, height);
    for (const ControlDesign& control : kTForm1Design.controls) {
        AddControl(window, control);
    }

    window.show();
    return QApplication::exec();
}
