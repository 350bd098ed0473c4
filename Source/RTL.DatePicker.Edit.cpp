// The date edit: its control, and its presentation, which reads typed text with the calendar's parser,
// marks text that is not a date, and drops the month view down in a popup as the combo drops its list.
#include "RTL.DatePicker.h"

#include "FMX.Forms.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

using FMX::TShiftStateItem;

// Invisible direction marks, which the calendars' formats may hold (ICU's Arabic ones do) and no
// keyboard types.
bool IsDirectionMark(char16_t C) {
    return C == 0x200E || C == 0x200F || C == 0x061C;
}

// Text read as one whole date of Format. The parse engine ignores what follows the format, so both get
// a last character no one types, which must then stand right after the date. The direction marks are
// left out of both, and the blanks around the text.
bool ReadWholeDate(TRTLCalendarCalc& Calendar, Sys::string Text, Sys::string Format, TDateTime& Value) {
    std::erase_if(Text, IsDirectionMark);
    std::erase_if(Format, IsDirectionMark);
    const size_t first = Text.find_first_not_of(u' ');
    if (first == Sys::string::npos) return false;
    Text = Text.substr(first, Text.find_last_not_of(u' ') - first + 1);
    constexpr char16_t end = 0x0001;
    return Calendar.TryStrToDateTime(Text + end, Value, Format + u"'" + end + u"'");
}

} // namespace

// ---- The control

TRTLDateEdit::TRTLDateEdit(const Sys::string& CalendarName) : TCustomComboEdit(TDeferPresentation{}) {
    LoadPresentation();
    TRTLStyledDateEdit& presentation = DatePresentation();
    presentation.View().SetCalendar(CalendarName);
    // A right-to-left calendar's dates are typed right to left; trailing alignment says so to the edit.
    Model().TextSettings().SetHorzAlign(
        presentation.View().Calendar().RightToLeft ? FMX::TTextAlign::Trailing : FMX::TTextAlign::Leading);
}

TRTLStyledDateEdit& TRTLDateEdit::DatePresentation() const {
    auto* presentation = dynamic_cast<TRTLStyledDateEdit*>(Presentation());
    if (!presentation) throw Sys::EInvalidOpException(u"The date edit's presentation is not registered");
    return *presentation;
}

std::optional<TDateTime> TRTLDateEdit::Date() const {
    return DatePresentation().Date();
}

void TRTLDateEdit::SetDate(TDateTime Value) {
    DatePresentation().SetDate(Value);
}

bool TRTLDateEdit::IsValid() const {
    return DatePresentation().IsValid();
}

TRTLCalendarView& TRTLDateEdit::View() const {
    return DatePresentation().View();
}

// ---- The presentation

TRTLStyledDateEdit::TRTLStyledDateEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control)
    : TRTLStyledComboEditBase(Model, Control) {
    auto popup = std::make_unique<FMX::TPopup>();
    popup->SetStyleLookup("combopopupstyle");
    popup->SetPlacementTarget(this);
    popup->SetStored(false);
    popup->OnClosePopup = [this](FMX::TPopup&) {
        static_cast<FMX::TComboEditModel&>(GetModel()).SetDroppedDown(false);
        Repaint();
    };
    auto view = std::make_unique<TRTLCalendarView>();
    view->SetStored(false);
    view->SetAlign(FMX::TAlignLayout::Client);
    view->OnChoose = [this](TRTLCalendarView&) { Chosen(); };
    view->OnCancel = [this](TRTLCalendarView&) { CloseDropDown(); };
    FPopup = AddObject(std::move(popup));
    FView = FPopup->AddObject(std::move(view));
}

TRTLStyledDateEdit::~TRTLStyledDateEdit() {
    if (!FPopup) return;
    FPopup->OnClosePopup = nullptr;
    FPopup->ClosePopup();
    RemoveObject(*FPopup);
    FPopup = nullptr;
    FView = nullptr;
}

const FMX::TPresentationClass& TRTLStyledDateEdit::PresentationClass() {
    static const FMX::TPresentationClass presentation =
        FMX::TPresentationClass::Of<TRTLStyledDateEdit>("TRTLStyledDateEdit");
    return presentation;
}

void TRTLStyledDateEdit::Initialize() {
    FMX::TPresentationProxyFactory::Replace("TRTLDateEdit", FMX::TControlType::Styled, PresentationClass());
}

TRTLDateEdit& TRTLStyledDateEdit::DateEdit() const {
    return static_cast<TRTLDateEdit&>(PresentedControl());
}

Sys::string TRTLStyledDateEdit::DateFormat() const {
    return FFormat.empty() ? FView->Calendar().FormatSettings.ShortDateFormat : FFormat;
}

bool TRTLStyledDateEdit::DroppedDown() const {
    return FPopup->IsOpen();
}

// ---- The date and its text

void TRTLStyledDateEdit::SetDate(TDateTime Value) {
    Value = std::floor(Value);
    FDate = Value;
    FSettingText = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FSettingText};
    const Sys::string text = FView->Calendar().FormatDateTime(DateFormat(), Value);
    SetText(text);
    // As a combo's chosen item, the date is typed on from its end.
    SetCaretPosition(int32_t(text.size()));
    SetValid(true);
}

void TRTLStyledDateEdit::DoChangeTracking() {
    TRTLStyledComboEditBase::DoChangeTracking();
    if (!FSettingText) ReadText();
}

void TRTLStyledDateEdit::ReadText() {
    const Sys::string& text = GetModel().Text();
    // An empty edit holds no new date but is nothing to warn about.
    if (text.empty()) {
        SetValid(true);
        return;
    }
    TRTLCalendarCalc& calendar = FView->Calendar();
    TDateTime value;
    // A date the view would not let be chosen is not taken when typed either.
    const bool read = ReadWholeDate(calendar, text, DateFormat(), value) &&
                      (!FView->MinDate() || std::floor(value) >= *FView->MinDate()) &&
                      (!FView->MaxDate() || std::floor(value) <= *FView->MaxDate());
    SetValid(read);
    if (!read) return;
    value = std::floor(value);
    const bool changed = !FDate || *FDate != value;
    FDate = value;
    if (changed && DateEdit().OnChange) DateEdit().OnChange(DateEdit(), value);
}

void TRTLStyledDateEdit::SetValid(bool Value) {
    FValid = Value;
    if (FBackground) FBackground->StrokeBrush = Value ? FFrame : FMX::TStrokeBrush{InvalidFrameColor, 2};
    Repaint();
}

void TRTLStyledDateEdit::Chosen() {
    const TDateTime value = FView->Date();
    CloseDropDown();
    const bool changed = !FDate || *FDate != value;
    SetDate(value);
    if (changed && DateEdit().OnChange) DateEdit().OnChange(DateEdit(), value);
}

// ---- The style: the frame that turns red

void TRTLStyledDateEdit::ApplyStyle() {
    TRTLStyledComboEditBase::ApplyStyle();
    FBackground = dynamic_cast<FMX::TRectangle*>(FindStyleResource("background"));
    if (FBackground) FFrame = FBackground->StrokeBrush;
    SetValid(FValid);
}

void TRTLStyledDateEdit::FreeStyle() {
    if (FBackground) FBackground->StrokeBrush = FFrame;
    FBackground = nullptr;
    TRTLStyledComboEditBase::FreeStyle();
}

// ---- Dropping down

void TRTLStyledDateEdit::DropDown() {
    if (DroppedDown()) {
        CloseDropDown();
        return;
    }
    // The view opens at the edit's date, or at today while the edit has none.
    FView->SetDate(FDate.value_or(FView->Today()));
    FPopup->ApplyStyleLookupNow();
    const FMX::TBounds& padding = FPopup->Padding();
    // The view's own size, not its last one: aligned in a closed popup of no size, it has none.
    FPopup->SetSize(padding.Left + TRTLCalendarView::DefaultWidth + padding.Right,
                    padding.Top + TRTLCalendarView::DefaultHeight + padding.Bottom);
    FPopup->Popup();
    if (!FPopup->IsOpen()) return;
    // On a right-to-left form the view hangs from the edit's right edge, as far as the form allows.
    if (FView->IsRightToLeft()) {
        const float left = std::max(Width() - FPopup->Width(), -LocalToAbsolute({}).X);
        FPopup->SetPosition({left, FPopup->Position().Y});
    }
    static_cast<FMX::TComboEditModel&>(GetModel()).SetDroppedDown(true);
    FView->SetFocus();
}

void TRTLStyledDateEdit::CloseDropDown() {
    FPopup->ClosePopup();
}

void TRTLStyledDateEdit::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    if (Key == FMX::vk::Down && Shift == FMX::TShiftState{TShiftStateItem::ssAlt}) {
        DropDown();
        Key = 0;
        KeyChar = 0;
        return;
    }
    // Escape gives up text that is not a date and brings back the last valid one.
    if (Key == FMX::vk::Escape && Shift.IsEmpty() && !FValid) {
        if (FDate)
            SetDate(*FDate);
        else {
            FSettingText = true;
            SetText({});
            FSettingText = false;
            SetValid(true);
        }
        Key = 0;
        KeyChar = 0;
        return;
    }
    TRTLStyledComboEditBase::KeyDown(Key, KeyChar, Shift);
}

void TRTLStyledDateEdit::DoExit() {
    TRTLStyledComboEditBase::DoExit();
    CloseDropDown();
}

} // namespace Zarvel
