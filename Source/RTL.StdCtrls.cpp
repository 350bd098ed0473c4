/*
 * Reads marked-up text through a reader that keeps one position and moves forwards or backwards
 * over a UTF-16 string. On top of it, the code builds a tree for a subset of HTML, and for RTF a
 * flat text with formatted ranges. Each Read method asks a const Do method for the position after
 * a match and commits it through SetPos only on success. The Still methods only test, and the
 * methods returning a bare value raise EParseError naming what was expected. ParseHTML recurses
 * through ParseLevel and ParseElement up to MaxDepth. ParseRTF reads the header tables, then reads
 * the body twice from one saved state: a counting pass, then a pass that fills storage sized from
 * those counts.
 */
#include "RTL.StdCtrls.h"

#include "RTLLocale.Locale.h"
#include "RTLSystem.MarshaledUtils.h"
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

constexpr TCharSet DigitChars("0123456789");
constexpr TCharSet HexChars = TCharSet::Where(IsHexDigit);
constexpr TCharSet IdentFirstChars("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_");
constexpr TCharSet IdentChars("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_");

constexpr char16_t BackwardIdentMessage[] = u"ReadIdent doesn't work in backward direction.";

// Decimal digits as a 32-bit signed integer; false when they do not fit.
bool DigitsToInteger(const Sys::string& Digits, int32_t& N) {
    // The sum is held in 64 bits and checked after each digit: "2147483648" fails, and empty
    // digits give false with N set to 0.
    int64_t value = 0;
    for (Char c : Digits) {
        value = value * 10 + (c - u'0');
        if (value > INT32_MAX) return false;
    }
    N = static_cast<int32_t>(value);
    return !Digits.empty();
}

int HexValue(Char C) {
    // Letters are folded to lower case by bit 0x20: 'F' (0x46) becomes 'f' and gives 15. Callers
    // pass only characters from HexChars.
    return C <= u'9' ? C - u'0' : (C | 0x20) - u'a' + 10;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The reader

TMarkupText::TMarkupTextReader::TMarkupTextReader(Sys::string Text)
    : FText(std::move(Text)), FEnd(static_cast<TPosition>(FText.size())) {}

std::unique_ptr<TMarkupText::TMarkupTextReader>
TMarkupText::TMarkupTextReader::CreateReader(const Sys::string& Text) {
    return std::make_unique<TMarkupTextReaderUnicode>(Text);
}

std::unique_ptr<TMarkupText::TMarkupTextReader>
TMarkupText::TMarkupTextReader::CreateReader(const char16_t* Text) {
    return std::make_unique<TMarkupTextReaderUnicode>(Text ? Sys::string(Text) : Sys::string());
}

std::optional<TPosition> TMarkupText::TMarkupTextReader::DoRead(std::string_view S) const {
    // Each byte becomes the code unit of the same value; the unsigned char cast keeps bytes from
    // 0x80 up from being sign-extended.
    Sys::string wide(S.size(), u'\0');
    std::transform(S.begin(), S.end(), wide.begin(),
                   [](char c) { return Char(static_cast<unsigned char>(c)); });
    return DoRead(std::u16string_view(wide));
}

void TMarkupText::TMarkupTextReader::RaiseExpectation(const Sys::string& Expected,
                                                      const Sys::string& Found) const {
    throw EParseError(Sys::Format(SExpectationErrOr, {Expected, Found}));
}

void TMarkupText::TMarkupTextReader::RaiseExpectation(const Sys::string& Expected) const {
    // An identifier is read forwards only; reading backwards, none stands at the position.
    Sys::string found;
    if (FDirection > 0) DoReadIdent(found);
    RaiseExpectation(Expected, found);
}

TPosition TMarkupText::TMarkupTextReader::Clamp(TPosition P) const {
    // The allowed range runs from one before FStart (where backward reading ends) to the text's
    // size (where forward reading ends).
    return std::clamp<TPosition>(P, FStart - 1, static_cast<TPosition>(FText.size()));
}

bool TMarkupText::TMarkupTextReader::Read(std::u16string_view S) {
    // The Do method computes the new position without moving, and SetPos commits it only on a
    // match, so a failed read leaves the position alone.
    return SetPos(DoRead(S));
}

bool TMarkupText::TMarkupTextReader::ReadToken(Char C) {
    return SetPos(DoReadToken(C));
}

bool TMarkupText::TMarkupTextReader::ReadToken(const TCharSet& Set, Char& C) {
    return SetPos(DoReadToken(Set, C));
}

bool TMarkupText::TMarkupTextReader::ReadIdent(Sys::string& S) {
    return SetPos(DoReadIdent(S));
}

bool TMarkupText::TMarkupTextReader::ReadQuotedString(Sys::string& S) {
    return SetPos(DoReadQuotedString(S));
}

bool TMarkupText::TMarkupTextReader::ReadDigits(Sys::string& S) {
    return SetPos(DoReadDigits(S));
}

bool TMarkupText::TMarkupTextReader::ReadInteger(int32_t& N) {
    Sys::string digits;
    const std::optional<TPosition> p = DoReadDigits(digits);
    // The position moves only if the digits are there and fit in 32 bits.
    return p && DigitsToInteger(digits, N) && SetPos(p);
}

bool TMarkupText::TMarkupTextReader::ReadHex(uint32_t& Value, int Count) {
    return SetPos(DoReadHex(Value, Count));
}

std::optional<TPosition> TMarkupText::TMarkupTextReader::DoReadHex(uint32_t& Value, int Count) const {
    // At most 8 digits, so the value fits 32 bits; each digit shifts in four bits: "1F" gives
    // 0x1F.
    ZARVEL_ASSERT(Count >= 1 && Count <= 8);
    Sys::string digits;
    int n = 0;
    const std::optional<TPosition> p = DoReadHexDigits(digits, Count, n);
    if (!p) return std::nullopt;
    Value = 0;
    for (Char c : digits) Value = Value << 4 | uint32_t(HexValue(c));
    return p;
}

bool TMarkupText::TMarkupTextReader::ReadHexByte(uint8_t& B) {
    int n = 0;
    return SetPos(DoReadHexBytes(&B, 1, n));
}

bool TMarkupText::TMarkupTextReader::ReadHexWord(uint16_t& W) {
    uint8_t bytes[2];
    int n = 0;
    if (!SetPos(DoReadHexBytes(bytes, 2, n))) return false;
    // The digits are right-aligned, so "ABC" gives 0x0ABC.
    W = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    return true;
}

bool TMarkupText::TMarkupTextReader::ReadHexDigits(Sys::string& S, int Count, int& N) {
    return SetPos(DoReadHexDigits(S, Count, N));
}

bool TMarkupText::TMarkupTextReader::ReadEnumIndex(const TStringArray& Table, int Count, int& Index) {
    return SetPos(DoReadEnumIndex(Table, Count, Index));
}

// The Still methods fill their outputs but never move.
bool TMarkupText::TMarkupTextReader::ReadStill(std::u16string_view S) const {
    return DoRead(S).has_value();
}

bool TMarkupText::TMarkupTextReader::ReadTokenStill(Char C) const {
    return DoReadToken(C).has_value();
}

bool TMarkupText::TMarkupTextReader::ReadDigitsStill(Sys::string& S) const {
    return DoReadDigits(S).has_value();
}

bool TMarkupText::TMarkupTextReader::ReadIntegerStill(int32_t& N) const {
    Sys::string digits;
    return DoReadDigits(digits) && DigitsToInteger(digits, N);
}

bool TMarkupText::TMarkupTextReader::ReadEnumIndexStill(const TStringArray& Table, int Count,
                                                        int& Index) const {
    return DoReadEnumIndex(Table, Count, Index).has_value();
}

bool TMarkupText::TMarkupTextReader::ReadHexStill(uint32_t& Value, int Count) const {
    return DoReadHex(Value, Count).has_value();
}

void TMarkupText::TMarkupTextReader::Check(std::u16string_view S) {
    if (!Read(S)) RaiseExpectation(Sys::string(S));
}

int32_t TMarkupText::TMarkupTextReader::Integer() {
    int32_t n = 0;
    if (!ReadInteger(n)) RaiseExpectation(SInteger);
    return n;
}

void TMarkupText::TMarkupTextReader::SkipDigits() {
    Sys::string digits;
    if (!ReadDigits(digits)) RaiseExpectation(SInteger);
}

uint8_t TMarkupText::TMarkupTextReader::HexByte() {
    uint8_t b = 0;
    if (!ReadHexByte(b)) RaiseExpectation(SCharCode);
    return b;
}

uint16_t TMarkupText::TMarkupTextReader::HexWord() {
    uint16_t w = 0;
    if (!ReadHexWord(w)) RaiseExpectation(SCharCode);
    return w;
}

int TMarkupText::TMarkupTextReader::EnumIndex(const TStringArray& Table, int Count) {
    int index = -1;
    // The first table entry is named as what was expected.
    if (!ReadEnumIndex(Table, Count, index)) RaiseExpectation(Count > 0 ? Table[0] : Sys::string());
    return index;
}

// No identifier gives an empty string without raising; with Advance false this only peeks.
Sys::string TMarkupText::TMarkupTextReader::Ident(bool Advance) {
    Sys::string s;
    const std::optional<TPosition> p = DoReadIdent(s);
    if (p && Advance) FPosition = *p;
    return s;
}

Sys::string TMarkupText::TMarkupTextReader::QuotedString() {
    Sys::string s;
    if (!ReadQuotedString(s)) {
        const Char c = Token();
        RaiseExpectation(u"\"", Eof() ? Sys::string() : Sys::string(1, c));
    }
    return s;
}

int TMarkupText::TMarkupTextReader::CopyText(Char* Buf, int Max) {
    int count = 0;
    // Nothing copyable returns 0 with the position unchanged.
    SetPos(DoReadBuffer(Buf, Max, count));
    return count;
}

bool TMarkupText::TMarkupTextReader::CopyTextTill(Char* Buf, int Max, int& Count, const TCharSet& Stops) {
    Count = 0;
    return SetPos(DoReadTextTill(Buf, Max, Count, Stops));
}

bool TMarkupText::TMarkupTextReader::CopyTextTill(Sys::string& S, Char Stop) {
    return SetPos(DoReadTextTill(S, Stop));
}

void TMarkupText::TMarkupTextReader::RestorePosition(TPosition P) {
    ZARVEL_ASSERT(P == Clamp(P));
    FPosition = P;
}

void TMarkupText::TMarkupTextReader::RestoreState(const TReaderState& State) {
    SetDirection(State.Direction);
    RestorePosition(State.Position);
}

bool TMarkupText::TMarkupTextReader::SetPos(std::optional<TPosition> P) {
    if (!P) return false;
    RestorePosition(*P);
    return true;
}

TPosition TMarkupText::TMarkupTextReader::SetEnd(TPosition P) {
    // The previous end is returned so that a caller that narrows reading can restore it.
    ZARVEL_ASSERT(P >= FStart && P <= static_cast<TPosition>(FText.size()));
    const TPosition previous = FEnd;
    FEnd = P;
    return previous;
}

void TMarkupText::TMarkupTextReader::SetDirection(int Direction) {
    ZARVEL_ASSERT(Direction == 1 || Direction == -1);
    FDirection = Direction;
}

// ---------------------------------------------------------------------------------------------
// The reader over a UTF-16 string

bool TMarkupText::TMarkupTextReaderUnicode::RunOf(const TCharSet& Set, TPosition Max, TPosition& Low,
                                                  TPosition& High) const {
    // Low and High are text indices with Low ≤ High whichever way the reader goes: backwards from
    // 7 over three matches gives 5..7.
    TPosition n = 0;
    for (TPosition p = FPosition; n < Max && InText(p) && Set.Contains(FText[size_t(p)]); p += FDirection)
        ++n;
    if (n == 0) return false;
    Low = FDirection > 0 ? FPosition : FPosition - n + 1;
    High = Low + n - 1;
    return true;
}

Sys::string TMarkupText::TMarkupTextReaderUnicode::Between(TPosition Stop) const {
    // Forwards this is [position, Stop), backwards (Stop, position]; both come in text order.
    return FDirection > 0 ? FText.substr(size_t(FPosition), size_t(Stop - FPosition))
                          : FText.substr(size_t(Stop + 1), size_t(FPosition - Stop));
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::FindCharPos(Char C) const {
    for (TPosition p = FPosition; InText(p); p += FDirection)
        if (FText[size_t(p)] == C) return p;
    return std::nullopt;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::FindAnyCharPos(const TCharSet& Set) const {
    for (TPosition p = FPosition; InText(p); p += FDirection)
        if (Set.Contains(FText[size_t(p)])) return p;
    return std::nullopt;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoRead(std::u16string_view S) const {
    const TPosition n = static_cast<TPosition>(S.size());
    if (n == 0) return FPosition;
    // Backwards, the match must end at the position: at 9, "abc" is compared with 7–9 and the
    // result is 6. An empty S matches in place.
    const TPosition first = FDirection > 0 ? FPosition : FPosition - n + 1;
    if (first < FStart || first + n > FEnd) return std::nullopt;
    if (std::u16string_view(FText).substr(size_t(first), size_t(n)) != S) return std::nullopt;
    return FPosition + FDirection * n;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadBuffer(Char* Buf, int Max,
                                                                             int& Count) const {
    Count = 0;
    if (Max <= 0 || !InText(FPosition)) return std::nullopt;
    // Backwards, the n characters ending at the position are copied, still in text order.
    const TPosition available = FDirection > 0 ? FEnd - FPosition : FPosition - FStart + 1;
    const TPosition n = std::min<TPosition>(available, Max);
    const TPosition first = FDirection > 0 ? FPosition : FPosition - n + 1;
    std::copy_n(FText.begin() + first, n, Buf);
    Count = static_cast<int>(n);
    return FPosition + FDirection * n;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::CopyTill(std::optional<TPosition> Stop,
                                                                         Char* Buf, int Max,
                                                                         int& Count) const {
    Count = 0;
    if (!Stop) return std::nullopt;
    // A buffer too short keeps the characters nearest the position.
    const TPosition n = std::min<TPosition>(std::abs(*Stop - FPosition), std::max(Max, 0));
    std::copy_n(FText.begin() + (FDirection > 0 ? FPosition : FPosition - n + 1), n, Buf);
    Count = static_cast<int>(n);
    // The position stops on the stop character, leaving it unread, even when the buffer took fewer
    // characters.
    return Stop;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadTextTill(Char* Buf, int Max, int& Count,
                                                                               Char Stop) const {
    return CopyTill(FindCharPos(Stop), Buf, Max, Count);
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadTextTill(Char* Buf, int Max, int& Count,
                                                                               const TCharSet& Stops) const {
    return CopyTill(FindAnyCharPos(Stops), Buf, Max, Count);
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadTextTill(Sys::string& S,
                                                                               Char Stop) const {
    const std::optional<TPosition> stop = FindCharPos(Stop);
    if (stop) S = Between(*stop);
    return stop;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadIdent(Sys::string& S) const {
    ZARVEL_ASSERT_MSG(FDirection > 0, BackwardIdentMessage);
    if (!InText(FPosition) || !IdentFirstChars.Contains(FText[size_t(FPosition)])) return std::nullopt;
    TPosition p = FPosition + 1;
    while (InText(p) && IdentChars.Contains(FText[size_t(p)])) ++p;
    S = Between(p);
    return p;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadQuotedString(Sys::string& S) const {
    if (!InText(FPosition)) return std::nullopt;
    const Char quote = FText[size_t(FPosition)];
    if (quote != u'"' && quote != u'\'') return std::nullopt;
    // Only the opening quote's kind closes, and there is no escape.
    for (TPosition p = FPosition + FDirection; InText(p); p += FDirection) {
        if (FText[size_t(p)] != quote) continue;
        S = FDirection > 0 ? FText.substr(size_t(FPosition + 1), size_t(p - FPosition - 1))
                           : FText.substr(size_t(p + 1), size_t(FPosition - p - 1));
        return p + FDirection;
    }
    return std::nullopt;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadDigits(Sys::string& S) const {
    TPosition low = 0, high = 0;
    // PTRDIFF_MAX means no limit on the run's length.
    if (!RunOf(DigitChars, PTRDIFF_MAX, low, high)) return std::nullopt;
    S = FText.substr(size_t(low), size_t(high - low + 1));
    return FPosition + FDirection * (high - low + 1);
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadHexDigits(Sys::string& S, int Count,
                                                                                int& N) const {
    TPosition low = 0, high = 0;
    if (Count <= 0 || !RunOf(HexChars, Count, low, high)) return std::nullopt;
    S = FText.substr(size_t(low), size_t(high - low + 1));
    N = static_cast<int>(high - low + 1);
    return FPosition + FDirection * N;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadHexBytes(uint8_t* Buf, int Count,
                                                                               int& N) const {
    TPosition low = 0, high = 0;
    if (Count <= 0 || !RunOf(HexChars, TPosition(Count) * 2, low, high)) return std::nullopt;
    std::memset(Buf, 0, size_t(Count));
    // Right-aligned: the last digit is the low half of the last byte.
    for (TPosition p = high, k = 0; p >= low; --p, ++k) {
        // k counts from the last digit, and two digits fill each byte from the right: "ABC" with
        // Count 2 gives {0x0A, 0xBC}.
        uint8_t& b = Buf[size_t(Count - 1 - k / 2)];
        b = static_cast<uint8_t>(b | HexValue(FText[size_t(p)]) << (k % 2 * 4));
    }
    N = static_cast<int>(high - low + 1);
    return FPosition + FDirection * N;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadEnumIndex(const TStringArray& Table,
                                                                                int Count, int& Index) const {
    ZARVEL_ASSERT_MSG(FDirection > 0, BackwardIdentMessage);
    ZARVEL_ASSERT(Count >= 0 && size_t(Count) <= Table.size());
    for (int i = 0; i < Count; ++i) {
        // Empty entries would match anywhere, so they are skipped. The first match wins, so a
        // prefix must come after the longer entry.
        if (Table[size_t(i)].empty()) continue;
        if (const std::optional<TPosition> p = DoRead(std::u16string_view(Table[size_t(i)]))) {
            Index = i;
            return p;
        }
    }
    return std::nullopt;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadToken(Char C) const {
    if (!InText(FPosition) || FText[size_t(FPosition)] != C) return std::nullopt;
    return FPosition + FDirection;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadToken(const TCharSet& Set,
                                                                            Char& C) const {
    if (!InText(FPosition) || !Set.Contains(FText[size_t(FPosition)])) return std::nullopt;
    C = FText[size_t(FPosition)];
    return FPosition + FDirection;
}

bool TMarkupText::TMarkupTextReaderUnicode::Eof() const {
    return !InText(FPosition);
}

int TMarkupText::TMarkupTextReaderUnicode::MoveTo(std::optional<TPosition> P, bool After) {
    if (!P) {
        // Not found: forwards the position goes to FEnd, backwards to FStart, and 0 is returned.
        FPosition = FDirection > 0 ? FEnd : FStart;
        return 0;
    }
    const TPosition target = After ? *P + FDirection : *P;
    const int moved = static_cast<int>(std::abs(target - FPosition));
    FPosition = target;
    return moved;
}

int TMarkupText::TMarkupTextReaderUnicode::FindChar(Char C, bool After) {
    return MoveTo(FindCharPos(C), After);
}

int TMarkupText::TMarkupTextReaderUnicode::FindAny(const TCharSet& Set, Char& C, bool After) {
    const std::optional<TPosition> p = FindAnyCharPos(Set);
    C = p ? FText[size_t(*p)] : Char(0);
    return MoveTo(p, After);
}

Char TMarkupText::TMarkupTextReaderUnicode::Token() const {
    return InText(FPosition) ? FText[size_t(FPosition)] : Char(0);
}

void TMarkupText::TMarkupTextReaderUnicode::CheckToken(Char C) {
    if (ReadToken(C)) return;
    RaiseExpectation(Sys::string(1, C), Eof() ? Sys::string() : Sys::string(1, Token()));
}

void TMarkupText::TMarkupTextReaderUnicode::StepBack(int N) {
    ZARVEL_ASSERT(N >= 0);
    FPosition = Clamp(FPosition - TPosition(FDirection) * N);
}

int TMarkupText::TMarkupTextReaderUnicode::Skip(int N) {
    ZARVEL_ASSERT(N >= 0);
    // Never past FEnd or FStart−1, and never backwards: at 5 with FEnd 8, Skip(10) returns 3.
    const TPosition target = FDirection > 0 ? std::min(FPosition + N, std::max(FPosition, FEnd))
                                            : std::max(FPosition - N, std::min(FPosition, FStart - 1));
    const int moved = static_cast<int>(std::abs(target - FPosition));
    FPosition = target;
    return moved;
}

void TMarkupText::TMarkupTextReaderUnicode::SkipSpaces(bool LineBreaks) {
    while (InText(FPosition)) {
        const Char c = FText[size_t(FPosition)];
        // Tabs are not skipped; CR and LF only with LineBreaks.
        if (c != u' ' && !(LineBreaks && (c == u'\r' || c == u'\n'))) break;
        FPosition += FDirection;
    }
}

// ---------------------------------------------------------------------------------------------
// The HTML subset

namespace {

using TReader = TMarkupText::TMarkupTextReader;
using THTMLTag = THTMLText::THTMLTag;
using THTMLTagType = THTMLText::THTMLTagType;

// Indexed by THTMLTagType; the two types without a name are never read.
constexpr const char16_t* TagNames[] = {
    u"",   u"BODY", u"",   u"DIV", u"A",  u"STYLE", u"SCRIPT", u"SPAN", u"P",    u"B",   u"I",  u"H1",
    u"H2", u"H3",   u"H4", u"H5",  u"H6", u"EM",    u"STRONG", u"MARK", u"FONT", u"DEL", u"BR",
};
// Keeps the table at one entry per tag type up to Br, so TagName can index it by the type.
static_assert(std::size(TagNames) == size_t(THTMLTagType::Br) + 1);

THTMLTagType TagTypeOf(const Sys::string& Name) {
    for (size_t i = 0; i < std::size(TagNames); ++i)
        if (TagNames[i][0] != 0 && Name == TagNames[i]) return static_cast<THTMLTagType>(i);
    return THTMLTagType::Undefined;
}

void AppendText(const THTMLTag& Tag, Sys::string& Out) {
    // Only text nodes carry text. Any other node gives its children's text in order with nothing
    // between, so a BR adds no line break.
    if (Tag.TagType == THTMLTagType::InnerText) {
        Out += Tag.ImmediateText;
        return;
    }
    for (const THTMLTag& child : Tag.Children) AppendText(child, Out);
}

// "</", a name (not compared with the element's), optional spaces and ">".
void ReadClosingTag(TReader& R) {
    R.CheckToken(u'<');
    R.CheckToken(u'/');
    // Ident(true) neither raises nor needs a name, so "</>" is accepted as well.
    R.Ident(true);
    R.SkipSpaces(false);
    R.CheckToken(u'>');
}

// Comments and declarations ("<!--…-->", "<!…>", "<?…>") leave no node.
bool SkipDeclaration(TReader& R) {
    if (R.Read(u"<!--")) {
        while (!R.Read(u"-->")) {
            // FindChar moves to the next '-'; a 0 move together with Eof means no '-' was left. A
            // '-' that does not begin "-->" is passed by Skip(1): in "<!-- a-b -->", the '-' of
            // "a-b" is stepped over and the loop ends at "-->".
            if (R.FindChar(u'-', false) == 0 && R.Eof()) throw EParseError(SIncompleteHTMLTag);
            if (!R.ReadStill(u"-->")) R.Skip(1);
        }
        return true;
    }
    // Other declarations end at the first '>', with no regard for quotes.
    if (!R.ReadStill(u"<!") && !R.ReadStill(u"<?")) return false;
    if (!R.FindCharPos(u'>')) throw EParseError(SIncompleteHTMLTag);
    R.FindChar(u'>', true);
    return true;
}

// The '=' signs of the tag outside quoted values: an '=' inside a value (a link's query) is text.
int CountParams(const Sys::string& Text, TPosition From, TPosition To) {
    int count = 0;
    Char quote = 0;
    // `href="a?x=1" id='b'` counts 2, because the '=' inside the first value is skipped.
    for (TPosition p = From; p < To; ++p) {
        const Char c = Text[size_t(p)];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'=') {
            ++count;
        }
    }
    return count;
}

void ReadParams(TReader& R, TPosition ParamsEnd, std::vector<THTMLText::THTMLTagParam>& Params) {
    // The count fixes how many name=value pairs are read between the position and ParamsEnd.
    const int count = CountParams(R.Text(), R.SavePosition(), ParamsEnd);
    // The reader's end is set to ParamsEnd while the pairs are read, then put back from the value
    // SetEnd returned.
    const TPosition end = R.SetEnd(ParamsEnd);
    for (int i = 0; i < count; ++i) {
        THTMLText::THTMLTagParam param;
        R.SkipSpaces(true);
        param.ParamName = R.Ident(true);
        R.SkipSpaces(true);
        R.CheckToken(u'=');
        R.SkipSpaces(true);
        // Every value must be quoted; an unquoted one raises from QuotedString.
        param.ParamValue = R.QuotedString();
        Params.push_back(std::move(param));
    }
    R.SetEnd(end);
}

void ParseLevel(TReader& R, std::vector<THTMLTag>& Nodes, int Depth);

THTMLTag ParseElement(TReader& R, int Depth) {
    // Raises once nesting reaches MaxDepth, which bounds the recursion through ParseLevel.
    if (Depth >= THTMLText::MaxDepth) throw EParseError(SHTMLTooDeep);
    // Passes the '<' that ParseLevel stopped on.
    R.Skip(1);
    THTMLTag tag;
    // An unknown or missing name gives Undefined, and the element is still read.
    tag.TagType = TagTypeOf(R.Ident(true));
    // The tag ends at the first '>' after its name.
    const std::optional<TPosition> close = R.FindCharPos(u'>');
    if (!close) throw EParseError(SIncompleteHTMLTag);
    const Sys::string& text = R.Text();
    TPosition last = *close - 1;
    while (last >= R.SavePosition() && text[size_t(last)] == u' ') --last;
    const bool selfClosing = last >= R.SavePosition() && text[size_t(last)] == u'/';
    // A self-closing tag's parameters end at its '/', so the '/' is not read as part of them.
    ReadParams(R, selfClosing ? last : *close, tag.Params);
    // The position is set past the '>', whatever ReadParams left before it.
    R.RestorePosition(*close + 1);
    if (!selfClosing) {
        // Children run up to the next closing tag, which ReadClosingTag then consumes.
        ParseLevel(R, tag.Children, Depth + 1);
        ReadClosingTag(R);
    }
    return tag;
}

// Nodes up to the end of the text or up to a closing tag, which is left for the element.
void ParseLevel(TReader& R, std::vector<THTMLTag>& Nodes, int Depth) {
    while (!R.Eof()) {
        if (R.Token() != u'<') {
            // Every character up to the next '<', as it stands: no entities, no white-space rules.
            THTMLTag node;
            node.TagType = THTMLTagType::InnerText;
            const TPosition from = R.SavePosition();
            // When there is no '<', the position goes to the end, so the node takes the rest of
            // the text.
            R.FindChar(u'<', false);
            node.ImmediateText = R.Text().substr(size_t(from), size_t(R.SavePosition() - from));
            Nodes.push_back(std::move(node));
        } else if (R.ReadStill(u"</")) {
            return;
        } else if (!SkipDeclaration(R)) {
            Nodes.push_back(ParseElement(R, Depth));
        }
    }
}

} // namespace

Sys::string THTMLText::THTMLTag::Text() const {
    Sys::string out;
    AppendText(*this, out);
    return out;
}

Sys::string THTMLText::THTMLTag::TagName() const {
    // Types with an empty table entry give an empty name.
    return TagNames[size_t(TagType)];
}

THTMLText::THTMLTag THTMLText::ParseHTML(const Sys::string& Text) {
    const std::unique_ptr<TReader> reader = TReader::CreateReader(Text);
    std::vector<THTMLTag> nodes;
    for (;;) {
        // ParseLevel returns at each closing tag that has no open element, and every top-level
        // node collects in the one list.
        ParseLevel(*reader, nodes, 0);
        if (reader->Eof()) break;
        // A closing tag with no element open would end the text early: it is passed over instead.
        ReadClosingTag(*reader);
    }
    // A single top-level node is returned as it is. None or several are wrapped in a Body node, so
    // an empty text gives an empty Body.
    if (nodes.size() == 1) return std::move(nodes.front());
    THTMLTag body;
    body.TagType = THTMLTagType::Body;
    body.Children = std::move(nodes);
    return body;
}

Sys::string THTMLText::HTMLToText(const Sys::string& Text) {
    return ParseHTML(Text).Text();
}

// ---------------------------------------------------------------------------------------------
// RTF

namespace {

using TRTFTextRange = TRTFText::TRTFTextRange;
using TRTFData = TRTFText::TRTFData;

// Braces and the backslash: the characters that change the group depth or escape one, and that end
// a run of plain text.
constexpr TCharSet GroupChars("{}\\");
constexpr TCharSet PlainStops("{}\\");
// A font name ends at its ';' or at the entry's '}'.
constexpr TCharSet FontNameStops(";}");

// ASCII '0'–'9' only.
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
    // False in the counting pass and true in the filling pass; only the filling pass writes into
    // FData.
    bool FFill = false;
    // The characters counted so far in this pass; in the filling pass, also the index the next one
    // is written at.
    size_t FLength = 0;
    // The ranges counted so far in this pass; in the filling pass, also the next range's index.
    size_t FRangeCount = 0;
    // The formatting in force, copied into each range as its run closes.
    TRTFTextRange FState;
    // The formatting saved at each '{' and restored at its '}'.
    std::vector<TRTFTextRange> FStack;
};

bool TRTFReader::Control(std::u16string_view Word) {
    if (R.Token() != u'\\') return false;
    const TPosition start = R.SavePosition();
    R.Skip(1);
    if (R.Read(Word)) {
        const Char next = R.Token();
        // "\b0" matches Word "b" because '0' is no letter, leaving 0 as the parameter; "\bin" does
        // not match, because 'i' is a letter. With "rtf1", "\rtf10" fails. A failed match puts the
        // position back on the backslash.
        if (Sys::IsAsciiLetter(Word.back()) ? !Sys::IsAsciiLetter(next) : !IsDigit(next)) return true;
    }
    R.RestorePosition(start);
    return false;
}

bool TRTFReader::ControlStill(std::u16string_view Word) {
    const TPosition start = R.SavePosition();
    const bool found = Control(Word);
    // Control moves on success, so the start is restored either way.
    R.RestorePosition(start);
    return found;
}

bool TRTFReader::Group(std::u16string_view Word) {
    const TPosition start = R.SavePosition();
    // On failure the '{' is put back too, so the group can still be read another way.
    if (R.ReadToken(u'{') && Control(Word)) return true;
    R.RestorePosition(start);
    return false;
}

bool TRTFReader::SkipLineBreak() {
    // One line break: CRLF, a lone LF or a lone CR.
    return R.Read(u"\r\n") || R.ReadToken(u'\n') || R.ReadToken(u'\r');
}

int32_t TRTFReader::SignedInteger() {
    const bool negative = R.ReadToken(u'-');
    // Digits must follow the optional '-'; Integer raises without them.
    const int32_t n = R.Integer();
    return negative ? -n : n;
}

void TRTFReader::SkipParameter() {
    Sys::string digits;
    // Both parts are optional, and nothing raises.
    R.ReadToken(u'-');
    R.ReadDigits(digits);
}

void TRTFReader::Header() {
    // The document must open with '{'. If no control word follows it, reading goes straight on to
    // the body.
    if (!R.ReadToken(u'{')) throw EParseError(SBadRTFFormat);
    if (R.Token() != u'\\') return;
    // Each header word is optional, but they are recognised only in this order. Any not found here
    // are left to the body, where ControlWord passes over the unknown ones.
    Control(u"rtf1");
    Control(u"fbidis");
    Control(u"ansi");
    // The declared code page, which EscapedByte uses when a range's own code page is 0.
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
    // Any further groups after the tables are passed over whole, whatever they hold.
    while (R.Token() == u'{') {
        SkipGroup();
        R.SkipSpaces(true);
    }
}

void TRTFReader::FontTable() {
    static const TMarkupText::TStringArray families = {u"\\froman", u"\\fswiss", u"\\fnil"};
    R.SkipSpaces(true);
    // Entries must be numbered from 0 in order ("\f0", "\f1", …), so each name lands in FontTable
    // at the index of its number.
    for (int i = 0; R.ReadToken(u'{'); ++i) {
        R.Check(u"\\f" + Sys::Format(u"%d", {i}));
        // A family word is required; EnumIndex raises, naming "\froman", when none of the three is
        // there.
        R.EnumIndex(families, 3);
        if (Control(u"fprq")) R.SkipDigits();
        if (Control(u"fcharset")) R.SkipDigits();
        // Exactly one space separates the control words from the name: "{\f0\fswiss\fcharset0
        // Arial;}" gives "Arial".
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
    // The loop ends at the first character other than '{', which must be the table's closing
    // brace.
    R.CheckToken(u'}');
}

void TRTFReader::ColorTable() {
    // A component beyond 255 is taken as full intensity, so that it cannot spill into another.
    const auto component = [&](std::u16string_view Word) -> uint32_t {
        return Control(Word) ? uint32_t(std::min(R.Integer(), 255)) : 0;
    };
    R.SkipSpaces(true);
    // The table ends at its '}', which is consumed here.
    while (!R.ReadToken(u'}')) {
        // The components are optional and read in the order red, green, blue; a missing one is 0,
        // so an empty entry ";" gives opaque black, 0xFF000000.
        const uint32_t red = component(u"red");
        const uint32_t green = component(u"green");
        const uint32_t blue = component(u"blue");
        R.SkipSpaces(true);
        R.CheckToken(u';');
        // Alpha is always 0xFF: "\red255\green128\blue0;" gives 0xFFFF8000.
        FData.ColorTable.push_back(0xFF000000u | red << 16 | green << 8 | blue);
        R.SkipSpaces(true);
    }
}

void TRTFReader::SkipGroup() {
    // Starts on the '{', which the starting depth of 1 stands for.
    R.Skip(1);
    for (size_t depth = 1; depth > 0;) {
        Char c = 0;
        // FindAny with After moves past the character it finds, so a 0 move means none was left
        // and the group has no end.
        if (R.FindAny(GroupChars, c, true) == 0) throw Sys::Exception(Sys::string(SUnexpectedEndOfRTFData));
        // A backslash skips the character after it, so "\{", "\}" and "\\" leave the depth alone.
        // "{a{b}c}" goes 1, 2, 1, 0.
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
    // Their parameters are read and dropped.
    if (Control(u"viewkind")) R.ReadDigits(digits);
    if (Control(u"uc")) R.ReadDigits(digits);
    R.SkipSpaces(true);
    // Both passes start from this saved state, so they see the same text.
    const TMarkupText::TReaderState start = R.SaveState();
    FFill = false;
    Items();
    // Storage is sized from the counting pass; the filling pass must count the same, as the
    // assertion checks.
    FData.FText.assign(FLength, u'\0');
    FData.Ranges.assign(FRangeCount, TRTFTextRange());
    const size_t length = FLength, rangeCount = FRangeCount;
    R.RestoreState(start);
    FFill = true;
    Items();
    ZARVEL_ASSERT(FLength == length && FRangeCount == rangeCount);
}

void TRTFReader::Items() {
    // Everything a pass builds is reset here, so the second pass starts exactly as the first did.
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
            // A "{\*" group is skipped whole, including any text in it.
            if (R.ReadStill(u"{\\*")) {
                SkipGroup();
            } else {
                R.Skip(1);
                // The group inherits the formatting in force, and its '}' restores that
                // formatting.
                FStack.push_back(FState);
            }
        } else if (c == u'}') {
            R.Skip(1);
            if (FStack.empty()) return; // the document's final brace
            FState = FStack.back();
            FStack.pop_back();
        } else if (c == u'\\') {
            // Backslash sequences that give characters start a run of text; every other control
            // word changes FState.
            if (StartsText()) {
                Text();
            } else {
                if (Control(u"pard"))
                    Paragraph();
                else
                    ControlWord();
                // Set after any backslash sequence that gives no text, so that one space following
                // it is taken as its delimiter.
                afterControlWord = true;
            }
        } else {
            // Only one space is dropped: in "\b  x", one space stays as text.
            if (delimited) R.ReadToken(u' ');
            Text();
        }
    }
}

void TRTFReader::Paragraph() {
    // After "\pard", these words are taken only in this order; any that come out of order return
    // through Items and ControlWord.
    if (Control(u"ltrpar"))
        FState.RTL = false;
    else if (Control(u"rtlpar"))
        FState.RTL = true;
    // The paragraph spacing and line spacing values are read and dropped.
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
    // Font sizes are given in half points, so "\fs24" gives 12.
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
        // "\b" and "\b1" switch the style on, while "\b0" and "\b00" switch it off; a '-' is
        // passed over first.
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
        // Only a digit right after "\f" is taken as a font index.
        if (IsDigit(R.Token()))
            FState.FontIndex = R.Integer();
        else
            SkipParameter(); // "\f-1": not a font
    } else if (Control(u"li"))
        FState.ListIndent = SignedInteger();
    else {
        // Any other control word with its parameter; a control symbol ("\~", "\-") with its character.
        R.Skip(1);
        // A control symbol is a single non-letter character after the backslash.
        if (!Sys::IsAsciiLetter(R.Token())) {
            R.Skip(1);
            return;
        }
        while (Sys::IsAsciiLetter(R.Token())) R.Skip(1);
        // The word's letters have been passed; its optional parameter follows.
        SkipParameter();
    }
}

bool TRTFReader::StartsText() {
    // Escaped bytes and the escaped '\', '{' and '}'.
    if (R.ReadStill(u"\\'") || R.ReadStill(u"\\\\") || R.ReadStill(u"\\{") || R.ReadStill(u"\\}"))
        return true;
    return ControlStill(u"u") || ControlStill(u"tab") || ControlStill(u"par");
}

Char TRTFReader::EscapedByte(uint8_t Byte) const {
    // Code page 0 is the default ANSI code page: the one the document declares, when ICU knows it.
    uint32_t codePage = FState.AnsiToUnicodeLocaleKey;
    if (codePage == 0 && FData.OriginalCodePage != 0 && Sys::IsCodePageKnown(FData.OriginalCodePage))
        codePage = FData.OriginalCodePage;
    // Called in the filling pass only.
    return Sys::CodePageByteToChar(codePage, Byte);
}

Char TRTFReader::UnicodeEscape() {
    // A signed 16-bit number; writers that print the unsigned value are read as well.
    const bool negative = R.ReadToken(u'-');
    const int32_t n = R.Integer();
    const int64_t value = negative ? -int64_t(n) : n;
    if (value < -32768 || value > 65535) R.RaiseExpectation(SCharCode);
    // Exactly one '?' must follow as the replacement character.
    R.CheckToken(u'?');
    return static_cast<Char>(value & 0xFFFF);
}

void TRTFReader::Append(Char C) {
    // The count grows in both passes, but the character is stored only in the filling pass, inside
    // the storage the counting pass sized.
    if (FFill) {
        ZARVEL_ASSERT(FLength < FData.FText.size());
        FData.FText[FLength] = C;
    }
    ++FLength;
}

void TRTFReader::Text() {
    // A run lasts until a brace, a control word that gives no character, or the end. Its
    // characters become one range carrying the formatting in force.
    const size_t start = FLength;
    while (!R.Eof()) {
        const Char c = R.Token();
        if (c == u'{' || c == u'}') break;
        if (c == u'\\') {
            if (R.Read(u"\\'")) {
                const uint8_t byte = R.HexByte();
                // The counting pass appends 0, since only the count matters there.
                Append(FFill ? EscapedByte(byte) : Char(0));
            } else if (R.Read(u"\\\\") || R.Read(u"\\{") || R.Read(u"\\}")) {
                // After the two-character escape the position is just past the escaped character,
                // which is the one copied.
                Append(R.Text()[size_t(R.SavePosition() - 1)]);
            } else if (Control(u"u")) {
                Append(UnicodeEscape());
            } else if (Control(u"tab")) {
                Append(u'\t');
                R.ReadToken(u' '); // the word's delimiter
            } else if (Control(u"par")) {
                Append(u'\n');
                // A paragraph end appends LF, then CR.
                Append(u'\r');
                R.ReadToken(u' ');
                // Up to two raw line breaks after "\par" are source layout and are dropped.
                for (int k = 0; k < 2 && SkipLineBreak(); ++k) {
                }
            } else {
                break; // a control word ends the run
            }
            continue;
        }
        // A raw line break at the start of a plain segment is not text.
        SkipLineBreak();
        const TPosition from = R.SavePosition();
        Char stop = 0;
        // Copies up to the next brace or backslash, or up to the end.
        R.FindAny(PlainStops, stop, false);
        for (TPosition p = from; p < R.SavePosition(); ++p) Append(R.Text()[size_t(p)]);
    }
    // An empty run makes no range in either pass, so the two range counts agree.
    if (FLength == start) return;
    if (FFill) {
        ZARVEL_ASSERT(FRangeCount < FData.Ranges.size());
        TRTFTextRange& range = FData.Ranges[FRangeCount];
        range = FState;
        // The range covers the run in FText: a run of 5 characters starting at 12 gets Pos 12 and
        // Length 5.
        range.Range = {static_cast<int32_t>(start), static_cast<int32_t>(FLength - start)};
    }
    ++FRangeCount;
}

} // namespace

void TRTFText::TRTFTextRange::SetLangID(uint32_t N) {
    LangID = N;
    // The code page that LCIDToCodePage gives for the language; EscapedByte uses it for this
    // formatting.
    AnsiToUnicodeLocaleKey = LCIDToCodePage(N);
}

Sys::string TRTFText::TRTFData::Text() const {
    Sys::string out;
    out.reserve(FText.size());
    // Joins the ranges in their order; characters outside every range are left out.
    for (const TRTFTextRange& r : Ranges) {
        // Ranges a caller set beyond the text give what of them lies inside it.
        const size_t pos = std::min(FText.size(), size_t(std::max(r.Range.Pos, 0)));
        // append takes at most what lies after pos, and a negative length counts as 0.
        out.append(FText, pos, size_t(std::max(r.Range.Length, 0)));
    }
    return out;
}

TRTFText::TRTFData TRTFText::ParseRTF(TMarkupText::TMarkupTextReader& Reader) {
    TRTFData data;
    TRTFReader reader(Reader, data);
    // Header leaves the position at the start of the body, so these two calls must run in this
    // order.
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
