// Measuring and hit testing the GPU layout: the text's size, the position under a point on either
// side of Latin, Arabic and ligature glyphs, marks and surrogate pairs, points beside, above and below
// the lines, regions of ranges across direction boundaries, the caret at the end, and properties over
// mixed texts.
#include "RTL.TextLayout.GPU.h"

#include "LayoutTestSupport.h"
#include "TestSupport.h"

#include "System.Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Zarvel;
using namespace ZarvelTest;
using FMX::TRectF;

namespace {

// The box of one character: the region of the range of its units.
TRectF Box(TTextLayoutNGRTL& Layout, int32_t Index, int32_t Length = 1) {
    const std::vector<TRectF> rects = Layout.RegionForRange({Index, Length});
    EXPECT_EQ(rects.size(), 1u) << "character " << Index;
    return rects.empty() ? TRectF{} : rects.front();
}

float MidY(const TRectF& R) {
    return (R.Top + R.Bottom) / 2;
}

// Positions of x over a box: at a fraction of its width from the left.
FMX::TPointF At(const TRectF& R, float Fraction) {
    return {R.Left + R.Width() * Fraction, MidY(R)};
}

} // namespace

TEST(GPULayoutMeasure, SizeOfTheText) {
    auto layout = Lay(u"abc\nde", {.Width = 200, .Height = 100});
    layout->SetTopLeft({10, 20});
    EXPECT_FLOAT_EQ(layout->TextWidth(), layout->Frame().FWidth);
    EXPECT_FLOAT_EQ(layout->TextHeight(), layout->Frame().FHeight);
    const TRectF rect = layout->TextRect();
    // Several lines: the box's width less a third of the font size.
    EXPECT_EQ(rect, (TRectF{10, 20, 10 + 200 - 4, 20 + layout->Frame().FHeight}));
    auto low = Lay(u"a\nb\nc\nd", {.Height = 20});
    EXPECT_FLOAT_EQ(low->TextHeight(), 20); // the box's height when the text is taller
    auto single = Lay(u"abc");
    EXPECT_FLOAT_EQ(single->TextRect().Width(), single->TextWidth());
}

TEST(GPULayoutMeasure, PointsOnGlyphs) {
    // "ab" then an Arabic word (beh, lam-alef) in a left-to-right layout: a point in the right two
    // fifths of a Latin glyph is after it; in the left two fifths of an Arabic glyph it is after it.
    auto layout = Lay(u"ab \u0628\u0644\u0627 c");
    const TRectF a = Box(*layout, 0), beh = Box(*layout, 3), lamAlef = Box(*layout, 4, 2);
    EXPECT_FLOAT_EQ(lamAlef.Right, beh.Left); // right to left: the ligature stands left of beh
    const struct {
        FMX::TPointF Point;
        int32_t Index;
    } cases[] = {
        {At(a, 0.1f), 0},
        {At(a, 0.55f), 0},
        {At(a, 0.65f), 1},
        {At(beh, 0.9f), 3}, // the right three fifths: before beh
        {At(beh, 0.45f), 3},
        {At(beh, 0.35f), 4}, // the left two fifths: after it
        // The ligature's two letters share its width: lam on the right half, alef on the left.
        {At(lamAlef, 0.95f), 4},
        {At(lamAlef, 0.7f), 4},
        {At(lamAlef, 0.55f), 5},
        {At(lamAlef, 0.45f), 5},
        {At(lamAlef, 0.1f), 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout->PositionAtPoint(c.Point), c.Index) << c.Point.X << "," << c.Point.Y;
}

TEST(GPULayoutMeasure, PointsBesideAboveAndBelow) {
    const float h = Box(*Lay(u"a"), 0).Height();
    const struct {
        const char16_t* Text;
        int RightToLeft;
        FMX::TPointF Point;
        int32_t Index;
    } cases[] = {
        {u"abc", 0, {-5, 5}, 0},
        {u"abc", 0, {500, 5}, 3},
        {u"سلام", 1, {-5, 5}, 4},  // left of a right-to-left line: its end
        {u"سلام", 1, {500, 5}, 0}, // right of it: its start
        // Beside a line of two runs: the edge of the run that stands there, in its direction.
        {u"abc سلام", 1, {-5, 5}, 8},
        {u"abc سلام", 1, {500, 5}, 3},
        {u"abc\ndef", 0, {-5, -50}, 0}, // above the first line: the first line
        {u"abc\ndef", 0, {500, h + 5}, 7},
        {u"abc\ndef", 0, {5, 2 * h + 5}, -1}, // below the last line
    };
    for (const auto& c : cases) {
        auto layout = Lay(c.Text, {.RightToLeft = c.RightToLeft});
        EXPECT_EQ(layout->PositionAtPoint(c.Point), c.Index) << Sys::StringToUtf8(c.Text) << " " << c.Point.X;
    }
    // The layout's place and padding are taken off.
    auto moved = Lay(u"abc", {.Width = 100, .Align = FMX::TTextAlign::Center});
    moved->SetTopLeft({1000, 1000});
    const TRectF b = Box(*moved, 1);
    EXPECT_GT(b.Left, 1000);
    EXPECT_EQ(moved->PositionAtPoint(At(b, 0.2f)), 1);
}

TEST(GPULayoutMeasure, MarksAndSurrogatePairs) {
    // A caret never stands between a letter and its marks, nor inside a surrogate pair.
    auto layout = Lay(u"ab\u0301c x\U0001F600y");
    const TRectF b = Box(*layout, 1, 2), emoji = Box(*layout, 6, 2);
    EXPECT_EQ(layout->PositionAtPoint(At(b, 0.9f)), 3);
    EXPECT_EQ(layout->PositionAtPoint(At(emoji, 0.1f)), 6);
    EXPECT_EQ(layout->PositionAtPoint(At(emoji, 0.9f)), 8);
    // A range from the low half of the pair takes the pair; one ending before a mark takes the mark.
    EXPECT_EQ(layout->RegionForRange({7, 1}).front(), emoji);
    EXPECT_EQ(layout->RegionForRange({1, 1}).front(), b);
}

TEST(GPULayoutMeasure, RegionsAcrossDirectionsAndTheCaret) {
    // "ab " then "سلام" in a left-to-right layout: a range over "b", the space and "سل" is two
    // rectangles, one per run: from "b" to the space's end, and the right end of the Arabic word.
    auto layout = Lay(u"ab سلام");
    const std::vector<TRectF> rects = layout->RegionForRange({1, 4});
    ASSERT_EQ(rects.size(), 2u);
    const TRectF b = Box(*layout, 1), space = Box(*layout, 2), word = Box(*layout, 3, 4);
    EXPECT_EQ(rects[0], (TRectF{b.Left, b.Top, space.Right, b.Bottom}));
    EXPECT_FLOAT_EQ(rects[1].Right, word.Right);
    EXPECT_GT(rects[1].Left, word.Left);
    EXPECT_FLOAT_EQ(space.Right, word.Left); // not adjacent in reading, adjacent on screen here

    const struct {
        const char16_t* Text;
        int RightToLeft;
        bool AtRightEdgeOfLastCharacter;
    } carets[] = {
        {u"abc", 0, true},
        {u"سلام", 1, false},
        {u"سلام abc", 1, true}, // the last character's run reads left to right
        {u"abc سلام", 0, false},
    };
    for (const auto& c : carets) {
        auto l = Lay(c.Text, {.RightToLeft = c.RightToLeft});
        const int32_t n = int32_t(Sys::string(c.Text).size());
        const std::vector<TRectF> caret = l->RegionForRange({n, 0});
        ASSERT_EQ(caret.size(), 1u);
        const TRectF last = Box(*l, n - 1);
        EXPECT_EQ(caret[0].Width(), 0) << Sys::StringToUtf8(c.Text);
        EXPECT_FLOAT_EQ(caret[0].Left, c.AtRightEdgeOfLastCharacter ? last.Right : last.Left)
            << Sys::StringToUtf8(c.Text);
    }
    // An empty text's caret is its text rectangle; an empty range inside a text measures nothing and
    // gives the text's left edge; negative ranges nothing at all.
    auto empty = Lay(u"");
    EXPECT_EQ(empty->RegionForRange({0, 0}), (std::vector<TRectF>{empty->TextRect()}));
    EXPECT_EQ(layout->RegionForRange({2, 0}).front().Width(), 0);
    EXPECT_EQ(layout->RegionForRange({2, 0}).front().Left, layout->TextRect().Left);
    EXPECT_TRUE(layout->RegionForRange({-1, 2}).empty());
    EXPECT_TRUE(layout->RegionForRange({1, -2}).empty());
}

TEST(GPULayoutMeasure, AClippedLineIsMeasuredWhole) {
    const Sys::string text = u"abc def ghi jkl";
    auto layout = Lay(text, {.Width = 30, .Align = FMX::TTextAlign::Center});
    ASSERT_LT(layout->Frame()[0].Count(), 3); // runs went to clipping
    const std::string before = Describe(*layout);
    const std::vector<TRectF> all = layout->RegionForRange({0, int32_t(text.size())});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].Width(), Lay(text)->TextWidth(), 0.01);
    EXPECT_EQ(Describe(*layout), before); // as it was
}

// ---- Properties over mixed texts

namespace {

// Runs of covered x on each line, merged: the picture a region draws.
std::map<float, std::vector<std::pair<float, float>>> Coverage(const std::vector<TRectF>& Rects) {
    std::map<float, std::vector<std::pair<float, float>>> lines;
    for (const TRectF& r : Rects)
        if (r.Width() > 0.001f) lines[r.Top].push_back({r.Left, r.Right});
    for (auto& [top, spans] : lines) {
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<float, float>> merged;
        for (const auto& s : spans)
            if (!merged.empty() && s.first <= merged.back().second + 0.01f)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        spans = merged;
    }
    return lines;
}

void ExpectSameCoverage(const std::vector<TRectF>& A, const std::vector<TRectF>& B, const std::string& What) {
    const auto a = Coverage(A), b = Coverage(B);
    ASSERT_EQ(a.size(), b.size()) << What;
    for (const auto& [top, spans] : a) {
        ASSERT_TRUE(b.count(top)) << What;
        const auto& other = b.at(top);
        ASSERT_EQ(spans.size(), other.size()) << What;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].first, other[i].first, 0.01) << What;
            EXPECT_NEAR(spans[i].second, other[i].second, 0.01) << What;
        }
    }
}

// The run that holds the character at Index; null when no run does.
const TGPURun* RunOf(const TTextLayoutNGRTL& Layout, int32_t Index) {
    const TGPUFrame& frame = Layout.Frame();
    for (int32_t l = 0; l < frame.Count(); ++l)
        for (int32_t r = 0; r < frame[l].Count(); ++r) {
            const TGPURun& run = frame[l][r];
            if (Index >= run.FStartIndex && Index < run.FStartIndex + run.FLength) return &run;
        }
    return nullptr;
}

bool IsMark(char16_t C) {
    const Sys::TUnicodeCategory c = Sys::TCharacter::GetUnicodeCategory(C);
    return c >= Sys::TUnicodeCategory::Mn && c <= Sys::TUnicodeCategory::Me;
}

// The settings the properties hold under: as laid out by default, and wrapped narrow and justified,
// where runs gain width between their glyphs.
struct TVariant {
    const char* Name;
    TLayoutSettings Settings;
};
const std::vector<TVariant>& Variants() {
    using J = Zarvel::TTextJustification;
    static const std::vector<TVariant> variants = {
        {"", {}},
        {" justified by kashida at 110", {.Width = 110, .Wrap = true, .Justify = J::Kashida}},
        {" justified by words at 90", {.Width = 90, .Wrap = true, .Justify = J::Words}},
    };
    return variants;
}

} // namespace

TEST(GPULayoutMeasure, EveryPositionHasAPointThatGivesItBack) {
    for (const char16_t* text : MixedTexts())
        for (const int direction : {0, 1})
            for (const TVariant& variant : Variants()) {
                TLayoutSettings settings = variant.Settings;
                settings.RightToLeft = direction;
                auto layout = Lay(text, settings);
                const Sys::string s = text;
                const int32_t n = int32_t(s.size());
                const std::string what =
                    Sys::StringToUtf8(text) + " direction " + std::to_string(direction) + variant.Name;
                int32_t positions = 0, checked = 0, breaks = 0;
                for (int32_t i = 0; i <= n; ++i) {
                    // A position inside a pair or before a mark is no place for a caret; a character on no
                    // line (a paragraph break) has no glyph to point at.
                    if (i < n && (Sys::TCharacter::IsLowSurrogate(s[size_t(i)]) || IsMark(s[size_t(i)])))
                        continue;
                    // Just inside the character's reading start, or just inside the last one's end.
                    const bool end = i == n || s[size_t(i)] == u'\n';
                    const int32_t c = end ? i - 1 : i;
                    if (c < 0 || s[size_t(c)] == u'\n') continue;
                    ++positions;
                    // A format character (ZWNJ, a direction mark) has no width to point into.
                    if (Sys::TCharacter::GetUnicodeCategory(s[size_t(c)]) == Sys::TUnicodeCategory::Cf)
                        continue;
                    // Nor has the space word wrap broke the line at, which stays on neither line.
                    if (s[size_t(c)] == u' ' && !RunOf(*layout, c)) {
                        ++breaks;
                        continue;
                    }
                    const int32_t units = Sys::TCharacter::IsHighSurrogate(s[size_t(c)]) ? 2 : 1;
                    const std::vector<TRectF> rects = layout->RegionForRange({c, units});
                    ASSERT_EQ(rects.size(), 1u) << what << ": character " << c;
                    ASSERT_GE(rects[0].Width(), 0.5f) << what << ": character " << c;
                    const TRectF& r = rects[0];
                    // The side a caret before the character stands on is its run's reading start.
                    const TGPURun* run = RunOf(*layout, c);
                    ASSERT_NE(run, nullptr) << what << ": character " << c;
                    const float x = (run->FRightToLeft != end) ? r.Right - 0.05f : r.Left + 0.05f;
                    const int32_t hit = layout->PositionAtPoint({x, MidY(r)});
                    ++checked;
                    // The same boundary may be reached from its other side: a position whose caret stands
                    // at the same place.
                    if (hit != i) {
                        const auto caret = [&](int32_t P) {
                            return layout->RegionForRange({P < n ? P : P - 1, 1}).front();
                        };
                        EXPECT_NEAR(caret(hit).Left + caret(hit).Right, caret(i).Left + caret(i).Right, 0.02f)
                            << what << ": position " << i << " comes back as " << hit;
                    }
                }
                // Only format characters and spaces at line breaks were passed over.
                int32_t format = breaks;
                for (int32_t i = 0; i < n; ++i)
                    format += Sys::TCharacter::GetUnicodeCategory(s[size_t(i)]) == Sys::TUnicodeCategory::Cf;
                EXPECT_GE(checked, positions - format) << what;
                EXPECT_GT(checked, 0) << what;
            }
}

TEST(GPULayoutMeasure, RegionsOfALineCoverItsRunsOnceAndAddUp) {
    for (const char16_t* text : MixedTexts())
        for (const int direction : {0, 1})
            for (const TVariant& variant : Variants()) {
                TLayoutSettings settings = variant.Settings;
                settings.RightToLeft = direction;
                auto layout = Lay(text, settings);
                const int32_t n = int32_t(Sys::string(text).size());
                const std::string what =
                    Sys::StringToUtf8(text) + " direction " + std::to_string(direction) + variant.Name;
                const TGPUFrame& frame = layout->Frame();
                for (int32_t l = 0; l < frame.Count(); ++l) {
                    const TGPULine& line = frame[l];
                    if (line[0].FLength == 0) continue; // an empty paragraph: a bar, no characters
                    const TGPURun& first = line[0];
                    const TGPURun& last = line[line.Count() - 1];
                    const std::vector<TRectF> rects = layout->RegionForRange(
                        {first.FStartIndex, last.FStartIndex + last.FLength - first.FStartIndex});
                    // No two rectangles overlap, and together they are as wide as the line's runs.
                    float width = 0;
                    for (size_t i = 0; i < rects.size(); ++i) {
                        width += rects[i].Width();
                        for (size_t k = i + 1; k < rects.size(); ++k)
                            EXPECT_LE(std::min(rects[i].Right, rects[k].Right) -
                                          std::max(rects[i].Left, rects[k].Left),
                                      0.01f)
                                << what;
                    }
                    EXPECT_NEAR(width, line.FWidth, 0.05f) << what;
                }
                const std::vector<TRectF> whole = layout->RegionForRange({0, n});
                for (int32_t k = 1; k < n; ++k) {
                    std::vector<TRectF> parts = layout->RegionForRange({0, k});
                    const std::vector<TRectF> rest = layout->RegionForRange({k, n - k});
                    parts.insert(parts.end(), rest.begin(), rest.end());
                    ExpectSameCoverage(parts, whole, what + " cut at " + std::to_string(k));
                }
            }
}
