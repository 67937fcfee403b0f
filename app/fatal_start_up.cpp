// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "app/fatal_start_up.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// A message with the context it came in, kept beyond the call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString message;
};

std::mutex guard;
QtMessageHandler shownBy = nullptr;
bool holding = false;
std::vector<HeldMessage> held;

// Qt writes a context's parts only where they were given.
const char* Given(const QByteArray& part)
{
    return part.isNull() ? nullptr : part.constData();
}

void ShowHeld()
{
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(Given(message.file), message.line, Given(message.function),
                                         Given(message.category));
        shownBy(message.type, context, message.message);
    }
    held.clear();
}

// Qt's first message tells best what went wrong ("could not connect to
// display :0"); the fatal one that follows speaks of plugins.
QString Reason(const QString& fatal)
{
    const QString first = held.empty() ? fatal : held.front().message;
    return first.section(QLatin1Char('\n'), 0, 0).trimmed();
}

void HoldOrShow(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::lock_guard lock(guard);
    if (type == QtFatalMsg) {
        // Only while the application object is being made is a fatal
        // message Qt's failure to open a display.
        if (holding) {
            const QByteArray line = "callcost: cannot open a display: " + Reason(message).toLocal8Bit() + '\n';
            std::fputs(line.constData(), stderr);
            std::fflush(stderr);
            ShowHeld();
        }
        shownBy(type, context, message);
        std::_Exit(EXIT_FAILURE);
    }
    if (holding) {
        held.push_back({type, context.file, context.line, context.function, context.category, message});
        return;
    }
    shownBy(type, context, message);
}

}  // namespace

void HoldStartUpMessages()
{
    const std::lock_guard lock(guard);
    holding = true;
    shownBy = qInstallMessageHandler(HoldOrShow);
}

void ReleaseStartUpMessages()
{
    const std::lock_guard lock(guard);
    holding = false;
    ShowHeld();
}
