/*
 * Keeps the converters' settings as unit-state strings plus one plain flag, and converts between
 * values and Persian text with them. ClassInitialize creates the strings and ClassFinalize
 * destroys them; converters and properties dereference them without testing Created, so they rely
 * on ClassInitialize having run. Settings are read at call time, so a change made through
 * TBindingRTL applies to the next conversion.
 */
#include "RTLSystem.Bindings.Outputs.h"

#include "PDateTime.h"

#include <algorithm>

namespace Zarvel {

// No dynamic initialiser runs for these; the strings come into being only in ClassInitialize.
constinit Sys::TUnitState<Sys::string> TRTLConverterUtils::BooleanTrue;
constinit Sys::TUnitState<Sys::string> TRTLConverterUtils::BooleanFalse;
constinit Sys::TUnitState<Sys::string> TRTLConverterUtils::DateTimeFormat;
constinit Sys::TUnitState<Sys::string> TRTLConverterUtils::DateFormat;
constinit bool TRTLConverterUtils::ArabicHijriLunarCalendar = false;

void TRTLConverterUtils::BoolToString(const Sys::TValue& InValue, Sys::TValue& OutValue) {
    OutValue = Sys::TValue::From(InValue.AsBoolean() ? *BooleanTrue : *BooleanFalse);
}

void TRTLConverterUtils::StringToBool(const Sys::TValue& InValue, Sys::TValue& OutValue) {
    const Sys::string& s = InValue.AsString();
    bool result;
    // True table first, then false table, each by exact comparison with no trimming or case
    // folding; a text with a stray space falls through to TryStrToBool.
    if (std::find(TrueWords.begin(), TrueWords.end(), s) != TrueWords.end())
        result = true;
    else if (std::find(FalseWords.begin(), FalseWords.end(), s) != FalseWords.end())
        result = false;
    else if (!Sys::TryStrToBool(s, result))
        result = false;
    OutValue = Sys::TValue::From(result);
}

void TRTLConverterUtils::DateTimeToString(const Sys::TValue& InValue, Sys::TValue& OutValue) {
    // The value's kind picks the format: with the defaults a Date writes as yyyy/m/d, a DateTime
    // as yyyy/m/d h:nn:ss, and anything else uses the process's long time format.
    const Sys::string& format = InValue.Kind() == Sys::TValueKind::Date ? *DateFormat
                                : InValue.Kind() == Sys::TValueKind::DateTime
                                    ? *DateTimeFormat
                                    : Sys::FormatSettings->LongTimeFormat;
    Sys::string text;
    PDateTime::DateTimeToString(text, format, InValue.AsDateTime());
    OutValue = Sys::TValue::From(text);
}

void TRTLConverterUtils::StringToDateTime(const Sys::TValue& InValue, Sys::TValue& OutValue) {
    Sys::TDateTime value;
    // Only DateTimeFormat is tried, against the process-wide settings; a text that does not fit
    // gives the empty value.
    OutValue =
        PDateTime::FormatStringFullToDateTime(*DateTimeFormat, InValue.AsString(), value, Sys::FormatSettings)
            ? Sys::TValue::FromDateTime(value)
            : Sys::TValue::Empty();
}

void TRTLConverterUtils::StringToDate(const Sys::TValue& InValue, Sys::TValue& OutValue) {
    // A fresh record: the process-wide settings stay as they are.
    Sys::TFormatSettings settings = Sys::TFormatSettings::Create(u"");
    // Only the short date format is replaced; the record's other fields stay as Create gave them.
    settings.ShortDateFormat = *DateFormat;
    Sys::TDateTime value;
    OutValue = PDateTime::TryStrToDate(InValue.AsString(), value, settings) ? Sys::TValue::FromDate(value)
                                                                            : Sys::TValue::Empty();
}

// The date converters are not reachable by name: any name other than these two gives null.
Sys::TValueConverterProc TRTLConverterUtils::MethodAddress(const std::string& Name) {
    if (Name == "BoolToString") return BoolToString;
    if (Name == "StringToBool") return StringToBool;
    return nullptr;
}

namespace {

// Called again, it sets the texts back without making them anew.
void Reset(Sys::TUnitState<Sys::string>& Setting, const char16_t* Text) {
    if (!Setting.Created()) Setting.Create();
    *Setting = Text;
}

} // namespace

void TRTLConverterUtils::ClassInitialize() {
    // The defaults are the first entries of TrueWords and FalseWords, so StringToBool reads back
    // what BoolToString writes.
    Reset(BooleanTrue, u"صحیح");
    Reset(BooleanFalse, u"ناصحیح");
    Reset(DateTimeFormat, u"yyyy/m/d h:nn:ss");
    Reset(DateFormat, u"yyyy/m/d");
    // Reset too, so a repeated ClassInitialize restores all five settings.
    ArabicHijriLunarCalendar = false;
}

void TRTLConverterUtils::ClassFinalize() {
    BooleanTrue.Destroy();
    BooleanFalse.Destroy();
    DateTimeFormat.Destroy();
    DateFormat.Destroy();
}

namespace {

// The setting is read where the property is used: the properties outlive a finalisation.
Sys::TPropertyInfo StringSetting(const char* Name, Sys::TUnitState<Sys::string>& Setting) {
    // Callers pass static members, so the captured reference stays valid however long the property
    // list lives.
    return {Name, Sys::TPropertyType::String,
            [&Setting](const Sys::TComponent&) { return Sys::TValue::From(*Setting); },
            [&Setting](Sys::TComponent&, const Sys::TValue& Value) { *Setting = Value.AsString(); }};
}

} // namespace

const std::vector<Sys::TPropertyInfo>& TBindingRTL::Properties() const {
    using U = TRTLConverterUtils;
    // All five accessors ignore the component they are given.
    static const std::vector<Sys::TPropertyInfo> properties = {
        StringSetting("BooleanTrue", U::BooleanTrue),
        StringSetting("BooleanFalse", U::BooleanFalse),
        StringSetting("DateFormat", U::DateFormat),
        StringSetting("DateTimeFormat", U::DateTimeFormat),
        {"ArabicHijriLunarCalendar", Sys::TPropertyType::Boolean,
         [](const Sys::TComponent&) { return Sys::TValue::From(U::ArabicHijriLunarCalendar); },
         [](Sys::TComponent&, const Sys::TValue& Value) { U::ArabicHijriLunarCalendar = Value.AsBoolean(); }},
    };
    return properties;
}

void InitializeRTLSystemBindingsOutputs() {
    Sys::RegisterClass("TBindingRTL", [] { return std::make_unique<TBindingRTL>(); });
}

} // namespace Zarvel
