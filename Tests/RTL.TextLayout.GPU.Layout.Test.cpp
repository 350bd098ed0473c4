// The GPU layout pass: measuring, word wrap, trimming with the ellipsis, tabs, alignment, clipping, the
// trace lines, and what a reader sees of Latin words and numbers in right-to-left text.
#include "RTL.TextLayout.GPU.h"

#include "LayoutTestSupport.h"
#include "TestSupport.h"

#include "FMX.Log.h"
#include "System.Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

using namespace Zarvel;
using namespace ZarvelTest;
using FMX::TTextAlign;
using FMX::TTextTrimming;

namespace {

// The width of a text's characters one by one in the default layout font (no shaping).
float Width(const std::u32string& Text) {
    auto layout = NewLayout();
    float width = 0;
    for (char32_t c : Text) width += Advance(*layout, c);
    return width;
}

float BarHeight() {
    auto layout = NewLayout();
    return TGPURun::AddOrGetCharGlyph(nullptr, U'|', layout->GetAtomDictionary(nullptr), layout->Font(), 1,
                                      false)
        .Glyph->VerticalAdvance();
}

// Every line, run and width of a frame agree: runs side by side from 0 in screen order, each as wide
// as its atoms (and the ellipsis when trimmed), the line as wide as its runs.
void ExpectConsistent(TTextLayoutNGRTL& Layout) {
    const TGPUFrame& frame = Layout.Frame();
    const float ellipsis = Advance(Layout, 0x2026);
    float widest = 0;
    for (int32_t l = 0; l < frame.Count(); ++l) {
        const TGPULine& line = frame[l];
        float x = line.VisualFirst().FImageRect.Left;
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            EXPECT_NEAR(run.FImageRect.Left, x, 0.01) << "line " << l << " run " << p;
            if (run.FLength > 0 && !run.FFont && !run.FClipped) {
                EXPECT_NEAR(run.GetWidth(), AtomsWidth(Layout, run) + (run.FTrimmed ? ellipsis : 0), 0.01)
                    << "line " << l << " run " << p;
            }
            x = run.FImageRect.Right;
        }
        EXPECT_NEAR(line.FWidth, x - line.VisualFirst().FImageRect.Left, 0.01) << "line " << l;
        widest = std::max(widest, line.FWidth);
    }
    EXPECT_NEAR(frame.FWidth, widest, 0.01);
}

} // namespace

TEST(GPULineLayout, WrapsAtSpacesOrInsideWords) {
    const struct {
        const char16_t* Text;
        float Width;
        int RightToLeft;
        const char* Frame;
    } cases[] = {
        // The space at the cut is dropped; the next line starts with the word.
        {u"abc def", Width(U"abc d"), -1, "abc> / def>"},
        // A word wider than the line, alone, is broken at the first character that does not fit.
        {u"abcdefgh", Width(U"abc") + 0.5f, -1, "abc> / def> / gh>"},
        // The same word after another run moves to the next line whole.
        {u"ab سلام", Width(U"ab \uFEB3"), 0, "ab > / سلام<"},
        // Of two spaces at the cut only the one at the cut goes.
        {u"abc  def", Width(U"abc  d"), -1, "abc > / def>"},
        {u"abc  def", Width(U"abc "), -1, "abc > / def>"},
        {u"abc def ghi", Width(U"abc def"), -1, "abc def> / ghi>"},
        {u"سلام دنیا", Width(U"\uFEB3\uFEFC\uFEE1 \uFEA9"), -1, "سلام< / دنیا<"},
        // Mixed: the run that overflows is broken; the runs after it go with it.
        // The overflowing word begins the run after its space: the space goes, an empty run stays.
        {u"abc سلام def ghi", Width(U"abc \uFEB3\uFEFC\uFEE1 de"), 0, "abc > سلام< > / def ghi>"},
        {u"a\nbc def", Width(U"bc d"), -1, "a> / bc> / def>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text));
        TLayoutSettings settings;
        settings.Wrap = true;
        settings.Width = c.Width;
        settings.RightToLeft = c.RightToLeft;
        auto layout = Lay(c.Text, settings);
        EXPECT_EQ(Describe(*layout), c.Frame);
        ExpectConsistent(*layout);
        for (int32_t l = 0; l < layout->Frame().Count(); ++l) EXPECT_LE(layout->Frame()[l].FWidth, c.Width);
    }
}

TEST(GPULineLayout, TrimsWithAnEllipsis) {
    const float ellipsis = Width(U"\u2026");
    const struct {
        const char16_t* Text;
        TTextTrimming Trim;
        float Width;
        int RightToLeft;
        const char* Frame;
    } cases[] = {
        // By character the line ends in a letter or digit: no comma or space before the ellipsis.
        {u"Hello, wonderful world", TTextTrimming::Character, Width(U"Hello, wo") + ellipsis, -1,
         "Hello, wo>…"},
        {u"Hello, wonderful world", TTextTrimming::Character, Width(U"Hello, w") + ellipsis - 0.1f, -1,
         "Hello>…"},
        {u"Hello, wonderful world", TTextTrimming::Word, Width(U"Hello, wonderf") + ellipsis, -1, "Hello,>…"},
        {u"Hello wonderful world", TTextTrimming::Word, Width(U"Hello wonderful") + ellipsis, -1,
         "Hello wonderful>…"},
        {u"Hello", TTextTrimming::Word, ellipsis + 1, -1, ">…"},
        {u"سلام دنیای بزرگ", TTextTrimming::Word,
         Width(U"\uFEB3\uFEFC\uFEE1 \uFEA9\uFEE7\uFEF4\uFE8E\uFEF0") + ellipsis, -1, "سلام دنیای<…"},
        {u"سلام دنیای بزرگ", TTextTrimming::Character, Width(U"\uFEB3\uFEFC\uFEE1 \uFEA9\uFEE7") + ellipsis,
         -1, "سلام دن<…"},
        // A run after a trimmed one goes with the trimmed text.
        {u"abcdef سلام", TTextTrimming::Character, Width(U"abc") + ellipsis, 0, "abc>…"},
        // Fits: nothing is trimmed.
        {u"abc", TTextTrimming::Character, Width(U"abc") + 0.1f, -1, "abc>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text) + " " + std::to_string(c.Width));
        TLayoutSettings settings;
        settings.Trim = c.Trim;
        settings.Width = c.Width;
        settings.RightToLeft = c.RightToLeft;
        auto layout = Lay(c.Text, settings);
        EXPECT_EQ(Describe(*layout), c.Frame);
        ExpectConsistent(*layout);
    }
}

// A wrapped or trimmed line stays in its box unless it holds a single character, and a trimmed line ends
// in its ellipsis. A run after others on a line stood out of the box by its first glyph; the runs after a
// trimmed one took ellipses of their own, and clipping the line back could take the first ellipsis off
// with the text before it, leaving fragments of the line's end.
TEST(GPULineLayout, LinesStayInTheirBox) {
    for (const char16_t* text : MixedTexts())
        for (const float width : {45.f, 120.f})
            for (const int rtl : {0, 1})
                for (const TTextTrimming trim :
                     {TTextTrimming::None, TTextTrimming::Character, TTextTrimming::Word}) {
                    TLayoutSettings settings{.Width = width,
                                             .Wrap = trim == TTextTrimming::None,
                                             .Trim = trim,
                                             .RightToLeft = rtl};
                    const auto layout = Lay(text, settings);
                    const TGPUFrame& frame = layout->Frame();
                    for (int32_t l = 0; l < frame.Count(); ++l) {
                        const TGPULine& line = frame[l];
                        int32_t characters = 0, trimmed = -1;
                        for (int32_t r = 0; r < line.Count(); ++r) {
                            const TGPURun& run = line.GetItemByVisualOrderBidi(rtl == 1, r);
                            for (int32_t u = run.FStartIndex; u < run.FStartIndex + run.FLength; ++u)
                                characters += !Sys::TCharacter::IsLowSurrogate(text[u]);
                            if (run.FTrimmed) trimmed = r;
                        }
                        const std::string where = Sys::StringToUtf8(text) + " at " +
                                                  std::to_string(int(width)) + (rtl ? " rtl" : " ltr") +
                                                  " line " + std::to_string(l);
                        if (characters > 1) {
                            EXPECT_LE(line.FWidth, width + 0.01f) << where;
                        }
                        if (trimmed >= 0) {
                            EXPECT_EQ(trimmed, line.Count() - 1) << where << ": runs after the ellipsis";
                        }
                    }
                }
}

// A box narrower than a third of the font's size: lines of single glyphs, and a text rectangle that is
// not turned inside out.
TEST(GPULineLayout, ANarrowBoxHasATextRectangle) {
    const auto layout = Lay(u"ab\ncd", {.Width = 1, .Wrap = true, .FontSize = 24});
    EXPECT_GE(layout->TextRect().Width(), 0);
    for (const FMX::TRectF& r : layout->RegionForRange({5, 0})) EXPECT_LE(r.Left, r.Right);
}

TEST(GPULineLayout, TabsReachTheNextStop) {
    auto layout = Lay(u"\t\tab\tc");
    const float stop = Width(U" ") * 8;
    EXPECT_FLOAT_EQ(layout->TabSize(), stop);
    // Each leading tab is a run of its own; one that starts exactly on a stop goes a whole stop.
    ASSERT_EQ(Describe(*layout), "\t> \t> ab\tc>");
    const TGPULine& line = layout->Frame()[0];
    EXPECT_FLOAT_EQ(line[0].GetWidth(), stop);
    EXPECT_FLOAT_EQ(line[1].GetWidth(), stop);
    const TGPURun& rest = line[2];
    EXPECT_FLOAT_EQ(rest.FImageRect.Left, 2 * stop);
    // The tab inside "ab\tc" reaches the third stop.
    EXPECT_FLOAT_EQ(rest.DrawTag(2).TabAdvance(), 3 * stop - (2 * stop + Width(U"ab")));
    EXPECT_FLOAT_EQ(line.FWidth, 3 * stop + Width(U"c"));
    // In a right-to-left run the rest goes left of its tab.
    auto rtl = Lay(u"\tسلام", {.RightToLeft = 1});
    EXPECT_EQ(Describe(*rtl), "سلام< \t<");
}

TEST(GPULineLayout, EmptyParagraphsAreOneBarHigh) {
    for (const char16_t* text : {u"", u"\n", u"a\n\u2029b\u2029"}) {
        SCOPED_TRACE(Sys::StringToUtf8(text));
        auto layout = Lay(text);
        const TGPUFrame& frame = layout->Frame();
        float height = 0;
        for (int32_t l = 0; l < frame.Count(); ++l) {
            const TGPULine& line = frame[l];
            if (line[0].FLength == 0) {
                EXPECT_EQ(line.FWidth, 1);
                EXPECT_FLOAT_EQ(line.FHeight, BarHeight());
                EXPECT_EQ(line[0].FImageRect, (FMX::TRectF{0, 0, 1, line.FHeight}));
            }
            EXPECT_FLOAT_EQ(line.FTopLeft.Y, height);
            height += line.FHeight;
        }
        EXPECT_FLOAT_EQ(frame.FHeight, height);
    }
}

TEST(GPULineLayout, AlignsFrameAndLinesInsideThePadding) {
    const float a = Width(U"a"), abc = Width(U"abc"), h = BarHeight();
    const struct {
        TTextAlign Align, VAlign;
        float LineX[2], FrameX, FrameY;
    } cases[] = {
        {TTextAlign::Leading, TTextAlign::Leading, {10, 10}, 10, 5},
        {TTextAlign::Center,
         TTextAlign::Center,
         {10 + (80 - abc) / 2, 10 + (80 - a) / 2},
         10 + (80 - abc) / 2,
         5 + (40 - 2 * h) / 2},
        {TTextAlign::Trailing, TTextAlign::Trailing, {90 - abc, 90 - a}, 90 - abc, 45 - 2 * h},
    };
    for (const auto& c : cases) {
        auto layout = NewLayout();
        layout->BeginUpdate();
        layout->SetText(u"abc\na");
        layout->SetMaxSize({100, 52});
        layout->SetPadding({10, 5, 10, 7});
        layout->SetHorizontalAlign(c.Align);
        layout->SetVerticalAlign(c.VAlign);
        layout->EndUpdate();
        const TGPUFrame& frame = layout->Frame();
        ASSERT_EQ(frame.Count(), 2);
        EXPECT_FLOAT_EQ(frame.FTopLeft.X, c.FrameX);
        EXPECT_FLOAT_EQ(frame.FTopLeft.Y, c.FrameY);
        EXPECT_FLOAT_EQ(frame[0].FTopLeft.X, c.LineX[0]);
        EXPECT_FLOAT_EQ(frame[1].FTopLeft.X, c.LineX[1]);
        EXPECT_FLOAT_EQ(frame[0].FTopLeft.Y, c.FrameY);
        EXPECT_FLOAT_EQ(frame[1].FTopLeft.Y, c.FrameY + frame[0].FHeight);
    }
}

TEST(GPULineLayout, ClipsWhatFallsOutsideTheBox) {
    const float h = BarHeight();
    // Centred vertically in a box one and a half lines high: the first line reaches above the box and
    // is clipped, the third lies below it and goes.
    {
        auto layout = Lay(u"a\nb\nc", {.Height = 1.5f * h, .VAlign = TTextAlign::Center});
        EXPECT_EQ(Describe(*layout), "a># / b> / c>#");
        layout = Lay(u"a\nb\nc\nd\ne", {.Height = 1.5f * h, .VAlign = TTextAlign::Center});
        EXPECT_EQ(Describe(*layout), "b># / c> / d>#");
        EXPECT_FLOAT_EQ(layout->Frame().FTopLeft.Y, (1.5f * h - 5 * h) / 2 + h);
        layout = Lay(u"a\nb\nc", {.Height = 1.5f * h});
        EXPECT_EQ(Describe(*layout), "a> / b>#");
    }
    // A right-to-left line centred in a box too narrow loses whole runs at the left first, then the
    // glyphs of the run that crosses the left edge; at the right the crossing run ends with the glyph
    // that crosses the edge.
    {
        const Sys::string text = u"ab cd سلام ef"; // on screen: "ef", " سلام ", "ab cd"
        const float full = Lay(text, {.RightToLeft = 1})->Frame().FWidth;
        const float overflow = Width(U"ef ") + 1, box = full - 2 * overflow;
        auto layout = Lay(text, {.Width = box, .Align = TTextAlign::Center, .RightToLeft = 1});
        const TGPULine& line = layout->Frame()[0];
        ASSERT_EQ(line.Count(), 2);
        const TGPURun& left = line.VisualFirst();
        EXPECT_EQ(SourceOf(*layout, left), u" سلام"); // its last atom, the space, stood leftmost
        EXPECT_TRUE(left.FClipped);
        EXPECT_NEAR(line.FTopLeft.X + left.FImageRect.Left, -1, 0.01);
        const TGPURun& right = line.VisualLast();
        EXPECT_EQ(SourceOf(*layout, right).substr(0, 2), u"ab");
        EXPECT_TRUE(right.FClipped);
        const float end = line.FTopLeft.X + right.FImageRect.Right;
        EXPECT_GT(end, box);
        EXPECT_LE(end - Advance(*layout, right.Atom(right.UCS4Length() - 1)), box);
        ExpectConsistent(*layout);
        // Measuring keeps the whole line; afterwards the layout is as before.
        layout->SetMeasuringText(true);
        EXPECT_EQ(Describe(*layout), "ef>  سلام < ab cd>");
        const std::string clipped =
            Describe(*Lay(text, {.Width = box, .Align = TTextAlign::Center, .RightToLeft = 1}));
        layout->SetMeasuringText(false);
        EXPECT_EQ(Describe(*layout), clipped);
    }
}

TEST(GPULineLayout, ScaleTurnsDevicePixelsIntoLayoutUnits) {
    auto one = Lay(u"abc");
    auto layout = NewLayout();
    layout->SetScale(2);
    layout->SetText(u"abc");
    EXPECT_EQ(layout->FScaleFactor, 0.5f);
    // Glyphs rasterised at twice the size measure about the same in layout units.
    EXPECT_NEAR(layout->Frame().FWidth, one->Frame().FWidth, 1.0);
    EXPECT_NE(&layout->GetAtomDictionary(nullptr), &one->GetAtomDictionary(nullptr));
    // A canvas of another scale wins at the next pass.
    FMX::TBitmap bitmap(10, 10);
    auto canvas = FMX::TCanvas::CreateFromBitmap(FMX::TCanvas::ClassRecord(), bitmap, 3);
    TTextLayoutNGRTL onCanvas(TTextLayoutNGRTL::ClassRecord(), canvas.get());
    onCanvas.SetText(u"abc");
    EXPECT_EQ(onCanvas.FScale, 3);
}

TEST(GPULineLayout, TraceLinesChangeNothing) {
    std::vector<std::string> lines;
    const TLayoutSettings settings{.Width = Width(U"abc d"), .Wrap = true};
    const std::string quiet = Describe(*Lay(u"abc def", settings));
    FMX::Log::SetSink(
        [](const Sys::string& Line, void* Context) {
            static_cast<std::vector<std::string>*>(Context)->push_back(Sys::StringToUtf8(Line));
        },
        &lines);
    const std::string traced = Describe(*Lay(u"abc def", settings));
    FMX::Log::SetSink(nullptr);
    EXPECT_EQ(traced, quiet);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "DoRenderLayout:Start", "DoRenderLayout: -- LineIndex: 0",
                         "DoRenderLayout: ---- RunIndex: 0:0", "DoRenderLayout: ---- RunIndex: 0:0(0,7)",
                         "DoRenderLayout: -- LineIndex: 1", "DoRenderLayout: ---- RunIndex: 1:0",
                         "DoRenderLayout: ---- RunIndex: 1:0(4,3)", "DoRenderLayout:End"}));
}

TEST(GPULineLayout, WrapsAParagraphOfAHundredThousandCharacters) {
    // No break at all: a pasted log line, then a long Persian paragraph with spaces.
    const Sys::string words[] = {u"x", u"\u0633\u0644\u0627\u0645 "};
    for (const Sys::string& word : words) {
        Sys::string text;
        while (text.size() < 100000) text += word;
        SCOPED_TRACE(Sys::StringToUtf8(word));
        auto layout = Lay(text, {.Width = 300, .Wrap = true});
        const TGPUFrame& frame = layout->Frame();
        ASSERT_GT(frame.Count(), 100);
        // Every character is on a line, in order, but the spaces dropped at the cuts.
        int32_t next = 0;
        for (int32_t l = 0; l < frame.Count(); ++l) {
            const TGPULine& line = frame[l];
            EXPECT_LE(line.FWidth, 300);
            for (int32_t r = 0; r < line.Count(); ++r) {
                const TGPURun& run = line[r];
                if (run.FStartIndex == next + 1 && text[size_t(next)] == u' ') ++next;
                ASSERT_EQ(run.FStartIndex, next) << "line " << l;
                next += run.FLength;
            }
        }
        EXPECT_GE(next, int32_t(text.size()) - 1);
    }
}

// ---- Latin words and numbers read left to right wherever they stand

namespace {

// For each UTF-16 index of the text, the place of its glyph on screen counted from the left of its
// line (-1 for what no run shows).
std::vector<int32_t> ScreenPlaces(const TTextLayoutNGRTL& Layout) {
    std::vector<int32_t> places(Layout.Text().size(), -1);
    const TGPUFrame& frame = Layout.Frame();
    for (int32_t l = 0; l < frame.Count(); ++l) {
        int32_t place = 0;
        const TGPULine& line = frame[l];
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            const int32_t count = run.UCS4Length();
            for (int32_t k = 0; k < count; ++k) {
                const int32_t atom = run.FRightToLeft ? count - 1 - k : k;
                const int32_t first = run.FStartIndex + run.UCS4IndexToUTF16Index(atom);
                for (int32_t u = 0; u < run.AtomUnits(atom); ++u) places[size_t(first + u)] = place;
                ++place;
            }
        }
    }
    return places;
}

bool IsAsciiLetter(char16_t C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}
bool IsDigit(char16_t C) {
    return Sys::TCharacter::IsDigit(C);
}

// The maximal stretches a reader reads left to right: Latin words, and numbers with their inner
// separators.
std::vector<std::pair<size_t, size_t>> ReadableStretches(const Sys::string& Text) {
    std::vector<std::pair<size_t, size_t>> stretches;
    for (size_t i = 0; i < Text.size();) {
        size_t end = i;
        if (IsAsciiLetter(Text[i])) {
            while (end < Text.size() && IsAsciiLetter(Text[end])) ++end;
        } else if (IsDigit(Text[i])) {
            while (end < Text.size() &&
                   (IsDigit(Text[end]) ||
                    (end + 1 < Text.size() && IsDigit(Text[end + 1]) && IsDigit(Text[end - 1]) &&
                     Sys::string(u".,'\u066B\u066C").find(Text[end]) != Sys::string::npos)))
                ++end;
        }
        if (end > i + 1) stretches.push_back({i, end});
        i = std::max(end, i + 1);
    }
    return stretches;
}

} // namespace

TEST(GPULineLayout, LatinWordsAndNumbersReadLeftToRight) {
    TSettingsGuard guard;
    std::vector<TRTLGlobalOptions> optionSets = {{}};
    for (int o = 0; o <= int(TRTLGlobalOption::WeakFollowLineDirection); ++o)
        optionSets.push_back({TRTLGlobalOption(o)});
    optionSets.push_back(TRTLGlobalOptions::FromBits(0x7FF));
    for (const TRTLGlobalOptions options : optionSets)
        for (const auto order :
             {TRTLGlobalSettings::TMathOrder::LeftToRight, TRTLGlobalSettings::TMathOrder::ArabicRightToLeft})
            for (const auto digits : {TRTLGlobalSettings::TArabicDigitType::ArabicDigitType1,
                                      TRTLGlobalSettings::TArabicDigitType::Latin}) {
                TRTLGlobalSettings::Options = options;
                TRTLGlobalSettings::EquationOrder = order;
                TRTLGlobalSettings::ArabicDigitType = digits;
                for (const char16_t* text : MixedTexts())
                    for (const int direction : {-1, 0, 1}) {
                        auto layout = Lay(text, {.RightToLeft = direction});
                        const std::vector<int32_t> places = ScreenPlaces(*layout);
                        for (const auto& [first, end] : ReadableStretches(text)) {
                            for (size_t i = first + 1; i < end; ++i)
                                ASSERT_GT(places[i], places[i - 1])
                                    << Sys::StringToUtf8(text) << " direction " << direction << " options "
                                    << options.ToBits() << " equation order " << int(order) << ": \""
                                    << Sys::StringToUtf8(Sys::string(text).substr(first, end - first))
                                    << "\" reads backwards; " << Describe(*layout);
                        }
                    }
            }
}

// ---- Whole layouts kept exactly

namespace {

// Everything a laid-out frame places: each line's box and flags, each run's text, direction, box and
// marks in screen order.
std::string Fingerprint(const TTextLayoutNGRTL& Layout) {
    std::string out;
    char buffer[160];
    const TGPUFrame& frame = Layout.Frame();
    std::snprintf(buffer, sizeof buffer, "frame %.2f %.2f %.2f %.2f\n", frame.FTopLeft.X, frame.FTopLeft.Y,
                  frame.FWidth, frame.FHeight);
    out += buffer;
    for (int32_t l = 0; l < frame.Count(); ++l) {
        const TGPULine& line = frame[l];
        std::snprintf(buffer, sizeof buffer, "line %.2f %.2f %.2f %.2f %d %d\n", line.FTopLeft.X,
                      line.FTopLeft.Y, line.FWidth, line.FHeight, int(line.FWrapped), line.FStartIndex);
        out += buffer;
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            std::snprintf(buffer, sizeof buffer, " run %d %d %d%d%d %.2f %.2f %.2f %.2f %.2f %d\n",
                          run.FStartIndex, run.FLength, int(run.FRightToLeft), int(run.FTrimmed),
                          int(run.FClipped), run.FImageRect.Left, run.FImageRect.Top, run.FImageRect.Right,
                          run.FImageRect.Bottom, run.FSpaceExtra, run.UCS4Length());
            out += buffer;
        }
    }
    return out;
}

std::string Digest(const std::string& Text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : Text) hash = (hash ^ c) * 1099511628211ull;
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

// Named layouts of the mixed texts, one by one and as one long paragraph, over the settings that change
// how lines break: widths from narrower than a word to a sentence, each direction, trimming,
// justification, alignment.
std::vector<std::pair<std::string, std::string>> WrappedLayoutFingerprints() {
    std::vector<std::pair<std::string, Sys::string>> texts;
    Sys::string joined;
    for (size_t i = 0; i < MixedTexts().size(); ++i) {
        texts.push_back({"mixed" + std::to_string(i), MixedTexts()[i]});
        joined += Sys::string(MixedTexts()[i]) + (i % 7 == 6 ? u"\t" : u" ");
    }
    texts.push_back({"paragraph", joined});
    std::ifstream sample(std::string(ZARVEL_TEST_DATA) + "/sample.txt");
    const std::string bytes((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    texts.push_back({"sample", Sys::Utf8ToString(bytes)});
    const float widths[] = {12, 45, 120, 310};
    const TTextAlign aligns[] = {TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing};
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, text] : texts)
        for (const float width : widths)
            for (int rtl = -1; rtl <= 1; ++rtl)
                for (int variant = 0; variant < 4; ++variant) {
                    TLayoutSettings settings{.Width = width,
                                             .Height = 400,
                                             .Wrap = variant != 3,
                                             .Align = aligns[variant % 3],
                                             .RightToLeft = rtl};
                    if (variant == 1) settings.Justify = TTextJustification::Kashida;
                    if (variant == 2) settings.Justify = TTextJustification::Words;
                    if (variant == 3) settings.Trim = TTextTrimming::Word;
                    const std::string key = name + " w" + std::to_string(int(width)) + " d" +
                                            std::to_string(rtl) + " v" + std::to_string(variant);
                    const auto layout = Lay(text, settings);
                    out.push_back({key, Digest(Describe(*layout) + "\n" + Fingerprint(*layout))});
                }
    return out;
}

} // namespace

// Faster ways of breaking lines must place every run exactly where the approved layouts did.
// ZARVEL_APPROVE=1 writes the approved fingerprints instead.
TEST(GPULineLayout, WrappedLayoutsStayAsApproved) {
    const std::string path = std::string(ZARVEL_TEST_DATA) + "/golden/wrapped-layouts.txt";
    const auto fingerprints = WrappedLayoutFingerprints();
    const char* approve = std::getenv("ZARVEL_APPROVE");
    if (approve && std::string(approve) == "1") {
        std::ofstream file(path);
        for (const auto& [key, digest] : fingerprints) file << key << '\t' << digest << '\n';
        return;
    }
    std::map<std::string, std::string> approved;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            approved[line.substr(0, tab)] = line.substr(tab + 1);
    ASSERT_EQ(approved.size(), fingerprints.size()) << path;
    for (const auto& [key, digest] : fingerprints) EXPECT_EQ(digest, approved[key]) << key;
}
