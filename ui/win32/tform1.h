// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include "ui/win32/tform.h"

class TButton;
class TEdit;
class TLabel;

// The program's one window: the call's duration and day of the week, the
// button that computes, and the result line. Built from tform1.ui.
class TForm1 : public TForm {
public:
    TForm1();

    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;

    void Button1Click(TObject* Sender);
};
