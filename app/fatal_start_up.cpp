// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "fatal_start_up.h"

#include <QtGlobal>

#include <cstdlib>

namespace {

QtMessageHandler shownBy = nullptr;

void ShowAndEndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    shownBy(type, context, message);
    if (type == QtFatalMsg) {
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

void EndFatalMessagesWithFailureStatus() { shownBy = qInstallMessageHandler(ShowAndEndOnFatal); }
