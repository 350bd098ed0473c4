// The direction splitter: its token rules and its per-thread working lists.
#include "Unicode.Engine.Types.Split.h"

#include "System.Character.h"
#include "System.SysUtils.h"

#include <thread>

namespace Zarvel {

namespace {
constexpr const char* UnitName = "Unicode.Engine.Types";
using Sys::TCharacter;
using Sys::TUnicodeCategory;

using TBidiType = TDirectiveChars::TBidiType;
using TBidiStackData = TDirectiveChars::TBidiStackData;

// Where a scan of one kind of characters ended, so that a later scan of the same kind starting
// inside the stretch it covered answers at once. Without it a long run of digits read one digit at
// a time would be rescanned for every digit.
struct TSkipMemo {
    int32_t From = -1;
    int32_t End = -1;
};

// Where the scan for the first strong character inside a bracket ended, per closing character: an
// unclosed bracket scans to the end of the text, and a text of many of them would scan it again
// for each one.
struct TStrongMemo {
    char16_t Stop;
    int32_t From, End;  // the scan from From met a letter, the stop character or the end at End
    int32_t FirstDigit; // the first digit in [From, End), or End when there is none
};

// What stood when a bracket or quote opened, beside the bracket stack: a pair that closes inside the run
// it opened in, where that run goes against the neutral direction around it, leaves the run as it was.
struct TPairOpen {
    TBidiType RunClass;
    int32_t TurnIndex, Runs;
};

// Per-thread working lists, cleared at the start of every call and kept for the thread's next one.
struct TSplitScratch {
    std::vector<int32_t> Offsets, Orders;
    std::vector<TBidi> Bidis;
    std::vector<TBidiStackData> Stack;
    std::vector<TPairOpen> Opens; // one per entry of Stack
    std::vector<TRange> Ranges;
    std::vector<TStrongMemo> StrongMemos;
    std::vector<uint8_t> EquationFails;     // loop heads of the equation test known not to match
    std::vector<int32_t> EquationHeads;     // loop heads of the current equation test
    std::vector<int32_t> FreeSlots, Placed; // placing runs inserted at a turn index
};

// The loading thread's lists, made by the class initialisation; every other thread has its own.
struct TLoadingScratch {
    std::thread::id Thread;
    TSplitScratch Lists;
};
constinit TLoadingScratch* LoadingScratch = nullptr;

TSplitScratch& ThreadScratch() {
    if (LoadingScratch && std::this_thread::get_id() == LoadingScratch->Thread) return LoadingScratch->Lists;
    thread_local TSplitScratch scratch;
    return scratch;
}

constexpr bool IsStrongRunClass(TBidiType T) {
    return T == TBidiType::LTR || T == TBidiType::RTL || T == TBidiType::ArabicDigit ||
           T == TBidiType::DirectionalFormatting;
}

constexpr bool IsUnmergable(TBidiType T) {
    return T == TBidiType::LTRUnmergable || T == TBidiType::RTLUnmergable ||
           T == TBidiType::ArabicDigitUnmergable;
}

constexpr TBidiType BaseClass(TBidiType T) {
    return IsUnmergable(T) ? static_cast<TBidiType>(static_cast<uint8_t>(T) - 3) : T;
}

constexpr bool IsZeroWidthSpace(char16_t C) {
    return C >= 0x200B && C <= 0x200D;
}
constexpr bool IsSpaceTabOrZeroWidth(char16_t C) {
    return C == u' ' || C == u'\t' || IsZeroWidthSpace(C);
}
constexpr bool IsFraction(char16_t C) {
    return C == 0xB2 || C == 0xB3 || C == 0xBC || C == 0xBD || C == 0xBE;
}
constexpr bool IsSpaceOrClose(char16_t C) {
    return C == u' ' || C == u')';
}

Sys::string ToString16(int32_t N) {
    const std::string s = std::to_string(N);
    return Sys::string(s.begin(), s.end());
}

class TSplitter {
public:
    TSplitter(const Sys::string& Text, TParagraphBidi ParagraphBidi, TSplitScratch& Lists)
        : S(Text.data()), Len(static_cast<int32_t>(Text.size())), Text(Text), FParagraphBidi(ParagraphBidi),
          L(Lists) {
        ParagraphDirection = TDirectiveChars::ResolveParagraphDirection(Text, ParagraphBidi);
        CurrentDirection = PriorDirection = ParagraphDirection;
        L.Offsets.clear();
        L.Orders.clear();
        L.Bidis.clear();
        L.Stack.clear();
        L.Opens.clear();
        L.Ranges.clear();
        L.StrongMemos.clear();
        L.EquationFails.clear();
        L.Offsets.push_back(0);
    }

    void Run() {
        while (Position < Len) {
            const size_t stackBefore = L.Stack.size();
            TokenClass = ReadToken();
            if (!Handle(stackBefore)) break;
        }
        Finish();
    }

private:
    // ---- token reader ----

    TBidiType ReadToken(bool KeepPriorDirection = false) {
        if (!KeepPriorDirection) PriorDirection = CurrentDirection;
        PeriodAbsorbed = false;
        const char16_t c = S[Position++];
        const TUnicodeCategory category = TCharacter::GetUnicodeCategory(c);

        if (TDirectiveChars::IsRTL(c)) return ReadRightToLeft();
        if (PriorDirection == TBidiType::RTL && TDirectiveChars::IsDigit(c))
            return ReadDigitAfterRightToLeft();
        if (IsLetterCategory(category) || category == TUnicodeCategory::Nd || c == 0x200E)
            return ReadLeftToRight();
        if (category == TUnicodeCategory::Zl || category == TUnicodeCategory::Zp)
            return TBidiType::LineParagraphSeparator;
        if (c == u'\r' || c == u'\n') {
            if (Position < Len && S[Position] == u'\n') ++Position;
            return TBidiType::LineParagraphSeparator;
        }
        if (category == TUnicodeCategory::Zs || IsZeroWidthSpace(c)) {
            while (Position < Len && TCharacter::IsSeparator(S[Position])) ++Position;
            return TBidiType::SpaceSeparator;
        }
        if (category == TUnicodeCategory::Cf) return TBidiType::DirectionalFormatting;
        if (c == u'.' && IsSentenceEnd(Position)) return CurrentDirection;
        if ((c == u'"' || c == u'\'') && (IsQuoteOpen(c) || FollowsSpaceOrColon(Position - 1)))
            return ReadQuote(c);
        if (category == TUnicodeCategory::Pi || category == TUnicodeCategory::Ps) return ReadOpening(c);
        if ((category == TUnicodeCategory::Pe || category == TUnicodeCategory::Pf) && BracketDepth > 0)
            return ReadClosing();
        return ReadNeutral();
    }

    static bool IsLetterCategory(TUnicodeCategory C) { return C <= TUnicodeCategory::Lo; }

    // A run of right-to-left characters; a lone zero-width space or joiner between two of them
    // belongs to the word.
    TBidiType ReadRightToLeft() {
        while (Position < Len) {
            if (TDirectiveChars::IsRTL(S[Position]))
                ++Position;
            else if ((S[Position] == 0x200A || S[Position] == 0x200B || S[Position] == 0x200C) &&
                     Position + 1 < Len && TDirectiveChars::IsRTL(S[Position + 1]))
                Position += 2;
            else
                break;
        }
        if (CurrentDirection == TBidiType::RTL) AbsorbFinalPeriod();
        return TBidiType::RTL;
    }

    TBidiType ReadLeftToRight() {
        for (;;) {
            while (Position < Len) {
                if (PriorDirection == TBidiType::RTL &&
                    TDirectiveChars::CanBeConsideredAsArabicDigit(S[Position]))
                    break;
                if (!TDirectiveChars::IsLTR(S[Position])) break;
                ++Position;
            }
            if (Position >= Len) return TBidiType::LTR;
            if (CurrentDirection == TBidiType::LTR && AbsorbFinalPeriod()) return TBidiType::LTR;
            // '1.5' and '1'000' are one token.
            const char16_t next = S[Position];
            if ((next == u'.' || next == u'\'') && Position + 1 < Len &&
                TDirectiveChars::IsDigit(S[Position + 1]) &&
                (Position == 0 || TDirectiveChars::IsDigit(S[Position - 1]))) {
                Position += 2;
                continue;
            }
            return TBidiType::LTR;
        }
    }

    // A '.' at Position that ends the text or is followed by white space joins the word before it.
    bool AbsorbFinalPeriod() {
        if (Position < Len && S[Position] == u'.' &&
            (Position + 1 == Len || TCharacter::IsWhiteSpace(S[Position + 1]))) {
            ++Position;
            PeriodAbsorbed = true;
            return true;
        }
        return false;
    }

    // After a '.' that ended at P: the end follows, or, past spaces, something other than a letter or digit.
    bool IsSentenceEnd(int32_t P) const {
        while (P < Len && IsSpaceTabOrZeroWidth(S[P])) ++P;
        return P >= Len || !TCharacter::IsLetterOrDigit(S[P]);
    }

    bool FollowsSpaceOrColon(int32_t Index) const {
        if (Index == 0) return false;
        const char16_t before = S[Index - 1];
        return before == u':' || TCharacter::GetUnicodeCategory(before) == TUnicodeCategory::Zs;
    }

    bool IsQuoteOpen(char16_t C) const { return (OpenQuotes & QuoteBit(C)) != 0; }
    static uint8_t QuoteBit(char16_t C) { return C == u'"' ? 1 : 2; }

    TBidiType ReadQuote(char16_t C) {
        TBidiType result;
        if (IsQuoteOpen(C)) {
            Pop();
            OpenQuotes &= static_cast<uint8_t>(~QuoteBit(C));
            --BracketDepth;
            result = PriorDirection;
        } else {
            Push(CharClass(FirstStrongCharacter(C)), CurrentDirection);
            OpenQuotes |= QuoteBit(C);
            ++BracketDepth;
            result = CurrentDirection;
        }
        if (result == TBidiType::RTL) AddRange(Position - 1, Position - 1);
        return result;
    }

    TBidiType ReadOpening(char16_t C) {
        Push(CharClass(FirstStrongCharacter(ClosingCharacter(C))), ParagraphDirection);
        const TBidiType result = CurrentDirection;
        if (result == TBidiType::RTL) AddRange(Position - 1, Position - 1);
        ++BracketDepth;
        return result;
    }

    TBidiType ReadClosing() {
        const TBidiType result = CurrentDirection;
        Pop();
        --BracketDepth;
        if (result == TBidiType::RTL) AddRange(Position - 1, Position - 1);
        return result;
    }

    TBidiType ReadNeutral() {
        while (Position < Len) {
            const char16_t c = S[Position];
            switch (TCharacter::GetUnicodeCategory(c)) {
            case TUnicodeCategory::Zs:
            case TUnicodeCategory::Lu:
            case TUnicodeCategory::Ll:
            case TUnicodeCategory::Lt:
            case TUnicodeCategory::Lm:
            case TUnicodeCategory::Lo:
            case TUnicodeCategory::Nd:
            case TUnicodeCategory::Cc:
            case TUnicodeCategory::Cf:
            case TUnicodeCategory::Pe:
            case TUnicodeCategory::Pf:
            case TUnicodeCategory::Pi:
            case TUnicodeCategory::Ps:
            case TUnicodeCategory::Zl:
            case TUnicodeCategory::Zp: return TBidiType::Neutral;
            default: break;
            }
            ++Position;
            if (c == u'.' &&
                (Position == Len || (TCharacter::IsWhiteSpace(S[Position]) && StrongAfterSpaces(Position))))
                return CurrentDirection;
        }
        return TBidiType::Neutral;
    }

    bool StrongAfterSpaces(int32_t P) const {
        while (P < Len && IsSpaceTabOrZeroWidth(S[P])) ++P;
        return P < Len && CharClass(S[P]) != TBidiType::Neutral;
    }

    // ---- support tests ----

    // The first letter from Position on; the stop character or the end first gives the first digit
    // seen so far, or 0.
    char16_t FirstStrongCharacter(char16_t Stop) {
        TStrongMemo* memo = nullptr;
        for (TStrongMemo& m : L.StrongMemos)
            if (m.Stop == Stop) memo = &m;
        if (!memo || Position < memo->From || Position > memo->End) {
            if (!memo) memo = &L.StrongMemos.emplace_back();
            int32_t p = Position, digit = -1;
            while (p < Len && S[p] != Stop && !TCharacter::IsLetter(S[p])) {
                if (digit < 0 && TCharacter::IsDigit(S[p])) digit = p;
                ++p;
            }
            *memo = TStrongMemo{Stop, Position, p, digit < 0 ? p : digit};
        } else if (memo->FirstDigit < Position) {
            int32_t p = Position;
            while (p < memo->End && !TCharacter::IsDigit(S[p])) ++p;
            memo->From = Position;
            memo->FirstDigit = p;
        }
        if (memo->End < Len && S[memo->End] != Stop) return S[memo->End]; // a letter
        return memo->FirstDigit < memo->End ? S[memo->FirstDigit] : char16_t(0);
    }

    static TBidiType CharClass(char16_t C) {
        if (C == 0) return TBidiType::Neutral;
        if (TDirectiveChars::CanBeConsideredAsArabicDigit(C)) return TBidiType::ArabicDigit;
        if (TDirectiveChars::IsLTR(C)) return TBidiType::LTR;
        if (TDirectiveChars::IsRTL(C)) return TBidiType::RTL;
        return TBidiType::Neutral;
    }

    void Push(TBidiType T, TBidiType Comparison) {
        L.Opens.push_back(TPairOpen{RunClass, TurnIndex, RunCount()});
        if (Comparison == CurrentDirection) TurnIndex = RunCount();
        L.Stack.push_back(TBidiStackData{CurrentDirection, TurnIndex, -1});
        switch (T) {
        case TBidiType::LTR:
        case TBidiType::RTL: CurrentDirection = T; break;
        case TBidiType::ArabicDigit: CurrentDirection = TBidiType::RTL; break;
        case TBidiType::Neutral: break;
        default: TDirectiveChars::TSplitChecks::BracketContentClass(T);
        }
    }

    void Pop() {
        if (L.Stack.empty()) return;
        TurnIndex = L.Stack.back().TurnIndex;
        CurrentDirection = L.Stack.back().Bidi;
        L.Stack.pop_back();
        Closed = L.Opens.back();
        L.Opens.pop_back();
    }

    static char16_t ClosingCharacter(char16_t C) {
        if (C == u'(') return u')';
        // The guillemet's low four bits are 1011 too, but its partner is not two code points on.
        if (C == 0xAB) return 0xBB;
        if (C == 0x2039) return 0x203A;
        if ((C & 0xF) == 0xB) return static_cast<char16_t>(C + 2);
        return static_cast<char16_t>(C + 1);
    }

    // The end of the stretch from P of characters for which Accept holds; Memo remembers it.
    template <bool (*Accept)(char16_t)> int32_t Skip(int32_t P, TSkipMemo& Memo) const {
        if (P >= Memo.From && P <= Memo.End) return Memo.End;
        int32_t e = P;
        while (e < Len && Accept(S[e])) ++e;
        Memo = {P, e};
        return e;
    }
    int32_t SkipApostrophesAndDigits(int32_t P) {
        return Skip<TDirectiveChars::IsDigitOrComma>(P, DigitsMemo);
    }
    int32_t SkipDigits(int32_t P) { return Skip<TDirectiveChars::IsDigit>(P, PlainDigitsMemo); }
    int32_t SkipSpaces(int32_t P) const {
        while (P < Len && S[P] == u' ') ++P;
        return P;
    }
    // Apostrophes and digits, then a '.' followed by digits and those digits.
    int32_t SkipNumber(int32_t P) {
        P = SkipApostrophesAndDigits(P);
        if (P + 1 < Len && S[P] == u'.' && TDirectiveChars::IsDigit(S[P + 1])) P = SkipDigits(P + 1);
        return P;
    }

    // A number that takes the right-to-left side is one token with its digit groups and version parts
    // ("1,250,000", "3.14.2"): taken in pieces, a neutral stretch before it would join its first piece
    // alone, and the pieces would be ordered right to left like the terms of an equation.
    int32_t SkipWholeNumber(int32_t P) {
        P = SkipNumber(P);
        while (P + 1 < Len && (S[P] == u',' || S[P] == u'.') && TDirectiveChars::IsDigit(S[P + 1]))
            P = SkipNumber(P + 1);
        return P;
    }

    // S6: digits running into a Latin word, such as '3rd' or '2.5kg'.
    bool DigitsThenLatin() {
        const int32_t q = Skip<TDirectiveChars::IsDigitOrDigitSeparator>(Position, NumberCharsMemo);
        if (q >= Len || !Sys::IsAsciiLetter(S[q])) return false;
        int32_t e = Skip<TDirectiveChars::IsLatinLetterOrDigitOrDigitSeparator>(q, NumberLettersMemo);
        while (S[e - 1] == u'.') --e;
        Position = e;
        return true;
    }

    // S7: Position is after the first digit of a date such as 5/12/1399 or 1399-05-12.
    bool IsDate() const {
        int32_t p = Position;
        if (p < Len && TDirectiveChars::IsDigit(S[p])) ++p;
        if (p >= Len || TDirectiveChars::IsDigit(S[p])) return false;
        const char16_t separator = S[p];
        if (separator != u'/' && separator != u'-' && separator != Sys::FormatSettings->DateSeparator)
            return false;
        ++p;
        const int32_t month = CountDigits(p);
        if (month == 2 ? !(S[p] <= u'1' && S[p + 1] <= u'3') : month != 1) return false;
        p += month;
        if (p >= Len || S[p] != separator) return false;
        const int32_t year = CountDigits(++p);
        return year == 1 || year == 2 || year == 4;
    }

    int32_t CountDigits(int32_t P) const {
        int32_t n = 0;
        while (P + n < Len && TDirectiveChars::IsDigit(S[P + n])) ++n;
        return n;
    }

    // S8: a number followed by a prime, a percent sign or a space and a Latin unit.
    bool IsMeasure() {
        const int32_t p = SkipNumber(Position);
        if (p >= Len) return false;
        const char16_t c = S[p];
        // Before a prime or a percent sign the token is the whole number, sign excluded: taken digit by
        // digit, "2.5%" or 5'11" would lose a part of the number to the neutral before it.
        const auto sign = [&](bool Option) {
            if (Option) Position = p;
            return Option;
        };
        if (c == u'"' || c == u'\'') return sign(TRTLGlobalSettings::PrimeInRightSideOfDigits());
        if (c == u'%') return sign(TRTLGlobalSettings::PercentInRightSideOfDigits());
        if (c != u' ') return false;
        auto at = [&](int32_t i) { return i < Len ? S[i] : char16_t(0); };
        const char16_t u1 = at(p + 1);
        if (!Sys::IsAsciiLetter(u1) && u1 != 0xB0 && u1 != 0xB5) return false;
        const char16_t u2 = at(p + 2);
        int32_t end;
        if (IsSpaceOrClose(u2)) {
            end = p + 2;
        } else if (IsFraction(u2)) {
            if (!IsSpaceOrClose(at(p + 3))) return false;
            end = p + 3;
        } else if (Sys::IsAsciiLetter(u2)) {
            const char16_t u3 = at(p + 3);
            if (IsSpaceOrClose(u3)) {
                end = p + 3;
            } else if (IsFraction(u3)) {
                if (!IsSpaceOrClose(at(p + 4))) return false;
                end = p + 4;
            } else {
                return false;
            }
        } else {
            return false;
        }
        Position = end;
        return true;
    }

    // S9: a list index such as '1.', '2 -' or '1.2.' at the start of a line.
    bool IsLineIndex() const {
        int32_t p = Position;
        for (;;) {
            while (p < Len && TDirectiveChars::IsDigit(S[p])) ++p;
            if (p < Len && S[p] == u' ') ++p;
            if (p >= Len) return false;
            const char16_t c = S[p];
            if (c == u'-' || c == u'.') {
                ++p;
                if (p < Len && S[p] == u' ') ++p;
                if (p < Len && TDirectiveChars::IsDigit(S[p])) continue;
                return true;
            }
            return c == u'\n' || c == u'\r' || c == u'(' || c == 0xB7 || c == 0x2028 || c == 0x2029 ||
                   TDirectiveChars::IsRTL(c);
        }
    }

    static bool IsEquationCategory(TUnicodeCategory C) {
        switch (C) {
        case TUnicodeCategory::Nd:
        case TUnicodeCategory::Nl:
        case TUnicodeCategory::No:
        case TUnicodeCategory::Pd:
        case TUnicodeCategory::Po:
        case TUnicodeCategory::Sc:
        case TUnicodeCategory::Sk:
        case TUnicodeCategory::Sm:
        case TUnicodeCategory::So: return true;
        default: return false;
        }
    }

    // S10: a number, perhaps with signs and more numbers, before a word, such as '2 + 3 = x'.
    bool IsEquationBeforeLetter() {
        int32_t q = Position;
        L.EquationHeads.clear();
        for (;;) {
            // From the same loop head the test always ends the same way; remember the heads that
            // failed so that a row of numbers is not rescanned for each of them.
            if (!L.EquationFails.empty() && L.EquationFails[static_cast<size_t>(q)]) return false;
            L.EquationHeads.push_back(q);
            int32_t e = SkipNumber(q);
            q = SkipSpaces(e);
            if (q < Len && TCharacter::IsLetter(S[q])) {
                if (TDirectiveChars::IsRTL(S[e])) return Fail();
                Position = e;
                return true;
            }
            if (q >= Len || !IsEquationCategory(TCharacter::GetUnicodeCategory(S[q]))) return Fail();
            e = q + 1;
            while (e < Len && IsEquationCategory(TCharacter::GetUnicodeCategory(S[e]))) ++e;
            q = SkipSpaces(e);
            if (q < Len && TCharacter::IsLetter(S[q]) && !TDirectiveChars::IsRTL(S[e])) {
                Position = e;
                return true;
            }
            if (q < Len && TDirectiveChars::IsDigit(S[q])) {
                ++q;
                continue;
            }
            return Fail();
        }
    }

    bool Fail() {
        if (L.EquationFails.empty()) L.EquationFails.assign(static_cast<size_t>(Len) + 1, 0);
        for (int32_t head : L.EquationHeads) L.EquationFails[static_cast<size_t>(head)] = 1;
        return false;
    }

    bool HasArabicDigitsInText() {
        if (HasArabicDigits < 0) {
            HasArabicDigits = 0;
            for (int32_t i = 0; i < Len; ++i)
                if (TDirectiveChars::IsArabicDigit(S[i])) {
                    HasArabicDigits = 1;
                    break;
                }
        }
        return HasArabicDigits == 1;
    }

    // D1: a Latin digit after right-to-left text. Start is its index; Position is past it.
    TBidiType ReadDigitAfterRightToLeft() {
        const int32_t start = Position - 1;
        if (DigitsThenLatin()) return TBidiType::LTR;
        // A date starts where its number starts, not at the last digits of a longer one.
        const bool startsNumber = start == 0 || !TDirectiveChars::IsDigit(S[start - 1]);
        if (TRTLGlobalSettings::RTLDate() && startsNumber && IsDate()) {
            Position = SkipDigits(Position);
            AddRange(start, Position - 1);
            return TBidiType::ArabicDigit;
        }
        if (HasArabicDigitsInText()) return TBidiType::LTR;
        switch (RunClass) {
        case TBidiType::RTL:
        case TBidiType::ArabicDigit:
        case TBidiType::LTRUnmergable:
        case TBidiType::RTLUnmergable:
        case TBidiType::ArabicDigitUnmergable:
        case TBidiType::LineParagraphSeparator:
        case TBidiType::NotExists: break;
        default: return TBidiType::LTR;
        }
        if ((TRTLGlobalSettings::MeasureSignsInRightSideOfDigits() ||
             TRTLGlobalSettings::PrimeInRightSideOfDigits()) &&
            IsMeasure()) {
            AddRange(start, Position - 1);
            return TBidiType::ArabicDigit;
        }

        enum class TExtent { None, Number, Digits };
        TBidiType decided = TBidiType::LTR;
        TExtent extent = TExtent::None;
        const bool equationRTL = TRTLGlobalSettings::RTLMath();
        if (equationRTL) {
            decided = TBidiType::ArabicDigit;
            extent = TExtent::Number;
        }
        if (TRTLGlobalSettings::RTLLineIndexOrder() &&
            (RunClass == TBidiType::LineParagraphSeparator || RunClass == TBidiType::NotExists) &&
            IsLineIndex()) {
            decided = TBidiType::ArabicDigit;
            extent = TExtent::Digits;
        }
        if (TRTLGlobalSettings::DigitsBeforeLatinAreLatin()) {
            const int32_t q = SkipSpaces(SkipNumber(Position));
            if (q < Len && TCharacter::IsLetter(S[q]) && !TDirectiveChars::IsRTL(S[q])) {
                Position = q;
                return TBidiType::LTR;
            }
        } else {
            if (equationRTL) {
                Position = SkipWholeNumber(Position);
                return TBidiType::ArabicDigit;
            }
            if (IsEquationBeforeLetter()) return TBidiType::ArabicDigit;
            if (CurrentDirection == TBidiType::LTR) {
                decided = TBidiType::ArabicDigit;
                extent = TExtent::Digits;
            } else {
                decided = TBidiType::LTR;
                extent = TExtent::Number;
            }
        }
        if (extent == TExtent::None) return TBidiType::LTR;
        if (extent == TExtent::Digits)
            Position = SkipDigits(Position);
        else
            Position = decided == TBidiType::ArabicDigit ? SkipWholeNumber(Position) : SkipNumber(Position);
        if (decided == TBidiType::ArabicDigit) AddRange(start, Position - 1);
        return decided;
    }

    void AddRange(int32_t Low, int32_t High) { L.Ranges.push_back(TRange{Low, High}); }

    // ---- run primitives ----

    int32_t RunCount() const { return static_cast<int32_t>(L.Bidis.size()); }

    void AddRun(TBidiType Class, int32_t End, bool Insert) {
        Class = BaseClass(Class);
        TDirectiveChars::TSplitChecks::RunClass(Class, Position, Text);
        TBidi bidi;
        switch (Class) {
        case TBidiType::RTL: bidi = TBidi::RightToLeft; break;
        case TBidiType::DirectionalFormatting: {
            const char16_t last = End > 0 ? S[End - 1] : 0;
            bidi =
                last == 0x200F || last == 0x202E || last == 0x202B ? TBidi::RightToLeft : TBidi::LeftToRight;
            break;
        }
        default: bidi = TBidi::LeftToRight;
        }
        const int32_t index = RunCount();
        L.Bidis.push_back(bidi);
        // Orders holds, until the finish, the position each run was inserted at: a row of runs each
        // inserted at the same turn index would otherwise move the tail of the list every time.
        if (Insert) {
            ZARVEL_ASSERT(TurnIndex >= 0 && TurnIndex <= index);
            L.Orders.push_back(TurnIndex);
            Inserted = Inserted || TurnIndex != index;
        } else {
            L.Orders.push_back(index);
        }
        L.Offsets.push_back(End);
    }

    void CloseRun(TBidiType Class) {
        AddRun(Class, Position, false);
        RunClass = Class;
    }

    void ExtendTo(int32_t P) { L.Offsets.back() = P; }

    void ExtendAndClose(int32_t P, TBidiType Class) {
        ExtendTo(P);
        if (IsStrongRunClass(Class))
            CloseRun(Class);
        else
            TDirectiveChars::TSplitChecks::BoundaryClass(Class == TBidiType::SpaceSeparator ||
                                                             Class == TBidiType::LineParagraphSeparator ||
                                                             Class == TBidiType::NotExists,
                                                         P, Text);
    }

    void CloseStrongRun(TBidiType Class) {
        TDirectiveChars::TSplitChecks::BoundaryClass(IsStrongRunClass(Class), Position, Text);
        CloseRun(Class);
    }

    void ParagraphBreak() {
        TurnIndex = RunCount();
        AddRun(CurrentDirection, Position, false);
        L.Bidis.back() = TBidi::ParagraphSeparator;
        CurrentDirection = PriorDirection = ParagraphDirection;
        L.Stack.clear();
        L.Opens.clear();
        RunClass = TBidiType::NotExists;
        TurnIndex = RunCount();
        PeriodAbsorbed = true;
    }

    // Extends the open run to P, or starts the first run of a paragraph there.
    void ExtendOrAdd(int32_t P) {
        if (RunClass == TBidiType::NotExists)
            AddRun(PriorDirection, P, false);
        else
            ExtendTo(P);
    }

    // ---- handling ----

    // Handles TokenClass; false ends the main loop.
    bool Handle(size_t StackBefore) {
        switch (TokenClass) {
        case TBidiType::LTR:
        case TBidiType::RTL:
        case TBidiType::ArabicDigit: ExtendOrClose(TokenClass); break;
        case TBidiType::LineParagraphSeparator: ParagraphBreak(); break;
        case TBidiType::DirectionalFormatting:
            if (Position < Len && (S[Position] == 0x202B || S[Position] == 0x202A)) ExtendOrClose(TokenClass);
            break;
        case TBidiType::Neutral: HandleNeutral(); break;
        case TBidiType::SpaceSeparator: {
            const THandled handled = HandleSpace();
            if (handled == THandled::EndLoop) return false;
            if (handled == THandled::SkipAdjustment) return true;
            break;
        }
        default: TDirectiveChars::TSplitChecks::BoundaryClass(false, Position, Text);
        }
        Adjust(StackBefore);
        return true;
    }

    void ExtendOrClose(TBidiType T) {
        if (T == RunClass)
            ExtendTo(Position);
        else
            CloseRun(T);
    }

    void HandleNeutral() {
        int32_t stretchEnd = Position;
        for (;;) {
            if (Position >= Len) {
                ExtendOrAdd(Len);
                NextClass = TBidiType::NotExists;
                stretchEnd = Len;
                break;
            }
            if (CurrentDirection == RunClass) stretchEnd = Position;
            NextClass = ReadToken();
            if (NextClass != TBidiType::Neutral && NextClass != TBidiType::SpaceSeparator) break;
        }
        if (NextClass == TBidiType::LineParagraphSeparator) {
            ExtendOrAdd(stretchEnd);
            ParagraphBreak();
        } else {
            ResolveNeutrals(TBidiType::Neutral, stretchEnd, NextClass);
        }
        TokenClass = NextClass;
    }

    enum class THandled { Adjust, SkipAdjustment, EndLoop };

    THandled HandleSpace() {
        if (Position >= Len) {
            ExtendOrAdd(Len);
            return THandled::EndLoop;
        }
        int32_t spaceEnd = Position;
        size_t stackBefore = L.Stack.size();
        NextClass = ReadToken();
        int32_t stretchEnd = Position;
        const int32_t firstEnd = Position;
        const TBidiType firstClass = NextClass;

        if (NextClass == TBidiType::Neutral || NextClass == TBidiType::LineParagraphSeparator) {
            if (NextClass == TBidiType::Neutral) {
                while (Position < Len) {
                    stretchEnd = Position;
                    NextClass = ReadToken(true);
                    if (NextClass != TBidiType::Neutral && NextClass != TBidiType::SpaceSeparator) break;
                }
            }
            if (Position >= Len || NextClass == TBidiType::LineParagraphSeparator) {
                // The stretch ends where a break begins: the break's characters are its own run.
                const int32_t afterBreak = Position;
                if (NextClass == TBidiType::LineParagraphSeparator)
                    Position = firstClass == TBidiType::LineParagraphSeparator ? spaceEnd : stretchEnd;
                if (NextClass == RunClass ||
                    (NextClass != TBidiType::Neutral && NextClass != TBidiType::SpaceSeparator &&
                     NextClass != TBidiType::NotExists))
                    ResolveNeutrals(TBidiType::SpaceSeparator, spaceEnd, NextClass);
                else if (RunClass == PriorDirection)
                    ExtendTo(Position);
                else
                    AddRun(PriorDirection, Position, false);
                Position = afterBreak;
                if (NextClass != TBidiType::LineParagraphSeparator) return THandled::EndLoop;
                ParagraphBreak();
            }
            if (NextClass != RunClass && RunClass == PriorDirection) {
                ResolveNeutrals(TBidiType::SpaceSeparator, stretchEnd, NextClass);
                TokenClass = NextClass;
                return THandled::SkipAdjustment;
            }
            if (NextClass == TBidiType::ArabicDigit &&
                (RunClass == TBidiType::LTR || RunClass == TBidiType::ArabicDigit)) {
                AddRun(TBidiType::RTL, firstEnd, false);
                RunClass = TBidiType::RTL;
                TokenClass = TBidiType::ArabicDigit;
                spaceEnd = firstEnd;
                TurnIndex = RunCount();
                L.Bidis.back() = TBidi::RightToLeft;
            }
        } else if (NextClass == TBidiType::ArabicDigit &&
                   (RunClass != TBidiType::RTL || L.Stack.size() < stackBefore)) {
            AddRun(TBidiType::RTL, spaceEnd, false);
            RunClass = TBidiType::RTL;
            TokenClass = TBidiType::ArabicDigit;
            TurnIndex = RunCount();
        } else if (L.Stack.size() > stackBefore) {
            PriorDirection = L.Stack.back().Bidi;
        }

        if (NextClass == TBidiType::LineParagraphSeparator) {
            // nothing more: the break closed the paragraph
        } else if (NextClass == TBidiType::LTR && RunClass == TBidiType::ArabicDigit &&
                   FParagraphBidi == TParagraphBidi::RightToLeft) {
            // A Latin word after a number that belongs to the right-to-left side starts a run of its
            // own; the words after it then join that run, so that a Latin phrase keeps its order.
            AddRun(PriorDirection, spaceEnd, false);
            CloseRun(TBidiType::LTR);
        } else {
            ResolveNeutrals(TokenClass, spaceEnd, NextClass);
        }
        TokenClass = NextClass;
        return THandled::Adjust;
    }

    // R6: after a sentence-final period the next token starts a new run; after a closed bracket
    // the open run must not absorb what follows.
    void Adjust(size_t StackBefore) {
        if (PeriodAbsorbed &&
            (TokenClass != TBidiType::SpaceSeparator || NextClass == TBidiType::LineParagraphSeparator)) {
            RunClass = TBidiType::NotExists;
            TurnIndex = RunCount();
        } else if (L.Stack.size() < StackBefore && !ClosedInsideItsRun()) {
            TDirectiveChars::TSplitChecks::UnmergableBase(CurrentDirection);
            RunClass = static_cast<TBidiType>(static_cast<uint8_t>(CurrentDirection) + 3);
            TurnIndex = RunCount();
        }
    }

    // An English sentence quoting a word in a right-to-left paragraph (or a Persian one in a left-to-right
    // paragraph) goes on after the closing mark as it would after a letter: the pair opened and closed
    // inside one run of the direction opposed to the neutral one, so that run stays open. Cutting it
    // there would read its two halves in the paragraph's order, the second before the first.
    bool ClosedInsideItsRun() {
        const bool inside = (Closed.RunClass == TBidiType::LTR || Closed.RunClass == TBidiType::RTL) &&
                            Closed.RunClass != CurrentDirection && RunClass == Closed.RunClass &&
                            RunCount() == Closed.Runs;
        if (inside) TurnIndex = Closed.TurnIndex;
        return inside;
    }

    // N: where a stretch of neutrals ending at P goes, between the open run and the token X.
    void ResolveNeutrals(TBidiType K, int32_t P, TBidiType X) {
        const TBidiType PD = PriorDirection, RC = RunClass;
        const bool kIsNeutralOrSpace = K == TBidiType::Neutral || K == TBidiType::SpaceSeparator;
        if ((X == TBidiType::ArabicDigit && RC != TBidiType::RTL) || K == TBidiType::ArabicDigit) {
            const bool kIsRun = !(kIsNeutralOrSpace || K == TBidiType::LineParagraphSeparator);
            AddRun(kIsRun ? K : TBidiType::RTL, Position, false);
            if (K == TBidiType::ArabicDigit) {
                RunClass = TBidiType::ArabicDigit;
                TurnIndex = RunCount();
            } else {
                RunClass = TBidiType::RTL;
            }
        } else if (IsUnmergable(RC)) {
            if (X != PD && BaseClass(RC) == PD && K == TBidiType::SpaceSeparator)
                ExtendAndClose(P, X);
            else if (X == PD && kIsNeutralOrSpace)
                CloseStrongRun(X);
            else
                AddRun(PD, Position, true);
        } else if (X == RC && X != TBidiType::ArabicDigit) {
            ExtendTo(Position);
        } else if (kIsNeutralOrSpace && RC == PD) {
            ExtendAndClose(P, X);
        } else if (K == TBidiType::SpaceSeparator && X == PD) {
            CloseStrongRun(X);
        } else if (X == TBidiType::LTR || X == TBidiType::RTL || X == TBidiType::DirectionalFormatting) {
            CloseStrongRun(X);
        } else if (RC != TBidiType::ArabicDigit && RC != TBidiType::NotExists) {
            ExtendAndClose(P, X);
        } else {
            AddRun(PD, Position, false);
        }
    }

    // ---- finish ----

    void Finish() {
        // A format character at the very end is placed by no rule (it joins a run only when
        // something follows it); without this the text's tail would be outside every run.
        if (L.Offsets.back() < Len) ExtendOrAdd(Len);
        TDirectiveChars::TSplitChecks::Finish(L.Offsets, L.Orders.size(), L.Bidis.size(), Text);
        if (L.Offsets.size() == L.Orders.size()) L.Offsets.push_back(Len);
        if (Inserted) PlaceInsertedRuns();
        DropEmptyRuns();
    }

    // A run of no characters, opened for a stretch that the run before had already taken (neutrals
    // at the end of the text after a number or a closed pair), is no run: a layout would give it a
    // place and a width of its own.
    void DropEmptyRuns() {
        const auto empty = [&](size_t K) {
            return L.Offsets[K] == L.Offsets[K + 1] && L.Bidis[K] != TBidi::ParagraphSeparator;
        };
        const size_t n = L.Bidis.size();
        size_t k = 0;
        while (k < n && !empty(k)) ++k;
        if (k == n || Len == 0) return;
        // Rare: the runs after it move down, and the reading order forgets it and renumbers the rest.
        std::vector<int32_t> number(n);
        size_t kept = 0;
        for (size_t r = 0; r < n; ++r) {
            number[r] = empty(r) ? -1 : int32_t(kept);
            if (number[r] < 0) continue;
            L.Offsets[kept] = L.Offsets[r];
            L.Bidis[kept] = L.Bidis[r];
            ++kept;
        }
        L.Offsets[kept] = Len;
        L.Offsets.resize(kept + 1);
        L.Bidis.resize(kept);
        size_t placed = 0;
        for (const int32_t run : L.Orders)
            if (number[size_t(run)] >= 0) L.Orders[placed++] = number[size_t(run)];
        L.Orders.resize(placed);
    }

    // Turns the insertion positions in Orders into the reading order. Going from the last run to the
    // first, each run takes the free slot its position counts to; a Fenwick tree over the free slots
    // finds it in logarithmic time.
    void PlaceInsertedRuns() {
        const int32_t n = static_cast<int32_t>(L.Orders.size());
        std::vector<int32_t>& tree = L.FreeSlots;
        tree.resize(static_cast<size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i) tree[size_t(i)] = i & -i; // every slot free
        std::vector<int32_t>& order = L.Placed;
        order.resize(size_t(n));
        int32_t top = 1;
        while (top * 2 <= n) top *= 2;
        for (int32_t run = n - 1; run >= 0; --run) {
            int32_t rank = L.Orders[size_t(run)] + 1, slot = 0; // the rank-th free slot, 1-based
            for (int32_t step = top; step > 0; step /= 2)
                if (slot + step <= n && tree[size_t(slot + step)] < rank) {
                    slot += step;
                    rank -= tree[size_t(slot)];
                }
            order[size_t(slot)] = run;
            for (int32_t i = slot + 1; i <= n; i += i & -i) --tree[size_t(i)];
        }
        L.Orders.swap(order);
    }

    const char16_t* S;
    const int32_t Len;
    const Sys::string& Text;
    const TParagraphBidi FParagraphBidi;
    TSplitScratch& L;

    int32_t Position = 0;
    TBidiType ParagraphDirection = TBidiType::LTR;
    TBidiType CurrentDirection = TBidiType::LTR;
    TBidiType PriorDirection = TBidiType::LTR;
    TBidiType RunClass = TBidiType::NotExists;
    TBidiType TokenClass = TBidiType::NotExists;
    TBidiType NextClass = TBidiType::Neutral;
    int32_t TurnIndex = 0;
    TPairOpen Closed{TBidiType::NotExists, 0, 0}; // the pair that closed last
    int32_t BracketDepth = 0;
    uint8_t OpenQuotes = 0;      // bit 0: '"', bit 1: apostrophe
    int8_t HasArabicDigits = -1; // not looked at yet
    bool PeriodAbsorbed = false;
    bool Inserted = false; // some run went in before the end of Orders
    TSkipMemo DigitsMemo, PlainDigitsMemo, NumberCharsMemo, NumberLettersMemo;
};

} // namespace

void TDirectiveChars::TSplitChecks::RunClass(TBidiType Class, int32_t Position, const Sys::string& Text) {
    ZARVEL_ASSERT_MSG(IsStrongRunClass(Class), u"Error in " + ToString16(Position) + u" @ " + Text);
}

void TDirectiveChars::TSplitChecks::BoundaryClass(bool Valid, int32_t Position, const Sys::string& Text) {
    ZARVEL_ASSERT_MSG(Valid, ToString16(Position) + u"@\"" + Text + u"\"");
}

void TDirectiveChars::TSplitChecks::BracketContentClass(TBidiType Class) {
    ZARVEL_ASSERT_MSG(
        Class != TBidiType::DirectionalFormatting,
        u"Not implemented yet. But it is a simple case. I should get the direction and put it as "
        u"ParagraphBidi");
}

void TDirectiveChars::TSplitChecks::UnmergableBase(TBidiType CurrentDirection) {
    ZARVEL_ASSERT(CurrentDirection == TBidiType::LTR || CurrentDirection == TBidiType::RTL ||
                  CurrentDirection == TBidiType::ArabicDigit);
}

void TDirectiveChars::TSplitChecks::Finish(const std::vector<int32_t>& Offsets, size_t OrderCount,
                                           size_t BidiCount, const Sys::string& Text) {
    const int32_t length = static_cast<int32_t>(Text.size());
    if (Offsets.size() > OrderCount)
        ZARVEL_ASSERT_MSG(Offsets.size() == OrderCount + 1 && Offsets.back() == length,
                          u"\"" + Text + u"\"  OffsetsList:" + ToString16(Offsets[OrderCount]) +
                              u" ,LengthS:" + ToString16(length));
    ZARVEL_ASSERT(BidiCount == OrderCount);
}

void TDirectiveChars::ClassInitialize() {
    LoadingScratch = new TLoadingScratch{std::this_thread::get_id(), {}};
    LoadingScratch->Lists.Offsets.reserve(2048);
    LoadingScratch->Lists.Orders.reserve(2048);
    LoadingScratch->Lists.Bidis.reserve(2048);
    LoadingScratch->Lists.Ranges.reserve(64);
}

void TDirectiveChars::ClassFinalize() {
    delete LoadingScratch;
    LoadingScratch = nullptr;
}

void SplitInternals::SplitRuns(const Sys::string& Text, TParagraphBidi ParagraphBidi, TSplitOutput Out) {
    TSplitScratch& lists = ThreadScratch();
    TSplitter splitter(Text, ParagraphBidi, lists);
    splitter.Run();
    Out.Offsets.assign(lists.Offsets.begin(), lists.Offsets.end());
    Out.Orders.assign(lists.Orders.begin(), lists.Orders.end());
    Out.Bidis.assign(lists.Bidis.begin(), lists.Bidis.end());
    Out.Ranges.assign(lists.Ranges.begin(), lists.Ranges.end());
}

void TDirectiveChars::SplitByDirection(const Sys::string& Text, TParagraphBidi ParagraphBidi,
                                       std::vector<int32_t>& Offsets, std::vector<int32_t>& Orders,
                                       std::vector<TBidi>& Bidis, std::vector<TRange>& Ranges) {
    SplitInternals::Split(Text, ParagraphBidi, {Offsets, Orders, Bidis, Ranges}, 0);
}

void InitializeUnicodeEngineTypes() {
    TRTLGlobalSettings::EquationOrder = TRTLGlobalSettings::TMathOrder::LeftToRight;
}

} // namespace Zarvel
