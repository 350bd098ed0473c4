// Shared by the tests of the calendars and the date function families, beside CalendarTestSupport.h:
// readable instants, tables of parse, field-locator and month-step cases, date texts retyped as
// Persian and Arabic keyboards type them, a family's arithmetic as a table of its functions, and the
// whole-range checks of a family against the calculator of its calendar and of native digits read
// back.
#pragma once

#include "CalendarTestSupport.h"
#include "DTConst.h"
#include "RTL.Date.h"
#include "System.Character.h"
#include "System.DateUtils.h"
#include "Unicode.Engine.Types.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <tuple>

namespace ZarvelTest {

// The proleptic Gregorian date and time of an instant.
inline std::string Iso(Sys::TDateTime Value) {
    uint16_t y, m, d, h, n, s, ms;
    Sys::DecodeDate(Value, y, m, d);
    Sys::DecodeTime(Value, h, n, s, ms);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, n, s, ms);
    return text;
}

// A text read in a format, and the Gregorian instant it gives (nullptr: it does not parse).
struct TParseCase {
    const char16_t* Format;
    const char16_t* Text;
    const char* Expected;
};

// Reads every case with Parse(Text, Value, Format).
template <size_t N>
void ExpectParses(const TParseCase (&Cases)[N],
                  const std::function<bool(const Sys::string&, Sys::TDateTime&, const Sys::string&)>& Parse) {
    for (const TParseCase& c : Cases) {
        Sys::TDateTime value = -1;
        const bool ok = Parse(c.Text, value, c.Format);
        if (!c.Expected) {
            EXPECT_FALSE(ok) << U8(c.Format) << " | " << U8(c.Text) << " -> " << Iso(value);
        } else {
            EXPECT_TRUE(ok) << U8(c.Format) << " | " << U8(c.Text);
            if (ok) {
                EXPECT_EQ(Iso(value), c.Expected) << U8(c.Format) << " | " << U8(c.Text);
            }
        }
    }
}

// --- Date texts as Persian and Arabic users type them

// S with its ASCII digits written in the decimal script whose digit 0 is Zero.
inline Sys::string WithDigits(const Sys::string& S, char32_t Zero) {
    Sys::string out;
    for (char16_t c : S)
        if (c >= u'0' && c <= u'9')
            Sys::AppendCodePoint(out, Zero + (c - u'0'));
        else
            out += c;
    return out;
}

// S with every From that When allows written as To.
inline Sys::string Retyped(const Sys::string& S, char16_t From, std::u16string_view To,
                           bool (*When)(const Sys::string&, size_t) = nullptr) {
    Sys::string out;
    for (size_t i = 0; i < S.size(); ++i)
        if (S[i] == From && (!When || When(S, i)))
            out += To;
        else
            out += S[i];
    return out;
}

inline bool IsArabicLetterAt(const Sys::string& S, size_t I) {
    return I < S.size() && S[I] >= 0x0620 && S[I] <= 0x06FF && Sys::TCharacter::IsLetter(S[I]);
}
// A letter that ends a word: no letter follows it.
inline bool EndsAWord(const Sys::string& S, size_t I) {
    return I + 1 >= S.size() || !Sys::TCharacter::IsLetter(S[I + 1]);
}
// A space between two Arabic-script letters: inside a name such as "بعد از ظهر".
inline bool InsideAName(const Sys::string& S, size_t I) {
    return I > 0 && IsArabicLetterAt(S, I - 1) && IsArabicLetterAt(S, I + 1);
}

// One way of typing a text that a reader takes as the same text.
struct TTypedForm {
    const char* Name;
    Sys::string (*Retype)(const Sys::string&);
};

inline constexpr TTypedForm TypedForms[] = {
    {"as written", [](const Sys::string& S) { return S; }},
    {"Persian digits", [](const Sys::string& S) { return WithDigits(S, 0x06F0); }},
    {"Arabic-Indic digits", [](const Sys::string& S) { return WithDigits(S, 0x0660); }},
    {"Devanagari digits", [](const Sys::string& S) { return WithDigits(S, 0x0966); }},
    {"fullwidth digits", [](const Sys::string& S) { return WithDigits(S, 0xFF10); }},
    {"mathematical digits, two units each", [](const Sys::string& S) { return WithDigits(S, 0x1D7CE); }},
    {"Arabic yeh", [](const Sys::string& S) { return Retyped(S, u'\u06CC', u"\u064A"); }},
    {"alef maksura", [](const Sys::string& S) { return Retyped(S, u'\u06CC', u"\u0649"); }},
    {"Arabic kaf", [](const Sys::string& S) { return Retyped(S, u'\u06A9', u"\u0643"); }},
    {"ZWNJ inside names", [](const Sys::string& S) { return Retyped(S, u' ', u"\u200C", InsideAName); }},
    {"final teh marbuta", [](const Sys::string& S) { return Retyped(S, u'\u0647', u"\u0629", EndsAWord); }},
    {"final heh with yeh above",
     [](const Sys::string& S) { return Retyped(S, u'\u0647', u"\u06C0", EndsAWord); }},
    {"final heh and hamza above",
     [](const Sys::string& S) { return Retyped(S, u'\u0647', u"\u0647\u0654", EndsAWord); }},
    {"an Arabic keyboard",
     [](const Sys::string& S) {
         return Retyped(Retyped(WithDigits(S, 0x0660), u'\u06CC', u"\u064A"), u'\u06A9', u"\u0643");
     }},
};

// Every typed form of each case's text reads as the case's text: the instant Expected.
inline void ExpectTypedFormsParse(
    std::span<const TParseCase> Cases,
    const std::function<bool(const Sys::string&, Sys::TDateTime&, const Sys::string&)>& Parse) {
    for (const TParseCase& c : Cases)
        for (const TTypedForm& form : TypedForms) {
            const Sys::string text = form.Retype(c.Text);
            Sys::TDateTime value = -1;
            EXPECT_TRUE(Parse(text, value, c.Format) && Iso(value) == c.Expected)
                << form.Name << ": " << U8(c.Format) << " | " << U8(text) << " -> " << Iso(value) << ", not "
                << c.Expected;
        }
}

// Text with its digits as the library's digit substitution writes them for Type (the layout's
// ChangeToArabicDigits); the process-wide digit type is put back.
inline Sys::string WithDigitSubstitution(const Sys::string& Text,
                                         Zarvel::TRTLGlobalSettings::TArabicDigitType Type) {
    const auto saved = Zarvel::TRTLGlobalSettings::ArabicDigitType;
    Zarvel::TRTLGlobalSettings::ArabicDigitType = Type;
    Sys::UCS4String list = Sys::UnicodeStringToUCS4String(Text);
    list.pop_back(); // the terminating 0
    Zarvel::TUCS4ListHelper::ChangeToArabicDigits(list);
    Zarvel::TRTLGlobalSettings::ArabicDigitType = saved;
    return Sys::UCS4StringToUnicodeString(list.data(), list.size());
}

// Every day from First to Last (TDateTime days), at a time of day that changes from day to day,
// written by Format in Fmt with Persian and with Arabic-Indic digits, reads back by Parse in Fmt to the
// same instant.
inline void ExpectNativeDigitsReadBack(
    int32_t First, int32_t Last, const Sys::string& Fmt,
    const std::function<Sys::string(const Sys::string&, Sys::TDateTime)>& Format,
    const std::function<bool(const Sys::string&, Sys::TDateTime&, const Sys::string&)>& Parse) {
    using TArabicDigitType = Zarvel::TRTLGlobalSettings::TArabicDigitType;
    for (int32_t day = First; day <= Last; ++day) {
        const Sys::TDateTime value = day + ((day * 7919) % 86400000) / double(Sys::MSecsPerDay);
        const Sys::string written = Format(Fmt, value);
        for (const TArabicDigitType type :
             {TArabicDigitType::ArabicDigitType2, TArabicDigitType::ArabicDigitType1}) {
            const Sys::string text = WithDigitSubstitution(written, type);
            // Not one digit may stay ASCII, or the check would prove less than it says.
            ASSERT_EQ(text.find_first_of(u"0123456789"), Sys::string::npos) << U8(text);
            Sys::TDateTime back = -1;
            ASSERT_TRUE(Parse(text, back, Fmt) && Iso(back) == Iso(value))
                << U8(Fmt) << " | " << U8(text) << " -> " << Iso(back) << ", not " << Iso(value);
        }
    }
}

// The field that counts Index numeric fields in Text written in Format; hdmtNone where there is none
// (its place is then not compared).
struct TLocatorCase {
    const char16_t* Format;
    const char16_t* Text;
    int32_t Index;
    Zarvel::TJhDateTimeMaskType Kind;
    int32_t SelStart, SelLength;
    bool VariableWidth;
};

template <size_t N>
void ExpectLocates(const TLocatorCase (&Cases)[N],
                   const std::function<Zarvel::TJhDateTimeMaskType(
                       int32_t, const Sys::string&, const Sys::string&, int32_t&, int32_t&, bool&)>& Locate) {
    for (const TLocatorCase& c : Cases) {
        int32_t start = 0, length = 0;
        bool variable = false;
        const auto kind = Locate(c.Index, c.Text, c.Format, start, length, variable);
        EXPECT_EQ(kind, c.Kind) << U8(c.Format) << " #" << c.Index;
        if (kind != Zarvel::hdmtNone) {
            EXPECT_EQ(std::make_tuple(start, length, variable),
                      std::make_tuple(c.SelStart, c.SelLength, c.VariableWidth))
                << U8(c.Format) << " #" << c.Index;
        }
    }
}

// A date moved by whole months.
struct TMonthStepCase {
    uint16_t Y, M, D;
    int32_t Months;
    uint16_t EY, EM, ED;
};

template <size_t N>
void ExpectMonthSteps(const TMonthStepCase (&Cases)[N],
                      const std::function<void(uint16_t&, uint16_t&, uint16_t&, int32_t)>& IncAMonth) {
    for (const TMonthStepCase& c : Cases) {
        uint16_t y = c.Y, m = c.M, d = c.D;
        IncAMonth(y, m, d, c.Months);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.EY, c.EM, c.ED))
            << c.Y << "/" << c.M << "/" << c.D << " " << c.Months;
    }
}

// Puts the process-wide format settings back when the test ends.
class TFormatSettingsGuard {
public:
    TFormatSettingsGuard() : FSaved(Sys::FormatSettings) {}
    ~TFormatSettingsGuard() { Sys::FormatSettings = FSaved; }

private:
    Sys::TFormatSettings FSaved;
};

// The calendar arithmetic of a family.
struct TFamilyArithmetic {
    bool (*IsLeapYear)(uint16_t);
    uint16_t (*DaysInAYear)(uint16_t);
    uint16_t (*DaysInAMonth)(uint16_t, uint16_t);
    void (*DecodeDate)(Sys::TDateTime, uint16_t&, uint16_t&, uint16_t&);
    void (*DecodeDateDay)(Sys::TDateTime, uint16_t&, uint16_t&);
    bool (*TryEncodeDate)(uint16_t, uint16_t, uint16_t, Sys::TDateTime&);
    bool (*TryEncodeDateDay)(uint16_t, uint16_t, Sys::TDateTime&);
};

#define ZARVEL_FAMILY_ARITHMETIC(Family)                                                                     \
    ::ZarvelTest::TFamilyArithmetic {                                                                        \
        &Family::IsLeapYear, &Family::DaysInAYear, &Family::DaysInAMonth, &Family::DecodeDate,               \
            &Family::DecodeDateDay, &Family::TryEncodeDate, &Family::TryEncodeDateDay                        \
    }

// Every day of FirstYear to LastYear of the calculator's calendar: the family decodes it to the same
// date and day of the year, encodes both back to the day, and agrees on the lengths of its month and
// year and on leap years. The calculator is the one registered as CalendarName.
inline void ExpectFamilyAgreesWithCalculator(const TFamilyArithmetic& Family, const Sys::string& CalendarName,
                                             uint16_t FirstYear, uint16_t LastYear) {
    const auto calculator = Zarvel::TRTLCalendarCalcFactory::Current().CreateCalendar(CalendarName, u"");
    ASSERT_NE(calculator, nullptr);
    Zarvel::TRTLCalendarCalc& Calc = *calculator;
    const int32_t first = int32_t(Calc.EncodeDate(FirstYear, 1, 1)),
                  last = int32_t(Calc.EncodeDateDay(LastYear, Calc.DaysInAYear(LastYear)));
    for (int32_t day = first; day <= last; ++day) {
        uint16_t y, m, d, doy, fy, fm, fd, fdy, fdoy;
        Calc.DecodeDate(day, y, m, d);
        Calc.DecodeDateDay(day, y, doy);
        Family.DecodeDate(Sys::ComposeDateTime(day, 0.5), fy, fm, fd);
        Family.DecodeDateDay(day, fdy, fdoy);
        ASSERT_EQ(std::make_tuple(fy, fm, fd, fdy, fdoy), std::make_tuple(y, m, d, y, doy)) << day;
        Sys::TDateTime fromDate = -1, fromDay = -1;
        ASSERT_TRUE(Family.TryEncodeDate(y, m, d, fromDate) && fromDate == day) << y << "/" << m << "/" << d;
        ASSERT_TRUE(Family.TryEncodeDateDay(y, doy, fromDay) && fromDay == day) << y << " day " << doy;
        if (d == 1) {
            ASSERT_EQ(Family.DaysInAMonth(y, m), Calc.DaysInAMonth(y, m)) << y << "/" << m;
        }
        if (doy == 1) {
            ASSERT_EQ(Family.DaysInAYear(y), Calc.DaysInAYear(y)) << y;
            ASSERT_EQ(Family.IsLeapYear(y), Calc.IsLeapYear(y)) << y;
        }
    }
}

} // namespace ZarvelTest
