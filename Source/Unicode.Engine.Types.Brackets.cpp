// Bracket pairs that hold both directions. The token rules give an opening bracket the direction of
// the first strong character inside it and a closing one the direction current where it closes; when
// a pair holds both directions its two marks can land in runs of different directions, or in the
// right runs placed apart, and the pair shows facing outward. Such pairs are found on the split's
// screen order and split again as a unit: the pair takes one direction, chosen as the Unicode
// bidirectional algorithm's bracket rule chooses it, and its content is split on its own in that
// direction. Pairs that already show as pairs keep their runs exactly.
#include "Unicode.Engine.Types.Split.h"

#include "System.Character.h"

#include <algorithm>
#include <climits>

namespace Zarvel::SplitInternals {

namespace {

using Sys::TCharacter;

// Pairs nested deeper than this inside mended pairs are left as the token rules placed them.
constexpr int MaxDepth = 32;
// Mending a pair changes how the text around it splits, which may turn another pair around.
constexpr int MaxRounds = 4;

// The closing mark of an opening bracket or guillemet that a right-to-left run mirrors; 0 for any
// other character.
char16_t ClosingOf(char16_t C) {
    switch (C) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case 0x00AB: return 0x00BB;
    case 0x2039: return 0x203A;
    default: return 0;
    }
}

bool IsClosing(char16_t C) {
    return C == u')' || C == u']' || C == u'}' || C == 0x00BB || C == 0x203A;
}

// A paragraph's end: CR, LF and the two separators (the only characters of categories Zl and Zp).
bool IsBreak(char16_t C) {
    return C == u'\r' || C == u'\n' || C == 0x2028 || C == 0x2029;
}

// Whether C is a bracket, a guillemet or a paragraph's end: a cheap test that most units fail.
bool MatterToPairs(char16_t C) {
    // Bits of \n, \r, ( and ) in the first word; [, ], { and } in the second.
    constexpr uint64_t Low = (1ull << '\n') | (1ull << '\r') | (1ull << '(') | (1ull << ')');
    constexpr uint64_t High =
        (1ull << ('[' - 64)) | (1ull << (']' - 64)) | (1ull << ('{' - 64)) | (1ull << ('}' - 64));
    if (C < 64) return (Low >> C) & 1;
    if (C < 128) return (High >> (C - 64)) & 1;
    return C == 0x00AB || C == 0x00BB || C == 0x2039 || C == 0x203A || C == 0x2028 || C == 0x2029;
}

struct TPair {
    int32_t Open, Close;
};

// A pair split on its own, and the direction it takes.
struct TIsolated {
    TPair Pair;
    TBidi Direction;
};

bool HasOpening(const Sys::string& Text) {
    return std::any_of(Text.begin(), Text.end(), [](char16_t C) { return ClosingOf(C) != 0; });
}

// The pairs of Text in the order of their opening marks. A closing mark pairs with the nearest open
// mark it closes, the marks opened after that one staying unpaired; a closing mark that closes
// nothing and marks still open at a paragraph's end pair with nothing. The pairs nest.
std::vector<TPair> FindPairs(const Sys::string& Text) {
    std::vector<TPair> pairs;
    std::vector<size_t> open;
    for (int32_t i = 0; i < int32_t(Text.size()); ++i) {
        const char16_t c = Text[size_t(i)];
        if (!MatterToPairs(c)) continue;
        if (IsBreak(c)) {
            open.clear();
        } else if (ClosingOf(c)) {
            open.push_back(pairs.size());
            pairs.push_back({i, -1});
        } else if (IsClosing(c)) {
            for (size_t k = open.size(); k-- > 0;)
                if (ClosingOf(Text[size_t(pairs[open[k]].Open)]) == c) {
                    pairs[open[k]].Close = i;
                    open.resize(k);
                    break;
                }
        }
    }
    std::erase_if(pairs, [](const TPair& P) { return P.Close < 0; });
    return pairs;
}

TBidi Other(TBidi Direction) {
    return Direction == TBidi::RightToLeft ? TBidi::LeftToRight : TBidi::RightToLeft;
}

// The direction a character gives a bracket pair: letters and the marks theirs, Arabic-Indic digits
// right to left, Latin digits right to left in right-to-left surroundings; ParagraphSeparator for none.
TBidi StrongDirection(char16_t C, TBidi Surrounding) {
    if (TDirectiveChars::IsArabicDigit(C) || C == 0x200F) return TBidi::RightToLeft;
    if (TDirectiveChars::IsDigit(C))
        return Surrounding == TBidi::RightToLeft ? TBidi::RightToLeft : TBidi::ParagraphSeparator;
    if (C == 0x200E) return TBidi::LeftToRight;
    if (!TCharacter::IsLetter(C)) return TBidi::ParagraphSeparator;
    return TDirectiveChars::IsRTL(C) ? TBidi::RightToLeft : TBidi::LeftToRight;
}

// Whether Pair lies in one of Sorted, pairs in the order of their opening marks that do not overlap.
bool Within(const std::vector<TIsolated>& Sorted, TPair Pair) {
    const auto after = std::upper_bound(Sorted.begin(), Sorted.end(), Pair.Open,
                                        [](int32_t Open, const TIsolated& I) { return Open < I.Pair.Open; });
    return after != Sorted.begin() && Pair.Close <= std::prev(after)->Pair.Close;
}

// The direction of a pair: the surrounding one when the content holds a strong character of it (or
// nothing strong); the other one when the content holds only that and the text before the pair has it
// too; else the surrounding one. Before the pair, a pair's closing mark stands for the direction
// that pair took (ClosedAs; ParagraphSeparator for a unit that closes none).
template <typename F>
TBidi PairDirection(const Sys::string& Text, TPair Pair, TBidi Surrounding, F ClosedAs) {
    bool same = false, other = false;
    for (int32_t k = Pair.Open + 1; k < Pair.Close; ++k) {
        const TBidi strong = StrongDirection(Text[size_t(k)], Surrounding);
        same = same || strong == Surrounding;
        other = other || strong == Other(Surrounding);
    }
    if (same || !other) return Surrounding;
    for (int32_t k = Pair.Open - 1; k >= 0 && !IsBreak(Text[size_t(k)]); --k) {
        const TBidi closed = ClosedAs(k);
        const TBidi strong =
            closed != TBidi::ParagraphSeparator ? closed : StrongDirection(Text[size_t(k)], Surrounding);
        if (strong != TBidi::ParagraphSeparator) return strong;
    }
    return Surrounding;
}

// Each unit's place along its paragraph's reading direction, from the paragraph's start edge, and its
// run's direction; looked up from the runs, so that only the units inside pairs are ever visited.
class TUnitPlaces {
public:
    TUnitPlaces(const TSplitOutput& Out, TBidi Paragraph) : FOut(Out), FFirstKey(Out.Bidis.size()) {
        int32_t next = 0;
        for (const int32_t run : Out.Orders) {
            FFirstKey[size_t(run)] = next;
            next += Out.Offsets[size_t(run) + 1] - Out.Offsets[size_t(run)];
        }
        FAlong.resize(Out.Bidis.size());
        for (size_t r = 0; r < Out.Bidis.size(); ++r)
            FAlong[r] = Out.Bidis[r] == Paragraph || Out.Bidis[r] == TBidi::ParagraphSeparator;
    }
    int32_t Key(int32_t Unit) {
        const size_t r = Seek(Unit);
        const int32_t start = FOut.Offsets[r], end = FOut.Offsets[r + 1];
        return FFirstKey[r] + (FAlong[r] ? Unit - start : end - 1 - Unit);
    }
    TBidi Direction(int32_t Unit) { return FOut.Bidis[Seek(Unit)]; }

private:
    // The run holding Unit: near the last one asked for, as the scan goes forward.
    size_t Seek(int32_t Unit) {
        const std::vector<int32_t>& offsets = FOut.Offsets;
        if (Unit < offsets[FRun] || Unit >= offsets[FRun + 1]) {
            if (FRun + 2 < offsets.size() && Unit >= offsets[FRun + 1] && Unit < offsets[FRun + 2])
                ++FRun;
            else
                FRun =
                    size_t(std::upper_bound(offsets.begin(), offsets.end() - 1, Unit) - offsets.begin()) - 1;
        }
        return FRun;
    }

    const TSplitOutput& FOut;
    std::vector<int32_t> FFirstKey;
    std::vector<uint8_t> FAlong;
    size_t FRun = 0;
};

// The pairs to split on their own next, with their directions: the outermost pair around each pair
// that shows facing outward, unless it lies inside a pair split on its own already. An outward pair
// takes the bracket rule's direction; a pair around one keeps the direction its marks show.
std::vector<TIsolated> OutwardPairs(const Sys::string& Text, const TSplitOutput& Out,
                                    const std::vector<TPair>& Pairs, const std::vector<TIsolated>& Isolated,
                                    TBidi Paragraph) {
    TUnitPlaces places(Out, Paragraph);
    const auto isolated = [&](size_t P) { return Within(Isolated, Pairs[P]); };
    // The content's reading keys, gathered while the scan is inside a pair.
    struct TFrame {
        size_t Pair;
        int32_t Min = INT_MAX, Max = INT_MIN;
        bool Skip;
    };
    std::vector<TFrame> stack;
    std::vector<uint8_t> outward(Pairs.size()), chosen(Pairs.size());
    size_t next = 0;
    const auto take = [&](int32_t Key) {
        if (stack.empty()) return;
        stack.back().Min = std::min(stack.back().Min, Key);
        stack.back().Max = std::max(stack.back().Max, Key);
    };
    for (int32_t i = 0; i < int32_t(Text.size()); ++i) {
        if (stack.empty()) {
            // Outside every pair nothing is gathered: on to the next opening mark.
            if (next == Pairs.size()) break;
            i = Pairs[next].Open;
        }
        if (next < Pairs.size() && Pairs[next].Open == i) {
            stack.push_back({next, INT_MAX, INT_MIN, isolated(next)});
            ++next;
            continue;
        }
        if (Pairs[stack.back().Pair].Close != i) {
            take(places.Key(i));
            continue;
        }
        const TFrame frame = stack.back();
        stack.pop_back();
        const TPair pair = Pairs[frame.Pair];
        const int32_t open = places.Key(pair.Open), close = places.Key(pair.Close);
        const TBidi marks = places.Direction(pair.Open);
        const bool along = marks == Paragraph;
        const bool empty = frame.Min > frame.Max;
        const bool shown = marks == places.Direction(pair.Close) && marks != TBidi::ParagraphSeparator &&
                           (along ? open < close && (empty || (open < frame.Min && frame.Max < close))
                                  : open > close && (empty || (open > frame.Max && frame.Min > close)));
        if (!shown && !frame.Skip) {
            outward[frame.Pair] = 1;
            chosen[stack.empty() ? frame.Pair : stack.front().Pair] = 1;
        }
        take(std::min({frame.Min, open, close}));
        take(std::max({frame.Max, open, close}));
    }
    // In the order of the pairs, so that a pair's direction can look back at the ones before it.
    std::vector<TIsolated> found;
    if (std::find(chosen.begin(), chosen.end(), 1) == chosen.end()) return found;
    // A closing mark before a pair closes a pair before it in this order.
    std::vector<std::pair<int32_t, int32_t>> closing(Pairs.size());
    for (size_t p = 0; p < Pairs.size(); ++p) closing[p] = {Pairs[p].Close, int32_t(p)};
    std::sort(closing.begin(), closing.end());
    std::vector<TBidi> took(Pairs.size());
    for (size_t p = 0; p < Pairs.size(); ++p) {
        took[p] = places.Direction(Pairs[p].Close);
        if (chosen[p] && !isolated(p)) {
            const auto closedAs = [&](int32_t K) {
                const auto at = std::lower_bound(closing.begin(), closing.end(), std::pair{K, INT_MIN});
                return at == closing.end() || at->first != K ? TBidi::ParagraphSeparator
                                                             : took[size_t(at->second)];
            };
            took[p] = outward[p] ? PairDirection(Text, Pairs[p], Paragraph, closedAs)
                                 : places.Direction(Pairs[p].Open);
            found.push_back({Pairs[p], took[p]});
        }
    }
    return found;
}

struct TRun {
    int32_t Start, End;
    TBidi Bidi;
};

// The runs that take the place of Run, which holds the isolated pairs Pairs (all of its direction):
// in logical order, and their reading order from the direction's start edge. Each pair's marks join
// the text around them; its content is split on its own.
void SplitRunAroundPairs(const Sys::string& Text, TRun Run, const std::vector<TIsolated>& Pairs, int Depth,
                         std::vector<TRun>& Runs, std::vector<int32_t>& Reading,
                         std::vector<TRange>& Ranges) {
    int32_t from = Run.Start;
    for (const TIsolated& isolated : Pairs) {
        const TPair pair = isolated.Pair;
        Reading.push_back(int32_t(Runs.size()));
        Runs.push_back({from, pair.Open + 1, Run.Bidi});
        std::vector<int32_t> offsets, orders;
        std::vector<TBidi> bidis;
        std::vector<TRange> ranges;
        const Sys::string content = Text.substr(size_t(pair.Open + 1), size_t(pair.Close - pair.Open - 1));
        Split(content,
              Run.Bidi == TBidi::RightToLeft ? TParagraphBidi::RightToLeft : TParagraphBidi::LeftToRight,
              {offsets, orders, bidis, ranges}, Depth + 1);
        const int32_t base = int32_t(Runs.size()), shift = pair.Open + 1;
        for (size_t k = 0; k < bidis.size(); ++k)
            Runs.push_back({offsets[k] + shift, offsets[k + 1] + shift, bidis[k]});
        for (const int32_t k : orders) Reading.push_back(base + k);
        for (const TRange& r : ranges) Ranges.push_back({r.LowIndex + shift, r.HighIndex + shift});
        if (Run.Bidi == TBidi::RightToLeft) {
            Ranges.push_back({pair.Open, pair.Open});
            Ranges.push_back({pair.Close, pair.Close});
        }
        from = pair.Close;
    }
    Reading.push_back(int32_t(Runs.size()));
    Runs.push_back({from, Run.End, Run.Bidi});
}

// Neighbours in both orders and of one direction become one run.
void MergeNeighbours(std::vector<TRun>& Runs, std::vector<int32_t>& Reading) {
    // The first run of the group each run joins; groups run on in both orders.
    std::vector<int32_t> group(Runs.size());
    for (size_t k = 0; k < Runs.size(); ++k) group[k] = int32_t(k);
    for (size_t j = 1; j < Reading.size(); ++j) {
        const int32_t before = Reading[j - 1], run = Reading[j];
        if (run == before + 1 && Runs[size_t(run)].Bidi == Runs[size_t(before)].Bidi)
            group[size_t(run)] = group[size_t(before)];
    }
    std::vector<TRun> runs;
    std::vector<int32_t> number(Runs.size());
    for (size_t k = 0; k < Runs.size(); ++k) {
        if (group[k] == int32_t(k)) {
            number[k] = int32_t(runs.size());
            runs.push_back(Runs[k]);
        } else {
            number[k] = number[size_t(group[k])];
            runs[size_t(number[k])].End = Runs[k].End;
        }
    }
    std::vector<int32_t> reading;
    for (const int32_t run : Reading)
        if (group[size_t(run)] == run) reading.push_back(number[size_t(run)]);
    Runs.swap(runs);
    Reading.swap(reading);
}

// Out holds the split of the text with every isolated pair replaced by letters of its direction; the
// runs holding those letters are split around the pairs.
void Expand(const Sys::string& Text, TSplitOutput Out, const std::vector<TIsolated>& Isolated,
            TBidi Paragraph, int Depth) {
    std::vector<TRun> runs;
    // The new runs that take run r's place, in reading order: readingOf[firstOf[r], firstOf[r + 1]).
    std::vector<int32_t> readingOf, firstOf(Out.Bidis.size() + 1);
    std::vector<TIsolated> inside;
    size_t next = 0;
    for (size_t r = 0; r < Out.Bidis.size(); ++r) {
        firstOf[r] = int32_t(readingOf.size());
        const TRun run{Out.Offsets[r], Out.Offsets[r + 1], Out.Bidis[r]};
        inside.clear();
        // A pair's letters went into a run of its direction; should the rules around have put them
        // into one of the other, the pair takes the run's.
        for (; next < Isolated.size() && Isolated[next].Pair.Close < run.End; ++next)
            inside.push_back(Isolated[next]);
        if (inside.empty() || run.Bidi == TBidi::ParagraphSeparator) {
            readingOf.push_back(int32_t(runs.size()));
            runs.push_back(run);
            continue;
        }
        std::vector<TRun> block;
        std::vector<int32_t> reading;
        SplitRunAroundPairs(Text, run, inside, Depth, block, reading, Out.Ranges);
        MergeNeighbours(block, reading);
        if (run.Bidi != Paragraph) std::reverse(reading.begin(), reading.end());
        for (const int32_t k : reading) readingOf.push_back(int32_t(runs.size()) + k);
        runs.insert(runs.end(), block.begin(), block.end());
    }
    firstOf.back() = int32_t(readingOf.size());
    std::vector<int32_t> orders;
    orders.reserve(readingOf.size());
    for (const int32_t r : Out.Orders)
        orders.insert(orders.end(), readingOf.begin() + firstOf[size_t(r)],
                      readingOf.begin() + firstOf[size_t(r) + 1]);
    Out.Orders.swap(orders);
    Out.Offsets.resize(runs.size() + 1);
    Out.Bidis.resize(runs.size());
    for (size_t k = 0; k < runs.size(); ++k) {
        Out.Offsets[k] = runs[k].Start;
        Out.Bidis[k] = runs[k].Bidi;
    }
    Out.Offsets.back() = int32_t(Text.size());
}

} // namespace

void Split(const Sys::string& Text, TParagraphBidi ParagraphBidi, TSplitOutput Out, int Depth) {
    SplitRuns(Text, ParagraphBidi, Out);
    if (Depth >= MaxDepth || !HasOpening(Text)) return;
    const std::vector<TPair> pairs = FindPairs(Text);
    if (pairs.empty()) return;
    const TDirectiveChars::TBidiType resolved =
        TDirectiveChars::ResolveParagraphDirection(Text, ParagraphBidi);
    const TBidi paragraph =
        resolved == TDirectiveChars::TBidiType::RTL ? TBidi::RightToLeft : TBidi::LeftToRight;
    std::vector<TIsolated> isolated;
    for (int round = 0; round < MaxRounds; ++round) {
        const std::vector<TIsolated> found = OutwardPairs(Text, Out, pairs, isolated, paragraph);
        if (found.empty()) return;
        // A pair found now may hold pairs isolated before: it takes their place.
        std::erase_if(isolated, [&](const TIsolated& I) { return Within(found, I.Pair); });
        isolated.insert(isolated.end(), found.begin(), found.end());
        std::sort(isolated.begin(), isolated.end(),
                  [](const TIsolated& A, const TIsolated& B) { return A.Pair.Open < B.Pair.Open; });
        // Each pair stands in the text as a word of its direction, so that the text around it splits as
        // around one; a Latin placeholder outside ASCII joins no number before it.
        Sys::string words = Text;
        for (const TIsolated& i : isolated)
            std::fill(words.begin() + i.Pair.Open, words.begin() + i.Pair.Close + 1,
                      i.Direction == TBidi::RightToLeft ? u'\u05D0' : u'\u0100');
        TParagraphBidi bidi = ParagraphBidi;
        if (TDirectiveChars::ResolveParagraphDirection(words, bidi) != resolved)
            bidi =
                paragraph == TBidi::RightToLeft ? TParagraphBidi::RightToLeft : TParagraphBidi::LeftToRight;
        SplitRuns(words, bidi, Out);
        Expand(Text, Out, isolated, paragraph, Depth);
    }
}

} // namespace Zarvel::SplitInternals
