// Justified lines: a line that word wrap ended inside its paragraph is filled to the layout's width,
// by widening its spaces or, in right-to-left words of Arabic script, by first stretching the joining
// line between two letters (a kashida), as Persian and Arabic books and letters are set. The room a
// line gains goes into its atoms' advances (draw tags), so that hit testing, regions and drawing all
// see one width.
#include "RTL.TextLayout.GPU.h"

#include "System.Character.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

using Sys::TCharacter;
using Sys::TJoiningGroup;
using Sys::TJoiningType;

constexpr char16_t Tatweel = 0x0640;
// The widest a kashida grows, in tatweel widths, before the spaces take the rest of a line's room.
constexpr float MaxKashidaTatweels = 3;
constexpr uint8_t NoPoint = 0xFF;

// Letters, their marks and the joiners of a Persian word (ZWNJ keeps the parts of one word apart
// without making two words of it).
bool InWord(char16_t C) {
    if (C == 0x200C || C == 0x200D) return true;
    const Sys::TUnicodeCategory c = TCharacter::GetUnicodeCategory(C);
    return c <= Sys::TUnicodeCategory::Me;
}

bool JoinsNext(TJoiningType T) {
    return T == TJoiningType::DualJoining || T == TJoiningType::LeftJoining || T == TJoiningType::JoinCausing;
}

bool JoinsPrevious(TJoiningType T) {
    return T == TJoiningType::DualJoining || T == TJoiningType::RightJoining ||
           T == TJoiningType::JoinCausing;
}

// The first unit from I on in [I, End) that is not a transparent mark, or End.
int32_t BaseFrom(const Sys::string& Text, int32_t I, int32_t End) {
    while (I < End && TCharacter::GetJoiningType(Text[size_t(I)]) == TJoiningType::Transparent) ++I;
    return I;
}

// Whether the letter at K joins the letter after it (its marks passed over).
bool JoinsFollowing(const Sys::string& Text, int32_t K) {
    if (!JoinsNext(TCharacter::GetJoiningType(Text[size_t(K)]))) return false;
    const int32_t m = BaseFrom(Text, K + 1, int32_t(Text.size()));
    return m < int32_t(Text.size()) && TCharacter::IsLetter(Text[size_t(m)]) &&
           JoinsPrevious(TCharacter::GetJoiningType(Text[size_t(m)]));
}

// The priority of a kashida between Letter and Next, which it joins; NoPoint where none goes.
uint8_t PriorityOf(char16_t Letter, char16_t Next, bool NextIsFinal) {
    if (Letter == Tatweel) return 0;
    const TJoiningGroup a = TCharacter::GetJoiningGroup(Letter), b = TCharacter::GetJoiningGroup(Next);
    if (a == TJoiningGroup::Seen || a == TJoiningGroup::Sad) return 1;
    if (!NextIsFinal)
        return b == TJoiningGroup::Beh || b == TJoiningGroup::Noon || b == TJoiningGroup::Yeh ||
                       b == TJoiningGroup::FarsiYeh
                   ? 4
                   : NoPoint;
    switch (b) {
    case TJoiningGroup::Heh:
    case TJoiningGroup::HehGoal:
    case TJoiningGroup::KnottedHeh:
    case TJoiningGroup::TehMarbuta:
    case TJoiningGroup::TehMarbutaGoal:
    case TJoiningGroup::Dal: return 2;
    case TJoiningGroup::Alef:
    case TJoiningGroup::Tah:
    case TJoiningGroup::Lam:
    case TJoiningGroup::Kaf:
    case TJoiningGroup::Gaf: return 3;
    case TJoiningGroup::Waw:
    case TJoiningGroup::Ain:
    case TJoiningGroup::Qaf:
    case TJoiningGroup::Feh: return 5;
    case TJoiningGroup::Reh:
    case TJoiningGroup::Yeh:
    case TJoiningGroup::FarsiYeh:
    case TJoiningGroup::YehBarree: return 6;
    default: return NoPoint;
    }
}

// The best kashida point of the word Text[From, To), if any.
bool BestPointOfWord(const Sys::string& Text, int32_t From, int32_t To, TKashidaPoint& Best) {
    bool found = false;
    for (int32_t i = BaseFrom(Text, From, To); i < To; i = BaseFrom(Text, i + 1, To)) {
        const char16_t letter = Text[size_t(i)];
        const int32_t k = BaseFrom(Text, i + 1, To);
        if (k >= To) break;
        const char16_t next = Text[size_t(k)];
        if (!TCharacter::IsLetter(letter) || !TCharacter::IsLetter(next)) continue;
        if (!JoinsNext(TCharacter::GetJoiningType(letter)) ||
            !JoinsPrevious(TCharacter::GetJoiningType(next)))
            continue;
        // Lam and alef are one ligature.
        if (TCharacter::GetJoiningGroup(letter) == TJoiningGroup::Lam &&
            TCharacter::GetJoiningGroup(next) == TJoiningGroup::Alef)
            continue;
        const uint8_t priority = PriorityOf(letter, next, !JoinsFollowing(Text, k));
        if (priority == NoPoint || (found && priority > Best.Priority)) continue;
        Best = {i, k - 1, priority};
        found = true;
    }
    return found;
}

// A place on a line that takes part of the line's room.
struct TSlot {
    TGPURun* Run;
    int32_t Atom;
    uint8_t Priority;
    float Cap; // the most a kashida takes before the spaces; unused for spaces
    float Extra = 0;
};

// Shares Room among the kashidas by priority, each up to its cap; returns what is left.
float ShareAmongKashidas(std::vector<TSlot>& Kashidas, float Room) {
    std::stable_sort(Kashidas.begin(), Kashidas.end(),
                     [](const TSlot& A, const TSlot& B) { return A.Priority < B.Priority; });
    for (size_t first = 0; first < Kashidas.size() && Room > 0;) {
        size_t last = first;
        while (last < Kashidas.size() && Kashidas[last].Priority == Kashidas[first].Priority) ++last;
        const float share = Room / float(last - first);
        for (size_t i = first; i < last; ++i) {
            Kashidas[i].Extra = std::min(share, Kashidas[i].Cap);
            Room -= Kashidas[i].Extra;
        }
        first = last;
    }
    return std::max(Room, 0.0f);
}

void ShareEqually(std::vector<TSlot>& Slots, float Room) {
    for (TSlot& slot : Slots) slot.Extra += Room / float(Slots.size());
}

} // namespace

void FindKashidaPoints(const Sys::string& Text, int32_t Start, int32_t End,
                       std::vector<TKashidaPoint>& Points) {
    Start = std::clamp(Start, 0, int32_t(Text.size()));
    End = std::clamp(End, Start, int32_t(Text.size()));
    for (int32_t i = Start; i < End;) {
        if (!InWord(Text[size_t(i)])) {
            ++i;
            continue;
        }
        int32_t end = i;
        while (end < End && InWord(Text[size_t(end)])) ++end;
        TKashidaPoint best;
        if (BestPointOfWord(Text, i, end, best)) Points.push_back(best);
        i = end;
    }
}

void TTextLayoutNGRTL::Justify(TGPUFrame& Frame, float BoxWidth, TTextJustification Mode) {
    std::vector<TKashidaPoint> points;
    std::vector<TSlot> kashidas, spaces;
    for (int32_t l = 0; l < Frame.Count(); ++l) {
        TGPULine& line = Frame[l];
        float room = BoxWidth - line.FWidth;
        if (!line.FWrapped || !(room > 0)) continue;
        kashidas.clear();
        spaces.clear();
        bool trimmed = false;
        for (int32_t r = 0; r < line.Count(); ++r) {
            TGPURun& run = line[r];
            trimmed = trimmed || run.FTrimmed;
            for (int32_t i = 0; i < run.UCS4Length(); ++i)
                if (TCharacter::GetUnicodeCategory(run.Atom(i)) == Sys::TUnicodeCategory::Zs)
                    spaces.push_back({&run, i, 0, 0});
            if (Mode != TTextJustification::Kashida || !run.FRightToLeft) continue;
            points.clear();
            FindKashidaPoints(FCharSequence, run.FStartIndex, run.FStartIndex + run.FLength, points);
            if (points.empty()) continue;
            TAtomDic& dic = GetRunDictionary(run);
            const float cap =
                MaxKashidaTatweels *
                TGPURun::GlyphRecord(Tatweel, false, dic, GetFontFor(run), FScale, false).Glyph->Advance() *
                FScaleFactor;
            for (const TKashidaPoint& point : points) {
                const int32_t atom = run.UTF16IndexToUCS4Index(point.After - run.FStartIndex);
                // The letter after it in the same run and a glyph of its own: not inside a ligature.
                if (point.After + 1 >= run.FStartIndex + run.FLength ||
                    run.UTF16IndexToUCS4Index(point.After + 1 - run.FStartIndex) == atom)
                    continue;
                kashidas.push_back({&run, atom, point.Priority, cap});
            }
        }
        if (trimmed) continue;
        room = ShareAmongKashidas(kashidas, room);
        if (!spaces.empty())
            ShareEqually(spaces, room);
        else if (!kashidas.empty())
            ShareEqually(kashidas, room);
        else
            continue; // nothing on the line can take the room
        for (std::vector<TSlot>* slots : {&kashidas, &spaces})
            for (const TSlot& slot : *slots) {
                if (!(slot.Extra > 0)) continue;
                slot.Run->EnsureDrawTagsPresence();
                slot.Run->DrawTag(slot.Atom) = {slots == &kashidas ? TDrawTagRec::TTagType::Kashida
                                                                   : TDrawTagRec::TTagType::WideSpace,
                                                slot.Extra * FScale};
                slot.Run->FImageRect.Right += slot.Extra;
            }
        line.FWidth = BoxWidth;
        Frame.FWidth = std::max(Frame.FWidth, BoxWidth);
    }
}

std::vector<TTextLayoutNGRTL::TKashida> TTextLayoutNGRTL::Kashidas(const TGPURun& Run) const {
    std::vector<TKashida> kashidas;
    if (!Run.HasDrawTags()) return kashidas;
    for (int32_t i = 0; i < Run.UCS4Length(); ++i) {
        const TDrawTagRec& tag = Run.DrawTag(i);
        if (tag.TagType != TDrawTagRec::TTagType::Kashida) continue;
        // The letter the kashida follows, before the marks on it.
        int32_t letter = Run.FStartIndex + Run.UCS4IndexToUTF16Index(i);
        while (letter > Run.FStartIndex &&
               TCharacter::GetJoiningType(FCharSequence[size_t(letter)]) == TJoiningType::Transparent)
            --letter;
        kashidas.push_back({letter, tag.FValue * FScaleFactor});
    }
    return kashidas;
}

} // namespace Zarvel
