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

// The best kashida point of the word Text[From, To), if any. The letters are walked once, each with the
// one after it; a point needs to know whether that next letter joins the one after it in turn.
bool BestPointOfWord(const Sys::string& Text, int32_t From, int32_t To, TKashidaPoint& Best) {
    bool found = false;
    int32_t i = BaseFrom(Text, From, To);
    if (i >= To) return false;
    const int32_t length = int32_t(Text.size());
    for (int32_t k = BaseFrom(Text, i + 1, To); k < To;) {
        const char16_t letter = Text[size_t(i)], next = Text[size_t(k)];
        const int32_t after = BaseFrom(Text, k + 1, length);
        const TJoiningType a = TCharacter::GetJoiningType(letter), b = TCharacter::GetJoiningType(next);
        // Lam and alef are one ligature.
        if (JoinsNext(a) && JoinsPrevious(b) && TCharacter::IsLetter(letter) && TCharacter::IsLetter(next) &&
            !(TCharacter::GetJoiningGroup(letter) == TJoiningGroup::Lam &&
              TCharacter::GetJoiningGroup(next) == TJoiningGroup::Alef)) {
            const bool nextJoinsOn = JoinsNext(b) && after < length &&
                                     TCharacter::IsLetter(Text[size_t(after)]) &&
                                     JoinsPrevious(TCharacter::GetJoiningType(Text[size_t(after)]));
            const uint8_t priority = PriorityOf(letter, next, !nextJoinsOn);
            if (priority != NoPoint && (!found || priority <= Best.Priority)) {
                Best = {i, k - 1, priority};
                found = true;
            }
        }
        i = k;
        k = std::min(after, To);
    }
    return found;
}

// Shares Room among the kashidas by priority, each up to its cap; returns what is left.
float ShareAmongKashidas(std::vector<TJustifySlot>& Kashidas, float Room) {
    std::stable_sort(Kashidas.begin(), Kashidas.end(),
                     [](const TJustifySlot& A, const TJustifySlot& B) { return A.Priority < B.Priority; });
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

void ShareEqually(std::vector<TJustifySlot>& Slots, float Room) {
    for (TJustifySlot& slot : Slots) slot.Extra += Room / float(Slots.size());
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
    std::vector<TKashidaPoint>& points = FKashidaPoints;
    std::vector<TJustifySlot>& kashidas = FKashidaSlots;
    for (int32_t l = 0; l < Frame.Count(); ++l) {
        TGPULine& line = Frame[l];
        float room = BoxWidth - line.FWidth;
        if (!line.FWrapped || !(room > 0)) continue;
        kashidas.clear();
        FRunSpaces.assign(size_t(line.Count()), 0);
        int32_t spaces = 0;
        bool trimmed = false;
        for (int32_t r = 0; r < line.Count(); ++r) {
            TGPURun& run = line[r];
            trimmed = trimmed || run.FTrimmed;
            // A space is an atom of its own: the text, half the atoms' size, is read instead.
            const char16_t* text = FCharSequence.data() + run.FStartIndex;
            int32_t count = 0;
            for (int32_t i = 0; i < run.FLength; ++i) count += IsWidenedSpace(text[i]);
            FRunSpaces[size_t(r)] = count;
            spaces += count;
            if (Mode == TTextJustification::Kashida && run.FRightToLeft)
                AddKashidaSlots(run, points, kashidas);
        }
        if (trimmed) continue;
        room = ShareAmongKashidas(kashidas, room);
        // The spaces all widen alike, so a run keeps one width for all of its own.
        const float perSpace = spaces > 0 ? room / float(spaces) : 0;
        if (spaces == 0 && !kashidas.empty())
            ShareEqually(kashidas, room);
        else if (spaces == 0 && kashidas.empty())
            continue; // nothing on the line can take the room
        for (const TJustifySlot& slot : kashidas) {
            if (!(slot.Extra > 0)) continue;
            slot.Run->EnsureDrawTagsPresence();
            slot.Run->DrawTag(slot.Atom) = {TDrawTagRec::TTagType::Kashida, slot.Extra * FScale};
            slot.Run->FImageRect.Right += slot.Extra;
        }
        if (perSpace > 0)
            for (int32_t r = 0; r < line.Count(); ++r) {
                line[r].FSpaceExtra = perSpace;
                line[r].FImageRect.Right += perSpace * float(FRunSpaces[size_t(r)]);
            }
        line.FWidth = BoxWidth;
        Frame.FWidth = std::max(Frame.FWidth, BoxWidth);
    }
}

void TTextLayoutNGRTL::AddKashidaSlots(TGPURun& Run, std::vector<TKashidaPoint>& Points,
                                       std::vector<TJustifySlot>& Slots) {
    Points.clear();
    FindKashidaPoints(FCharSequence, Run.FStartIndex, Run.FStartIndex + Run.FLength, Points);
    if (Points.empty()) return;
    TAtomDic& dic = GetRunDictionary(Run);
    const float cap =
        MaxKashidaTatweels *
        TGPURun::GlyphRecord(Tatweel, false, dic, GetFontFor(Run), FScale, false).Glyph->Advance() *
        FScaleFactor;
    // The points come in the text's order: the atoms that hold them are found in one walk.
    int32_t atom = 0, first = 0; // the atom and the offset of its first unit in the run
    for (const TKashidaPoint& point : Points) {
        const int32_t offset = point.After - Run.FStartIndex;
        while (atom < Run.UCS4Length() && first + Run.AtomUnits(atom) <= offset)
            first += Run.AtomUnits(atom++);
        // The letter after it in the same run and in a glyph of its own: not inside a ligature.
        if (atom >= Run.UCS4Length() || offset + 1 >= Run.FLength || first + Run.AtomUnits(atom) > offset + 1)
            continue;
        Slots.push_back({&Run, atom, point.Priority, cap});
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
