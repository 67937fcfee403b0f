// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QPushButton>

#include <functional>

// The handler of an event that only names its sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// A push button that is never a default or cancel button. Besides the mouse
// and Space it is pressed by Return or keypad Enter without Shift, Ctrl or
// Alt while it has the focus, and the arrow keys move the focus along the
// tab order. A press calls the OnClick handler; an exception that leaves
// the handler goes to the application's error box.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    // The form description names the click handler as a method of the
    // form the button stands on.
    template <typename Form>
    void setOnClick(void (Form::*method)(QObject*))
    {
        Form* form = qobject_cast<Form*>(window());
        Q_ASSERT(form != nullptr);
        setOnClick([form, method](QObject* Sender) { (form->*method)(Sender); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DispatchClick();

    TNotifyEvent onClick_;
};
