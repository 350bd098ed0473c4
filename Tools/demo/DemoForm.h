// The demo's form: a heading with today's date in the Jalali calendar over the library's right-to-left
// tab control, whose pages show the library's controls: a right-to-left and a left-to-right edit, a
// right-to-left memo holding a document, a list view of Persian and English books drawn with a mirrored
// appearance, a tree of Persian items, a label of HTML whose links can be clicked, and a combo edit over a
// search box that filters a list of Persian and English items, and a Jalali date edit over a month view,
// all drawn by the library on the GPU canvas.
// Every tab closes with its close button, and the new-tab button adds empty pages. Ctrl+S asks for the memo
// to be saved. A page is one function that fills it and one line in the table of pages (DemoForm.cpp).
#pragma once

#include "FMX.ComboEdit.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.ListBox.h"
#include "FMX.Memo.h"
#include "FMX.SearchBox.h"
#include "RTL.DatePicker.h"
#include "RTL.StdCtrls.h"
#include "RTL.TabControl.h"
#include "RTL.TreeView.h"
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

// The form and the controls of its pages; a control is null once its page has been closed.
struct TDemoForm {
    std::unique_ptr<TDemoWindow> Form;
    Zarvel::TTabControl* Tabs = nullptr;
    FMX::TEdit* RightToLeftEdit = nullptr;
    FMX::TEdit* LeftToRightEdit = nullptr;
    FMX::TMemo* Memo = nullptr;
    Zarvel::TTreeView* Tree = nullptr;
    Zarvel::TRTLFmtLabel* Label = nullptr;
    FMX::TComboEdit* Combo = nullptr;
    FMX::TSearchBox* Search = nullptr;
    FMX::TCustomListBox* Results = nullptr;
    Zarvel::TRTLDateEdit* DateEdit = nullptr;
    Zarvel::TRTLCalendarView* Calendar = nullptr;
    // Where the last link clicked in the label leads; empty before the first click.
    Sys::string ClickedLink;
};

// The form on the first page, its right-to-left edit focused; the date line shows Today (a TDateTime),
// the memo holds Document.
std::unique_ptr<TDemoForm> CreateDemoForm(double Today, const Sys::string& Document);

// What the controls hold, as one JSON object: {"rtl":{"text":T,"rightToLeft":B},"ltr":{"text":T,
// "rightToLeft":B},"memo":{"lines":[L,...],"rightToLeft":B},"focus":F,"page":P,"tabs":[{"text":T,
// "rect":[l,t,r,b],"close":[l,t,r,b]},...],"newTab":[l,t,r,b],"links":[[l,t,r,b],...],"link":K}, a closed
// page's controls as null; F names the focused control ("rtl", "ltr", "memo", "tabs" for the tab control) or
// is empty; P is the active tab's caption; the rectangles, in the window's coordinates, are where the tab
// headers, their close buttons and the new-tab button stand, and where the first piece of each of the label's
// links stands while the label shows; K is where the last link clicked in the label leads, empty before the
// first click; then "combo":{"text":T,"itemIndex":I,"droppedDown":B,"listIndex":J,"rect":[l,t,r,b]} and
// "search":{"text":T,"rightToLeft":B,"rect":[l,t,r,b],"results":[R,...]}, R the items the search finds,
// and F may name them ("combo", "search"); then "dateEdit":{"text":T,"valid":B,"date":D,"droppedDown":B,
// "rect":[l,t,r,b]} and "calendar":{"date":D,"month":"YYYY-MM","rect":[l,t,r,b]}, D a Jalali date
// YYYY-MM-DD (null while the date edit has none), and F may name them ("dateEdit", "calendar").
std::string StateJson(const TDemoForm& Demo);

} // namespace ZarvelDemo
