// Runs and lines: atoms and their source units, splitting and deleting, digit, quote and shaping
// forms, and a line's runs in logical and in screen order.
#include "RTL.TextLayout.GPU.h"

#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>
#include <utility>

namespace Zarvel {

namespace {

// Runs hold text as atoms, which are code points after shaping and digit substitution, and lines
// hold runs in logical order plus a list that maps screen positions to logical indexes. SetText
// decodes UTF-16 into atoms and starts a per-atom unit count only when a surrogate pair first
// appears. Runs split from one another share one atom buffer and differ only by their window
// (FFirst, FCount); any rewrite in place first copies the window into a buffer of its own through
// OwnBuffer. Each line edit here (Insert, Extract, DeleteOnScreen, MoveTail, BreakLine) renumbers
// FVisualOrderList along with FRuns. Word wrap uses TakeRuns to turn screen positions into ranks,
// and AddByScreenRank to place runs back by rank.
constexpr const char* UnitName = "RTL.TextLayout.GPU";

} // namespace

// ---- Runs

void TGPURun::SetText(const Sys::string& Text, int32_t Start, int32_t Length, bool RightToLeft) {
    FStartIndex = Start;
    FLength = Length;
    FRightToLeft = RightToLeft;
    // A fresh buffer: runs split earlier from this one keep the old atoms through their own shared
    // pointer.
    FBuffer = std::make_shared<TAtomBuffer>();
    std::vector<UCS4Char>& atoms = FBuffer->Atoms;
    atoms.reserve(size_t(Length));
    const int32_t end = Start + Length;
    for (int32_t i = Start; i < end; ++i) {
        const char16_t c = Text[i];
        // A high surrogate with no low one after it inside the window becomes an atom of one unit
        // on its own.
        if (Sys::TCharacter::IsHighSurrogate(c) && i + 1 < end &&
            Sys::TCharacter::IsLowSurrogate(Text[i + 1])) {
            // A pair is one atom of two units; the units are only kept once such an atom exists.
            if (FBuffer->Units.empty()) FBuffer->Units.assign(atoms.size(), 1);
            // Decodes the pair and consumes its low unit, e.g. D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600; for "a" then that pair, Units becomes [1, 2] and FCount 2
            // while FLength is 3.
            atoms.push_back(0x10000 + ((UCS4Char(c) - 0xD800) << 10) + (UCS4Char(Text[++i]) - 0xDC00));
            FBuffer->Units.push_back(2);
        } else {
            atoms.push_back(c);
            // Once Units exists, every later atom needs an entry so that Units stays index-aligned
            // with Atoms.
            if (!FBuffer->Units.empty()) FBuffer->Units.push_back(1);
        }
    }
    FFirst = 0;
    FCount = int32_t(atoms.size());
}

void TGPURun::SetLength(int32_t Value) {
    FLength = Value;
    if (!FBuffer) FBuffer = std::make_shared<TAtomBuffer>();
    // Only reserves room: FCount and the atoms are untouched, and a negative value reserves
    // nothing.
    FBuffer->Atoms.reserve(size_t(std::max(Value, 0)));
}

// An explicit colour always wins and clears the default flag; a default colour is ignored once an
// explicit one was set.
void TGPURun::SetColor(FMX::TAlphaColor Color, bool IsDefault) {
    if (!IsDefault) {
        FColor = Color;
        FIsDefaultColor = false;
    } else if (FIsDefaultColor) {
        FColor = Color;
    }
}

int32_t TGPURun::UnitsOf(int32_t First, int32_t Count) const {
    if (FBuffer->Units.empty()) return Count;
    int32_t units = 0;
    // Indexes are relative to the run's window, so FFirst is added because the buffer may be
    // shared with other split runs.
    const uint8_t* u = FBuffer->Units.data() + FFirst + First;
    for (int32_t i = 0; i < Count; ++i) units += u[i];
    return units;
}

int32_t TGPURun::UCS4IndexToUTF16Index(int32_t Index) const {
    if (Index < 0) return Index;
    ZARVEL_ASSERT(FLength >= FCount);
    // Equal lengths mean no atom covers more than one unit, so atom and UTF-16 indexes coincide.
    if (FLength == FCount) return Index;
    // Indexes past the last atom count one unit each: with units [1,2,1], Index 2 gives 3 and
    // Index 5 gives 4 + 2 = 6.
    return UnitsOf(0, std::min(Index, FCount)) + std::max(Index - FCount, 0);
}

int32_t TGPURun::UTF16IndexToUCS4Index(int32_t Offset) const {
    ZARVEL_ASSERT(FLength >= FCount);
    if (FLength == FCount) return Offset;
    int32_t atom = 0;
    // Returns the first atom whose cumulative units pass Offset: with units [1,2,1], offsets 1 and
    // 2 both give atom 1, offset 3 gives atom 2, and an offset at or past FLength gives FCount.
    for (int32_t units = 0; atom < FCount; ++atom) {
        units += AtomUnits(atom);
        if (units > Offset) break;
    }
    return atom;
}

std::unique_ptr<TGPURun> TGPURun::SplitAt(TSplitIndex Index, int32_t Skip) {
    ZARVEL_ASSERT(Index.Utf32Index >= 0 && Index.Utf32Index + Skip <= FCount);
    auto tail = std::make_unique<TGPURun>();
    // The skipped atoms are counted as one UTF-16 unit each. Example: start 10, length 8, 7 atoms,
    // Index {3,4}, Skip 1 gives a tail with start 15, length 3, 3 atoms, and a head with length 4,
    // 3 atoms.
    tail->FStartIndex = FStartIndex + Index.Utf16Index + Skip;
    tail->FLength = FLength - Index.Utf16Index - Skip;
    tail->FColor = FColor;
    tail->FIsDefaultColor = FIsDefaultColor;
    tail->FFont = FFont;
    tail->FRightToLeft = FRightToLeft;
    // The tail keeps the rank so both pieces are placed together when word wrap hands them to
    // lines.
    tail->FScreenRank = FScreenRank;
    // The tail shares the buffer and only its window differs; nothing is copied.
    tail->FBuffer = FBuffer;
    tail->FFirst = FFirst + Index.Utf32Index + Skip;
    tail->FCount = FCount - Index.Utf32Index - Skip;
    FLength = Index.Utf16Index;
    FCount = Index.Utf32Index;
    return tail;
}

std::unique_ptr<TGPURun> TGPURun::Split(TSplitIndex Index) {
    return SplitAt(Index, 0);
}

std::unique_ptr<TGPURun> TGPURun::SplitAndSkipSpace(TSplitIndex Index) {
    return SplitAt(Index, 1);
}

void TGPURun::DeleteTextFromStart(int32_t Count) {
    Count = std::clamp(Count, 0, FCount);
    // Measured before FFirst moves, because UnitsOf reads from the current window start.
    const int32_t units = UnitsOf(0, Count);
    FStartIndex += units;
    FLength -= units;
    FFirst += Count;
    FCount -= Count;
}

void TGPURun::DeleteTextFromEnd(int32_t Count) {
    Count = std::clamp(Count, 0, FCount);
    // Summed before FCount shrinks, since the last Count atoms are addressed from the old count.
    FLength -= UnitsOf(FCount - Count, Count);
    FCount -= Count;
}

TGPURun::TAtomBuffer& TGPURun::OwnBuffer() {
    if (!FBuffer) FBuffer = std::make_shared<TAtomBuffer>();
    const bool whole = FFirst == 0 && size_t(FCount) == FBuffer->Atoms.size();
    // Writing into a shared buffer would change the atoms of every run split from it; a partial
    // window is also copied so that the buffer holds exactly this run's atoms and FFirst can be 0.
    if (FBuffer.use_count() > 1 || !whole) {
        auto own = std::make_shared<TAtomBuffer>();
        const auto atoms = FBuffer->Atoms.begin() + FFirst;
        own->Atoms.assign(atoms, atoms + FCount);
        // Units and draw tags are copied only when present, over the same window as the atoms.
        if (!FBuffer->Units.empty()) {
            const auto units = FBuffer->Units.begin() + FFirst;
            own->Units.assign(units, units + FCount);
        }
        if (!FBuffer->DrawTags.empty()) {
            const auto tags = FBuffer->DrawTags.begin() + FFirst;
            own->DrawTags.assign(tags, tags + FCount);
        }
        FBuffer = std::move(own);
        FFirst = 0;
    }
    return *FBuffer;
}

template <typename F> void TGPURun::Reshape(F Shape) {
    TAtomBuffer& buffer = OwnBuffer();
    std::vector<uint8_t> taken;
    // Shape may change the atom count; taken[i] is how many input atoms output atom i replaced,
    // and an empty list means one to one.
    Shape(buffer.Atoms, taken);
    const size_t count = buffer.Atoms.size();
    ZARVEL_ASSERT(taken.empty() || taken.size() == count);
    // An atom stands for the units of every code point it took: shaping merges letters into a
    // ligature, but a presentation form already in the text is one code point of one unit.
    if (!taken.empty() && buffer.Units.empty()) {
        // Without Units, each input atom was one unit, so the taken counts are already the unit
        // counts.
        buffer.Units = std::move(taken); // one code point, one unit
    } else if (!taken.empty() || !buffer.Units.empty()) {
        std::vector<uint8_t> units(count);
        // Sums the units of the atoms each output atom took, e.g. units [1,1,2] with taken [2,1]
        // become [2,2]; with no taken list each atom keeps its count.
        for (size_t out = 0, in = 0; out < count; ++out) {
            const size_t n = taken.empty() ? 1 : taken[out];
            int32_t sum = 0;
            for (size_t k = in; k < in + n; ++k) sum += buffer.Units[k];
            units[out] = uint8_t(sum);
            in += n;
        }
        buffer.Units = std::move(units);
    }
    // Tag indexes no longer match the reshaped atoms, so they are dropped and must be made again.
    buffer.DrawTags.clear();
    FCount = int32_t(count);
}

void TGPURun::PrepareArabicDigits() {
    if (TRTLGlobalSettings::ArabicDigitType == TRTLGlobalSettings::TArabicDigitType::Latin) return;
    TUCS4ListHelper::ChangeToArabicDigits(OwnBuffer().Atoms);
}

void TGPURun::PrepareComplexArabicCombinations() {
    // Only right-to-left runs are shaped; digit substitution follows on the shaped atoms.
    if (!FRightToLeft) return;
    Reshape([](std::vector<UCS4Char>& Atoms, std::vector<uint8_t>& Taken) {
        TUCS4ListHelper::ChangeToComplexCharacters(Atoms, Taken);
    });
    PrepareArabicDigits();
}

void TGPURun::ReplaceQuoteMeasuresToPrimes(const TGPURun* PreviousRun) {
    if (FCount == 0) return;
    // A right-to-left run after a left-to-right run that ends in a number turns only a leading
    // quote into a reverse prime.
    if (FRightToLeft && PreviousRun) {
        const UCS4Char first = Atom(0);
        if ((first == U'\'' || first == U'"') && !PreviousRun->FRightToLeft && PreviousRun->FCount > 0 &&
            Sys::TCharacter::IsNumber(PreviousRun->Atom(PreviousRun->FCount - 1)))
            OwnBuffer().Atoms[0] = TUCS4ListHelper::QuoteToReversePrime(first);
        // A right-to-left run with a previous run stops here whether or not its first atom
        // changed.
        return;
    }
    // Reached by left-to-right runs and by a right-to-left run with no previous run; OwnBuffer
    // copies a shared buffer even when no quote is present.
    TUCS4ListHelper::ReplaceQuotesWithPrimes(OwnBuffer().Atoms);
}

void TGPURun::EnsureDrawTagsPresence() {
    if (!FBuffer) return;
    // Sized to the whole buffer, not the window, so DrawTag(FFirst + Index) is valid for every run
    // that shares it; new tags are None.
    if (FBuffer->DrawTags.empty()) FBuffer->DrawTags.resize(FBuffer->Atoms.size());
}

// ---- Lines

int32_t TGPULine::IndexOf(const TGPURun& Run) const {
    // Compares identity, not content; a run not on the line gives -1.
    for (int32_t i = 0; i < Count(); ++i)
        if (FRuns[i].get() == &Run) return i;
    return -1;
}

int32_t TGPULine::GetItemIndexByVisualOrderBidi(bool RightToLeft, int32_t ReadingIndex) const {
    // Reading right to left counts from the right end: with 4 runs, reading index 0 is screen
    // position 3.
    return FVisualOrderList[RightToLeft ? Count() - 1 - ReadingIndex : ReadingIndex];
}

int32_t TGPULine::FindVisualIndexOf(int32_t LogicalIndex) const {
    const auto found = std::find(FVisualOrderList.begin(), FVisualOrderList.end(), LogicalIndex);
    return found == FVisualOrderList.end() ? -1 : int32_t(found - FVisualOrderList.begin());
}

std::vector<std::unique_ptr<TGPURun>> TGPULine::TakeRuns() {
    for (size_t p = 0; p < FVisualOrderList.size(); ++p)
        FRuns[size_t(FVisualOrderList[p])]->FScreenRank = int32_t(p);
    FVisualOrderList.clear();
    return std::exchange(FRuns, {});
}

void TGPULine::AddByScreenRank(std::unique_ptr<TGPURun> Run) {
    // The runs already here came before it in the paragraph; pieces of one run stand together.
    int32_t screen = 0;
    // The screen position is the number of runs here with a smaller rank: ranks 0, 2 and 5 present
    // and a new rank 3 give position 2.
    for (const int32_t entry : FVisualOrderList)
        if (FRuns[size_t(entry)]->FScreenRank < Run->FScreenRank) ++screen;
    Insert(std::move(Run), Count(), screen);
}

void TGPULine::Insert(std::unique_ptr<TGPURun> Run, int32_t LogicalIndex, int32_t ScreenIndex) {
    // The count before insertion decides whether ScreenIndex is past the end, in which case the
    // run is appended at the right.
    const int32_t former = Count();
    FRuns.insert(FRuns.begin() + LogicalIndex, std::move(Run));
    for (int32_t& entry : FVisualOrderList)
        if (entry >= LogicalIndex) ++entry;
    if (ScreenIndex >= former || ScreenIndex < 0)
        FVisualOrderList.push_back(LogicalIndex);
    else
        FVisualOrderList.insert(FVisualOrderList.begin() + ScreenIndex, LogicalIndex);
}

std::unique_ptr<TGPURun> TGPULine::Extract(int32_t LogicalIndex) {
    std::unique_ptr<TGPURun> run = std::move(FRuns[LogicalIndex]);
    FRuns.erase(FRuns.begin() + LogicalIndex);
    // Drops the run's screen entry, then shifts the larger logical indexes down so the list still
    // names FRuns.
    std::erase(FVisualOrderList, LogicalIndex);
    for (int32_t& entry : FVisualOrderList)
        if (entry > LogicalIndex) --entry;
    ZARVEL_ASSERT(FVisualOrderList.size() == FRuns.size());
    return run;
}

void TGPULine::DeleteOnScreen(int32_t ScreenIndex, int32_t Count) {
    if (Count <= 0) return;
    // Each kept run's new logical index: its old one less the deleted runs before it.
    std::vector<int32_t> renumbered(FRuns.size(), 0);
    // Marks the runs shown in the range, compacts FRuns while recording new indexes, then maps the
    // remaining screen entries. Example: visual [2,0,3,1] with screen range 1 to 2 frees runs 0
    // and 3, and the list becomes [1,0].
    for (int32_t p = ScreenIndex; p < ScreenIndex + Count; ++p)
        renumbered[size_t(FVisualOrderList[size_t(p)])] = -1;
    int32_t kept = 0;
    for (size_t i = 0; i < FRuns.size(); ++i) {
        if (renumbered[i] < 0) continue;
        renumbered[i] = kept;
        // kept never passes i, so a move never overwrites a run that has not been visited yet.
        FRuns[size_t(kept++)] = std::move(FRuns[i]);
    }
    FRuns.resize(size_t(kept));
    FVisualOrderList.erase(FVisualOrderList.begin() + ScreenIndex,
                           FVisualOrderList.begin() + ScreenIndex + Count);
    for (int32_t& entry : FVisualOrderList) entry = renumbered[size_t(entry)];
}

void TGPULine::DeleteRange(int32_t LogicalIndex, int32_t Count) {
    // Each deletion shifts the later runs down, so the same logical index is deleted Count times.
    for (int32_t i = 0; i < Count; ++i) Delete(LogicalIndex);
}

std::unique_ptr<TGPULine> TGPULine::MoveTail(int32_t LogicalIndex) {
    auto line = std::make_unique<TGPULine>();
    line->FRuns.reserve(FRuns.size() - size_t(LogicalIndex));
    for (size_t i = size_t(LogicalIndex); i < FRuns.size(); ++i) line->FRuns.push_back(std::move(FRuns[i]));
    FRuns.resize(size_t(LogicalIndex));
    // Both lines keep the screen order their runs had.
    std::vector<int32_t> head;
    head.reserve(FRuns.size());
    line->FVisualOrderList.reserve(line->FRuns.size());
    for (const int32_t entry : FVisualOrderList)
        if (entry >= LogicalIndex)
            line->FVisualOrderList.push_back(entry - LogicalIndex);
        else
            head.push_back(entry);
    FVisualOrderList = std::move(head);
    // Assumes the new line is not empty; a leftmost run at x 120 moves every run of the new line
    // by -120, and the head's boxes stay as they are.
    const float left = line->VisualFirst().FImageRect.Left;
    if (left != 0) line->RepositionFrom(0, -left);
    return line;
}

std::unique_ptr<TGPULine> TGPULine::BreakLine(TGPURun& Run, TSplitIndex Index, bool SkipSpace) {
    const int32_t l = IndexOf(Run);
    ZARVEL_ASSERT(l >= 0);
    // Nothing to break when the split falls after the last atom of the last run.
    if (l == Count() - 1 && Index.Utf32Index == Run.UCS4Length()) return nullptr;
    std::unique_ptr<TGPURun> tail = SkipSpace ? Run.SplitAndSkipSpace(Index) : Run.Split(Index);
    // The second half takes the split run's screen position; MoveTail hands it to the new line.
    FRuns.insert(FRuns.begin() + l + 1, std::move(tail));
    // The tail becomes logical index l + 1, so larger entries shift up before it is listed right
    // after Run on screen.
    for (int32_t& entry : FVisualOrderList)
        if (entry > l) ++entry;
    const int32_t screen = FindVisualIndexOf(l);
    FVisualOrderList.insert(FVisualOrderList.begin() + screen + 1, l + 1);
    return MoveTail(l + 1);
}

std::unique_ptr<TGPULine> TGPULine::Split(bool, TGPURun& Run, int32_t AtomIndex, bool SkipSpace) {
    // The direction argument is unused; the UTF-16 offset is derived from the atom index.
    return BreakLine(Run, {AtomIndex, Run.UCS4IndexToUTF16Index(AtomIndex)}, SkipSpace);
}

std::unique_ptr<TGPULine> TGPULine::SplitBeforeRun(TGPURun& Run) {
    const int32_t l = IndexOf(Run);
    // Also null when Run is not on the line (l is -1).
    if (l <= 0 || (l == Count() - 1 && Run.FLength == 0)) return nullptr;
    return MoveTail(l);
}

void TGPULine::ResetSize() {
    FWidth = 0;
    FHeight = 0;
    for (const auto& run : FRuns) run->FImageRect = {};
}

void TGPULine::RepositionFrom(int32_t ScreenIndex, float Offset) {
    // A negative ScreenIndex starts at 0; only the horizontal edges move.
    for (size_t p = size_t(std::max(ScreenIndex, 0)); p < FVisualOrderList.size(); ++p) {
        FMX::TRectF& box = FRuns[FVisualOrderList[p]]->FImageRect;
        box.Left += Offset;
        box.Right += Offset;
    }
}

} // namespace Zarvel
