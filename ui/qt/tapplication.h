// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "calc/decimal_separator.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <memory>
#include <vector>

class KeystrokeNotifier;
class TForm;

// Qt keeps a reference to the argument count, so it must outlive the
// application object; as a base it is constructed before QApplication.
struct ProgramNameOnly {
    explicit ProgramNameOnly(char* programName) : values{programName, nullptr} {}

    int count = 1;
    char* values[2];
};

// The application object: owns the forms, runs the event loop, holds the
// title and the decimal separator in force, and shows the error box for an
// exception that leaves an event handler. Qt's own texts, such as a field's
// context menu, are in the user's language where Qt has them translated. Qt sees only the program name,
// so no command-line option changes what the program does. Each key from the
// window system is told to assistive technology before the window gets it. (No Q_OBJECT:
// it adds no signals or slots, and the argument storage must be its first
// base.)
class TApplication : private ProgramNameOnly, public QApplication {
public:
    TApplication(int argc, char* argv[]);
    ~TApplication() override;

    void Initialize();

    // Creates a form; the first one created becomes the main form.
    template <typename Form>
    Form* CreateForm()
    {
        auto form = std::make_unique<Form>();
        Form* created = form.get();
        AdoptForm(std::move(form));
        return created;
    }

    // Shows the main form and runs the event loop until it is closed.
    int Run();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    const QString& Title() const { return title_; }
    callcost::DecimalSeparator DecimalSeparator() const { return decimalSeparator_; }
    QString DecimalSeparatorText() const;

    void HandleException(std::exception_ptr exception);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void ReadDecimalSeparator();
    void LoadQtTranslations();

    QString title_;
    callcost::DecimalSeparator decimalSeparator_ = callcost::kDefaultDecimalSeparator;
    std::vector<std::unique_ptr<TForm>> forms_;
    QTranslator qtTranslations_;
    KeystrokeNotifier* keystrokes_ = nullptr;
};

// The running application object.
TApplication* Application();
