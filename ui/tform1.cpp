// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "tform1.h"

#include "call_cost.h"
#include "tapplication.h"
#include "tbutton.h"
#include "tedit.h"
#include "tlabel.h"
#include "ui_tform1.h"

namespace {

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

}  // namespace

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
    const std::string line =
        callcost::CostResultLine(Utf8(Edit1->text()), Utf8(Edit2->text()), Application()->DecimalSeparator());
    Label3->setCaption(QString::fromStdString(line));
}
