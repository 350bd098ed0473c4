// RTF: the header, the font and colour tables, and the text with its ranges.
#include "RTL.StdCtrls.h"

#include "RTLLocale.Locale.h"
#include "System.CodePages.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cstring>

namespace Zarvel {

namespace {
constexpr const char* UnitName = "RTL.StdCtrls";
using Sys::Char;
using TPosition = TMarkupText::TPosition;
using TCharSet = TMarkupText::TCharSet;
using TReader = TMarkupText::TMarkupTextReader;

using TRTFTextRange = TRTFText::TRTFTextRange;
using TRTFData = TRTFText::TRTFData;

constexpr TCharSet GroupChars("{}\\");
constexpr TCharSet PlainStops("{}\\");
constexpr TCharSet FontNameStops(";}");

bool IsDigit(Char C) {
    return C >= u'0' && C <= u'9';
}

// One document: the header, then the body in two passes, the first counting the characters and
// ranges, the second writing them into storage sized from those counts.
class TRTFReader {
public:
    TRTFReader(TReader& Reader, TRTFData& Data) : R(Reader), FData(Data) {}

    void Header();
    void Body();

private:
    // "\Word" as a whole control word: a word ending in a letter is not followed by another letter,
    // one ending in a digit not by another digit. Moves past it when it is there.
    bool Control(std::u16string_view Word);
    bool ControlStill(std::u16string_view Word);
    // "{" and the control word.
    bool Group(std::u16string_view Word);
    void FontTable();
    void ColorTable();
    // A group and the groups inside it; a backslash escapes the character after it.
    void SkipGroup();
    bool SkipLineBreak();
    int32_t SignedInteger();
    // A control word's optional parameter: a '-' and digits.
    void SkipParameter();

    void Items();
    void Paragraph();
    void ControlWord();
    void SetStyle(Sys::TFontStyle Style, bool On);
    bool StartsText();
    void Text();
    Char UnicodeEscape();
    Char EscapedByte(uint8_t Byte) const;
    void Append(Char C);

    TReader& R;
    TRTFData& FData;
    bool FFill = false;
    size_t FLength = 0;
    size_t FRangeCount = 0;
    TRTFTextRange FState;
    std::vector<TRTFTextRange> FStack;
};

bool TRTFReader::Control(std::u16string_view Word) {
    if (R.Token() != u'\\') return false;
    const TPosition start = R.SavePosition();
    R.Skip(1);
    if (R.Read(Word)) {
        const Char next = R.Token();
        if (Sys::IsAsciiLetter(Word.back()) ? !Sys::IsAsciiLetter(next) : !IsDigit(next)) return true;
    }
    R.RestorePosition(start);
    return false;
}

bool TRTFReader::ControlStill(std::u16string_view Word) {
    const TPosition start = R.SavePosition();
    const bool found = Control(Word);
    R.RestorePosition(start);
    return found;
}

bool TRTFReader::Group(std::u16string_view Word) {
    const TPosition start = R.SavePosition();
    if (R.ReadToken(u'{') && Control(Word)) return true;
    R.RestorePosition(start);
    return false;
}

bool TRTFReader::SkipLineBreak() {
    return R.Read(u"\r\n") || R.ReadToken(u'\n') || R.ReadToken(u'\r');
}

int32_t TRTFReader::SignedInteger() {
    const bool negative = R.ReadToken(u'-');
    const int32_t n = R.Integer();
    return negative ? -n : n;
}

void TRTFReader::SkipParameter() {
    Sys::string digits;
    R.ReadToken(u'-');
    R.ReadDigits(digits);
}

void TRTFReader::Header() {
    if (!R.ReadToken(u'{')) throw EParseError(SBadRTFFormat);
    if (R.Token() != u'\\') return;
    Control(u"rtf1");
    Control(u"fbidis");
    Control(u"ansi");
    if (Control(u"ansicpg")) FData.OriginalCodePage = uint32_t(R.Integer());
    if (Control(u"deff")) FData.DefaultFontIndex = R.Integer();
    Control(u"nouicompat");
    if (Control(u"deflang")) FData.LangID = uint32_t(R.Integer());
    if (Group(u"fonttbl")) {
        FontTable();
        R.SkipSpaces(true);
    }
    if (Group(u"colortbl")) ColorTable();
    R.SkipSpaces(true);
    while (R.Token() == u'{') {
        SkipGroup();
        R.SkipSpaces(true);
    }
}

void TRTFReader::FontTable() {
    static const TMarkupText::TStringArray families = {u"\\froman", u"\\fswiss", u"\\fnil"};
    R.SkipSpaces(true);
    for (int i = 0; R.ReadToken(u'{'); ++i) {
        R.Check(u"\\f" + Sys::Format(u"%d", {i}));
        R.EnumIndex(families, 3);
        if (Control(u"fprq")) R.SkipDigits();
        if (Control(u"fcharset")) R.SkipDigits();
        R.CheckToken(u' ');
        // The name ends at its ';'; a '}' first means the ';' is missing.
        const TPosition from = R.SavePosition();
        Char stop = 0;
        R.FindAny(FontNameStops, stop, false);
        Sys::string name = R.Text().substr(size_t(from), size_t(R.SavePosition() - from));
        R.CheckToken(u';');
        if (!R.ReadToken(u'}')) throw EParseError(SBadRTFFormat);
        FData.FontTable.push_back(std::move(name));
        R.SkipSpaces(true);
    }
    R.CheckToken(u'}');
}

void TRTFReader::ColorTable() {
    // A component beyond 255 is taken as full intensity, so that it cannot spill into another.
    const auto component = [&](std::u16string_view Word) -> uint32_t {
        return Control(Word) ? uint32_t(std::min(R.Integer(), 255)) : 0;
    };
    R.SkipSpaces(true);
    while (!R.ReadToken(u'}')) {
        const uint32_t red = component(u"red");
        const uint32_t green = component(u"green");
        const uint32_t blue = component(u"blue");
        R.SkipSpaces(true);
        R.CheckToken(u';');
        FData.ColorTable.push_back(0xFF000000u | red << 16 | green << 8 | blue);
        R.SkipSpaces(true);
    }
}

void TRTFReader::SkipGroup() {
    R.Skip(1);
    for (size_t depth = 1; depth > 0;) {
        Char c = 0;
        if (R.FindAny(GroupChars, c, true) == 0) throw Sys::Exception(Sys::string(SUnexpectedEndOfRTFData));
        if (c == u'\\')
            R.Skip(1);
        else if (c == u'{')
            ++depth;
        else
            --depth;
    }
}

void TRTFReader::Body() {
    Sys::string digits;
    if (Control(u"viewkind")) R.ReadDigits(digits);
    if (Control(u"uc")) R.ReadDigits(digits);
    R.SkipSpaces(true);
    const TMarkupText::TReaderState start = R.SaveState();
    FFill = false;
    Items();
    FData.FText.assign(FLength, u'\0');
    FData.Ranges.assign(FRangeCount, TRTFTextRange());
    const size_t length = FLength, rangeCount = FRangeCount;
    R.RestoreState(start);
    FFill = true;
    Items();
    ZARVEL_ASSERT(FLength == length && FRangeCount == rangeCount);
}

void TRTFReader::Items() {
    FLength = 0;
    FRangeCount = 0;
    FState = TRTFTextRange();
    FStack.clear();
    // A space right after a control word is its delimiter; after a brace it is text.
    bool afterControlWord = false;
    while (!R.Eof()) {
        const Char c = R.Token();
        const bool delimited = afterControlWord;
        afterControlWord = false;
        if (c == u'{') {
            if (R.ReadStill(u"{\\*")) {
                SkipGroup();
            } else {
                R.Skip(1);
                FStack.push_back(FState);
            }
        } else if (c == u'}') {
            R.Skip(1);
            if (FStack.empty()) return; // the document's final brace
            FState = FStack.back();
            FStack.pop_back();
        } else if (c == u'\\') {
            if (StartsText()) {
                Text();
            } else {
                if (Control(u"pard"))
                    Paragraph();
                else
                    ControlWord();
                afterControlWord = true;
            }
        } else {
            if (delimited) R.ReadToken(u' ');
            Text();
        }
    }
}

void TRTFReader::Paragraph() {
    if (Control(u"ltrpar"))
        FState.RTL = false;
    else if (Control(u"rtlpar"))
        FState.RTL = true;
    if (Control(u"sa")) SignedInteger();
    if (Control(u"sl"))
        SignedInteger();
    else if (Control(u"slmult"))
        R.SkipDigits();
    if (Control(u"qr"))
        FState.Align = FMX::TTextAlign::Trailing;
    else if (Control(u"qc"))
        FState.Align = FMX::TTextAlign::Center;
    if (Control(u"cf")) FState.ColorIndex = R.Integer();
    if (Control(u"f")) FState.FontIndex = R.Integer();
    if (Control(u"fs")) FState.FontSize = R.Integer() / 2;
    if (Control(u"rtlch")) FState.RTLCh = true;
    if (Control(u"lang")) FState.SetLangID(uint32_t(R.Integer()));
}

void TRTFReader::SetStyle(Sys::TFontStyle Style, bool On) {
    if (On)
        FState.FontStyle.Include(Style);
    else
        FState.FontStyle.Exclude(Style);
}

void TRTFReader::ControlWord() {
    // A style word with the parameter 0 switches the style off; without one, or with another, on.
    const auto on = [&] {
        Sys::string digits;
        R.ReadToken(u'-');
        return !R.ReadDigits(digits) || digits.find_first_not_of(u'0') != Sys::string::npos;
    };
    if (Control(u"b"))
        SetStyle(Sys::TFontStyle::fsBold, on());
    else if (Control(u"i"))
        SetStyle(Sys::TFontStyle::fsItalic, on());
    else if (Control(u"ulnone"))
        SetStyle(Sys::TFontStyle::fsUnderline, false);
    else if (Control(u"ul"))
        SetStyle(Sys::TFontStyle::fsUnderline, on());
    else if (Control(u"cf"))
        FState.ColorIndex = R.Integer();
    else if (Control(u"fs"))
        FState.FontSize = R.Integer() / 2;
    else if (Control(u"lang"))
        FState.SetLangID(uint32_t(R.Integer()));
    else if (Control(u"qr"))
        FState.Align = FMX::TTextAlign::Trailing;
    else if (Control(u"qc"))
        FState.Align = FMX::TTextAlign::Center;
    else if (Control(u"fi"))
        SignedInteger(); // the first-line indent is not kept
    else if (Control(u"f")) {
        if (IsDigit(R.Token()))
            FState.FontIndex = R.Integer();
        else
            SkipParameter(); // "\f-1": not a font
    } else if (Control(u"li"))
        FState.ListIndent = SignedInteger();
    else {
        // Any other control word with its parameter; a control symbol ("\~", "\-") with its character.
        R.Skip(1);
        if (!Sys::IsAsciiLetter(R.Token())) {
            R.Skip(1);
            return;
        }
        while (Sys::IsAsciiLetter(R.Token())) R.Skip(1);
        SkipParameter();
    }
}

bool TRTFReader::StartsText() {
    if (R.ReadStill(u"\\'") || R.ReadStill(u"\\\\") || R.ReadStill(u"\\{") || R.ReadStill(u"\\}"))
        return true;
    return ControlStill(u"u") || ControlStill(u"tab") || ControlStill(u"par");
}

Char TRTFReader::EscapedByte(uint8_t Byte) const {
    // Code page 0 is the default ANSI code page: the one the document declares, when ICU knows it.
    uint32_t codePage = FState.AnsiToUnicodeLocaleKey;
    if (codePage == 0 && FData.OriginalCodePage != 0 && Sys::IsCodePageKnown(FData.OriginalCodePage))
        codePage = FData.OriginalCodePage;
    return Sys::CodePageByteToChar(codePage, Byte);
}

Char TRTFReader::UnicodeEscape() {
    // A signed 16-bit number; writers that print the unsigned value are read as well.
    const bool negative = R.ReadToken(u'-');
    const int32_t n = R.Integer();
    const int64_t value = negative ? -int64_t(n) : n;
    if (value < -32768 || value > 65535) R.RaiseExpectation(SCharCode);
    R.CheckToken(u'?');
    return static_cast<Char>(value & 0xFFFF);
}

void TRTFReader::Append(Char C) {
    if (FFill) {
        ZARVEL_ASSERT(FLength < FData.FText.size());
        FData.FText[FLength] = C;
    }
    ++FLength;
}

void TRTFReader::Text() {
    const size_t start = FLength;
    while (!R.Eof()) {
        const Char c = R.Token();
        if (c == u'{' || c == u'}') break;
        if (c == u'\\') {
            if (R.Read(u"\\'")) {
                const uint8_t byte = R.HexByte();
                Append(FFill ? EscapedByte(byte) : Char(0));
            } else if (R.Read(u"\\\\") || R.Read(u"\\{") || R.Read(u"\\}")) {
                Append(R.Text()[size_t(R.SavePosition() - 1)]);
            } else if (Control(u"u")) {
                Append(UnicodeEscape());
            } else if (Control(u"tab")) {
                Append(u'\t');
                R.ReadToken(u' '); // the word's delimiter
            } else if (Control(u"par")) {
                Append(u'\n');
                Append(u'\r');
                R.ReadToken(u' ');
                for (int k = 0; k < 2 && SkipLineBreak(); ++k) {
                }
            } else {
                break; // a control word ends the run
            }
            continue;
        }
        SkipLineBreak();
        const TPosition from = R.SavePosition();
        Char stop = 0;
        R.FindAny(PlainStops, stop, false);
        for (TPosition p = from; p < R.SavePosition(); ++p) Append(R.Text()[size_t(p)]);
    }
    if (FLength == start) return;
    if (FFill) {
        ZARVEL_ASSERT(FRangeCount < FData.Ranges.size());
        TRTFTextRange& range = FData.Ranges[FRangeCount];
        range = FState;
        range.Range = {static_cast<int32_t>(start), static_cast<int32_t>(FLength - start)};
    }
    ++FRangeCount;
}

} // namespace

void TRTFText::TRTFTextRange::SetLangID(uint32_t N) {
    LangID = N;
    AnsiToUnicodeLocaleKey = LCIDToCodePage(N);
}

Sys::string TRTFText::TRTFData::Text() const {
    Sys::string out;
    out.reserve(FText.size());
    for (const TRTFTextRange& r : Ranges) {
        // Ranges a caller set beyond the text give what of them lies inside it.
        const size_t pos = std::min(FText.size(), size_t(std::max(r.Range.Pos, 0)));
        out.append(FText, pos, size_t(std::max(r.Range.Length, 0)));
    }
    return out;
}

TRTFText::TRTFData TRTFText::ParseRTF(TMarkupText::TMarkupTextReader& Reader) {
    TRTFData data;
    TRTFReader reader(Reader, data);
    reader.Header();
    reader.Body();
    return data;
}

TRTFText::TRTFData TRTFText::ParseRTF(const Sys::string& Text) {
    const std::unique_ptr<TMarkupText::TMarkupTextReader> reader =
        TMarkupText::TMarkupTextReader::CreateReader(Text);
    return ParseRTF(*reader);
}

Sys::string TRTFText::RTFToText(const Sys::string& Text) {
    return ParseRTF(Text).Text();
}

} // namespace Zarvel
