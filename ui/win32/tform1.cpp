// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "ui/win32/tform1.h"

#include "ui/core/show_call_cost.h"
#include "ui/win32/tapplication.h"
#include "ui/win32/tbutton.h"
#include "ui/win32/tedit.h"
#include "ui/win32/tlabel.h"
#include "ui/tform1_design.h"

#include <array>
#include <string_view>

namespace {

using callcost::design::ControlKind;
using callcost::design::kTForm1Design;

// The form's methods that its description may bind to an event, by name.
struct NamedHandler {
    std::string_view name;
    void (TForm1::*method)(TObject*);
};
constexpr std::array kHandlers{NamedHandler{"Button1Click", &TForm1::Button1Click}};

constexpr bool IsHandler(std::string_view name)
{
    for (const NamedHandler& handler : kHandlers) {
        if (handler.name == name) {
            return true;
        }
    }
    return false;
}

constexpr bool DescribesControl(std::string_view name, ControlKind kind)
{
    for (const callcost::design::ControlDesign& control : kTForm1Design.controls) {
        if (control.name == name) {
            return control.kind == kind;
        }
    }
    return false;
}

constexpr bool BindsOnlyHandlers()
{
    for (const callcost::design::ControlDesign& control : kTForm1Design.controls) {
        if (!control.onClick.empty() && !IsHandler(control.onClick)) {
            return false;
        }
    }
    return true;
}

static_assert(DescribesControl("Edit1", ControlKind::Edit) && DescribesControl("Edit2", ControlKind::Edit) &&
                  DescribesControl("Button1", ControlKind::Button) && DescribesControl("Label1", ControlKind::Label) &&
                  DescribesControl("Label2", ControlKind::Label) && DescribesControl("Label3", ControlKind::Label),
              "tform1.ui lacks a control that TForm1 has a field for");
static_assert(BindsOnlyHandlers(), "tform1.ui binds a click to a method TForm1 does not have");

}  // namespace

// The fields are filled by name from the description's controls, and each
// click is bound to the method the description names.
TForm1::TForm1() : TForm(kTForm1Design)
{
    Edit1 = FindControl<TEdit>("Edit1");
    Edit2 = FindControl<TEdit>("Edit2");
    Button1 = FindControl<TButton>("Button1");
    Label1 = FindControl<TLabel>("Label1");
    Label2 = FindControl<TLabel>("Label2");
    Label3 = FindControl<TLabel>("Label3");
    for (const NamedHandler& handler : kHandlers) {
        for (const std::unique_ptr<TControl>& control : Controls()) {
            auto* button = dynamic_cast<TButton*>(control.get());
            if (button != nullptr && button->Design().onClick == handler.name) {
                button->SetOnClick([this, method = handler.method](TObject* Sender) { (this->*method)(Sender); });
            }
        }
    }
}

void TForm1::Button1Click([[maybe_unused]] TObject* Sender)
{
    callcost::ShowCallCost(*Edit1, *Edit2, *Label3, Application()->DecimalSeparator());
}
