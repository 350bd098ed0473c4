// Measuring a laid-out text: its size, the character position under a point, and the rectangles that
// cover a range of characters, run by run.
#include "RTL.TextLayout.GPU.h"

#include "System.Character.h"

#include <algorithm>

namespace Zarvel {

namespace {

TTextLayoutNGRTL& Self(Sys::TObject& Object) {
    return static_cast<TTextLayoutNGRTL&>(Object);
}

// A caret never stands between a base character and its marks.
bool IsCombiningMark(char16_t C) {
    const Sys::TUnicodeCategory c = Sys::TCharacter::GetUnicodeCategory(C);
    return c >= Sys::TUnicodeCategory::Mn && c <= Sys::TUnicodeCategory::Me;
}

// How many characters an atom stands for: a ligature its letters, a surrogate pair one.
int32_t AtomCharacters(const TGPURun& Run, int32_t Atom) {
    return Run.Atom(Atom) >= 0x10000 ? 1 : Run.AtomUnits(Atom);
}

// Walks a run's atoms in logical order with each atom's box on the line, leftwards from the run's
// right edge when it reads right to left: Visit(atom, left, right, UTF-16 offset of its first unit)
// returns true to stop.
template <typename F> void ForEachAtomBox(TTextLayoutNGRTL& Layout, const TGPURun& Run, F Visit) {
    TAtomDic& dic = Layout.GetRunDictionary(Run);
    const FMX::TFont& font = Layout.GetFontFor(Run);
    float pen = Run.FRightToLeft ? Run.FImageRect.Right : Run.FImageRect.Left;
    int32_t offset = 0;
    for (int32_t i = 0; i < Run.UCS4Length(); ++i) {
        const float w = Layout.AtomAdvance(Run, dic, font, i);
        const float left = Run.FRightToLeft ? pen - w : pen, right = left + w;
        if (Visit(i, left, right, offset)) return;
        pen = Run.FRightToLeft ? left : right;
        offset += Run.AtomUnits(i);
    }
}

// The part of an atom's box that belongs to its characters [First, Last) when the atom stands for
// Count of them: a ligature's advance is shared equally, in the run's reading order.
std::pair<float, float> CharacterSpan(float Left, float Right, bool RightToLeft, int32_t Count, int32_t First,
                                      int32_t Last) {
    const float part = (Right - Left) / float(Count);
    if (RightToLeft) return {Right - part * float(Last), Right - part * float(First)};
    return {Left + part * float(First), Left + part * float(Last)};
}

} // namespace

float TTextLayoutNGRTL::GetTextWidth(Sys::TObject& Object) {
    return Self(Object).FFrame->FWidth;
}

float TTextLayoutNGRTL::HeightOfText() {
    const float height = FFrame->FHeight;
    if (FMX::SameValue(MaxSize().Y, MaxLayoutSize, FMX::TEpsilon::Position)) return height;
    return std::min(height, MaxSize().Y);
}

float TTextLayoutNGRTL::GetTextHeight(Sys::TObject& Object) {
    return Self(Object).HeightOfText();
}

FMX::TRectF TTextLayoutNGRTL::RectOfText() {
    const TGPUFrame& frame = *FFrame;
    // A box narrower than a third of the font's size gives lines of single glyphs, not a rectangle of
    // negative width.
    const float width = frame.Count() > 1 ? std::max(0.f, MaxSize().X - Font().Size() / 3) : frame.FWidth;
    FMX::TRectF rect{frame.FTopLeft.X, frame.FTopLeft.Y, frame.FTopLeft.X + width,
                     frame.FTopLeft.Y + HeightOfText()};
    rect.Offset(TopLeft().X, TopLeft().Y);
    if (frame.FTopLeft.Y < 0) rect.Offset(0, -frame.FTopLeft.Y);
    return rect;
}

FMX::TRectF TTextLayoutNGRTL::GetTextRect(Sys::TObject& Object) {
    return Self(Object).RectOfText();
}

int32_t TTextLayoutNGRTL::DoPositionAtPoint(Sys::TObject& Object, FMX::TPointF Point) {
    return Self(Object).HitTest(Point);
}

int32_t TTextLayoutNGRTL::HitTest(FMX::TPointF Point) {
    const Sys::string& text = Text();
    const int32_t length = int32_t(text.size());
    // Lines and runs carry their place in the layout, padding and alignment included.
    const FMX::TPointF p = Point - TopLeft();
    const TGPUFrame& frame = *FFrame;
    for (int32_t l = 0; l < frame.Count(); ++l) {
        const TGPULine& line = frame[l];
        if (p.Y > line.FTopLeft.Y + line.FHeight || line.Count() == 0) continue;
        const float x = p.X - line.FTopLeft.X;
        // Beside the line: the edge of the run that stands there, in that run's direction.
        if (x < 0) {
            const TGPURun& run = line.VisualFirst();
            return run.FRightToLeft ? run.FStartIndex + run.FLength : run.FStartIndex;
        }
        if (x >= line.FWidth) {
            const TGPURun& run = line.VisualLast();
            return run.FRightToLeft ? run.FStartIndex : run.FStartIndex + run.FLength;
        }
        for (int32_t r = 0; r < line.Count(); ++r) {
            const TGPURun& run = line[r];
            // An empty paragraph's run is the whole line; word wrap may leave an empty run before the
            // line's others, which no point is on.
            if (run.FLength == 0) {
                if (line.Count() == 1) return run.FStartIndex;
                continue;
            }
            if (!(run.FImageRect.Left <= x && x < run.FImageRect.Right)) continue;
            // The atom under the point; before or after it by the 2/5 and 3/5 thresholds, which lean
            // to the glyph's reading start. A ligature's characters share its advance equally.
            int32_t offset = run.FLength; // past the atoms: the ellipsis of a trimmed run
            ForEachAtomBox(*this, run, [&](int32_t Atom, float Left, float Right, int32_t First) {
                constexpr float Epsilon = FMX::TEpsilon::Position;
                if (x < Left - Epsilon || x > Right + Epsilon) return false;
                const int32_t count = AtomCharacters(run, Atom);
                const float part = (Right - Left) / float(count);
                const int32_t k = std::clamp(int32_t(run.FRightToLeft ? (Right - x) / std::max(part, 1e-6f)
                                                                      : (x - Left) / std::max(part, 1e-6f)),
                                             0, count - 1);
                const auto [partLeft, partRight] =
                    CharacterSpan(Left, Right, run.FRightToLeft, count, k, k + 1);
                const bool after = run.FRightToLeft ? x < partLeft + (partRight - partLeft) * 2 / 5
                                                    : x > partLeft + (partRight - partLeft) * 3 / 5;
                // A surrogate pair is one character of two units: after it means past both.
                offset = First + (count == 1 ? (after ? run.AtomUnits(Atom) : 0) : k + (after ? 1 : 0));
                return true;
            });
            int32_t index = run.FStartIndex + offset;
            while (index < length && IsCombiningMark(text[size_t(index)])) ++index;
            return std::min(index, length);
        }
    }
    return -1;
}

std::vector<FMX::TRectF> TTextLayoutNGRTL::MeasureRange(int32_t Position, int32_t Length) {
    const Sys::string& text = Text();
    const int32_t length = int32_t(text.size());
    TGPURun::AddOrGetCharGlyph(nullptr, U' ', GetAtomDictionary(nullptr), Font(), FScale, false);
    // A range takes the marks after it, and a surrogate pair whole.
    while (Position + Length < length && Position + Length >= 0 &&
           IsCombiningMark(text[size_t(Position + Length)]))
        ++Length;
    if (Position > 0 && Position < length && Sys::TCharacter::IsLowSurrogate(text[size_t(Position)])) {
        --Position;
        ++Length;
    }
    std::vector<FMX::TRectF> rects;
    const int64_t end = int64_t(Position) + Length;
    const TGPUFrame& frame = MeasuredFrame();
    for (int32_t l = 0; l < frame.Count(); ++l) {
        const TGPULine& line = frame[l];
        for (int32_t r = 0; r < line.Count(); ++r) {
            const TGPURun& run = line[r];
            const int32_t runEnd = run.FStartIndex + run.FLength;
            FMX::TRectF rect{0, 0, 0, line.FHeight};
            if (Position == length && Length <= 0 && runEnd == length) {
                // The caret after the last character: the run's trailing edge in its own direction.
                rect.Left = rect.Right = run.FRightToLeft ? run.FImageRect.Left : run.FImageRect.Right;
            } else {
                const int32_t first = std::max(Position, run.FStartIndex);
                const int32_t last = int32_t(std::min<int64_t>(end, runEnd));
                if (first >= last) continue;
                bool any = false;
                ForEachAtomBox(*this, run, [&](int32_t Atom, float Left, float Right, int32_t Offset) {
                    const int32_t a = run.FStartIndex + Offset, b = a + run.AtomUnits(Atom);
                    if (a >= last) return true;
                    if (b <= first) return false;
                    const int32_t count = AtomCharacters(run, Atom);
                    const auto [left, right] =
                        count == 1 ? std::pair{Left, Right}
                                   : CharacterSpan(Left, Right, run.FRightToLeft, count,
                                                   std::max(first - a, 0), std::min(last, b) - a);
                    rect.Left = any ? std::min(rect.Left, left) : left;
                    rect.Right = any ? std::max(rect.Right, right) : right;
                    any = true;
                    return false;
                });
                if (!any) continue;
            }
            rect.Offset(line.FTopLeft.X, line.FTopLeft.Y);
            rects.push_back(rect);
        }
    }
    return rects;
}

const TGPUFrame& TTextLayoutNGRTL::MeasuredFrame() {
    // A single line that lost runs to clipping is measured whole.
    if (WordWrap() || FFrame->Count() != 1) return *FFrame;
    if (FUnclippedFrame) return *FUnclippedFrame;
    int32_t covered = 0;
    for (int32_t r = 0; r < (*FFrame)[0].Count(); ++r) covered += (*FFrame)[0][r].FLength;
    if (covered >= int32_t(Text().size())) return *FFrame;
    // Laid out once more without clipping and kept beside the shown frame, which stays as it is: a
    // long line's caret and selection are measured many times between two layouts.
    std::unique_ptr<TGPUFrame> shown = std::move(FFrame);
    SetMeasuringText(true);
    std::unique_ptr<TGPUFrame> unclipped = std::move(FFrame);
    FFrame = std::move(shown);
    FMeasuringText = false;
    if (!unclipped) return *FFrame; // no layout took place
    FUnclippedFrame = std::move(unclipped);
    return *FUnclippedFrame;
}

std::vector<FMX::TRectF> TTextLayoutNGRTL::DoRegionForRange(Sys::TObject& Object, FMX::TTextRange Range) {
    return Self(Object).Region(Range);
}

std::vector<FMX::TRectF> TTextLayoutNGRTL::Region(FMX::TTextRange Range) {
    if (Range.Pos < 0 || Range.Length < 0) return {};
    const int32_t length = int32_t(Text().size());
    std::vector<FMX::TRectF> rects;
    if (Range.Pos != length || Range.Length != 0) {
        rects = MeasureRange(Range.Pos, Range.Length);
        if (rects.empty()) {
            // Nothing measured, an empty range inside the text among others: the text's left edge.
            FMX::TRectF rect = RectOfText();
            rect.Right = rect.Left;
            return {rect};
        }
    } else {
        if (length == 0) return {RectOfText()};
        // The caret after the last character stands at its trailing edge, in the direction of the run
        // that holds it; failing that, the last character's edge in the layout's direction.
        rects = MeasureRange(length, 0);
        if (rects.empty()) {
            rects = MeasureRange(length - 1, 1);
            for (FMX::TRectF& r : rects)
                (RightToLeft() ? r.Right : r.Left) = RightToLeft() ? r.Left : r.Right;
        }
        if (rects.empty()) {
            FMX::TRectF rect = RectOfText();
            (RightToLeft() ? rect.Right : rect.Left) = RightToLeft() ? rect.Left : rect.Right;
            return {rect};
        }
    }
    for (FMX::TRectF& r : rects) r.Offset(TopLeft().X, TopLeft().Y);
    return rects;
}

} // namespace Zarvel
