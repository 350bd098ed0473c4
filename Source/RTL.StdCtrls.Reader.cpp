// The markup text readers: reading forwards and backwards over a text, with the tokens HTML and RTF
// are read in.
#include "RTL.StdCtrls.h"

#include "RTLLocale.Locale.h"
#include "RTLSystem.MarshaledUtils.h"
#include "System.CodePages.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cstring>

namespace Zarvel {

namespace {

// The unit's name as this translation unit knows it.
constexpr const char* UnitName = "RTL.StdCtrls";

using Sys::Char;
using TPosition = TMarkupText::TPosition;
using TCharSet = TMarkupText::TCharSet;

constexpr TCharSet DigitChars("0123456789");
constexpr TCharSet HexChars = TCharSet::Where(IsHexDigit);
// Sets of the characters the token readers accept: an identifier starts with an ASCII letter or
// '_' and may go on with digits, so "x1" is one identifier and "1x" is none.
constexpr TCharSet IdentFirstChars("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_");
constexpr TCharSet IdentChars("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_");

// The assertion text for the readers that work forwards only: identifiers and enumeration names.
constexpr char16_t BackwardIdentMessage[] = u"ReadIdent doesn't work in backward direction.";

// Decimal digits as a 32-bit signed integer; false when they do not fit.
bool DigitsToInteger(const Sys::string& Digits, int32_t& N) {
    // The sum is kept in 64 bits and checked after each digit, so it cannot overflow before the
    // check: "2147483647" gives INT32_MAX and "2147483648" fails. Empty digits give false, though
    // N is then set to 0.
    int64_t value = 0;
    for (Char c : Digits) {
        value = value * 10 + (c - u'0');
        if (value > INT32_MAX) return false;
    }
    N = static_cast<int32_t>(value);
    return !Digits.empty();
}

int HexValue(Char C) {
    // Digits by subtraction; letters by setting bit 0x20, which folds ASCII 'A'–'F' onto 'a'–'f':
    // 'F' (0x46) becomes 'f' (0x66) and gives 15. The callers pass only characters from HexChars.
    return C <= u'9' ? C - u'0' : (C | 0x20) - u'a' + 10;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The reader

TMarkupText::TMarkupTextReader::TMarkupTextReader(Sys::string Text)
    : FText(std::move(Text)), FEnd(static_cast<TPosition>(FText.size())) {}

// Every reader made here works over a UTF-16 string, and the caller owns it through the
// unique_ptr.
std::unique_ptr<TMarkupText::TMarkupTextReader>
TMarkupText::TMarkupTextReader::CreateReader(const Sys::string& Text) {
    return std::make_unique<TMarkupTextReaderUnicode>(Text);
}

std::unique_ptr<TMarkupText::TMarkupTextReader>
TMarkupText::TMarkupTextReader::CreateReader(const char16_t* Text) {
    // A null pointer gives a reader over an empty text.
    return std::make_unique<TMarkupTextReaderUnicode>(Text ? Sys::string(Text) : Sys::string());
}

std::optional<TPosition> TMarkupText::TMarkupTextReader::DoRead(std::string_view S) const {
    // Each byte is widened to the code unit of the same value (Latin-1). Going through unsigned
    // char keeps bytes from 0x80 up from being sign-extended. The UTF-16 overload then does the
    // matching.
    Sys::string wide(S.size(), u'\0');
    std::transform(S.begin(), S.end(), wide.begin(),
                   [](char c) { return Char(static_cast<unsigned char>(c)); });
    return DoRead(std::u16string_view(wide));
}

void TMarkupText::TMarkupTextReader::RaiseExpectation(const Sys::string& Expected,
                                                      const Sys::string& Found) const {
    // Both strings go into the SExpectationErrOr message; Found may be empty when nothing stands
    // at the position.
    throw EParseError(Sys::Format(SExpectationErrOr, {Expected, Found}));
}

void TMarkupText::TMarkupTextReader::RaiseExpectation(const Sys::string& Expected) const {
    // An identifier is read forwards only; reading backwards, none stands at the position.
    Sys::string found;
    if (FDirection > 0) DoReadIdent(found);
    RaiseExpectation(Expected, found);
}

TPosition TMarkupText::TMarkupTextReader::Clamp(TPosition P) const {
    // A position may lie one before FStart, where backward reading ends, or at the text's size,
    // where forward reading ends; any other value is pulled to the nearer of the two.
    return std::clamp<TPosition>(P, FStart - 1, static_cast<TPosition>(FText.size()));
}

bool TMarkupText::TMarkupTextReader::Read(std::u16string_view S) {
    // The Read methods share one pattern. The const Do method works out the position after a match
    // without moving, and SetPos commits it only on success, so a failed read leaves the position
    // where it was.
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
    // The position moves only when the digits are there and fit in 32 bits: for "99999999999" the
    // call returns false and the digits stay unread.
    return p && DigitsToInteger(digits, N) && SetPos(p);
}

bool TMarkupText::TMarkupTextReader::ReadHex(uint32_t& Value, int Count) {
    return SetPos(DoReadHex(Value, Count));
}

std::optional<TPosition> TMarkupText::TMarkupTextReader::DoReadHex(uint32_t& Value, int Count) const {
    // Count is the most digits taken, at most 8 so the value fits 32 bits, and fewer are accepted.
    // Each digit shifts the value by four bits: with Count 4 and "1Fz", the digits "1F" give 0x1
    // and then 0x1F.
    ZARVEL_ASSERT(Count >= 1 && Count <= 8);
    Sys::string digits;
    int n = 0;
    const std::optional<TPosition> p = DoReadHexDigits(digits, Count, n);
    if (!p) return std::nullopt;
    Value = 0;
    for (Char c : digits) Value = Value << 4 | uint32_t(HexValue(c));
    return p;
}

// Up to two hex digits; a single digit is allowed and fills the low half.
bool TMarkupText::TMarkupTextReader::ReadHexByte(uint8_t& B) {
    int n = 0;
    return SetPos(DoReadHexBytes(&B, 1, n));
}

bool TMarkupText::TMarkupTextReader::ReadHexWord(uint16_t& W) {
    uint8_t bytes[2];
    int n = 0;
    if (!SetPos(DoReadHexBytes(bytes, 2, n))) return false;
    // DoReadHexBytes right-aligns the digits, so the first byte is the high one: "12AB" gives
    // 0x12AB and "ABC" gives 0x0ABC.
    W = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    return true;
}

bool TMarkupText::TMarkupTextReader::ReadHexDigits(Sys::string& S, int Count, int& N) {
    return SetPos(DoReadHexDigits(S, Count, N));
}

bool TMarkupText::TMarkupTextReader::ReadEnumIndex(const TStringArray& Table, int Count, int& Index) {
    return SetPos(DoReadEnumIndex(Table, Count, Index));
}

// The Still methods test for a match and fill their outputs, but never move the position.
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
    // Raises with S as the expected text and, when reading forwards, the identifier at the
    // position as what was found.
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
    // The first table entry is named as what was expected; an empty table names nothing.
    if (!ReadEnumIndex(Table, Count, index)) RaiseExpectation(Count > 0 ? Table[0] : Sys::string());
    return index;
}

// No identifier gives an empty string and never raises; with Advance false this only peeks.
Sys::string TMarkupText::TMarkupTextReader::Ident(bool Advance) {
    Sys::string s;
    const std::optional<TPosition> p = DoReadIdent(s);
    if (p && Advance) FPosition = *p;
    return s;
}

Sys::string TMarkupText::TMarkupTextReader::QuotedString() {
    Sys::string s;
    if (!ReadQuotedString(s)) {
        // Only a double quote is named as expected, though DoReadQuotedString accepts single
        // quotes as well.
        const Char c = Token();
        RaiseExpectation(u"\"", Eof() ? Sys::string() : Sys::string(1, c));
    }
    return s;
}

int TMarkupText::TMarkupTextReader::CopyText(Char* Buf, int Max) {
    int count = 0;
    // When nothing can be copied (Max not positive, or at the end), SetPos gets no position and 0
    // is returned with the position unchanged.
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
    // Positions come from this reader's own moves or saved states; the assertion checks that they
    // lie in the range Clamp allows.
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
    // The end can be lowered to cut reading short. The old end is returned so that the caller can
    // put it back.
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
    // Counts the matching characters from the position in the reading direction, at most Max. Low
    // and High are text indices with Low ≤ High in either direction: reading backwards from 7 over
    // three digits gives Low 5 and High 7.
    TPosition n = 0;
    for (TPosition p = FPosition; n < Max && InText(p) && Set.Contains(FText[size_t(p)]); p += FDirection)
        ++n;
    if (n == 0) return false;
    Low = FDirection > 0 ? FPosition : FPosition - n + 1;
    High = Low + n - 1;
    return true;
}

Sys::string TMarkupText::TMarkupTextReaderUnicode::Between(TPosition Stop) const {
    // Reading forwards, this is the text from the position up to, but not including, Stop. Reading
    // backwards, it is the text after Stop up to and including the position. Either way the
    // characters come in text order.
    return FDirection > 0 ? FText.substr(size_t(FPosition), size_t(Stop - FPosition))
                          : FText.substr(size_t(Stop + 1), size_t(FPosition - Stop));
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::FindCharPos(Char C) const {
    // The scan starts at the position itself, so a C standing right there is found with no move.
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
    // Reading backwards, the match must end at the position: at position 9, "abc" is compared with
    // characters 7–9 and the new position is 6. An empty S matches with no move. The range check
    // keeps the compared span inside FStart..FEnd.
    const TPosition first = FDirection > 0 ? FPosition : FPosition - n + 1;
    if (first < FStart || first + n > FEnd) return std::nullopt;
    if (std::u16string_view(FText).substr(size_t(first), size_t(n)) != S) return std::nullopt;
    return FPosition + FDirection * n;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadBuffer(Char* Buf, int Max,
                                                                             int& Count) const {
    Count = 0;
    if (Max <= 0 || !InText(FPosition)) return std::nullopt;
    // These are the characters left in the reading direction: FEnd−pos forwards, pos−FStart+1
    // backwards. The copy is in text order either way; backwards it holds the n characters that
    // end at the position.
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
    // No stop character means no copy and no move.
    if (!Stop) return std::nullopt;
    // A buffer too short keeps the characters nearest the position.
    const TPosition n = std::min<TPosition>(std::abs(*Stop - FPosition), std::max(Max, 0));
    std::copy_n(FText.begin() + (FDirection > 0 ? FPosition : FPosition - n + 1), n, Buf);
    Count = static_cast<int>(n);
    // The position goes to Stop itself, leaving the stop character to be read. This happens even
    // when the buffer held fewer characters than lie before it.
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
    // S runs from the position to p, the first character outside IdentChars.
    S = Between(p);
    return p;
}

std::optional<TPosition> TMarkupText::TMarkupTextReaderUnicode::DoReadQuotedString(Sys::string& S) const {
    if (!InText(FPosition)) return std::nullopt;
    const Char quote = FText[size_t(FPosition)];
    // Either quote kind opens, only the same kind closes, and there is no escape: 'a"b' gives a"b.
    // The new position lies past the closing quote.
    if (quote != u'"' && quote != u'\'') return std::nullopt;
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
    // PTRDIFF_MAX lifts the limit, so every digit of the run is taken.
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
    // At most two digits per byte; a shorter run is still accepted.
    if (Count <= 0 || !RunOf(HexChars, TPosition(Count) * 2, low, high)) return std::nullopt;
    // Bytes that the run does not reach stay 0.
    std::memset(Buf, 0, size_t(Count));
    // Right-aligned: the last digit is the low half of the last byte.
    for (TPosition p = high, k = 0; p >= low; --p, ++k) {
        // k counts digits from the last one. k 0 and 1 fill the last byte (low half, then high),
        // and k 2 and 3 fill the byte before it. "ABC" with Count 2 gives {0x0A, 0xBC}.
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
        // An empty entry would match anywhere with no move, so it is passed over.
        if (Table[size_t(i)].empty()) continue;
        // The first entry that matches wins, so an entry that is a prefix of a later one must come
        // after it.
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
        // When nothing was found, the position goes to FEnd reading forwards or to FStart reading
        // backwards, and 0 is returned.
        FPosition = FDirection > 0 ? FEnd : FStart;
        return 0;
    }
    // After puts the position past the found character: finding index 4 from 1 reading forwards
    // moves 3, or 4 with After.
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
    // C is 0 when nothing was found.
    C = p ? FText[size_t(*p)] : Char(0);
    return MoveTo(p, After);
}

Char TMarkupText::TMarkupTextReaderUnicode::Token() const {
    // 0 at the end, which callers take to mean no character.
    return InText(FPosition) ? FText[size_t(FPosition)] : Char(0);
}

void TMarkupText::TMarkupTextReaderUnicode::CheckToken(Char C) {
    if (ReadToken(C)) return;
    // At the end, the found text is empty rather than the 0 character.
    RaiseExpectation(Sys::string(1, C), Eof() ? Sys::string() : Sys::string(1, Token()));
}

void TMarkupText::TMarkupTextReaderUnicode::StepBack(int N) {
    ZARVEL_ASSERT(N >= 0);
    // Moves against the reading direction by N, clamped to the span Clamp allows.
    FPosition = Clamp(FPosition - TPosition(FDirection) * N);
}

int TMarkupText::TMarkupTextReaderUnicode::Skip(int N) {
    ZARVEL_ASSERT(N >= 0);
    // Never goes beyond FEnd forwards or FStart−1 backwards, and never moves back when already
    // past them: at 5 with FEnd 8, Skip(10) goes to 8 and returns 3.
    const TPosition target = FDirection > 0 ? std::min(FPosition + N, std::max(FPosition, FEnd))
                                            : std::max(FPosition - N, std::min(FPosition, FStart - 1));
    const int moved = static_cast<int>(std::abs(target - FPosition));
    FPosition = target;
    return moved;
}

void TMarkupText::TMarkupTextReaderUnicode::SkipSpaces(bool LineBreaks) {
    while (InText(FPosition)) {
        const Char c = FText[size_t(FPosition)];
        // Only ' ' is skipped, plus CR and LF when LineBreaks is set; a tab stops the skipping.
        if (c != u' ' && !(LineBreaks && (c == u'\r' || c == u'\n'))) break;
        FPosition += FDirection;
    }
}

} // namespace Zarvel
