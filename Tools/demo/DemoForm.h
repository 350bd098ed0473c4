// The demo's form: a heading, today's date in the Jalali calendar, a right-to-left edit, a
// left-to-right edit and a right-to-left memo holding a document, all drawn by the library on the GPU
// canvas. Ctrl+S asks for the memo to be saved.
#pragma once

#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "System.Types.h"

#include <functional>
#include <memory>
#include <string>

namespace ZarvelDemo {

// The demo's window: Ctrl+S goes to OnSave, every other key to the focused control.
class TDemoWindow : public FMX::TCommonCustomForm {
public:
    std::function<void()> OnSave;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;
};

struct TDemoForm {
    std::unique_ptr<TDemoWindow> Form;
    FMX::TEdit* RightToLeftEdit = nullptr;
    FMX::TEdit* LeftToRightEdit = nullptr;
    FMX::TMemo* Memo = nullptr;
};

// The form, its right-to-left edit focused; the date line shows Today (a TDateTime), the memo holds
// Document.
TDemoForm CreateDemoForm(double Today, const Sys::string& Document);

// What the controls hold, as one JSON object: {"rtl":{"text":T,"rightToLeft":B},"ltr":{"text":T,
// "rightToLeft":B},"memo":{"lines":[L,...],"rightToLeft":B},"focus":F}, F naming the focused control
// ("rtl", "ltr", "memo") or empty.
std::string StateJson(const TDemoForm& Demo);

} // namespace ZarvelDemo
