// The demo's form: a heading, today's date in the Jalali calendar, a right-to-left edit and a
// left-to-right edit, all drawn by the library on the GPU canvas. The lower half of the form is kept
// free for more controls; they are added where the form is built, and their state where it is written.
#pragma once

#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "System.Types.h"

#include <memory>
#include <string>

namespace ZarvelDemo {

struct TDemoForm {
    std::unique_ptr<FMX::TCommonCustomForm> Form;
    FMX::TEdit* RightToLeftEdit = nullptr;
    FMX::TEdit* LeftToRightEdit = nullptr;
};

// The form, its right-to-left edit focused; the date line shows Today (a TDateTime).
TDemoForm CreateDemoForm(double Today);

// What the edits hold, as one JSON object:
// {"rtl":{"text":T,"rightToLeft":B},"ltr":{"text":T,"rightToLeft":B}}.
std::string StateJson(const TDemoForm& Demo);

} // namespace ZarvelDemo
