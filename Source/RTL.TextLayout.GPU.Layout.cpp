// The layout pass: the unbroken frame measured glyph by glyph, lines wrapped or trimmed with an
// ellipsis, tabs expanded, the frame and its lines aligned in the layout's box, runs placed in
// screen order, and what falls outside the box removed or clipped.
#include "RTL.TextLayout.GPU.h"

#include "FMX.Log.h"
#include "System.Character.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.TextLayout.GPU";

bool IsSpaceSeparator(UCS4Char C) {
    return Sys::TCharacter::GetUnicodeCategory(C) == Sys::TUnicodeCategory::Zs;
}

bool IsEmptyRect(const FMX::TRectF& R) {
    return R.Left == 0 && R.Top == 0 && R.Right == 0 && R.Bottom == 0;
}

Sys::string RunText(const Sys::string& Text, const TGPURun& Run) {
    const size_t start = std::min(size_t(std::max(Run.FStartIndex, 0)), Text.size());
    return Text.substr(start, size_t(std::max(Run.FLength, 0)));
}

} // namespace

FMX::TCharRec& TTextLayoutNGRTL::GetNextTab(TGPURun& Run, int32_t AtomIndex, FMX::TCharRec& TabRecord,
                                            float X) {
    X /= FScaleFactor;
    const float tabSize = FDirection->TabSize;
    // A tab reaches the next stop; one that starts exactly on a stop goes to the one after.
    const float n = std::floor(X / tabSize + 1);
    const float advance = n * tabSize - X;
    TabRecord.Glyph = std::make_unique<FMX::TFontGlyph>(FMX::TPoint{0, 0}, advance, 0.0f,
                                                        FMX::TFontGlyphStyles{FMX::TFontGlyphStyle::NoGlyph});
    Run.EnsureDrawTagsPresence();
    Run.DrawTag(AtomIndex) = TDrawTagRec::Create(advance);
    return TabRecord;
}

namespace {

// The state of one pass over the frame.
struct TLayoutPass {
    TTextLayoutNGRTL& Layout;
    TAtomDic& LayoutDic;
    const Sys::string& Text;
    float MaxWidth;
    float ScaleFactor;
    bool WordWrap;
    bool RightToLeft;
    FMX::TTextTrimming Trimming;
    // The width a trimmed line may keep so that the ellipsis still fits; known at the first trimming.
    float Reserve = -100;
    FMX::TCharRec* Ellipsis = nullptr;
    FMX::TCharRec TabRecord;
    // With word wrap, the runs of the paragraph that no line has taken yet, in logical order: a line
    // takes them one at a time as it is measured, so a break moves only what its own line held.
    std::vector<std::unique_ptr<TGPURun>> Pending = {};
    size_t NextPending = 0;

    // Gives Line the paragraph's next run; false when none is left.
    bool Pull(TGPULine& Line) {
        if (NextPending == Pending.size()) return false;
        std::unique_ptr<TGPURun>& run = Pending[NextPending++];
        run->FImageRect = {};
        Line.AddByScreenRank(std::move(run));
        return true;
    }

    float Advance(const FMX::TCharRec& Record) const { return Record.Glyph->Advance() * ScaleFactor; }

    // The advance of atom Index of a run that has been measured, tabs by their draw tags.
    float AtomAdvance(const TGPURun& Run, TAtomDic& Dic, const FMX::TFont& Font, int32_t Index) const {
        return Layout.AtomAdvance(Run, Dic, Font, Index);
    }
    float AtomsWidth(const TGPURun& Run, TAtomDic& Dic, const FMX::TFont& Font, int32_t From,
                     int32_t To) const {
        float width = 0;
        for (int32_t i = From; i < To; ++i) width += AtomAdvance(Run, Dic, Font, i);
        return width;
    }

    // Measures a line; returns the line that word wrap broke off it, if any.
    std::unique_ptr<TGPULine> MeasureLine(TGPULine& Line, int32_t LineIndex);
    // Splits off the leading tab of the run at reading or logical position R; returns the run now there.
    TGPURun& SplitLeadingTabs(TGPULine& Line, int32_t R);
    TGPURun& RunAt(TGPULine& Line, int32_t R) const {
        return WordWrap ? Line[R] : Line.GetItemByVisualOrderBidi(RightToLeft, R);
    }
    // Breaks the line at atom Cut of the run at logical index R: Moved is what left the line.
    std::unique_ptr<TGPULine> Wrap(TGPULine& Line, int32_t R, TGPURun& Run, TAtomDic& Dic,
                                   const FMX::TFont& Font, int32_t Cut, float& Moved);
    // The ellipsis's glyph, and the room a trimmed line leaves before it.
    void PrepareEllipsis();
    // Cuts the run that overflowed at atom Cut so that it and the ellipsis fit; returns the width cut.
    float Trim(TGPULine& Line, TGPURun& Run, TAtomDic& Dic, const FMX::TFont& Font, int32_t Cut);

    // Removes or clips the lines and runs that fall outside the layout's box.
    void Clip(TGPUFrame& Frame);
    void ClipLeft(TGPULine& Line, int32_t LineIndex);
    void ClipRight(TGPULine& Line, float Edge);
    float AtomAdvance(const TGPURun& Run, int32_t Index) const {
        return Layout.AtomAdvance(Run, Layout.GetRunDictionary(Run), Layout.GetFontFor(Run), Index);
    }
};

TGPURun& TLayoutPass::SplitLeadingTabs(TGPULine& Line, int32_t R) {
    TGPURun* run = &RunAt(Line, R);
    // A run that starts with a tab gives the tab a run of its own, so that what follows it starts at
    // the tab stop; the rest goes next to it on screen, after it in its own direction.
    while (run->FLength > 1 && Text[size_t(run->FStartIndex)] == u'\t') {
        const int32_t logical = Line.IndexOf(*run);
        const int32_t screen = Line.FindVisualIndexOf(logical) + (run->FRightToLeft ? 0 : 1);
        Line.Insert(run->Split({1, 1}), logical + 1, screen);
        run = &RunAt(Line, R);
    }
    return *run;
}

std::unique_ptr<TGPULine> TLayoutPass::MeasureLine(TGPULine& Line, int32_t LineIndex) {
    if (FMX::Log::Active()) FMX::Log::d(u"DoRenderLayout: -- LineIndex: %d", {LineIndex});
    Line.ResetSize();
    for (int32_t r = 0; r < Line.Count() || Pull(Line); ++r) {
        TGPURun& run = SplitLeadingTabs(Line, r);
        if (FMX::Log::Active()) {
            FMX::Log::d(u"DoRenderLayout: ---- RunIndex: %d:%d", {LineIndex, r});
            FMX::Log::d(u"DoRenderLayout: ---- RunIndex: %d:%d(%d,%d)",
                        {LineIndex, r, run.FStartIndex, run.FLength});
        }
        if (run.FLength == 0) {
            // An empty line or paragraph is as tall as a bar of the layout font.
            const FMX::TCharRec& bar =
                TGPURun::AddOrGetCharGlyph(nullptr, U'|', LayoutDic, Layout.Font(), Layout.FScale, false);
            Line.FWidth = 1;
            Line.FHeight = bar.Glyph->VerticalAdvance() * ScaleFactor;
            run.FImageRect = {0, 0, 1, Line.FHeight};
            continue;
        }
        ZARVEL_ASSERT(IsEmptyRect(run.FImageRect));
        const FMX::TFont& font = Layout.GetFontFor(run);
        TAtomDic& dic = run.FFont ? Layout.GetAtomDictionary(run.FFont.get()) : LayoutDic;
        const bool breaks = WordWrap || Trimming != FMX::TTextTrimming::None;
        const int32_t count = run.UCS4Length();
        int32_t overflow = -1;
        for (int32_t i = 0; i < count; ++i) {
            const UCS4Char atom = run.Atom(i);
            const FMX::TCharRec* record;
            if (atom == U'\t') {
                record = &Layout.GetNextTab(run, i, TabRecord, Line.FWidth);
                ZARVEL_ASSERT_MSG(!IsSpaceSeparator(atom), u"to make sure that it is space");
            } else {
                record = &run.AtomMetrics(i, dic, font, Layout.FScale);
            }
            const float advance = Advance(*record);
            // A line takes at least one atom, however wide; a run after others on the line is measured
            // from its first atom too, so that it moves to the next line whole, or is trimmed whole,
            // rather than stand out of the box by its first glyph.
            const bool first = run.FImageRect.Width() == 0 && !(r > 0 && Line.FWidth > 0);
            if (!first && breaks && Line.FWidth + advance > MaxWidth) {
                overflow = i;
                break;
            }
            run.FImageRect.Right += advance;
            run.FImageRect.Bottom =
                std::max(run.FImageRect.Bottom, record->Glyph->VerticalAdvance() * ScaleFactor);
            Line.FWidth += advance;
            Line.FHeight = std::max(Line.FHeight, run.FImageRect.Bottom);
        }
        if (overflow < 0) continue;

        if (WordWrap) {
            float moved = 0;
            std::unique_ptr<TGPULine> next = Wrap(Line, r, run, dic, font, overflow, moved);
            Line.FWidth -= moved;
            run.FImageRect.Right -= moved;
            if (next) return next;
            continue;
        }
        // The ellipsis goes where the room for it ends: when the runs before this one leave none, the
        // trim goes back into them, and the runs after that place leave with the rest.
        int32_t at = r, cutAt = overflow;
        TGPURun* trimmed = &run;
        PrepareEllipsis();
        while (at > 0 && Line.FWidth - trimmed->GetWidth() > Reserve) {
            Line.FWidth -= trimmed->GetWidth();
            trimmed = &RunAt(Line, --at);
            cutAt = trimmed->UCS4Length();
        }
        const float cut =
            Trim(Line, *trimmed, Layout.GetRunDictionary(*trimmed), Layout.GetFontFor(*trimmed), cutAt);
        Line.FWidth -= cut;
        trimmed->FImageRect.Right -= cut;
        const float ellipsis = Advance(*Ellipsis);
        trimmed->FImageRect.Right += ellipsis;
        Line.FWidth += ellipsis;
        // The runs after the ellipsis on the line go with what it stands for; they lie past it on the
        // screen in the reading direction. Measured, each would overflow at once and take an ellipsis
        // of its own, and clipping the line back into its box could then take the first ellipsis off
        // with the text before it.
        Line.DeleteOnScreen(RightToLeft ? 0 : at + 1, Line.Count() - 1 - at);
        Line.FHeight = Ellipsis->Glyph->VerticalAdvance() * ScaleFactor;
        for (int32_t k = 0; k < Line.Count(); ++k)
            Line.FHeight = std::max(Line.FHeight, Line[k].FImageRect.Bottom);
        break;
    }
    return nullptr;
}

std::unique_ptr<TGPULine> TLayoutPass::Wrap(TGPULine& Line, int32_t R, TGPURun& Run, TAtomDic& Dic,
                                            const FMX::TFont& Font, int32_t Cut, float& Moved) {
    std::unique_ptr<TGPULine> next;
    const int32_t atomCount = Run.UCS4Length();
    Moved = 0;
    if (IsSpaceSeparator(Run.Atom(Cut))) {
        // The line ends before the space that did not fit; the space goes with neither line.
        next = Line.Split(RightToLeft, Run, Cut, true);
        ZARVEL_ASSERT(next != nullptr);
    } else {
        int32_t begin = Cut;
        while (begin > 0 && !IsSpaceSeparator(Run.Atom(begin - 1))) --begin;
        if (begin > 0) {
            // The word that overflowed and the space before it leave the line.
            Moved = AtomsWidth(Run, Dic, Font, begin - 1, Cut);
            next = Line.Split(RightToLeft, Run, begin - 1, true);
            ZARVEL_ASSERT(next != nullptr);
            Cut = begin;
        } else if (R > 0) {
            // The word began with the run: the run moves to the next line whole.
            Moved = AtomsWidth(Run, Dic, Font, 0, Cut);
            next = Line.SplitBeforeRun(Run);
        } else {
            // A word wider than the line is broken inside.
            next = Line.Split(RightToLeft, Run, Cut, false);
        }
    }
    if (next) ZARVEL_ASSERT(Cut >= 0 && Cut < atomCount);
    return next;
}

void TLayoutPass::PrepareEllipsis() {
    if (Ellipsis) return;
    Ellipsis = &TGPURun::AddOrGetCharGlyph(nullptr, Layout.FEllipsisChar, LayoutDic, Layout.Font(),
                                           Layout.FScale, false);
    ZARVEL_ASSERT(Ellipsis->Glyph->Advance() > 0);
    Reserve = MaxWidth - Advance(*Ellipsis);
}

float TLayoutPass::Trim(TGPULine& Line, TGPURun& Run, TAtomDic& Dic, const FMX::TFont& Font, int32_t Cut) {
    PrepareEllipsis();
    // The run keeps the longest part that fits with the ellipsis: whole words when trimming by word;
    // by character, ending in a letter or digit.
    const std::span<const UCS4Char> atoms = Run.Atoms();
    const bool byWord = Trimming == FMX::TTextTrimming::Word;
    int32_t keep = 0;
    float width = Line.FWidth - Run.GetWidth();
    for (int32_t i = 0; i < Cut; ++i) {
        width += AtomAdvance(Run, Dic, Font, i);
        if (width > Reserve) break;
        // The run's end counts as a word's end: a trim that went back into the runs before the one
        // that overflowed cuts a run whole.
        const bool nextInWord = size_t(i) + 1 < atoms.size() && IsLexemeChar(atoms[size_t(i) + 1]);
        const bool ends = byWord ? IsLexemeChar(atoms[size_t(i)]) && !nextInWord
                                 : Sys::TCharacter::IsLetterOrDigit(atoms[size_t(i)]);
        if (ends) keep = i + 1;
    }
    keep = std::clamp(keep, 0, Cut);
    // What leaves is exactly the measured atoms from the cut on.
    const float cut = AtomsWidth(Run, Dic, Font, keep, Cut);
    Run.DeleteTextFromEnd(Run.UCS4Length() - keep);
    Run.FTrimmed = true;
    return cut;
}

void TLayoutPass::Clip(TGPUFrame& Frame) {
    const FMX::TPointF maxSize = Layout.MaxSize();
    const FMX::TTextAlign vertical = Layout.VerticalAlign();
    if (vertical != FMX::TTextAlign::Leading) {
        while (Frame.Count() > 0 && Frame[0].FTopLeft.Y < 0) {
            TGPULine& line = Frame[0];
            if (line.FTopLeft.Y + line.FHeight > 0) {
                for (int32_t r = 0; r < line.Count(); ++r)
                    if (line[r].FImageRect.Height() + line.FTopLeft.Y > 0) line[r].Clip();
                break;
            }
            Frame.FTopLeft.Y += line.FHeight;
            Frame.FHeight -= line.FHeight;
            Frame.Delete(0);
        }
    }
    if (vertical != FMX::TTextAlign::Trailing) {
        while (Frame.Count() > 0) {
            TGPULine& line = Frame[Frame.Count() - 1];
            if (line.FTopLeft.Y + line.FHeight <= maxSize.Y) break;
            if (line.FTopLeft.Y > maxSize.Y) {
                Frame.FHeight -= line.FHeight;
                Frame.Delete(Frame.Count() - 1);
                continue;
            }
            for (int32_t r = 0; r < line.Count(); ++r)
                if (line[r].FImageRect.Height() + line.FTopLeft.Y > maxSize.Y) line[r].Clip();
            break;
        }
    }
    // A measurement keeps the whole of its line.
    const FMX::TTextAlign horizontal = Layout.HorizontalAlign();
    Frame.FWidth = 0;
    for (int32_t l = 0; l < Frame.Count(); ++l) {
        TGPULine& line = Frame[l];
        if (line.FWidth > maxSize.X && !Layout.FMeasuringText) {
            if (horizontal != FMX::TTextAlign::Leading && line.FTopLeft.X < 0) ClipLeft(line, l);
            if (horizontal != FMX::TTextAlign::Trailing) ClipRight(line, maxSize.X);
        }
        Frame.FWidth = std::max(Frame.FWidth, line.FWidth);
    }
}

void TLayoutPass::ClipLeft(TGPULine& Line, int32_t LineIndex) {
    // The runs wholly outside go together, so that a long line loses thousands of runs in one pass; an
    // empty run (the bar of an empty paragraph, or what a break left at a run's end) has no glyph to
    // cut: crossing the edge, it goes as one wholly outside does. The line then starts with the next
    // run, where it stood.
    int32_t gone = 0;
    float width = 0;
    for (; gone < Line.Count(); ++gone) {
        const TGPURun& run = Line.GetItemByVisualOrder(gone);
        if (run.FImageRect.Left + Line.FTopLeft.X >= 0) break;
        if (run.FImageRect.Right + Line.FTopLeft.X > 0 && run.UCS4Length() != 0) break;
        width += run.GetWidth();
    }
    if (gone > 0) {
        Line.DeleteOnScreen(0, gone);
        Line.FTopLeft.X += width;
        Line.OffsetEachRunXPosition(-width);
        Line.FWidth -= width;
    }
    if (Line.Count() == 0) return;
    TGPURun& run = Line.VisualFirst();
    if (run.FImageRect.Left + Line.FTopLeft.X >= 0) return;
    // Crossing the edge: the glyphs wholly outside go, the rest stay where they stood and are
    // drawn clipped.
    ZARVEL_ASSERT_MSG(run.UCS4Length() > 0, Sys::Format(u"line:%d Run:%s", {LineIndex, RunText(Text, run)}));
    run.Clip();
    float cut = 0;
    while (run.UCS4Length() > 0) {
        const int32_t leftmost = run.FRightToLeft ? run.UCS4Length() - 1 : 0;
        const float advance = AtomAdvance(run, leftmost);
        if (Line.FTopLeft.X + run.FImageRect.Left + advance >= 0) break;
        if (run.FRightToLeft)
            run.DeleteTextFromEnd(1);
        else
            run.DeleteTextFromStart(1);
        Line.FTopLeft.X += advance;
        Line.FWidth -= advance;
        run.FImageRect.Right -= advance;
        cut += advance;
    }
    Line.RepositionFrom(1, -cut);
    if (run.UCS4Length() == 0) Line.DeleteByVisualOrderIndex(0);
}

void TLayoutPass::ClipRight(TGPULine& Line, float Edge) {
    // The runs wholly outside go together, as on the left.
    int32_t kept = Line.Count();
    for (; kept > 0; --kept) {
        const TGPURun& run = Line.GetItemByVisualOrder(kept - 1);
        if (Line.FTopLeft.X + run.FImageRect.Right <= Edge) break;
        if (Line.FTopLeft.X + run.FImageRect.Left <= Edge && run.UCS4Length() != 0) break;
        Line.FWidth -= run.GetWidth();
    }
    Line.DeleteOnScreen(kept, Line.Count() - kept);
    if (Line.Count() == 0) return;
    TGPURun& run = Line.VisualLast();
    if (Line.FTopLeft.X + run.FImageRect.Right <= Edge) return;
    // Crossing the edge: the run ends with the glyph that crosses it; those after it go.
    const int32_t count = run.UCS4Length();
    float x = Line.FTopLeft.X + run.FImageRect.Left;
    int32_t shown = 0;
    while (shown < count) {
        x += AtomAdvance(run, run.FRightToLeft ? count - 1 - shown : shown);
        ++shown;
        if (x > Edge) break;
    }
    if (run.FRightToLeft)
        run.DeleteTextFromStart(count - shown);
    else
        run.DeleteTextFromEnd(count - shown);
    run.Clip();
    run.FImageRect.Right = x - Line.FTopLeft.X;
    Line.FWidth = run.FImageRect.Right;
}

} // namespace

void TTextLayoutNGRTL::LayOut() {
    FMX::Log::d(u"DoRenderLayout:Start");
    if (BidiSelectionType() != TBidiSelectionType::btManual) SetRightToLeft(IsTextRightToLeft());
    FOldColor = Color();
    FFrame.reset();
    FFrame3D.reset();
    FUnclippedFrame.reset();
    if (FMX::TCanvas* canvas = Canvas();
        canvas && !FMX::SameValue(canvas->Scale(), FScale, FMX::TEpsilon::Scale)) {
        FScale = canvas->Scale();
        FScaleFactor = 1 / FScale;
    }
    if (!FLayoutDic || !SameFont(FFontKey, Font(), FScale)) {
        FFontKey = FontKey(Font(), FScale);
        FLayoutDic = &GetAtomDictionary(&Font());
    }
    TAtomDic& layoutDic = *FLayoutDic;
    if (FDirection->TabSize == 0)
        FDirection->TabSize =
            TGPURun::AddOrGetCharGlyph(nullptr, U' ', layoutDic, Font(), FScale, false).Glyph->Advance() * 8;
    FFrame = CreateFrame();
    ApplyAttributes(*FFrame);

    const FMX::TBounds& padding = Padding();
    const FMX::TPointF maxSize = MaxSize();
    TLayoutPass pass{*this,
                     layoutDic,
                     FCharSequence,
                     maxSize.X - padding.Left - padding.Right,
                     FScaleFactor,
                     WordWrap(),
                     RightToLeft(),
                     Trimming(),
                     -100,
                     nullptr,
                     {}};
    TGPUFrame& frame = *FFrame;

    // Lines broken off by word wrap are measured right after the line they came from.
    std::vector<std::unique_ptr<TGPULine>> measured = std::move(FLineScratch);
    measured.clear();
    for (std::unique_ptr<TGPULine>& paragraph : frame.FLines) {
        pass.Pending.clear();
        pass.NextPending = 0;
        if (pass.WordWrap) pass.Pending = paragraph->TakeRuns();
        for (std::unique_ptr<TGPULine> line = std::move(paragraph); line;) {
            std::unique_ptr<TGPULine> next = pass.MeasureLine(*line, int32_t(measured.size()));
            line->FWrapped = next != nullptr;
            frame.FWidth = std::max(frame.FWidth, line->FWidth);
            frame.FHeight += line->FHeight;
            measured.push_back(std::move(line));
            line = std::move(next);
        }
    }
    frame.FLines.swap(measured);
    FLineScratch = std::move(measured); // the emptied paragraphs' list, for the next pass

    // Alignment. Lines are placed in the layout's box, padding included.
    const float boxWidth = maxSize.X - padding.Left - padding.Right;
    if (FDirection->Justification != TTextJustification::None && WordWrap())
        Justify(frame, boxWidth, FDirection->Justification);
    const float boxHeight = maxSize.Y - padding.Top - padding.Bottom;
    const auto alignedX = [&](float Width) {
        switch (RealHorizontalAlign()) {
        case FMX::TTextAlign::Center: return padding.Left + (boxWidth - Width) / 2;
        case FMX::TTextAlign::Trailing: return maxSize.X - padding.Right - Width;
        default: return padding.Left;
        }
    };
    frame.FTopLeft.X = alignedX(frame.FWidth);
    switch (VerticalAlign()) {
    case FMX::TTextAlign::Center: frame.FTopLeft.Y = padding.Top + (boxHeight - frame.FHeight) / 2; break;
    case FMX::TTextAlign::Trailing: frame.FTopLeft.Y = maxSize.Y - padding.Bottom - frame.FHeight; break;
    default: frame.FTopLeft.Y = padding.Top; break;
    }
    float y = frame.FTopLeft.Y;
    for (const auto& line : frame.FLines) {
        line->FTopLeft = {alignedX(line->FWidth), y};
        y += line->FHeight;
        // Runs side by side in screen order from the left.
        float x = 0;
        for (int32_t p = 0; p < line->Count(); ++p) {
            FMX::TRectF& box = line->GetItemByVisualOrder(p).FImageRect;
            const float width = box.Width();
            box.Left = x;
            box.Right = x + width;
            x = box.Right;
        }
    }

    if (frame.FWidth >= maxSize.X || frame.FHeight >= maxSize.Y) pass.Clip(frame);
    FMX::Log::d(u"DoRenderLayout:End");
}

} // namespace Zarvel
