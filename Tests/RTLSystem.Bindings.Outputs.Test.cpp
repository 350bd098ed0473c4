// The binding converters: Persian yes/no words, Persian-calendar dates, and their settings carried
// by a form.
#include "DateTestSupport.h"
#include "RTLData.Bind.GenData.h"
#include "RTLSystem.Bindings.Outputs.h"
#include "System.Character.h"

#include <gtest/gtest.h>

using namespace Zarvel;
using Sys::string;
using Sys::TValue;
using U = TRTLConverterUtils;

namespace {

// Puts the process-wide settings back to their defaults when the test ends.
struct TSettingsReset {
    ~TSettingsReset() { U::ClassInitialize(); }
};

// Calls a converter with the (in, out) shape every converter here shares and returns what it
// wrote. The result starts default-constructed, so IsEmpty on it is how the date tests see that a
// converter gave no value.
TValue Convert(void (*Converter)(const TValue&, TValue&), const TValue& In) {
    TValue out;
    Converter(In, out);
    return out;
}

using ZarvelTest::U8;

} // namespace

// Every word of both tables must convert. The case table then shows that text outside the tables
// goes to the platform's reading ("true", "FALSE", "1", "0"), and that anything neither accepts
// gives false rather than an error, including the empty string.
TEST(BindingOutputs, StringToBoolReadsTheWordTablesThenThePlatform) {
    // The message prints the word as UTF-8, so a failure names the table entry that did not
    // convert.
    for (const string& word : std::vector<string>(U::TrueWords.begin(), U::TrueWords.end()))
        EXPECT_EQ(Convert(U::StringToBool, TValue::From(word)), TValue::From(true)) << U8(word);
    for (const string& word : std::vector<string>(U::FalseWords.begin(), U::FalseWords.end()))
        EXPECT_EQ(Convert(U::StringToBool, TValue::From(word)), TValue::From(false)) << U8(word);
    struct TCase {
        const char16_t* Text;
        bool Expected;
    } cases[] =
        {
            {u"بله", true},  {u"زن", true},     {u"مرد", false},
            {u"لا", false},  {u" بله", false}, // no trimming: not a table word, and not the platform's either
            {u"true", true}, {u"FALSE", false}, {u"1", true},
            {u"0", false},   {u"maybe", false}, {u"", false},
        };
    for (const TCase& c : cases)
        EXPECT_EQ(Convert(U::StringToBool, TValue::From(string(c.Text))), TValue::From(c.Expected))
            << U8(c.Text);
}

// BoolToString writes whatever the process-wide true and false words are at the moment of the
// call. The defaults checked first are the values ClassInitialize restores.
TEST(BindingOutputs, BoolToStringWritesTheSettings) {
    TSettingsReset reset;
    EXPECT_EQ(Convert(U::BoolToString, TValue::From(true)).AsString(), u"صحیح");
    EXPECT_EQ(Convert(U::BoolToString, TValue::From(false)).AsString(), u"ناصحیح");
    // The input must hold a boolean; a string holding "true" is not read as one and throws
    // EInvalidCast.
    EXPECT_THROW(Convert(U::BoolToString, TValue::From(string(u"true"))), Sys::EInvalidCast);
    // A word set through any TBindingRTL is written, but reading it falls back to the platform.
    TBindingRTL binding;
    binding.Properties()[0].Set(binding, TValue::From(string(u"yes!")));
    EXPECT_EQ(Convert(U::BoolToString, TValue::From(true)).AsString(), u"yes!");
    EXPECT_EQ(Convert(U::StringToBool, TValue::From(string(u"yes!"))), TValue::From(false));
    // A fresh TBindingRTL, with nothing set on it, reads back the word set through another one.
    // The setting therefore lives in shared state, not in each instance.
    EXPECT_EQ(TBindingRTL().Properties()[0].Get(TBindingRTL()).AsString(), u"yes!");
    // MethodAddress finds only the two boolean converters by name; for DateTimeToString it gives
    // null.
    EXPECT_NE(U::MethodAddress("BoolToString"), nullptr);
    EXPECT_NE(U::MethodAddress("StringToBool"), nullptr);
    EXPECT_EQ(U::MethodAddress("DateTimeToString"), nullptr);
}

// The output depends on the kind the TValue holds: a Date gives the Persian date alone, and a
// DateTime adds the time. 2024-03-20 is 1403/1/1.
TEST(BindingOutputs, DatesInThePersianCalendar) {
    const Sys::TDateTime nowruz = Sys::EncodeDate(2024, 3, 20);
    const Sys::TDateTime afternoon = nowruz + Sys::EncodeTime(13, 5, 9, 0);
    EXPECT_EQ(U8(Convert(U::DateTimeToString, TValue::FromDate(afternoon)).AsString()), "1403/1/1");
    EXPECT_EQ(U8(Convert(U::DateTimeToString, TValue::FromDateTime(afternoon)).AsString()),
              "1403/1/1 13:05:09");
    // Any other number is a time of day, in the process-wide long time format "h:nn ampm".
    EXPECT_EQ(U8(Convert(U::DateTimeToString, TValue::From(0.75)).AsString()), "6:00 بعد از ظهر");
    EXPECT_THROW(Convert(U::DateTimeToString, TValue::From(string(u"1403/1/1"))), Sys::EInvalidCast);

    // StringToDateTime reads the default DateTimeFormat "yyyy/m/d h:nn:ss", the one the form below
    // writes. A date without its time, on the next line, gives the empty value.
    EXPECT_EQ(Convert(U::StringToDateTime, TValue::From(string(u"1403/1/1 13:05:09"))),
              TValue::FromDateTime(afternoon));
    EXPECT_TRUE(Convert(U::StringToDateTime, TValue::From(string(u"1403/1/1"))).IsEmpty());
    // This copy lets the test check that StringToDate leaves the process-wide ShortDateFormat as
    // it found it.
    const Sys::TFormatSettings before = Sys::FormatSettings;
    EXPECT_EQ(Convert(U::StringToDate, TValue::From(string(u"1403/1/1"))), TValue::FromDate(nowruz));
    // There is no 13th month, so the converter gives the empty value instead of throwing.
    EXPECT_TRUE(Convert(U::StringToDate, TValue::From(string(u"1403/13/1"))).IsEmpty());
    EXPECT_EQ(Sys::FormatSettings->ShortDateFormat, before.ShortDateFormat); // untouched
}

TEST(BindingOutputs, DatesAsPersianAndArabicUsersTypeThem) {
    TSettingsReset reset;
    // Reads through Converter with each case's Format as the converter's Setting.
    const auto through = [](Sys::TUnitState<string>& Setting, void (*Converter)(const TValue&, TValue&)) {
        return [&Setting, Converter](const string& Text, Sys::TDateTime& Value, const string& Format) {
            *Setting = Format;
            const TValue out = Convert(Converter, TValue::From(Text));
            if (!out.IsEmpty()) Value = out.AsDateTime();
            return !out.IsEmpty();
        };
    };
    // Each case is a format, the text typed in it, and the Gregorian moment it must give. The
    // Persian calendar date 10 Dey 1402 at 1:05 in the afternoon is 2023-12-31 13:05.
    const ZarvelTest::TParseCase dateTimes[] = {
        {u"yyyy/m/d h:nn:ss", u"1403/1/1 13:05:09", "2024-03-20 13:05:09.000"},
        {u"dddd d mmmm yyyy h:nn ampm", u"یکشنبه 10 دی 1402 1:05 بعد از ظهر", "2023-12-31 13:05:00.000"},
    };
    ZarvelTest::ExpectTypedFormsParse(dateTimes, through(U::DateTimeFormat, U::StringToDateTime));
    const ZarvelTest::TParseCase dates[] = {
        {u"yyyy/m/d", u"1403/1/1", "2024-03-20 00:00:00.000"},
        {u"yy/mm/dd", u"02/01/01", "1923-03-22 00:00:00.000"}, // the default settings: no Persian names
    };
    ZarvelTest::ExpectTypedFormsParse(dates, through(U::DateFormat, U::StringToDate));
    // What is not a date still gives the empty value.
    *U::DateFormat = u"yyyy/m/d";
    EXPECT_TRUE(Convert(U::StringToDate, TValue::From(string(u"۱۴۰۳/۱۳/۱"))).IsEmpty());
    // A year mixing Latin and Persian digits must give the empty value.
    EXPECT_TRUE(Convert(U::StringToDate, TValue::From(string(u"14۰۳/1/1"))).IsEmpty());
}

TEST(BindingOutputs, AFormCarriesTheSettings) {
    TSettingsReset reset;
    TBindingRTL binding;
    binding.Name = u"BindingRTL1";
    U::BooleanTrue = u"بله";
    U::DateFormat = u"yy/mm/dd";
    U::ArabicHijriLunarCalendar = true;
    // The form holds all five settings, even BooleanFalse and DateTimeFormat, which keep their
    // defaults. The Persian words are written as #-prefixed character codes.
    const std::string form = Sys::WriteComponentText(binding);
    EXPECT_EQ(form, "object BindingRTL1: TBindingRTL\n"
                    "  BooleanTrue = #1576#1604#1607\n"
                    "  BooleanFalse = #1606#1575#1589#1581#1740#1581\n"
                    "  DateFormat = 'yy/mm/dd'\n"
                    "  DateTimeFormat = 'yyyy/m/d h:nn:ss'\n"
                    "  ArabicHijriLunarCalendar = True\n"
                    "end\n");
    // A process that starts afresh and loads the form ends with the form's settings.
    U::ClassInitialize();
    // This confirms the defaults are back before loading, so the checks after loading prove that
    // reading the form set them.
    ASSERT_EQ(*U::BooleanTrue, u"صحیح");
    const auto loaded = Sys::ReadComponentText(form);
    EXPECT_EQ(loaded->ClassName(), "TBindingRTL");
    EXPECT_EQ(*U::BooleanTrue, u"بله");
    EXPECT_EQ(*U::DateFormat, u"yy/mm/dd");
    EXPECT_TRUE(U::ArabicHijriLunarCalendar);
    EXPECT_EQ(TPrototypeBindSourceRTLDataGenerator().ClassName(), "TPrototypeBindSourceRTLDataGenerator");
}

TEST(BindingOutputs, AnApplicationRegistersTheConverters) {
    using F = Sys::TValueRefConverterFactory;
    // The converter can be given either as the address MethodAddress finds or as the function
    // itself; both get called the same way.
    F::RegisterConversion({u"RTL.BoolToString", u"BoolToString", Sys::TValueKind::Boolean,
                           Sys::TValueKind::String, U::MethodAddress("BoolToString")});
    F::RegisterConversion({u"RTL.StringToDate", u"StringToDate", Sys::TValueKind::String,
                           Sys::TValueKind::Date, U::StringToDate});
    TValue out;
    F::FindConverter(u"RTL.BoolToString")->Converter(TValue::From(true), out);
    EXPECT_EQ(out.AsString(), u"صحیح");
    const auto toDate = F::Converters(Sys::TValueKind::String, Sys::TValueKind::Date);
    // The lookup by source and target kind must find exactly the one String-to-Date converter
    // registered here.
    ASSERT_EQ(toDate.size(), 1u);
    toDate[0]->Converter(TValue::From(string(u"1403/1/1")), out);
    EXPECT_EQ(out, TValue::FromDate(Sys::EncodeDate(2024, 3, 20)));
    // The registrations are process-wide, so they are removed to keep other tests from finding
    // them.
    F::UnRegisterConversion(u"RTL.BoolToString");
    F::UnRegisterConversion(u"RTL.StringToDate");
}
