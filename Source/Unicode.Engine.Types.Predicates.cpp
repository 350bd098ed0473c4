// The character and text predicates, the direction helpers and the ligature character counts.
#include "Unicode.Engine.Types.h"

#include "System.Character.h"
#include "System.SysUtils.h"

namespace Zarvel {

namespace {
constexpr const char* UnitName = "Unicode.Engine.Types";
using Sys::TCharacter;
using Sys::TUnicodeCategory;
using TBitValue = TParagraphBidiHelper::TBitValue;
using TBitValues = TParagraphBidiHelper::TBitValues;

// Reads the TParagraphBidi value as a set of bit flags; FromBits below turns such a set back into
// the enum.
TBitValues Bits(TParagraphBidi P) {
    return TBitValues::FromBits(static_cast<uint8_t>(P));
}
TParagraphBidi FromBits(TBitValues B) {
    return static_cast<TParagraphBidi>(B.ToBits());
}

// Read-modify-write of one flag: every other bit of Self is kept, so setting RTL leaves the auto
// and neutral bits as they were.
void SetBit(TParagraphBidi& Self, TBitValue Bit, bool Value) {
    TBitValues b = Bits(Self);
    Value ? b.Include(Bit) : b.Exclude(Bit);
    Self = FromBits(b);
}
} // namespace

TRange Range(int32_t Low, int32_t High) {
    return TRange{Low, High};
}

bool TBidiHelper::IsLeftToRight(TBidi Self) {
    return Self == TBidi::LeftToRight;
}
bool TBidiHelper::IsRightToLeft(TBidi Self) {
    return Self == TBidi::RightToLeft;
}
void TBidiHelper::SetRTL(TBidi& Self, bool Value) {
    Self = Value ? TBidi::RightToLeft : TBidi::LeftToRight;
}
void TBidiHelper::Toggle(TBidi& Self) {
    Self = Self == TBidi::RightToLeft ? TBidi::LeftToRight : TBidi::RightToLeft;
}

// Neither this nor IsRightToLeft holds while the Neutral bit is set, so a neutral value is neither
// direction; the AutoDirection bit does not affect either test.
bool TParagraphBidiHelper::IsLeftToRight(TParagraphBidi Self) {
    const TBitValues b = Bits(Self);
    return !b.Contains(TBitValue::RTLDirection) && !b.Contains(TBitValue::Neutral);
}
bool TParagraphBidiHelper::IsRightToLeft(TParagraphBidi Self) {
    const TBitValues b = Bits(Self);
    return b.Contains(TBitValue::RTLDirection) && !b.Contains(TBitValue::Neutral);
}
bool TParagraphBidiHelper::IsAuto(TParagraphBidi Self) {
    return Bits(Self).Contains(TBitValue::AutoDirection);
}
void TParagraphBidiHelper::SetIsAuto(TParagraphBidi& Self, bool Value) {
    SetBit(Self, TBitValue::AutoDirection, Value);
}
void TParagraphBidiHelper::SetRTL(TParagraphBidi& Self, bool Value) {
    SetBit(Self, TBitValue::RTLDirection, Value);
}
// Flips only the RTL bit, so an auto value stays auto and only its fallback direction changes.
void TParagraphBidiHelper::Toggle(TParagraphBidi& Self) {
    SetBit(Self, TBitValue::RTLDirection, !Bits(Self).Contains(TBitValue::RTLDirection));
}

// Index 0 is left-to-right and 1 is right-to-left; the assert checks that the table order matches
// that mapping.
TDirectiveChars::TCharDirection TCharDirectionHelper::Direction(bool IsRTL) {
    using D = TDirectiveChars::TCharDirection;
    static constexpr D Table[2] = {D::LeftToRight, D::RightToLeft};
    const D result = Table[IsRTL ? 1 : 0];
    ZARVEL_ASSERT((result == D::RightToLeft) == IsRTL);
    return result;
}

bool TCharDirectionHelper::IsRightToLeft(TDirectiveChars::TCharDirection Self) {
    return Self == TDirectiveChars::TCharDirection::RightToLeft;
}

bool TDirectiveChars::IsDigitOrDigitSeparator(char16_t C) {
    return C == u'\'' || C == u'.' || IsDigit(C);
}
// Accepts digits and the apostrophe only; unlike the test above, a period returns false.
bool TDirectiveChars::IsDigitOrComma(char16_t C) {
    return C == u'\'' || IsDigit(C);
}
// Digits count as Latin letters here, so IsLatinLetterOrDigit is the same test.
bool TDirectiveChars::IsLatinLetter(char16_t C) {
    return IsDigit(C) || Sys::IsAsciiLetter(C);
}
bool TDirectiveChars::IsLatinLetterOrDigit(char16_t C) {
    return IsLatinLetter(C);
}
bool TDirectiveChars::IsLatinLetterOrDigitOrDigitSeparator(char16_t C) {
    return C == u'\'' || C == u'.' || IsLatinLetter(C);
}

// Zl and Zp are the line-separator and paragraph-separator categories; a plain line feed is
// neither and returns false.
bool TDirectiveChars::IsParagraphSeparator(char16_t C) {
    const TUnicodeCategory c = TCharacter::GetUnicodeCategory(C);
    return c == TUnicodeCategory::Zl || c == TUnicodeCategory::Zp;
}

// The right-to-left test runs first, so it wins for any character both tests accept; a character
// that passes neither gets Default.
TDirectiveChars::TCharDirection TDirectiveChars::CharDirection(char16_t C, TCharDirection Default) {
    if (IsRTL(C)) return TCharDirection::RightToLeft;
    if (IsLTR(C)) return TCharDirection::LeftToRight;
    return Default;
}

bool TDirectiveChars::CharDirectionRTL(char16_t C, bool Default) {
    if (IsRTL(C)) return true;
    if (IsLTR(C)) return false;
    return Default;
}

// Scans UTF-16 units and stops at the first deciding one: a right-to-left unit gives true, a
// left-to-right mark or a letter gives false. Digits and punctuation are passed over, so "12 abc"
// gives false at 'a', and text with no deciding unit gives nullopt.
std::optional<bool> TDirectiveChars::FirstDecidingDirection(const Sys::string& Text, TLetterTest Letters) {
    for (size_t i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        if (IsRTL(c)) return true;
        // Letters decide only after the right-to-left test, so a presentation-form letter says "no".
        const Sys::UCS4Char letter = Letters == TLetterTest::ByCodePoint ? Sys::CodePointAt(Text, i) : c;
        if (c == 0x200E || TCharacter::IsLetter(letter)) return false;
    }
    return std::nullopt;
}

// Uses the per-unit letter test, so a letter encoded as a surrogate pair does not decide; text
// with nothing deciding returns Default.
bool TDirectiveChars::IsRTLText(const Sys::string& S, bool Default) {
    return FirstDecidingDirection(S, TLetterTest::ByUnit).value_or(Default);
}

TDirectiveChars::TBidiType TDirectiveChars::ResolveParagraphDirection(const Sys::string& Text,
                                                                      TParagraphBidi ParagraphBidi) {
    // Explicit left-to-right and right-to-left settings ignore the text. Any other value scans it,
    // with a right-to-left fallback only for AutoRightToLeft; for example, "42" resolves to RTL
    // under AutoRightToLeft and to LTR otherwise.
    switch (ParagraphBidi) {
    case TParagraphBidi::RightToLeft: return TBidiType::RTL;
    case TParagraphBidi::LeftToRight: return TBidiType::LTR;
    default:
        return IsRTLText(Text, ParagraphBidi == TParagraphBidi::AutoRightToLeft) ? TBidiType::RTL
                                                                                 : TBidiType::LTR;
    }
}

// Gives the number of source characters a presentation form stands for. U+FB2C and U+FB2D are
// tested before the wider U+FB2A–U+FB4F range, which would otherwise count them as 2.
int TDirectiveChars::CharactersCount(UCS4Char U) {
    if (U >= 0xFEF5 && U <= 0xFEFC) return 2; // lam-alef
    if (U >= 0xFC5E && U <= 0xFD3D) return 2;
    if (U == 0xFDF2) return 4; // Allah: lam, lam, shadda, heh
    if (U == 0xFB2C || U == 0xFB2D) return 3;
    if (U >= 0xFB2A && U <= 0xFB4F) return 2;
    return 1;
}

// Adds one for a code point at or above U+10000 because it takes two UTF-16 units; for example,
// U+1F600 gives 1 + 1 = 2.
int TDirectiveChars::CharactersCountEx(UCS4Char U) {
    return CharactersCount(U) + (U >= 0x10000 ? 1 : 0);
}

} // namespace Zarvel
