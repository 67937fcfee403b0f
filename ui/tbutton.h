// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QPushButton>

// A push button that is never a default or cancel button. Besides the mouse
// and Space it is pressed by Return or keypad Enter without Shift, Ctrl or
// Alt while it has the focus, and the arrow keys move the focus along the
// tab order. Its click is dispatched to OnClick; an exception that leaves
// the handler goes to the application's error box.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

signals:
    void OnClick(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DispatchClick();
};
