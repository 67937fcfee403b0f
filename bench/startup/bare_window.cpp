// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// bare_window: the least a Qt program does to show callcost's window: one
// plain QWidget with the same caption, font and six controls at the same
// places, and nothing else. bench/time_startup.sh measures callcost's
// start-up against it.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Стоимость разговора"));
    // The face and size callcost's window ends up drawing in: its first
    // substitute for the design family, at 8 points of 96 pixels per inch.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);
    window.setGeometry(200, 108, 225, 181);

    // Labels take the size of their text when shown, as callcost's do.
    (new QLabel(QStringLiteral("Длительность (мин.)"), &window))->move(8, 16);
    (new QLabel(QStringLiteral("Номер дня недели"), &window))->move(16, 48);
    (new QLabel(&window))->move(16, 80);
    (new QLineEdit(&window))->setGeometry(120, 16, 49, 21);
    (new QLineEdit(&window))->setGeometry(120, 48, 49, 21);
    (new QPushButton(QStringLiteral("Вычислить"), &window))->setGeometry(72, 120, 75, 25);

    window.show();
    return QApplication::exec();
}
