// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/qt/tform1.h"

#include "ui/core/show_call_cost.h"
#include "ui/qt/tapplication.h"
#include "ui/qt/tbutton.h"
#include "ui/qt/tedit.h"
#include "ui/qt/tlabel.h"
#include "ui/ui_tform1.h"

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    Ui::TForm1 description;
    description.setupUi(this);
    Edit1 = description.Edit1;
    Edit2 = description.Edit2;
    Button1 = description.Button1;
    Label1 = description.Label1;
    Label2 = description.Label2;
    Label3 = description.Label3;
}

// Bound to Button1 by the OnClick property in tform1.ui; setupUi calls setOnClick with it.
void TForm1::Button1Click([[maybe_unused]] QObject* Sender)
{
    callcost::ShowCallCost(*Edit1, *Edit2, *Label3, Application()->DecimalSeparator());
}
