// RTF as rich edit controls and word processors write it: the header, the font and colour tables,
// the destinations that hold no text, and the text with its ranges.
#include "RTL.StdCtrls.h"

#include "RTLLocale.Locale.h"
#include "System.CodePages.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_map>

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
constexpr TCharSet FontNameStops(";{}");

// Groups whose content is never text, written without the "\*" that marks the destinations a reader
// may not know; the words of each kind separated by spaces.
constexpr std::u16string_view SkippedDestinations[] = {
    u"filetbl listoverridetable listtable revtbl rsidtbl stylesheet", // tables
    u"info author buptim comment company creatim doccomm keywords operator printim revtim subject "
    u"template title",                                                // document information
    u"header headerf headerl headerr footer footerf footerl footerr", // page margins
    u"footnote ftncn ftnsep ftnsepc aftncn aftnsep aftnsepc annotation atnauthor atnid", // notes, comments
    u"pict nonshppict object shp mmathPr private",                                       // pictures and data
    u"fldinst",       // a field's instruction: its result is the text
    u"pn",            // old-style numbering: its texts decorate the numbers
    u"rxe tc txe xe", // index and contents entries
};

// Document-level words a header may hold besides those whose values are kept, passed over with their
// parameters in any order.
constexpr std::u16string_view HeaderWords[] = {
    u"rtf fbidis ansi mac pc pca nouicompat",
    u"adeff adeflang deflangfe", // associated and East Asian defaults
    u"stshfdbch stshfloch stshfhich stshfbi themelang themelangfe themelangcs", // style and theme defaults
};

// Whether Word is one of the space-separated words of a list.
bool InWordList(std::u16string_view List, std::u16string_view Word) {
    for (size_t from = 0; from <= List.size();) {
        const size_t to = std::min(List.find(u' ', from), List.size());
        if (List.substr(from, to - from) == Word) return true;
        from = to + 1;
    }
    return false;
}

bool IsDigit(Char C) {
    return C >= u'0' && C <= u'9';
}

// Where a field instruction "HYPERLINK "url" \l "place"" leads: the address, with "#place" after it for a
// place in the document; empty for any other field. Switches other than \l are passed over with their
// arguments.
Sys::string HyperlinkTarget(const Sys::string& Instruction) {
    size_t p = 0;
    // The next argument: a quoted text, or a word up to a space.
    const auto argument = [&]() {
        while (p < Instruction.size() && (Instruction[p] == u' ' || Instruction[p] == u'\t')) ++p;
        if (p >= Instruction.size()) return Sys::string();
        if (Instruction[p] == u'"') {
            const size_t end = std::min(Instruction.find(u'"', p + 1), Instruction.size());
            Sys::string quoted = Instruction.substr(p + 1, end - p - 1);
            p = std::min(end + 1, Instruction.size());
            return quoted;
        }
        const size_t end = std::min(Instruction.find_first_of(u" \t", p), Instruction.size());
        Sys::string word = Instruction.substr(p, end - p);
        p = end;
        return word;
    };
    const Sys::string kind = argument();
    if (kind.size() != 9) return {};
    for (size_t i = 0; i < kind.size(); ++i)
        if ((kind[i] & ~0x20) != u"HYPERLINK"[i]) return {};
    Sys::string address, place;
    while (p < Instruction.size()) {
        const Sys::string item = argument();
        if (item == u"\\l")
            place = argument();
        else if (item == u"\\o" || item == u"\\t")
            argument(); // a tip or a frame
        else if (!item.empty() && item[0] != u'\\' && address.empty())
            address = item;
    }
    return place.empty() ? address : address + u"#" + place;
}

// One document: the header, then the body in two passes, the first counting the characters and
// ranges, the second writing them into storage sized from those counts.
class TRTFReader {
public:
    TRTFReader(TReader& Reader, TRTFData& Data) : R(Reader), FData(Data) {}

    void Header();
    void Body();

private:
    // The formatting state a group saves and restores: the range's fields and the number of
    // fallback characters after each "\u".
    struct TGroupState {
        TRTFTextRange State;
        int32_t FallbackCount;
    };

    // "\Word" as a whole control word: a word ending in a letter is not followed by another letter,
    // one ending in a digit not by another digit. Moves past it when it is there.
    bool Control(std::u16string_view Word);
    bool ControlStill(std::u16string_view Word);
    // A backslash and a letter: a control word, not a control symbol.
    bool WordStill() const;
    // "{" and the control word.
    bool Group(std::u16string_view Word);
    // The letters of a control word at the position, moving past them.
    std::u16string_view Letters();
    // "{" and a word of SkippedDestinations.
    bool SkippedDestinationStill();
    // The header's words whose values the data keeps; reports whether one was read.
    bool DocumentValue();
    bool HeaderWord();
    void FontTable();
    void FontEntry();
    void ColorTable();
    // A group and the groups inside it; a backslash escapes the character after it.
    void SkipGroup();
    // A control word with its parameter, or a control symbol with its character.
    void SkipControl();
    bool SkipLineBreak();
    int32_t SignedInteger();
    // A control word's optional parameter: a '-' and digits.
    void SkipParameter();
    // The font table's position of the font a "\f" number names.
    int32_t FontIndexOf(int32_t Number) const;

    void Items();
    void Paragraph();
    void ControlWord();
    void SetStyle(Sys::TFontStyle Style, bool On);
    bool StartsText();
    void Text();
    Char UnicodeEscape();
    void SkipFallback();
    Char EscapedByte(uint8_t Byte) const;
    void Append(Char C);

    // A field whose group is open: where its result begins and, for a hyperlink, where it leads.
    struct TOpenField {
        size_t Depth; // the number of saved states while its group is open
        size_t Start;
        Sys::string Target;
    };
    // "{\*\fldinst" or "{\fldinst".
    bool FieldInstructionStill();
    // A field's instruction group; a HYPERLINK's target goes to the innermost open field.
    void FieldInstruction();
    // The fields whose groups the last "}" closed; a hyperlink's result becomes one of the data's.
    void CloseFields();

    TReader& R;
    TRTFData& FData;
    std::vector<TOpenField> FFields;
    bool FFill = false;
    size_t FLength = 0;
    size_t FRangeCount = 0;
    TRTFTextRange FState;
    // "\uc": how many characters after each "\u" stand for it in readers without Unicode. The
    // document's value is the one before its text; groups keep their own.
    int32_t FDocumentFallbackCount = 1;
    int32_t FFallbackCount = 1;
    std::vector<TGroupState> FStack;
    // Font numbers as the table gives them, to their positions in it: writers number fonts sparsely.
    std::unordered_map<int32_t, int32_t> FFontNumbers;
    // The letters after the backslash at FLettersAt, the last place a control word was looked for.
    TPosition FLettersAt = -1;
    std::u16string_view FLetters;
};

bool TRTFReader::Control(std::u16string_view Word) {
    if (R.Token() != u'\\') return false;
    if (Sys::IsAsciiLetter(Word.back())) {
        // A word ending in a letter is there when it is all the letters after the backslash. A control
        // word is tried against many words in turn: its letters are read once.
        const TPosition at = R.SavePosition();
        if (at != FLettersAt) {
            R.Skip(1);
            FLetters = Letters();
            FLettersAt = at;
            R.RestorePosition(at);
        }
        if (FLetters != Word) return false;
        R.Skip(int(Word.size()) + 1);
        return true;
    }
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

bool TRTFReader::WordStill() const {
    const TPosition p = R.SavePosition();
    return R.Token() == u'\\' && p + 1 < R.End() && Sys::IsAsciiLetter(R.Text()[size_t(p + 1)]);
}

bool TRTFReader::Group(std::u16string_view Word) {
    const TPosition start = R.SavePosition();
    if (R.ReadToken(u'{') && Control(Word)) return true;
    R.RestorePosition(start);
    return false;
}

bool TRTFReader::SkippedDestinationStill() {
    const TPosition start = R.SavePosition();
    bool found = false;
    if (R.ReadToken(u'{') && R.ReadToken(u'\\')) {
        const std::u16string_view word = Letters();
        for (const std::u16string_view list : SkippedDestinations) found = found || InWordList(list, word);
    }
    R.RestorePosition(start);
    return found;
}

std::u16string_view TRTFReader::Letters() {
    const TPosition from = R.SavePosition();
    while (Sys::IsAsciiLetter(R.Token())) R.Skip(1);
    return std::u16string_view(R.Text()).substr(size_t(from), size_t(R.SavePosition() - from));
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

int32_t TRTFReader::FontIndexOf(int32_t Number) const {
    // A number the table does not hold stays as it is, as it does without a table.
    const auto found = FFontNumbers.find(Number);
    return found == FFontNumbers.end() ? Number : found->second;
}

bool TRTFReader::DocumentValue() {
    if (Control(u"ansicpg"))
        FData.OriginalCodePage = uint32_t(R.Integer());
    else if (Control(u"deff"))
        FData.DefaultFontIndex = R.Integer();
    else if (Control(u"deflang"))
        FData.LangID = uint32_t(R.Integer());
    else
        return false;
    return true;
}

bool TRTFReader::HeaderWord() {
    if (DocumentValue()) return true;
    if (!WordStill()) return false;
    const TPosition start = R.SavePosition();
    R.Skip(1);
    const std::u16string_view word = Letters();
    for (const std::u16string_view list : HeaderWords)
        if (InWordList(list, word)) {
            SkipParameter();
            return true;
        }
    R.RestorePosition(start);
    return false;
}

void TRTFReader::Header() {
    if (!R.ReadToken(u'{')) throw EParseError(SBadRTFFormat);
    if (R.Token() != u'\\') return;
    // Writers order the header's items each their own way. Any group among them is the header's:
    // the tables are read, every other group (the style sheet, the document's information, the
    // writer's name) is skipped.
    for (;;) {
        R.SkipSpaces(true);
        if (Group(u"fonttbl"))
            FontTable();
        else if (Group(u"colortbl"))
            ColorTable();
        else if (R.Token() == u'{')
            SkipGroup();
        else if (!HeaderWord())
            break;
    }
}

void TRTFReader::FontTable() {
    R.SkipSpaces(true);
    for (;;) {
        if (R.ReadToken(u'{')) {
            FontEntry();
            if (!R.ReadToken(u'}')) throw EParseError(SBadRTFFormat);
        } else if (WordStill()) {
            FontEntry(); // an entry without its braces
        } else {
            break;
        }
        R.SkipSpaces(true);
    }
    R.CheckToken(u'}');
}

void TRTFReader::FontEntry() {
    // The entry's control words and groups in any order: the number, the family, the character set,
    // the pitch, a theme name ("\flomajor"), the PANOSE group. A word's delimiting space before
    // another word or a group is passed over; the one before the name is required.
    std::optional<int32_t> number;
    bool afterWord = false;
    for (;;) {
        if (afterWord && R.Token() == u' ') {
            const TPosition space = R.SavePosition();
            R.Skip(1);
            if (R.Token() == u'{' || WordStill()) continue;
            R.RestorePosition(space);
            break;
        }
        if (R.Token() == u'{') {
            SkipGroup();
            afterWord = false;
            continue;
        }
        if (!WordStill()) break;
        afterWord = true;
        if (Control(u"f")) {
            if (IsDigit(R.Token()))
                number = R.Integer();
            else
                SkipParameter();
        } else if (Control(u"fcharset") || Control(u"fprq"))
            R.SkipDigits();
        else
            SkipControl(); // the family and every other word
    }
    if (afterWord) R.CheckToken(u' ');
    // The name ends at its ';'; a '}' first means the ';' is missing. A group inside it (the
    // alternative name "{\*\falt …}") is not part of it.
    Sys::string name;
    for (;;) {
        const TPosition from = R.SavePosition();
        Char stop = 0;
        R.FindAny(FontNameStops, stop, false);
        name.append(R.Text(), size_t(from), size_t(R.SavePosition() - from));
        if (stop != u'{') break;
        const size_t kept = name.find_last_not_of(u'\\');
        if ((name.size() - (kept == Sys::string::npos ? 0 : kept + 1)) % 2 == 1) {
            name += u'{'; // an escaped brace, kept as it stands like the rest of the name
            R.Skip(1);
        } else {
            SkipGroup();
        }
    }
    R.CheckToken(u';');
    if (FFill) return;
    if (number) FFontNumbers.emplace(*number, int32_t(FData.FontTable.size()));
    FData.FontTable.push_back(std::move(name));
}

void TRTFReader::ColorTable() {
    // A component beyond 255 is taken as full intensity, so that it cannot spill into another.
    const auto component = [&] { return uint32_t(std::min(R.Integer(), 255)); };
    R.SkipSpaces(true);
    while (!R.ReadToken(u'}')) {
        uint32_t red = 0, green = 0, blue = 0;
        // The theme's words ("\ctextone", "\ctint", "\cshade") beside the components are passed over.
        while (WordStill()) {
            if (Control(u"red"))
                red = component();
            else if (Control(u"green"))
                green = component();
            else if (Control(u"blue"))
                blue = component();
            else
                SkipControl();
            R.SkipSpaces(true);
        }
        R.CheckToken(u';');
        if (!FFill) FData.ColorTable.push_back(0xFF000000u | red << 16 | green << 8 | blue);
        R.SkipSpaces(true);
    }
}

void TRTFReader::SkipGroup() {
    R.Skip(1);
    for (size_t depth = 1; depth > 0;) {
        Char c = 0;
        R.FindAny(GroupChars, c, false);
        if (R.Eof()) throw Sys::Exception(Sys::string(SUnexpectedEndOfRTFData));
        if (c == u'\\') {
            SkipControl();
        } else {
            R.Skip(1);
            if (c == u'{')
                ++depth;
            else
                --depth;
        }
    }
}

void TRTFReader::SkipControl() {
    R.Skip(1);
    if (!Sys::IsAsciiLetter(R.Token())) {
        R.Skip(1);
        return;
    }
    const bool binary = Letters() == u"bin";
    Sys::string digits;
    const bool negative = R.ReadToken(u'-');
    if (!R.ReadDigits(digits) || !binary || negative) return;
    // "\binN": N characters of binary data after the word's delimiter, braces and backslashes among
    // them; a count beyond the text runs to its end.
    int64_t count = 0;
    for (const Char d : digits) count = std::min<int64_t>(count * 10 + (d - u'0'), INT32_MAX);
    R.ReadToken(u' ');
    R.Skip(int(count));
}

void TRTFReader::Body() {
    Sys::string digits;
    if (Control(u"viewkind")) R.ReadDigits(digits);
    if (Control(u"uc") && IsDigit(R.Token())) FDocumentFallbackCount = R.Integer();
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
    FData.DefaultFontIndex = FontIndexOf(FData.DefaultFontIndex);
}

void TRTFReader::Items() {
    FLength = 0;
    FRangeCount = 0;
    FState = TRTFTextRange();
    FFallbackCount = FDocumentFallbackCount;
    FStack.clear();
    FFields.clear();
    FData.Hyperlinks.clear();
    // A space right after a control word is its delimiter; after a brace it is text.
    bool afterControlWord = false;
    while (!R.Eof()) {
        const Char c = R.Token();
        const bool delimited = afterControlWord;
        afterControlWord = false;
        if (c == u'{') {
            // The tables may follow header words this reader does not know. Both passes read them
            // as tables, so that both end them at the same place; the first keeps them, in time for
            // the second.
            if (Group(u"fonttbl")) {
                FontTable();
            } else if (Group(u"colortbl")) {
                ColorTable();
            } else if (FieldInstructionStill()) {
                FieldInstruction();
            } else if (R.ReadStill(u"{\\*") || SkippedDestinationStill()) {
                SkipGroup();
            } else {
                R.Skip(1);
                FStack.push_back({FState, FFallbackCount});
            }
        } else if (c == u'}') {
            R.Skip(1);
            if (FStack.empty()) return; // the document's final brace
            FState = FStack.back().State;
            FFallbackCount = FStack.back().FallbackCount;
            FStack.pop_back();
            CloseFields();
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
    if (Control(u"f")) FState.FontIndex = FontIndexOf(R.Integer());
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
            FState.FontIndex = FontIndexOf(R.Integer());
        else
            SkipParameter(); // "\f-1": not a font
    } else if (Control(u"li"))
        FState.ListIndent = SignedInteger();
    else if (Control(u"field"))
        FFields.push_back({FStack.size(), FLength, {}});
    // Word processors start each paragraph's character formatting afresh with "\plain": the
    // character fields return to the state a document starts in.
    else if (Control(u"plain")) {
        const TRTFTextRange start;
        FState.FontStyle = start.FontStyle;
        FState.FontSize = start.FontSize;
        FState.FontIndex = start.FontIndex;
        FState.ColorIndex = start.ColorIndex;
        FState.LangID = start.LangID;
        FState.AnsiToUnicodeLocaleKey = start.AnsiToUnicodeLocaleKey;
    }
    // They also give the direction among the paragraph's other words, after "\plain" or a style,
    // rather than straight after "\pard".
    else if (Control(u"ltrpar"))
        FState.RTL = false;
    else if (Control(u"rtlpar"))
        FState.RTL = true;
    else if (Control(u"uc")) {
        if (IsDigit(R.Token()))
            FFallbackCount = R.Integer();
        else
            SkipParameter();
    } else if (!DocumentValue())
        SkipControl(); // any other control word with its parameter, a control symbol with its character
}

bool TRTFReader::FieldInstructionStill() {
    const TPosition start = R.SavePosition();
    bool found = false;
    if (R.ReadToken(u'{')) {
        R.Read(u"\\*");
        found = ControlStill(u"fldinst");
    }
    R.RestorePosition(start);
    return found;
}

void TRTFReader::FieldInstruction() {
    // The instruction's characters; its words and the groups of data inside (a "\*\datafield") are
    // not part of it.
    Sys::string instruction;
    R.Skip(1);
    for (size_t depth = 1; depth > 0;) {
        if (R.Eof()) throw Sys::Exception(Sys::string(SUnexpectedEndOfRTFData));
        const Char c = R.Token();
        if (c == u'{' && R.ReadStill(u"{\\*") && depth > 1) {
            SkipGroup();
        } else if (c == u'{' || c == u'}') {
            R.Skip(1);
            depth += c == u'{' ? 1 : -1;
        } else if (c != u'\\') {
            instruction += c;
            R.Skip(1);
        } else if (R.Read(u"\\\\") || R.Read(u"\\{") || R.Read(u"\\}")) {
            instruction += R.Text()[size_t(R.SavePosition() - 1)];
        } else if (R.Read(u"\\'")) {
            instruction += EscapedByte(R.HexByte());
        } else if (Control(u"u")) {
            instruction += UnicodeEscape();
        } else {
            SkipControl();
        }
    }
    if (!FFields.empty()) FFields.back().Target = HyperlinkTarget(instruction);
}

void TRTFReader::CloseFields() {
    while (!FFields.empty() && FStack.size() < FFields.back().Depth) {
        const TOpenField field = std::move(FFields.back());
        FFields.pop_back();
        if (FFill && !field.Target.empty() && FLength > field.Start)
            FData.Hyperlinks.push_back(
                {{int32_t(field.Start), int32_t(FLength - field.Start)}, std::move(field.Target)});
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
    R.ReadToken(u' '); // the word's delimiter
    SkipFallback();
    return static_cast<Char>(value & 0xFFFF);
}

void TRTFReader::SkipFallback() {
    // Each fallback character is a '?', an escaped byte, a control word or symbol, or any other
    // character; line breaks of the source are none. A brace ends the fallback early; the end of the
    // text where one is due is an error, as a truncated document.
    for (int32_t k = 0; k < FFallbackCount; ++k) {
        while (SkipLineBreak()) {
        }
        if (R.Eof()) R.CheckToken(u'?');
        const Char c = R.Token();
        if (c == u'{' || c == u'}') return;
        if (R.Read(u"\\'")) {
            R.HexByte();
        } else if (WordStill()) {
            SkipControl();
            R.ReadToken(u' '); // the word's delimiter
        } else {
            R.Skip(c == u'\\' ? 2 : 1); // a control symbol, or a character
        }
    }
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

std::vector<TMarkupText::TFormatRange> TRTFText::TRTFData::FormatRanges() const {
    constexpr Sys::TFontStyles shown{Sys::TFontStyle::fsBold, Sys::TFontStyle::fsItalic,
                                     Sys::TFontStyle::fsUnderline};
    std::vector<TMarkupText::TFormatRange> out;
    for (const TRTFTextRange& r : Ranges) {
        const Sys::TFontStyles style = r.FontStyle * shown;
        std::optional<Sys::TAlphaColor> color;
        if (r.ColorIndex > 0 && size_t(r.ColorIndex) < ColorTable.size())
            color = ColorTable[size_t(r.ColorIndex)];
        if (r.Range.Length > 0 && (!style.IsEmpty() || color)) out.push_back({r.Range, style, color});
    }
    return out;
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
