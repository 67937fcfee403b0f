// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/tapplication.h"

#include "ui/qt/accessibility.h"
#include "ui/qt/application_title.h"
#include "ui/qt/error_box.h"
#include "calc/failure_text.h"
#include "ui/qt/keystroke_notifier.h"
#include "calc/regional_separator.h"
#include "ui/qt/tform.h"
#include "calc/utf8.h"

#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>

#include <string>
#include <string_view>

namespace {

char kFallbackProgramName[] = "callcost";

QString FromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

TApplication::TApplication(int argc, char* argv[])
    : ProgramNameOnly(argc > 0 && argv[0] != nullptr ? argv[0] : kFallbackProgramName),
      QApplication(count, values)
{
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    InstallAccessibleInterfaces();
    keystrokes_ = new KeystrokeNotifier(this);
    LoadQtTranslations();
    title_ = ApplicationTitle(applicationFilePath());
    setApplicationName(title_);
    setDesktopFileName(QStringLiteral("org.callcost.CallCost"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/callcost-32.png")));
    ReadDecimalSeparator();
}

int TApplication::Run()
{
    if (MainForm() != nullptr) {
        MainForm()->show();
    }
    return exec();
}

QString TApplication::DecimalSeparatorText() const
{
    return FromUtf8(callcost::EncodeUtf8(decimalSeparator_).View());
}

void TApplication::HandleException(std::exception_ptr exception)
{
    const std::string text = callcost::FailureText(exception);
    QWidget* window = activeWindow() != nullptr ? activeWindow() : MainForm();
    ShowErrorBox(window, title_, FromUtf8(text));
}

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    return QApplication::event(event);
}

// In front of every event filter, Qt's accessibility bridge's among them.
bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (keystrokes_ != nullptr && keystrokes_->Held(receiver, event)) {
        return true;
    }
    return QApplication::notify(receiver, event);
}

// The main form stands for the program on the taskbar, under its title.
void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    if (forms_.empty()) {
        form->setWindowIconText(title_);
    }
    forms_.push_back(std::move(form));
}

// The same reading of the regional setting as the console companion's,
// never Qt's own locale data, which may name another separator.
void TApplication::ReadDecimalSeparator()
{
    decimalSeparator_ = callcost::RegionalDecimalSeparator();
}

// Qt's translations of its own texts for the user's language, where they
// are installed; otherwise Qt's texts stay English.
void TApplication::LoadQtTranslations()
{
    if (qtTranslations_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTranslations_);
    }
}

TApplication* Application()
{
    return static_cast<TApplication*>(QCoreApplication::instance());
}
