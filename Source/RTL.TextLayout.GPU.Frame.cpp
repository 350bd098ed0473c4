// The unbroken frame of a text: paragraphs cut into directional runs by the splitter, shaped, placed in
// screen order; then the layout's attribute ranges applied to it.
#include "RTL.TextLayout.GPU.h"

#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.TextLayout.GPU";

Sys::string TextMessage(const Sys::string& Text) {
    return u"Text:\"" + Text + u"\"";
}

// A letter that reads left to right. Shaped Arabic letters are presentation forms, which read right to
// left like the letters they stand for; so do the right-to-left scripts beyond the BMP.
bool IsLeftToRightLetter(UCS4Char C) {
    if (C >= 0xFB1D && C <= 0xFEFE) return false; // most atoms of a shaped run
    if (!Sys::TCharacter::IsLetter(C)) return false;
    if (C < 0x10000) return !TDirectiveChars::IsRTL(char16_t(C)) && !(C >= 0xFB1D && C <= 0xFEFE);
    return !(C >= 0x10800 && C <= 0x10FFF) && !(C >= 0x1E800 && C <= 0x1EFFF);
}

bool IsMark(UCS4Char C) {
    const Sys::TUnicodeCategory c = Sys::TCharacter::GetUnicodeCategory(C);
    return c >= Sys::TUnicodeCategory::Mn && c <= Sys::TUnicodeCategory::Me;
}

// A separator inside a number: "1.5", "1,000", "1'000" and their Arabic forms.
bool JoinsDigits(UCS4Char C) {
    return C == U'.' || C == U',' || C == U'\'' || C == 0x066B || C == 0x066C;
}

// The end of the stretch that a reader reads left to right even inside right-to-left text, starting
// at Atoms[Start]: a word of left-to-right letters with its marks, and numbers with their inner
// separators; Start itself when none starts there.
size_t ReadableEnd(std::span<const UCS4Char> Atoms, size_t Start) {
    const auto readable = [](UCS4Char C) { return IsLeftToRightLetter(C) || Sys::TCharacter::IsDigit(C); };
    if (!readable(Atoms[Start])) return Start;
    size_t end = Start + 1;
    while (end < Atoms.size()) {
        if (readable(Atoms[end]) || IsMark(Atoms[end])) {
            ++end;
        } else if (end + 1 < Atoms.size() && JoinsDigits(Atoms[end]) &&
                   Sys::TCharacter::IsDigit(Atoms[end - 1]) && Sys::TCharacter::IsDigit(Atoms[end + 1])) {
            end += 2;
        } else {
            break;
        }
    }
    return end;
}

// A right-to-left run is drawn from its right end. The splitter may leave Latin words or numbers
// inside one (a neutral taking the next token into the prior direction, the later fields of a date),
// which would then read backwards; such stretches become left-to-right runs of their own, shown in
// the run's place in right-to-left order. Appends the pieces in logical order.
void AppendReadablePieces(std::unique_ptr<TGPURun> Run, TGPULine& Line) {
    if (Run->FRightToLeft) {
        // Where each piece starts and whether it reads left to right; right-to-left atoms in a row
        // make one piece.
        const std::span<const UCS4Char> atoms = Run->Atoms();
        std::vector<std::pair<size_t, bool>> pieces;
        for (size_t i = 0; i < atoms.size();) {
            const size_t end = ReadableEnd(atoms, i);
            if (end > i || pieces.empty() || pieces.back().second) pieces.push_back({i, end > i});
            i = std::max(end, i + 1);
        }
        size_t cut = 0; // the atoms before it have left Run
        for (size_t p = 1; p < pieces.size(); ++p) {
            const int32_t index = int32_t(pieces[p].first - cut);
            std::unique_ptr<TGPURun> tail = Run->Split({index, Run->UCS4IndexToUTF16Index(index)});
            Run->FRightToLeft = !pieces[p - 1].second;
            Line.Add(std::move(Run));
            Run = std::move(tail);
            cut = pieces[p].first;
        }
        if (!pieces.empty()) Run->FRightToLeft = !pieces.back().second;
    }
    Line.Add(std::move(Run));
}

} // namespace

std::unique_ptr<TGPUFrame> TTextLayoutNGRTL::CreateFrame() {
    auto frame = std::make_unique<TGPUFrame>();
    const Sys::string& text = Text();
    const FMX::TAlphaColor color = Color();
    const auto addEmptyLine = [&](int32_t LineStart, int32_t RunStart) {
        auto line = std::make_unique<TGPULine>();
        line->FStartIndex = LineStart;
        auto run = std::make_unique<TGPURun>();
        // An empty paragraph's run stands where its text would begin.
        run->FStartIndex = RunStart;
        run->FColor = color;
        line->Add(std::move(run));
        line->SetVisualOrderList({0});
        frame->Add(std::move(line));
    };
    if (text.empty()) {
        addEmptyLine(0, 0);
        return frame;
    }
    FCharSequence = text;

    TParagraphBidi paragraph = RightToLeft() ? TParagraphBidi::RightToLeft : TParagraphBidi::LeftToRight;
    // The splitter's own automatic rule reads the direction from letters alone, the layout's from
    // digits too: when the two disagree, runs ordered for one direction would be shown in the other
    // and the line scrambled, so the splitter is told the direction the layout took.
    if (BidiSelectionType() == TBidiSelectionType::btContext) {
        TParagraphBidi automatic = paragraph;
        TParagraphBidiHelper::SetIsAuto(automatic, true);
        const bool agrees = (TDirectiveChars::ResolveParagraphDirection(text, automatic) ==
                             TDirectiveChars::TBidiType::RTL) == RightToLeft();
        if (agrees) paragraph = automatic;
    }
    std::vector<int32_t>& offsets = FOffsets;
    std::vector<int32_t>& orders = FOrders;
    std::vector<TBidi>& bidis = FBidis;
    TDirectiveChars::SplitByDirection(text, paragraph, offsets, orders, bidis, FRanges);
    ZARVEL_ASSERT(offsets.size() == bidis.size() + 1 && bidis.size() == orders.size());

    const bool rightToLeft = RightToLeft();
    const bool primes =
        TRTLGlobalSettings::Options.Contains(TRTLGlobalOption::ReplaceQuoteWithPrimeInMeasures);
    const bool arabicDigits =
        TRTLGlobalSettings::ArabicDigitType != TRTLGlobalSettings::TArabicDigitType::Latin;
    const int32_t count = int32_t(bidis.size());
    std::vector<std::unique_ptr<TGPURun>>& runs = FRunScratch;
    std::vector<int32_t>& order = FOrderScratch;
    std::vector<int32_t>& first = FFirstScratch;

    int32_t lineStart = 0;
    for (int32_t i = 0;;) {
        int32_t k = 0;
        while (i + k < count && bidis[i + k] != TBidi::ParagraphSeparator) ++k;
        if (k == 0) {
            addEmptyLine(lineStart, i < count ? offsets[i] : int32_t(text.size()));
        } else {
            // The paragraph's runs, shaped; quotes look at the run before them as the splitter cut it.
            runs.clear();
            for (int32_t j = 0; j < k; ++j) {
                auto run = std::make_unique<TGPURun>();
                run->FColor = color;
                run->SetText(text, offsets[i + j], offsets[i + j + 1] - offsets[i + j],
                             bidis[i + j] == TBidi::RightToLeft);
                if (primes) run->ReplaceQuoteMeasuresToPrimes(j > 0 ? runs.back().get() : nullptr);
                if (!run->FRightToLeft) {
                    if (arabicDigits) run->PrepareArabicDigits();
                } else {
                    run->PrepareComplexArabicCombinations();
                }
                runs.push_back(std::move(run));
            }
            auto line = std::make_unique<TGPULine>();
            line->FStartIndex = lineStart;
            first.assign(size_t(k) + 1, 0);
            for (int32_t j = 0; j < k; ++j) {
                first[j] = line->Count();
                AppendReadablePieces(std::move(runs[j]), *line);
            }
            first[k] = line->Count();
            // The splitter's reading order from the paragraph's start edge becomes screen order from
            // the left; a run cut into pieces shows them from its right end.
            order.assign(orders.begin() + i, orders.begin() + i + k);
            if (rightToLeft) std::reverse(order.begin(), order.end());
            const int32_t lowest = *std::min_element(order.begin(), order.end());
            std::vector<int32_t> visual;
            visual.reserve(size_t(line->Count()));
            for (const int32_t entry : order) {
                const int32_t j = entry - lowest;
                for (int32_t p = first[j + 1] - 1; p >= first[j]; --p) visual.push_back(p);
            }
            line->SetVisualOrderList(std::move(visual));
            ZARVEL_ASSERT_MSG(size_t(line->Count()) == line->FVisualOrderList.size(), TextMessage(text));
            frame->Add(std::move(line));
        }
        i += k;
        if (i >= count) break;
        // A paragraph separator opens the next line; its characters belong to no run.
        lineStart = offsets[i];
        if (++i == count) {
            addEmptyLine(lineStart, int32_t(text.size()));
            break;
        }
    }
    return frame;
}

void TTextLayoutNGRTL::ApplyAttributes(TGPUFrame& Frame) {
    const Sys::string& text = Text();
    const int32_t textLength = int32_t(text.size());
    const bool rightToLeft = RightToLeft();
    for (size_t a = 0; a < GetAttributesCount(); ++a) {
        const FMX::TTextAttributedRange& attribute = GetAttribute(a);
        // A range is clipped to the text; an empty one colours nothing.
        const int32_t pos = std::max(attribute.Range.Pos, 0);
        const int64_t rangeEnd =
            std::min<int64_t>(int64_t(attribute.Range.Pos) + attribute.Range.Length, textLength);
        if (rangeEnd <= pos) continue;
        const auto* bidi = dynamic_cast<const TTextAttributedRangeBidi*>(&attribute);
        const bool selection = bidi && bidi->IsSelection;

        // The start: the run holding pos. A range that begins on a paragraph separator begins with the
        // next line's first run.
        int32_t sl = 0;
        while (sl + 1 < Frame.Count() && Frame[sl + 1].FStartIndex <= pos) ++sl;
        TGPULine& startLine = Frame[sl];
        ZARVEL_ASSERT_MSG(startLine.Count() > 0, TextMessage(text));
        int32_t sr = 0;
        for (int32_t r = 0; r < startLine.Count(); ++r)
            if (startLine[r].FStartIndex <= pos) sr = r;
        int32_t startAtom = 0;
        {
            const TGPURun& run = startLine[sr];
            const int32_t d = std::clamp(pos - run.FStartIndex, 0, run.FLength);
            startAtom = run.UTF16IndexToUCS4Index(d);
        }

        // The end: the run holding the range's last character. One that ends on the separator that
        // opens a line ends with the line before.
        const int32_t e = int32_t(rangeEnd) - 1;
        int32_t el = sl;
        while (el + 1 < Frame.Count() && Frame[el + 1].FStartIndex <= e) ++el;
        int32_t er = -1;
        for (int32_t r = el == sl ? sr : 0; r < Frame[el].Count(); ++r)
            if (Frame[el][r].FStartIndex <= e) er = r;
        if (er < 0) {
            if (el == sl) continue; // the range covers nothing but separators
            --el;
            er = Frame[el].Count() - 1;
        }
        TGPULine& endLine = Frame[el];
        int32_t endAtom;
        {
            const TGPURun& run = endLine[er];
            const int32_t d = e - run.FStartIndex;
            ZARVEL_ASSERT_MSG(d >= 0, TextMessage(text));
            endAtom = d >= run.FLength ? run.UCS4Length() : run.UTF16IndexToUCS4Index(d) + 1;
        }

        // Split the runs at the range's ends; a right-to-left run's tail is shown to its left.
        const auto splitAt = [](TGPULine& Line, int32_t Logical, int32_t Atom) {
            TGPURun& run = Line[Logical];
            const int32_t screen = Line.FindVisualIndexOf(Logical) + (run.FRightToLeft ? 0 : 1);
            Line.Insert(run.Split({Atom, run.UCS4IndexToUTF16Index(Atom)}), Logical + 1, screen);
        };
        if (endLine[er].UCS4Length() > endAtom) splitAt(endLine, er, endAtom);
        if (startAtom > 0) {
            if (startAtom < startLine[sr].UCS4Length()) splitAt(startLine, sr, startAtom);
            if (sr + 1 < startLine.Count()) {
                ++sr;
                if (el == sl) ++er;
            }
        }

        const FMX::TTextAttribute& value = attribute.Attribute;
        const auto apply = [&value](TGPURun& Run) {
            Run.SetColor(value.Color, false);
            if (!Run.FFont) {
                Run.FFont = value.Font;
            } else if (value.Font) {
                // The run's font is shared and never changed in place: a merged one is a new font.
                auto font = std::make_shared<FMX::TFont>();
                font->Assign(*Run.FFont);
                font->SetFamily(value.Font->Family());
                font->SetSize(value.Font->Size());
                font->SetStyle(font->Style() + value.Font->Style());
                Run.FFont = std::move(font);
            }
        };
        const auto applyScreen = [&apply](TGPULine& Line, int32_t From, int32_t To) {
            if (From > To) std::swap(From, To);
            for (int32_t p = From; p <= To; ++p) apply(Line.GetItemByVisualOrder(p));
        };
        if (!selection) {
            for (int32_t l = sl; l <= el; ++l) {
                TGPULine& line = Frame[l];
                const int32_t to = l == el ? er : line.Count() - 1;
                for (int32_t r = l == sl ? sr : 0; r <= to; ++r) apply(line[r]);
            }
        } else if (sl == el) {
            applyScreen(startLine, startLine.FindVisualIndexOf(sr), startLine.FindVisualIndexOf(er));
        } else {
            // The start line from the start run to its reading end, the end line from its reading
            // start to the end run.
            const int32_t startScreen = startLine.FindVisualIndexOf(sr);
            const int32_t endScreen = endLine.FindVisualIndexOf(er);
            if (rightToLeft) {
                applyScreen(startLine, 0, startScreen);
                applyScreen(endLine, endScreen, endLine.Count() - 1);
            } else {
                applyScreen(startLine, startScreen, startLine.Count() - 1);
                applyScreen(endLine, 0, endScreen);
            }
            for (int32_t l = sl + 1; l < el; ++l) applyScreen(Frame[l], 0, Frame[l].Count() - 1);
        }
    }
}

} // namespace Zarvel
