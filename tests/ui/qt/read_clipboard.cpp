// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Prints the window system's clipboard, then its primary selection, one a
// line, as another program on the desktop would read them.

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    std::printf("%s\n%s\n", clipboard->text().toUtf8().constData(),
                clipboard->text(QClipboard::Selection).toUtf8().constData());
    return 0;
}
