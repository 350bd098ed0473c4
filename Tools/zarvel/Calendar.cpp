// zarvel calendar: the library's month view on a form, in a calendar by name, driven by a script of
// keys and clicks, and the grid it shows then, row by row as a user sees it, with the selection.
#include "Arguments.h"
#include "Commands.h"
#include "KeyScript.h"

#include "FMX.Forms.h"
#include "RTL.DatePicker.h"
#include "System.DateUtils.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

constexpr const char* Help =
    R"(usage: zarvel calendar [--calendar NAME] [--month YYYY-MM] [--select YYYY-MM-DD] [--min D] [--max D]
                      [--today D] [--rtl-form] [--digits latin|arabic|persian] [--keys SCRIPT] [--json]
                      [-o FILE.png]

Puts the library's month view, 280 by 250 pixels, on a form, in calendar NAME (default Jalali; see
zarvel date --help for the names), gives it the focus and replays SCRIPT. Last it prints the month it
shows, as the user sees it, and the selected day. Every date (D) is written in the calendar's own
numbering, YYYY-MM-DD, in digits of any script.
  --month YYYY-MM  the month shown (default: the selected day's)
  --select D       the selected day (default: today), kept between --min and --max
  --min D, --max D the first and last days that can be chosen
  --today D        the day marked as today (default: the system's date)
  --rtl-form       the form is right to left: the week runs from the right
  --digits         the digits of the numbers (default: Persian for a Persian calendar, Latin for
                   one written left to right, else the process-wide setting's, Arabic-Indic)
  --keys SCRIPT    the steps of zarvel edit's scripts (see zarvel edit --help), clicks as click:X:Y in
                   the view's coordinates: the arrows move a day as the grid is drawn (Left is the next
                   day on a right-to-left form) and Up and Down a week; PageUp and PageDown a month,
                   with Ctrl a year; Home and End go to the month's first and last day; Return chooses
                   and Escape cancels
  --json           {"calendar":C,"year":Y,"month":M,"firstWeekday":W,"weeks":[[{"day":D,"inMonth":B,
                   "date":"YYYY-MM-DD","enabled":B,"weekend":B,"today":B},...],...],
                   "selected":"YYYY-MM-DD","gregorian":"YYYY-MM-DD","chosen":"YYYY-MM-DD" or null,
                   "cancelled":B}; each week in reading order (its first day is W, an English day name),
                   "gregorian" the selected day in the Gregorian calendar
  -o FILE.png      the form with the view
Plain output: the header (the month's name and year), the short day names, and the six weeks, each
line from the left edge to the right as drawn; a day is [D] when selected, <D> when today, {D} when
it cannot be chosen, (D) when of another month. Then the selected day (and the Gregorian day), and
the day chosen by Return or a click, or "cancelled" after Escape.
)";

constexpr float Margin = 8;
constexpr float ViewWidth = 280;
constexpr float ViewHeight = 250;

constexpr const char* DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

// A date of the calendar written YYYY-MM-DD (or YYYY-MM with Month), read by the calendar's parser.
TDateTime ReadDate(TRTLCalendarCalc& Calendar, const std::string& Option, const std::string& Text,
                   bool Month = false) {
    TDateTime value;
    const Sys::string text = Sys::Utf8ToString(Text) + (Month ? u"-1" : u"");
    if (!Calendar.TryStrToDateTime(text, value, u"yyyy-m-d"))
        throw TInputError("--" + Option + " '" + Text + "' is not a " + (Month ? "month" : "day") +
                          " of the calendar (YYYY-" + (Month ? "MM" : "MM-DD") + ")");
    return value;
}

std::optional<TDateTime> DateOption(TRTLCalendarCalc& Calendar, const TArguments& Args,
                                    const std::string& Name) {
    if (!Args.Has(Name)) return std::nullopt;
    return ReadDate(Calendar, Name, Args.Value(Name, ""));
}

std::string CalendarDate(TRTLCalendarCalc& Calendar, TDateTime Value) {
    uint16_t year, month, day;
    Calendar.DecodeDate(Value, year, month, day);
    char text[24];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(year), unsigned(month), unsigned(day));
    return text;
}

std::string GregorianDate(TDateTime Value) {
    uint16_t year, month, day;
    Sys::DecodeDate(Value, year, month, day);
    char text[24];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(year), unsigned(month), unsigned(day));
    return text;
}

TCalendarDigits Digits(const TArguments& Args) {
    const std::string digits = Args.Value("digits", "");
    return digits == "latin"     ? TCalendarDigits::Latin
           : digits == "arabic"  ? TCalendarDigits::Arabic
           : digits == "persian" ? TCalendarDigits::Persian
                                 : TCalendarDigits::Auto;
}

// Text padded on the left to Width code points.
std::string Padded(const Sys::string& Text, size_t Width) {
    const std::string utf8 = Utf8(Text);
    size_t points = 0;
    for (const unsigned char c : utf8) points += (c & 0xC0) != 0x80;
    return std::string(Width > points ? Width - points : 0, ' ') + utf8;
}

std::string CellText(const TRTLCalendarView& View, const TCalendarCell& Cell) {
    const std::string day = Padded(View.DayText(Cell), 2);
    if (Cell.Date == View.Date()) return "[" + day + "]";
    if (Cell.Date == View.Today()) return "<" + day + ">";
    if (!Cell.Enabled) return "{" + day + "}";
    if (!Cell.InMonth) return "(" + day + ")";
    return " " + day + " ";
}

void PrintPlain(const TRTLCalendarView& View, const std::optional<TDateTime>& Chosen, bool Cancelled) {
    std::cout << Utf8(View.HeaderText()) << "\n";
    const bool rtl = View.IsRightToLeft();
    const auto column = [rtl](int32_t Visual) { return rtl ? 6 - Visual : Visual; };
    for (int32_t v = 0; v < 7; ++v)
        std::cout << (v ? " " : "") << " " << Padded(View.DayNameText(column(v)), 2) << " ";
    std::cout << "\n";
    const TRTLCalendarView::TGrid grid = View.Grid();
    for (int32_t week = 0; week < TRTLCalendarView::WeekCount; ++week) {
        for (int32_t v = 0; v < 7; ++v)
            std::cout << (v ? " " : "") << CellText(View, grid[size_t(week * 7 + column(v))]);
        std::cout << "\n";
    }
    TRTLCalendarCalc& calendar = View.Calendar();
    std::cout << "selected: " << CalendarDate(calendar, View.Date()) << " (gregorian "
              << GregorianDate(View.Date()) << ")\n";
    if (Chosen) std::cout << "chosen: " << CalendarDate(calendar, *Chosen) << "\n";
    if (Cancelled) std::cout << "cancelled\n";
}

void PrintJson(const TRTLCalendarView& View, const std::string& Name, const std::optional<TDateTime>& Chosen,
               bool Cancelled) {
    TRTLCalendarCalc& calendar = View.Calendar();
    const auto flag = [](bool B) { return B ? "true" : "false"; };
    std::cout << "{\"calendar\":" << JsonString(Sys::Utf8ToString(Name)) << ",\"year\":" << View.Year()
              << ",\"month\":" << View.Month() << ",\"firstWeekday\":\"" << DayNames[int(View.ColumnDay(0))]
              << "\",\"weeks\":[";
    const TRTLCalendarView::TGrid grid = View.Grid();
    for (int32_t i = 0; i < TRTLCalendarView::CellCount; ++i) {
        const TCalendarCell& cell = grid[size_t(i)];
        std::cout << (i % 7 == 0 ? (i ? "],[" : "[") : ",") << "{\"day\":" << cell.Day
                  << ",\"inMonth\":" << flag(cell.InMonth) << ",\"date\":\""
                  << CalendarDate(calendar, cell.Date) << "\",\"enabled\":" << flag(cell.Enabled)
                  << ",\"weekend\":" << flag(cell.Weekend) << ",\"today\":" << flag(cell.Date == View.Today())
                  << "}";
    }
    std::cout << "]],\"selected\":\"" << CalendarDate(calendar, View.Date()) << "\",\"gregorian\":\""
              << GregorianDate(View.Date()) << "\",\"chosen\":"
              << (Chosen ? "\"" + CalendarDate(calendar, *Chosen) + "\"" : std::string("null"))
              << ",\"cancelled\":" << flag(Cancelled) << "}\n";
}

// The limits, the day marked as today, the selection and the month shown, as the options give them.
void Configure(TRTLCalendarView& View, const TArguments& Args) {
    TRTLCalendarCalc& calendar = View.Calendar();
    View.SetLimits(DateOption(calendar, Args, "min"), DateOption(calendar, Args, "max"));
    if (const auto today = DateOption(calendar, Args, "today")) View.SetToday(*today);
    View.SetDate(DateOption(calendar, Args, "select").value_or(View.Today()));
    if (Args.Has("month")) {
        uint16_t year, month, day;
        calendar.DecodeDate(ReadDate(calendar, "month", Args.Value("month", ""), true), year, month, day);
        View.ShowMonth(year, month);
    }
    View.SetDigits(Digits(Args));
}

} // namespace

int Calendar(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments,
                          {{"calendar", true},
                           {"month", true},
                           {"select", true},
                           {"min", true},
                           {"max", true},
                           {"today", true},
                           {"rtl-form"},
                           DigitScriptsOption(),
                           {"keys", true},
                           {"json"},
                           {"o", true}},
                          0);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    const std::string name = args.Value("calendar", "Jalali");
    const std::vector<TKeyStep> steps = ParseKeyScript(args.Value("keys", ""));

    FMX::TCommonCustomForm form;
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    form.SetSize(ViewWidth + 2 * Margin, ViewHeight + 2 * Margin);
    auto* view = form.AddObject(std::make_unique<TRTLCalendarView>(Sys::Utf8ToString(name)));
    view->SetBounds({Margin, Margin, Margin + ViewWidth, Margin + ViewHeight});
    view->Font()->SetFamily(u"DejaVu Sans");
    view->Font()->SetSize(13);
    Configure(*view, args);
    std::optional<TDateTime> chosen;
    bool cancelled = false;
    view->OnChoose = [&chosen](TRTLCalendarView& Sender) { chosen = Sender.Date(); };
    view->OnCancel = [&cancelled](TRTLCalendarView&) { cancelled = true; };
    view->SetFocus();
    ReplayKeyScript(form, steps, {Margin, Margin}, ViewHeight / 2);

    if (args.Has("o")) {
        FMX::TBitmap bitmap(int(std::ceil(form.Width())), int(std::ceil(form.Height())));
        form.PaintTo(bitmap);
        SavePicture(bitmap, args.Value("o", ""));
    }
    if (args.Has("json"))
        PrintJson(*view, name, chosen, cancelled);
    else
        PrintPlain(*view, chosen, cancelled);
    return 0;
}

} // namespace ZarvelTool
