#include "DemoForm.h"

#include "Arguments.h"

#include "FMX.Canvas.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.Date.Jalali.h"
#include "RTL.Edit.Style.h"
#include "RTL.Memo.Style.h"

namespace ZarvelDemo {

namespace {

constexpr float FormWidth = 640;
constexpr float FormHeight = 480;
constexpr float Margin = 16;
constexpr const char16_t* FontFamily = u"DejaVu Sans";

// One line of text laid out by the framework's layout for the canvas, which the library provides,
// in the direction given rather than the one the text would pick.
class TDemoLine : public FMX::TControl {
public:
    TDemoLine(Sys::string Text, bool RightToLeft, float Size, FMX::TAlphaColor Color)
        : FText(std::move(Text)), FRightToLeft(RightToLeft), FSize(Size), FColor(Color) {
        SetHitTest(false);
    }

protected:
    void Paint(FMX::TCanvas& Canvas) override {
        const std::unique_ptr<FMX::TTextLayout> layout = FMX::TTextLayoutManager::CreateTextLayout(Canvas);
        if (!layout) return;
        layout->BeginUpdate();
        layout->SetText(FText);
        layout->Font().SetFamily(FontFamily);
        layout->Font().SetSize(FSize);
        layout->SetColor(FColor);
        layout->SetRightToLeft(FRightToLeft);
        // The library's layout keeps trailing at the right edge whatever the direction.
        layout->SetHorizontalAlign(FRightToLeft ? FMX::TTextAlign::Trailing : FMX::TTextAlign::Leading);
        layout->SetVerticalAlign(FMX::TTextAlign::Center);
        layout->SetMaxSize({Width(), Height()});
        layout->EndUpdate();
        layout->DrawLayout(&Canvas);
    }

private:
    Sys::string FText;
    bool FRightToLeft;
    float FSize;
    FMX::TAlphaColor FColor;
};

void AddLine(FMX::TCommonCustomForm& Form, float Top, float Height, Sys::string Text, bool RightToLeft,
             float Size, FMX::TAlphaColor Color = FMX::TAlphaColors::Black) {
    auto* line = Form.AddObject(std::make_unique<TDemoLine>(std::move(Text), RightToLeft, Size, Color));
    line->SetBounds({Margin, Top, FormWidth - Margin, Top + Height});
}

FMX::TEdit* AddEdit(FMX::TCommonCustomForm& Form, float Top, FMX::TTextAlign Align) {
    auto* edit = Form.AddObject(std::make_unique<FMX::TEdit>());
    edit->SetBounds({Margin, Top, FormWidth - Margin, Top + 32});
    FMX::TCustomEditModel& model = edit->Model();
    model.TextSettings().Font().SetFamily(FontFamily);
    model.TextSettings().Font().SetSize(16);
    // Trailing makes the edit right to left.
    model.TextSettings().SetHorzAlign(Align);
    model.SetCheckSpelling(true);
    return edit;
}

// Today in the Persian calendar with the week day and the month's name: "یکشنبه 22 آذر 1405".
Sys::string JalaliToday(double Today) {
    return Zarvel::TRTLJalaliDateCalendarCalc::Create(u"fa-Ir")->FormatDateTime(u"dddd d mmmm yyyy", Today);
}

std::string EditJson(FMX::TEdit& Edit) {
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledEdit*>(Edit.Presentation());
    const bool rtl = presentation && presentation->IsRightToLeft();
    return "{\"text\":" + ZarvelTool::JsonString(Edit.Model().Text()) +
           ",\"rightToLeft\":" + (rtl ? "true" : "false") + "}";
}

std::string MemoJson(FMX::TMemo& Memo) {
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledMemo*>(Memo.Presentation());
    const bool rtl = presentation && !presentation->IsBidiLeftToRight();
    std::string lines;
    for (int32_t i = 0; i < Memo.Lines().Count(); ++i)
        lines += (i ? "," : "") + ZarvelTool::JsonString(Memo.Lines()[i]);
    return "{\"lines\":[" + lines + "],\"rightToLeft\":" + (rtl ? "true" : "false") + "}";
}

} // namespace

void TDemoWindow::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    if (Key == 'S' && Shift.Contains(FMX::TShiftStateItem::ssCtrl) && OnSave) {
        OnSave();
        Key = 0;
        KeyChar = 0;
        return;
    }
    TCommonCustomForm::KeyDown(Key, KeyChar, Shift);
}

TDemoForm CreateDemoForm(double Today, const Sys::string& Document) {
    TDemoForm demo;
    demo.Form = std::make_unique<TDemoWindow>();
    TDemoWindow& form = *demo.Form;
    form.SetSize(FormWidth, FormHeight);
    form.Fill = 0xFFF4F4F0;
    // A right-to-left form: the memo reads right to left.
    form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;

    AddLine(form, 12, 32, u"زَروِل: متن فارسی و English در یک پنجره", true, 20);
    AddLine(form, 46, 26, u"امروز " + JalaliToday(Today), true, 15, 0xFF2050A0);

    AddLine(form, 84, 24,
            u"ویرایشگر راست‌به‌چپ؛ Ctrl+Shift جهتش را عوض می‌کند", true,
            13, 0xFF404040);
    demo.RightToLeftEdit = AddEdit(form, 110, FMX::TTextAlign::Trailing);
    AddLine(form, 154, 24, u"Left-to-right edit (Ctrl+Shift switches its direction)", false, 13, 0xFF404040);
    demo.LeftToRightEdit = AddEdit(form, 180, FMX::TTextAlign::Leading);

    AddLine(form, 222, 22,
            u"یادداشت؛ Ctrl+Z برمی‌گرداند و Ctrl+S ذخیره می‌کند", true, 13,
            0xFF404040);
    demo.Memo = form.AddObject(std::make_unique<FMX::TMemo>());
    demo.Memo->SetBounds({Margin, 246, FormWidth - Margin, FormHeight - Margin});
    FMX::TCustomMemoModel& memo = demo.Memo->Model();
    memo.TextSettings().Font().SetFamily(FontFamily);
    memo.TextSettings().Font().SetSize(15);
    memo.TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
    memo.SetCheckSpelling(true);
    demo.Memo->SetText(Document);

    demo.RightToLeftEdit->SetFocus();
    return demo;
}

std::string StateJson(const TDemoForm& Demo) {
    const FMX::TControl* focused = Demo.Form->Focused();
    const char* focus = focused == Demo.RightToLeftEdit   ? "rtl"
                        : focused == Demo.LeftToRightEdit ? "ltr"
                        : focused == Demo.Memo            ? "memo"
                                                          : "";
    return "{\"rtl\":" + EditJson(*Demo.RightToLeftEdit) + ",\"ltr\":" + EditJson(*Demo.LeftToRightEdit) +
           ",\"memo\":" + MemoJson(*Demo.Memo) + ",\"focus\":\"" + focus + "\"}";
}

} // namespace ZarvelDemo
