// A date picker on any calendar of the registry: TRTLCalendarView, a month grid whose lengths, leap
// years and weekdays come from the calendar's calculator and whose texts are laid out by the library,
// mirrored on a right-to-left form; and TRTLDateEdit, a right-to-left edit holding a date as text in
// the calendar's short date format, which drops the month view down as the combo drops its list.
#pragma once

#include "FMX.ComboEdit.h"
#include "FMX.Controls.h"
#include "FMX.Objects.h"
#include "RTL.ComboEdit.Style.h"
#include "RTL.Date.h"
#include "RTLSystem.GlobalSettings.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Zarvel {

// One day of the month grid, in the calendar's own numbering.
struct TCalendarCell {
    TDateTime Date = 0;
    uint16_t Year = 0, Month = 0, Day = 0; // all 0 for a day beyond the calendar's years
    bool InMonth = false;                  // a day of the month shown, not of a neighbour
    bool Enabled = false; // inside the view's limits and the calendar's years: it can be chosen
    bool Weekend = false;
};

// What the view's keys, its header's arrows and the mouse ask for.
enum class TCalendarCommand : uint8_t {
    None,
    PriorDay,
    NextDay,
    PriorWeek,
    NextWeek,
    PriorMonth,
    NextMonth,
    PriorYear,
    NextYear,
    MonthStart,
    MonthEnd,
    Choose,
    Cancel
};

// The command of a key on a grid drawn right to left or left to right; None for the keys the view
// leaves to others. The arrows move as the grid is drawn: Left is the next day on a right-to-left grid.
TCalendarCommand CalendarCommandOfKey(uint16_t Key, FMX::TShiftState Shift, bool RightToLeft);

// The digits of the view's numbers. Auto: Latin when the process-wide setting is Latin or the calendar is
// written left to right, Persian for a calendar of a Persian locale, else the setting's Arabic forms.
enum class TCalendarDigits : uint8_t { Auto, Latin, Arabic, Persian };

// A month of a calendar as a grid of six weeks, the first column the calculator's FirstWeekday, drawn
// from the right on a right-to-left form: a header with the month's name and year and the arrows that
// change the month, the short day names, and the days, those of the neighbouring months dimmed, today
// framed, the weekend coloured and the selected day filled. Days outside MinDate..MaxDate are drawn
// faint and cannot be chosen.
class TRTLCalendarView : public FMX::TControl {
public:
    static constexpr int32_t WeekCount = 6;
    // The size a view is made with, and the one a date edit drops it down in.
    static constexpr float DefaultWidth = 252, DefaultHeight = 228;
    static constexpr int32_t CellCount = WeekCount * 7;
    using TGrid = std::array<TCalendarCell, CellCount>;
    using TNotifyEvent = std::function<void(TRTLCalendarView& Sender)>;

    // The calendar of that name in the registry; an unknown name raises Sys::EArgumentException.
    explicit TRTLCalendarView(const Sys::string& CalendarName = u"Jalali");
    ~TRTLCalendarView() override;
    std::string ClassName() const override { return "TRTLCalendarView"; }

    // ---- The calendar

    TRTLCalendarCalc& Calendar() const { return *FCalendar; }
    // The selected day and the limits are the same days afterwards, shown in the new calendar.
    void SetCalendar(const Sys::string& Name);
    // A calculator made by the application, as a Custom calendar given its rules.
    void SetCalendar(std::unique_ptr<TRTLCalendarCalc> Calendar);

    // ---- The days

    // The selected day, a whole day; the month shown follows it.
    TDateTime Date() const { return FDate; }
    // Clamped into the limits.
    void SetDate(TDateTime Value);
    // Shows a month of the calendar without changing the selection; a month the calendar does not
    // have raises Sys::EArgumentOutOfRangeException.
    void ShowMonth(uint16_t Year, uint16_t Month);
    uint16_t Year() const { return FYear; }
    uint16_t Month() const { return FMonth; }
    // The first and last days that can be chosen; none when unset. A minimum after the maximum raises
    // Sys::EArgumentException. The selection is clamped into them.
    std::optional<TDateTime> MinDate() const { return FMinDate; }
    std::optional<TDateTime> MaxDate() const { return FMaxDate; }
    void SetLimits(std::optional<TDateTime> MinDate, std::optional<TDateTime> MaxDate);
    // The day marked as today: the system's date when the view was made.
    TDateTime Today() const { return FToday; }
    void SetToday(TDateTime Value);
    // The days coloured as the weekend; by default the day before the calendar's first weekday, and the
    // Saturday too for a week that starts on Monday.
    TDaysSet Weekend() const { return FWeekend; }
    void SetWeekend(TDaysSet Value);
    TCalendarDigits Digits() const { return FDigits; }
    void SetDigits(TCalendarDigits Value);
    // The digit forms the view draws, Auto resolved.
    TRTLGlobalSettings::TArabicDigitType DigitType() const;

    // ---- The grid as shown

    // The six weeks of the month shown, each in reading order (column 0 is the first weekday).
    TGrid Grid() const;
    // The weekday of a column in reading order.
    TDayOfWeek ColumnDay(int32_t Column) const;
    // The texts as drawn, in the view's digits: a day's number, a column's short day name, the
    // header's month name and year (the calendar's format settings).
    Sys::string DayText(const TCalendarCell& Cell) const;
    Sys::string DayNameText(int32_t Column) const;
    Sys::string HeaderText() const;
    // Whether the grid runs from the right: the view stands on a right-to-left form.
    bool IsRightToLeft() const;

    // ---- Geometry, in the view's coordinates

    FMX::TRectF CellRect(int32_t Week, int32_t Column) const;
    FMX::TRectF DayNameRect(int32_t Column) const;
    FMX::TRectF HeaderRect() const;
    // The header's arrows: the earlier month's at the start edge (the right on a right-to-left form).
    FMX::TRectF PriorButtonRect() const;
    FMX::TRectF NextButtonRect() const;
    // The index in Grid of the cell under P, or −1.
    int32_t CellAt(FMX::TPointF P) const;

    // ---- Acting

    // Moves the selection as the command says (clamped into the limits; nothing where the calendar
    // ends), or chooses or cancels; true when the command did something.
    bool Execute(TCalendarCommand Command);

    // The font of the days; the header's and the day names' are drawn in it too.
    FMX::TFont* Font() const override { return FFont.get(); }

    // The selection moved; a day was chosen (Return, a click on a day); Escape was pressed.
    TNotifyEvent OnChange;
    TNotifyEvent OnChoose;
    TNotifyEvent OnCancel;

    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;
    void MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;

protected:
    void Paint(FMX::TCanvas& Canvas) override;

private:
    // Where a move command takes the selection, before the limits; none where the calendar ends.
    std::optional<TDateTime> Target(TCalendarCommand Command) const;
    void Select(TDateTime Value, bool Notify);
    TDateTime Clamped(TDateTime Value) const;
    // Whether the day falls within the calendar's years, so that it can decode it.
    bool Numbered(TDateTime Value) const;
    bool InLimits(TDateTime Value) const;
    // The first day of the grid: the first weekday on or before the month's first day.
    TDateTime GridStart() const;
    float HeaderHeight() const;
    float RowHeight() const;
    // Column in reading order to its left edge.
    float ColumnLeft(int32_t Column) const;
    // Fit shrinks the font of a text wider than Rect to its width.
    void PaintText(FMX::TCanvas& Canvas, const Sys::string& Text, const FMX::TRectF& Rect,
                   FMX::TAlphaColor Color, bool Bold, bool Fit = false) const;
    void PaintHeader(FMX::TCanvas& Canvas) const;
    void PaintCell(FMX::TCanvas& Canvas, const TCalendarCell& Cell, const FMX::TRectF& Rect) const;

    std::unique_ptr<TRTLCalendarCalc> FCalendar;
    std::unique_ptr<FMX::TFont> FFont;
    TDateTime FDate = 0;
    TDateTime FToday = 0;
    uint16_t FYear = 0, FMonth = 0;
    std::optional<TDateTime> FMinDate, FMaxDate;
    TDaysSet FWeekend;
    TCalendarDigits FDigits = TCalendarDigits::Auto;
};

// The date edit: an edit whose model is the combo's, presented by TRTLStyledDateEdit. Its text is a
// date in the calendar's short date format (or Format, when set).
class TRTLDateEdit : public FMX::TCustomComboEdit {
public:
    using TDateEvent = std::function<void(TRTLDateEdit& Sender, TDateTime Date)>;

    explicit TRTLDateEdit(const Sys::string& CalendarName = u"Jalali");
    std::string ClassName() const override { return "TRTLDateEdit"; }
    std::string PresentationClassName() const override { return "TRTLDateEdit"; }

    // The presentation, which holds the date, its text and the month view.
    class TRTLStyledDateEdit& DatePresentation() const;
    // The last valid date; none while the text has never been a date.
    std::optional<TDateTime> Date() const;
    void SetDate(TDateTime Value);
    // Whether the text reads as a date; an empty text has nothing to mark and counts as valid.
    bool IsValid() const;
    TRTLCalendarView& View() const;
    // A valid date was typed or chosen.
    TDateEvent OnChange;
};

// The date edit's presentation: everything of the right-to-left edit and the combo's arrow and drop-
// down messages; the popup holds a month view. Typed text is read with the calendar's parser at every
// change; text that is not a date is kept and the edit's frame turns red, until it reads or Escape
// brings back the last valid date.
class TRTLStyledDateEdit : public TRTLStyledComboEditBase {
public:
    TRTLStyledDateEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control);
    ~TRTLStyledDateEdit() override;

    static const FMX::TPresentationClass& PresentationClass();
    // Registers the presentation for TRTLDateEdit (styled).
    static void Initialize();

    TRTLCalendarView& View() const { return *FView; }
    FMX::TPopup& Popup() const { return *FPopup; }
    bool DroppedDown() const;
    // The format of the text: Format when set, else the calendar's short date format.
    Sys::string DateFormat() const;
    void SetFormat(const Sys::string& Value) { FFormat = Value; }
    std::optional<TDateTime> Date() const { return FDate; }
    // Shows Value as text in the format; the text is then valid.
    void SetDate(TDateTime Value);
    bool IsValid() const { return FValid; }
    // The frame's colour while the text is not a date.
    static constexpr FMX::TAlphaColor InvalidFrameColor = 0xFFD32F2F;

    void DropDown() override;
    void CloseDropDown() override;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;
    void DoExit() override;

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void DoChangeTracking() override;

private:
    // Reads the text as a date; a date becomes the value, anything else marks the frame.
    void ReadText();
    void SetValid(bool Value);
    void Chosen();
    TRTLDateEdit& DateEdit() const;

    FMX::TPopup* FPopup = nullptr;
    TRTLCalendarView* FView = nullptr;
    FMX::TRectangle* FBackground = nullptr;
    FMX::TStrokeBrush FFrame{0xFF8C8C8C, 1};
    Sys::string FFormat;
    std::optional<TDateTime> FDate;
    bool FValid = true;
    bool FSettingText = false;
};

} // namespace Zarvel
