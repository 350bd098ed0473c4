// The month view: its calendar, its selection and limits, the grid of the month shown, and the keys,
// the mouse and the header's arrows that move the selection.
#include "RTL.DatePicker.h"

#include "FMX.Canvas.h"
#include "FMX.Forms.h"
#include "FMX.TextLayoutManager.h"
#include "System.DateUtils.h"
#include "System.SysUtils.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

using FMX::TShiftStateItem;
using TArabicDigitType = TRTLGlobalSettings::TArabicDigitType;

// Asks the current factory for the calendar by name. A null result becomes an EArgumentException
// that names the calendar, so neither the constructor nor SetCalendar(Name) ever stores a null
// calendar.
std::unique_ptr<TRTLCalendarCalc> MakeCalendar(const Sys::string& Name) {
    std::unique_ptr<TRTLCalendarCalc> calendar = TRTLCalendarCalcFactory::Current().CreateCalendar(Name, {});
    if (!calendar) throw Sys::EArgumentException(u"No calendar is registered as \"" + Name + u"\"");
    return calendar;
}

// The weekend of a calendar that names none: the day before its first weekday (Friday for a week from
// Saturday), and the Saturday too for a week from Monday.
TDaysSet DefaultWeekend(const TRTLCalendarCalc& Calendar) {
    const TDayOfWeek first = TDayOfWeekHelper::FromCalDayOfWeek(Calendar.FirstWeekday);
    TDaysSet weekend{TDayOfWeekHelper::PriorDay(first, 1)};
    // Any first weekday other than Monday gives a weekend of one day.
    if (first == TDayOfWeek::Monday) weekend.Include(TDayOfWeek::Saturday);
    return weekend;
}

// The keys of the view and what they do; the arrows' rows name the direction the grid is drawn in.
struct TKeyRow {
    uint16_t Key;
    bool Ctrl;
    std::optional<bool> RightToLeft; // none: either direction
    TCalendarCommand Command;
};

// Any one key, Ctrl state and direction matches at most one row, so the first match is the only
// one. A key absent here, such as Tab, yields None.
constexpr TKeyRow KeyTable[] = {
    {FMX::vk::Left, false, false, TCalendarCommand::PriorDay},
    {FMX::vk::Left, false, true, TCalendarCommand::NextDay},
    {FMX::vk::Right, false, false, TCalendarCommand::NextDay},
    {FMX::vk::Right, false, true, TCalendarCommand::PriorDay},
    {FMX::vk::Up, false, std::nullopt, TCalendarCommand::PriorWeek},
    {FMX::vk::Down, false, std::nullopt, TCalendarCommand::NextWeek},
    {FMX::vk::Prior, false, std::nullopt, TCalendarCommand::PriorMonth},
    {FMX::vk::Next, false, std::nullopt, TCalendarCommand::NextMonth},
    {FMX::vk::Prior, true, std::nullopt, TCalendarCommand::PriorYear},
    {FMX::vk::Next, true, std::nullopt, TCalendarCommand::NextYear},
    {FMX::vk::Home, false, std::nullopt, TCalendarCommand::MonthStart},
    {FMX::vk::End, false, std::nullopt, TCalendarCommand::MonthEnd},
    {FMX::vk::Return, false, std::nullopt, TCalendarCommand::Choose},
    {FMX::vk::Escape, false, std::nullopt, TCalendarCommand::Cancel},
};

} // namespace

// Ctrl must match exactly, so Ctrl+Left finds no row and gives None. Right in a right-to-left view
// gives PriorDay, because there the grid's earlier days lie to the right.
TCalendarCommand CalendarCommandOfKey(uint16_t Key, FMX::TShiftState Shift, bool RightToLeft) {
    // Shift and Alt belong to others (Alt+Down opens a date edit's view).
    if (Shift.Contains(TShiftStateItem::ssShift) || Shift.Contains(TShiftStateItem::ssAlt))
        return TCalendarCommand::None;
    const bool ctrl = Shift.Contains(TShiftStateItem::ssCtrl);
    for (const TKeyRow& row : KeyTable)
        if (row.Key == Key && row.Ctrl == ctrl && (!row.RightToLeft || *row.RightToLeft == RightToLeft))
            return row.Command;
    return TCalendarCommand::None;
}

// ---- Construction and the calendar

TRTLCalendarView::TRTLCalendarView(const Sys::string& CalendarName)
    : FCalendar(MakeCalendar(CalendarName)), FFont(std::make_unique<FMX::TFont>()) {
    // Focus is needed for the view to receive KeyDown. FToday is floored so that PaintCell's
    // equality test against whole-day cell dates can match. Select needs FCalendar, which the
    // initializer list has already set.
    SetCanFocus(true);
    SetSize(DefaultWidth, DefaultHeight);
    FWeekend = DefaultWeekend(*FCalendar);
    FToday = std::floor(Sys::Today());
    // Sets FDate, FYear and FMonth without firing OnChange during construction.
    Select(FToday, false);
}

TRTLCalendarView::~TRTLCalendarView() = default;

void TRTLCalendarView::SetCalendar(const Sys::string& Name) {
    SetCalendar(MakeCalendar(Name));
}

// A new calendar resets the weekend to that calendar's default, dropping any SetWeekend value.
// Reselecting FDate re-decodes FYear and FMonth in the new calendar's numbering. Select throws
// EArgumentOutOfRangeException if the new calendar cannot number FDate.
void TRTLCalendarView::SetCalendar(std::unique_ptr<TRTLCalendarCalc> Calendar) {
    if (!Calendar) throw Sys::EArgumentNilException(u"A calendar view needs a calendar");
    FCalendar = std::move(Calendar);
    FWeekend = DefaultWeekend(*FCalendar);
    Select(FDate, false);
}

void TRTLCalendarView::SetToday(TDateTime Value) {
    // Floored for the same reason as in the constructor: a time of day would stop the today mark
    // from matching any cell.
    FToday = std::floor(Value);
    Repaint();
}

void TRTLCalendarView::SetWeekend(TDaysSet Value) {
    FWeekend = Value;
    Repaint();
}

void TRTLCalendarView::SetDigits(TCalendarDigits Value) {
    FDigits = Value;
    Repaint();
}

// An explicit choice maps straight to a digit type; Auto consults the process-wide setting. For
// example, with Auto, a global ArabicDigitType1 and a right-to-left calendar whose locale is
// "fa-IR", the result is ArabicDigitType2. Locale "ar" keeps ArabicDigitType1.
TArabicDigitType TRTLCalendarView::DigitType() const {
    switch (FDigits) {
    case TCalendarDigits::Latin: return TArabicDigitType::Latin;
    case TCalendarDigits::Arabic: return TArabicDigitType::ArabicDigitType1;
    case TCalendarDigits::Persian: return TArabicDigitType::ArabicDigitType2;
    case TCalendarDigits::Auto: break;
    }
    const TArabicDigitType setting = TRTLGlobalSettings::ArabicDigitType;
    // A calendar written left to right (the Gregorian one) keeps the digits of its own script.
    if (setting == TArabicDigitType::Latin || !FCalendar->RightToLeft) return TArabicDigitType::Latin;
    // The locale is lowercased first, so "FA-IR" counts as Persian too. Only "fa" itself or a
    // "fa-" prefix matches.
    const Sys::string locale = Sys::LowerCase(FCalendar->Locale());
    return locale == u"fa" || locale.starts_with(u"fa-") ? TArabicDigitType::ArabicDigitType2 : setting;
}

// ---- The selection and the limits

bool TRTLCalendarView::Numbered(TDateTime Value) const {
    // The view's years are positive 16-bit numbers; a calendar whose own first year is earlier (the
    // Jalali one) is shown from its year 1.
    TRTLCalendarCalc& calc = *FCalendar;
    // Years are clamped into 1..65535 to fit uint16_t. If a bound cannot be encoded, that side is
    // not checked and the value passes.
    const uint16_t firstYear = uint16_t(std::clamp(calc.MinYear, 1, 65535));
    const uint16_t lastYear = uint16_t(std::clamp(calc.MaxYear, 1, 65535));
    TDateTime first, last;
    if (calc.TryEncodeDate(firstYear, 1, 1, first) && Value < first) return false;
    // The last numbered day is the last day of the last month of the last year, as this calendar
    // counts months and days.
    const uint16_t lastMonth = calc.MonthsInAYear(lastYear);
    if (calc.TryEncodeDate(lastYear, lastMonth, calc.DaysInAMonth(lastYear, lastMonth), last) && Value > last)
        return false;
    return true;
}

bool TRTLCalendarView::InLimits(TDateTime Value) const {
    // Both limits are inclusive, and an absent limit leaves that side open.
    return (!FMinDate || Value >= *FMinDate) && (!FMaxDate || Value <= *FMaxDate);
}

TDateTime TRTLCalendarView::Clamped(TDateTime Value) const {
    // SetLimits keeps the minimum no later than the maximum, so applying the minimum first cannot
    // contradict the maximum.
    if (FMinDate) Value = std::max(Value, *FMinDate);
    if (FMaxDate) Value = std::min(Value, *FMaxDate);
    return Value;
}

void TRTLCalendarView::Select(TDateTime Value, bool Notify) {
    // Flooring and then clamping keeps the selection inside the limits. For example, with MinDate
    // 45000, a value of 44990.7 floors to 44990 and becomes 45000.
    const TDateTime day = Clamped(std::floor(Value));
    // A day the calendar cannot number (before its first year) cannot be shown either.
    if (!Numbered(day)) throw Sys::EArgumentOutOfRangeException(u"The date is outside the calendar's years");
    uint16_t year, month, dayOfMonth;
    FCalendar->DecodeDate(day, year, month, dayOfMonth);
    // The test compares the floored, clamped day, so reselecting the same day at another time of
    // day counts as no change.
    const bool changed = day != FDate;
    FDate = day;
    // Selecting always moves the shown month to the selected date's month, which undoes any month
    // set by ShowMonth.
    FYear = year;
    FMonth = month;
    Repaint();
    if (changed && Notify && OnChange) OnChange(*this);
}

void TRTLCalendarView::SetDate(TDateTime Value) {
    // Programmatic setting is silent: OnChange fires only for selections made by keys, the mouse
    // or new limits.
    Select(Value, false);
}

void TRTLCalendarView::ShowMonth(uint16_t Year, uint16_t Month) {
    // Only the shown month changes; FDate stays as it is and may fall outside the shown grid. A
    // month is accepted when its day 1 is valid.
    if (!FCalendar->IsValidDate(Year, Month, 1))
        throw Sys::EArgumentOutOfRangeException(
            Sys::Format(u"The calendar has no month %d in year %d", {int32_t(Month), int32_t(Year)}));
    FYear = Year;
    FMonth = Month;
    Repaint();
}

void TRTLCalendarView::SetLimits(std::optional<TDateTime> MinDate, std::optional<TDateTime> MaxDate) {
    // Limits are whole days. Equal limits are allowed and leave a single selectable day.
    if (MinDate) MinDate = std::floor(*MinDate);
    if (MaxDate) MaxDate = std::floor(*MaxDate);
    if (MinDate && MaxDate && *MinDate > *MaxDate)
        throw Sys::EArgumentException(u"The minimum date of a calendar view is after its maximum");
    FMinDate = MinDate;
    FMaxDate = MaxDate;
    // Re-clamps the current selection into the new limits and fires OnChange if it had to move.
    Select(FDate, true);
}

// ---- The grid

TDateTime TRTLCalendarView::GridStart() const {
    const TDateTime first = FCalendar->EncodeDate(FYear, FMonth, 1);
    const TDayOfWeek firstWeekday = TDayOfWeekHelper::FromCalDayOfWeek(FCalendar->FirstWeekday);
    // Steps back from the 1st of the shown month by the count TDayOfWeekHelper::Diff gives between
    // the week's first weekday and the 1st's weekday. The first grid row therefore begins on the
    // calendar's first weekday.
    return first - TDayOfWeekHelper::Diff(firstWeekday, FCalendar->DayOfTheWeek(first));
}

TDayOfWeek TRTLCalendarView::ColumnDay(int32_t Column) const {
    const TDayOfWeek first = TDayOfWeekHelper::FromCalDayOfWeek(FCalendar->FirstWeekday);
    // Column is logical, with 0 being the calendar's first weekday; the modulo wraps the weekday
    // past the end of the week.
    return TDayOfWeek((uint8_t(first) + Column % 7) % 7);
}

TRTLCalendarView::TGrid TRTLCalendarView::Grid() const {
    TGrid grid;
    const TDateTime start = GridStart();
    // Cell i is GridStart + i, so the grid holds consecutive days. Paint and CellAt both map index
    // i to week i / 7 and column i % 7.
    for (int32_t i = 0; i < CellCount; ++i) {
        TCalendarCell& cell = grid[size_t(i)];
        cell.Date = start + i;
        // Days beyond the calendar's years keep no numbers: the calendar cannot decode them.
        if (Numbered(cell.Date)) FCalendar->DecodeDate(cell.Date, cell.Year, cell.Month, cell.Day);
        // InMonth compares against the shown month, not FDate's month. Enabled needs a decoded,
        // nonzero Day and a date within the limits.
        cell.InMonth = cell.Year == FYear && cell.Month == FMonth;
        cell.Enabled = cell.Day != 0 && InLimits(cell.Date);
        cell.Weekend = FWeekend.Contains(FCalendar->DayOfTheWeek(cell.Date));
    }
    return grid;
}

bool TRTLCalendarView::IsRightToLeft() const {
    // Direction comes from the form's BiDiMode, not from the calendar's RightToLeft. A view that
    // is not on a form is laid out left to right.
    const FMX::TCommonCustomForm* form = Root();
    return form && form->BiDiMode == FMX::TBiDiMode::bdRightToLeft;
}

// ---- The texts, in the view's digits

namespace {

// Puts the process-wide digit setting to the view's while its texts are made and drawn: the layout
// and the digit substitution read the setting at the moment of use.
class TDigitScope {
public:
    // Scopes may nest, as in Paint and then WithDigits; each one restores what it found. Copying
    // is deleted so the restore runs only once.
    explicit TDigitScope(TArabicDigitType Type) : FSaved(TRTLGlobalSettings::ArabicDigitType) {
        TRTLGlobalSettings::ArabicDigitType = Type;
    }
    ~TDigitScope() { TRTLGlobalSettings::ArabicDigitType = FSaved; }
    TDigitScope(const TDigitScope&) = delete;
    TDigitScope& operator=(const TDigitScope&) = delete;

private:
    TArabicDigitType FSaved;
};

Sys::string WithDigits(const Sys::string& Text, TArabicDigitType Type) {
    // ChangeToArabicDigits reads the global setting, so the scope must be in place before it runs.
    const TDigitScope scope(Type);
    Sys::UCS4String list = Sys::UnicodeStringToUCS4String(Text);
    // The 0 is dropped before conversion, and the string is rebuilt with an explicit length, so no
    // terminator character ends up in the text.
    list.pop_back(); // the terminating 0
    TUCS4ListHelper::ChangeToArabicDigits(list);
    return Sys::UCS4StringToUnicodeString(list.data(), list.size());
}

} // namespace

Sys::string TRTLCalendarView::DayText(const TCalendarCell& Cell) const {
    // Formatting through the view's calendar gives that calendar's day number rather than the
    // Gregorian one.
    return WithDigits(FCalendar->FormatDateTime(u"d", Cell.Date), DigitType());
}

Sys::string TRTLCalendarView::DayNameText(int32_t Column) const {
    // GridStart + Column % 7 is the date of that column in the first grid row, so its short name
    // is the column's weekday name. Day names get no digit conversion.
    return FCalendar->FormatDateTime(u"ddd", GridStart() + Column % 7);
}

Sys::string TRTLCalendarView::HeaderText() const {
    // Names the shown month and year, which after ShowMonth can differ from those of the selected
    // date.
    return WithDigits(FCalendar->FormatDateTime(u"mmmm yyyy", FCalendar->EncodeDate(FYear, FMonth, 1)),
                      DigitType());
}

// ---- Moving and choosing

std::optional<TDateTime> TRTLCalendarView::Target(TCalendarCommand Command) const {
    // Day and week steps are plain serial arithmetic, valid only while the calendar can still
    // number the result.
    const auto numbered = [this](TDateTime Day) -> std::optional<TDateTime> {
        if (!Numbered(Day)) return std::nullopt;
        return Day;
    };
    switch (Command) {
    case TCalendarCommand::PriorDay: return numbered(FDate - 1);
    case TCalendarCommand::NextDay: return numbered(FDate + 1);
    case TCalendarCommand::PriorWeek: return numbered(FDate - 7);
    case TCalendarCommand::NextWeek: return numbered(FDate + 7);
    default: break;
    }
    uint16_t year, month, day;
    // Month and year steps work on FDate's decoded parts through the calendar's own month and year
    // arithmetic. MonthStart and MonthEnd act on FDate's month, not the shown one; in a 30-day
    // month, MonthEnd sets day 30.
    FCalendar->DecodeDate(FDate, year, month, day);
    switch (Command) {
    case TCalendarCommand::PriorMonth: FCalendar->IncAMonth(year, month, day, -1); break;
    case TCalendarCommand::NextMonth: FCalendar->IncAMonth(year, month, day, 1); break;
    case TCalendarCommand::PriorYear: FCalendar->IncAYear(year, month, day, -1); break;
    case TCalendarCommand::NextYear: FCalendar->IncAYear(year, month, day, 1); break;
    case TCalendarCommand::MonthStart: day = 1; break;
    case TCalendarCommand::MonthEnd: day = FCalendar->DaysInAMonth(year, month); break;
    default: return std::nullopt;
    }
    // A step past the calendar's first or last year has no day to go to.
    TDateTime target;
    // The target can still be clamped by Select when the limits exclude it.
    if (!FCalendar->IsValidDate(year, month, day) || !FCalendar->TryEncodeDate(year, month, day, target))
        return std::nullopt;
    return target;
}

// Choose and Cancel report true even without a handler. A move reports true only if the selection
// really moved. For example, NextDay at MaxDate targets MaxDate + 1, Select clamps it back, and
// the result is false.
bool TRTLCalendarView::Execute(TCalendarCommand Command) {
    switch (Command) {
    case TCalendarCommand::None: return false;
    case TCalendarCommand::Choose:
        if (OnChoose) OnChoose(*this);
        return true;
    case TCalendarCommand::Cancel:
        if (OnCancel) OnCancel(*this);
        return true;
    default: break;
    }
    const std::optional<TDateTime> target = Target(Command);
    if (!target) return false;
    const TDateTime before = FDate;
    Select(*target, true);
    return FDate != before;
}

void TRTLCalendarView::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    const TCalendarCommand command = CalendarCommandOfKey(Key, Shift, IsRightToLeft());
    if (command == TCalendarCommand::None) return;
    Execute(command);
    // Any matched key is swallowed even when Execute moved nothing, such as an arrow at a limit.
    // Unmatched keys are returned untouched, and the inherited KeyDown is not called.
    Key = 0;
    KeyChar = 0;
}

// ---- Geometry

namespace {

// The height below the gaps is split into units: HeaderRows for the header, DayNameRows for the
// day names and one per week.
constexpr float Gap = 4; // between the view's edge and its parts
// The header's and the day names' heights in week rows.
constexpr float HeaderRows = 1.4f;
constexpr float DayNameRows = 1;

constexpr FMX::TAlphaColor Background = 0xFFFFFFFF;
constexpr FMX::TAlphaColor Border = 0xFF8C8C8C;
constexpr FMX::TAlphaColor HeaderFill = 0xFFE8EEF7;
constexpr FMX::TAlphaColor Ink = 0xFF202020;
constexpr FMX::TAlphaColor DayNameInk = 0xFF606060;
constexpr FMX::TAlphaColor OtherMonthInk = 0xFFA0A0A0;
constexpr FMX::TAlphaColor WeekendInk = 0xFFC62828;
constexpr FMX::TAlphaColor OtherMonthWeekendInk = 0xFFE3A0A0;
constexpr FMX::TAlphaColor DisabledInk = 0xFFD4D4D4;
constexpr FMX::TAlphaColor Accent = 0xFF3A7BD5;
constexpr FMX::TAlphaColor SelectedInk = 0xFFFFFFFF;

bool Inside(const FMX::TRectF& R, FMX::TPointF P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

FMX::TRectF Inset(const FMX::TRectF& R, float By) {
    return {R.Left + By, R.Top + By, R.Right - By, R.Bottom - By};
}

} // namespace

float TRTLCalendarView::RowHeight() const {
    // With Height 300, each unit is 292 / (2.4 + WeekCount). The zero clamp keeps rows from having
    // negative height when the view is smaller than its gaps.
    return std::max(0.f, Height() - 2 * Gap) / (HeaderRows + DayNameRows + WeekCount);
}

float TRTLCalendarView::HeaderHeight() const {
    return RowHeight() * HeaderRows;
}

float TRTLCalendarView::ColumnLeft(int32_t Column) const {
    const float width = std::max(0.f, Width() - 2 * Gap) / 7;
    // Right to left mirrors the columns. For example, with a width of 288 each column is 40 wide:
    // column 0 starts at 4 left to right, and at 4 + 6 × 40 = 244 right to left.
    const int32_t visual = IsRightToLeft() ? 6 - Column : Column;
    return Gap + float(visual) * width;
}

FMX::TRectF TRTLCalendarView::HeaderRect() const {
    return {Gap, Gap, Width() - Gap, Gap + HeaderHeight()};
}

FMX::TRectF TRTLCalendarView::PriorButtonRect() const {
    const FMX::TRectF header = HeaderRect();
    const float side = header.Height();
    // The prior-month button is a square as tall as the header, at the start edge: on the left
    // left to right, and on the right right to left.
    return IsRightToLeft() ? FMX::TRectF{header.Right - side, header.Top, header.Right, header.Bottom}
                           : FMX::TRectF{header.Left, header.Top, header.Left + side, header.Bottom};
}

FMX::TRectF TRTLCalendarView::NextButtonRect() const {
    const FMX::TRectF header = HeaderRect();
    const float side = header.Height();
    return IsRightToLeft() ? FMX::TRectF{header.Left, header.Top, header.Left + side, header.Bottom}
                           : FMX::TRectF{header.Right - side, header.Top, header.Right, header.Bottom};
}

FMX::TRectF TRTLCalendarView::DayNameRect(int32_t Column) const {
    const float left = ColumnLeft(Column), top = Gap + HeaderHeight();
    return {left, top, left + (Width() - 2 * Gap) / 7, top + RowHeight() * DayNameRows};
}

FMX::TRectF TRTLCalendarView::CellRect(int32_t Week, int32_t Column) const {
    const float left = ColumnLeft(Column);
    // Week rows begin below the header and the day-name row.
    const float top = Gap + HeaderHeight() + RowHeight() * (DayNameRows + float(Week));
    return {left, top, left + (Width() - 2 * Gap) / 7, top + RowHeight()};
}

int32_t TRTLCalendarView::CellAt(FMX::TPointF P) const {
    // Hit testing is a linear search over the drawn cell rectangles. The index it returns, week *
    // 7 + column, is Grid's index. It returns -1 for the header, the gaps and the borders.
    for (int32_t week = 0; week < WeekCount; ++week)
        for (int32_t column = 0; column < 7; ++column)
            if (Inside(CellRect(week, column), P)) return week * 7 + column;
    return -1;
}

void TRTLCalendarView::MouseDown(FMX::TMouseButton Button, FMX::TShiftState, float X, float Y) {
    if (Button != FMX::TMouseButton::mbLeft) return;
    const FMX::TPointF p{X, Y};
    // The arrow buttons are tested first; they sit in the header, which no cell overlaps.
    if (Inside(PriorButtonRect(), p)) {
        Execute(TCalendarCommand::PriorMonth);
        return;
    }
    if (Inside(NextButtonRect(), p)) {
        Execute(TCalendarCommand::NextMonth);
        return;
    }
    const int32_t index = CellAt(p);
    if (index < 0) return;
    const TCalendarCell cell = Grid()[size_t(index)];
    if (!cell.Enabled) return;
    // A click on any enabled cell, including one from a neighbouring month, selects the cell
    // (moving the shown month to it) and then chooses it through OnChoose.
    Select(cell.Date, true);
    Execute(TCalendarCommand::Choose);
}

// ---- Painting

void TRTLCalendarView::PaintText(FMX::TCanvas& Canvas, const Sys::string& Text, const FMX::TRectF& Rect,
                                 FMX::TAlphaColor Color, bool Bold, bool Fit) const {
    // A fresh layout is made for every text, and a null layout draws nothing.
    const std::unique_ptr<FMX::TTextLayout> layout = FMX::TTextLayoutManager::CreateTextLayout(Canvas);
    if (!layout) return;
    layout->BeginUpdate();
    layout->SetText(Text);
    layout->Font().Assign(*FFont);
    if (Bold) layout->Font().SetStyle(FMX::TFontStyles{FMX::TFontStyle::fsBold});
    layout->SetColor(Color);
    layout->SetRightToLeft(IsRightToLeft());
    layout->SetHorizontalAlign(FMX::TTextAlign::Center);
    layout->SetVerticalAlign(FMX::TTextAlign::Center);
    layout->SetTopLeft({Rect.Left, Rect.Top});
    layout->SetMaxSize({Rect.Width(), Rect.Height()});
    layout->EndUpdate();
    // Some calendars' short day names are whole words: they shrink to their column rather than run
    // into the next one.
    const float width = layout->TextWidth();
    if (Fit && width > Rect.Width() && Rect.Width() > 0)
        layout->Font().SetSize(FFont->Size() * Rect.Width() / width);
    layout->DrawLayout(&Canvas);
}

namespace {

// A chevron in a header button, pointing out of the view: towards the earlier month at the start edge.
void PaintChevron(FMX::TCanvas& Canvas, const FMX::TRectF& Button, bool PointsRight, float Opacity) {
    const float cx = (Button.Left + Button.Right) / 2, cy = (Button.Top + Button.Bottom) / 2;
    // w is the chevron's half-width and h its half-height, taken from the button's height.
    const float w = Button.Height() / 7, h = Button.Height() / 4;
    const float tip = PointsRight ? cx + w : cx - w, back = PointsRight ? cx - w : cx + w;
    Canvas.Stroke() = FMX::TStrokeBrush{Ink, 1.5f};
    Canvas.DrawLine({back, cy - h}, {tip, cy}, Opacity);
    Canvas.DrawLine({tip, cy}, {back, cy + h}, Opacity);
}

} // namespace

void TRTLCalendarView::PaintHeader(FMX::TCanvas& Canvas) const {
    const float opacity = AbsoluteOpacity();
    Canvas.Fill() = FMX::TBrush{HeaderFill};
    Canvas.FillRect(HeaderRect(), opacity);
    PaintText(Canvas, HeaderText(), HeaderRect(), Ink, true);
    const bool rtl = IsRightToLeft();
    // Right to left, the prior button is on the right and its chevron points right, out of the
    // view.
    PaintChevron(Canvas, PriorButtonRect(), rtl, opacity);
    PaintChevron(Canvas, NextButtonRect(), !rtl, opacity);
    for (int32_t column = 0; column < 7; ++column) {
        // A day name is drawn in the weekend ink when its column's weekday is in FWeekend.
        const bool weekend = FWeekend.Contains(ColumnDay(column));
        PaintText(Canvas, DayNameText(column), DayNameRect(column), weekend ? WeekendInk : DayNameInk, false,
                  true);
    }
}

void TRTLCalendarView::PaintCell(FMX::TCanvas& Canvas, const TCalendarCell& Cell,
                                 const FMX::TRectF& Rect) const {
    const float opacity = AbsoluteOpacity();
    const bool selected = Cell.Date == FDate;
    // The ink is chosen by priority: disabled overrides month and weekend, and selection overrides
    // everything with white on the accent fill.
    FMX::TAlphaColor ink = Cell.InMonth ? (Cell.Weekend ? WeekendInk : Ink)
                                        : (Cell.Weekend ? OtherMonthWeekendInk : OtherMonthInk);
    if (!Cell.Enabled) ink = DisabledInk;
    if (selected) {
        Canvas.Fill() = FMX::TBrush{Accent};
        Canvas.FillRect(Inset(Rect, 2), opacity);
        ink = SelectedInk;
    }
    if (Cell.Date == FToday) {
        // Today's ring switches to Ink when the day is selected, so that it shows against the
        // accent fill.
        Canvas.Stroke() = FMX::TStrokeBrush{selected ? Ink : Accent, 2};
        Canvas.DrawRect(Inset(Rect, 2), opacity);
    }
    // A day the calendar cannot number is left empty.
    if (Cell.Day != 0) PaintText(Canvas, DayText(Cell), Rect, ink, false);
}

void TRTLCalendarView::Paint(FMX::TCanvas& Canvas) {
    // The digit setting is held for the whole paint because layouts read it when they draw. It is
    // restored when Paint returns, including by an exception.
    const TDigitScope digits(DigitType());
    const float opacity = AbsoluteOpacity();
    Canvas.Fill() = FMX::TBrush{Background};
    Canvas.FillRect(LocalRect(), opacity);
    Canvas.Stroke() = FMX::TStrokeBrush{Border, 1};
    Canvas.DrawRect(Inset(LocalRect(), 0.5f), opacity);
    PaintHeader(Canvas);
    // The grid is built once per paint, and each cell is drawn in the rectangle for its week and
    // logical column.
    const TGrid grid = Grid();
    for (int32_t i = 0; i < CellCount; ++i) PaintCell(Canvas, grid[size_t(i)], CellRect(i / 7, i % 7));
}

} // namespace Zarvel
