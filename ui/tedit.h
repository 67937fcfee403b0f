// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <QLineEdit>

// An input field. Qt already selects the whole text when the field is
// entered by Tab or Backtab and not on a click; this adds the keypad's
// decimal key, which types the decimal separator in force whatever the
// keyboard layout prints on it.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
