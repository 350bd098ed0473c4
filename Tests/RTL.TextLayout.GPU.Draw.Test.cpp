// Drawing the GPU layout: marks against their letters, colour glyphs untinted, the ellipsis by
// alignment, re-colouring, render batches and cache textures, underline, the path, and pictures of
// whole texts compared with approved ones.
#include "RTL.TextLayout.GPU.h"

#include "LayoutTestSupport.h"
#include "TestSupport.h"

#include "FMX.Log.h"
#include "RTL.FontGlyphs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace Zarvel;
using namespace ZarvelTest;
using FMX::TAlphaColor;
using FMX::TAlphaColorRec;
using FMX::TBitmap;

namespace {

// A layout drawn into a new white picture of its box on a GPU canvas.
struct TPicture {
    TBitmap Bitmap;
    std::unique_ptr<FMX::TCanvas> Canvas;

    TPicture(int Width, int Height) : Bitmap(Width, Height) {
        Canvas = FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), Bitmap);
        Canvas->BeginScene();
        Canvas->Clear(FMX::TAlphaColors::White);
        Canvas->EndScene();
    }
    void Draw(TTextLayoutNGRTL& Layout) {
        Canvas->BeginScene();
        Layout.DrawLayout(Canvas.get());
        Canvas->EndScene();
    }
    bool Ink(int X, int Y) const {
        return TAlphaColorRec::R(Bitmap.Pixel(X, Y)) < 160 || TAlphaColorRec::B(Bitmap.Pixel(X, Y)) < 160;
    }
    // The box of the pixels that differ from white.
    FMX::TRect InkBox() const {
        FMX::TRect box{Bitmap.Width(), Bitmap.Height(), 0, 0};
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (Ink(x, y))
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return box;
    }
};

TPicture Drawn(TTextLayoutNGRTL& Layout, int Width = 200, int Height = 60) {
    TPicture picture(Width, Height);
    picture.Draw(Layout);
    return picture;
}

} // namespace

TEST(GPULayoutDraw, MarksStandAboveAndBelowTheirLetters) {
    // Beh alone, with a kasra and with a fatha: the kasra's ink lies wholly below the letter's, the
    // fatha's wholly above, and both over the letter's columns.
    auto draw = [](const char16_t* Text) {
        auto layout = Lay(Text, {.RightToLeft = 1, .FontSize = 40});
        layout->SetTopLeft({10, 10});
        return Drawn(*layout, 100, 80);
    };
    const TPicture letter = draw(u"\u0628"), kasra = draw(u"\u0628\u0650"), fatha = draw(u"\u0628\u064E");
    const FMX::TRect beh = letter.InkBox();
    ASSERT_FALSE(beh.IsEmpty());
    for (const auto* marked : {&kasra, &fatha}) {
        FMX::TRect mark{1000, 1000, 0, 0};
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (marked->Ink(x, y) && !letter.Ink(x, y))
                    mark = {std::min(mark.Left, x), std::min(mark.Top, y), std::max(mark.Right, x + 1),
                            std::max(mark.Bottom, y + 1)};
        ASSERT_FALSE(mark.IsEmpty());
        if (marked == &kasra)
            EXPECT_GE(mark.Top, beh.Bottom);
        else
            EXPECT_LE(mark.Bottom, beh.Top);
        EXPECT_GE(mark.Left, beh.Left - 2);
        EXPECT_LE(mark.Right, beh.Right + 2);
    }
}

// The ink box holds every pixel the text draws and no more, wherever the ink reaches past the text's
// box: marks stacked on tall letters and marks below, in two fonts, Hebrew points, plain mixed text.
TEST(GPULayoutDraw, TheInkRectHoldsEveryPixelDrawn) {
    const struct {
        const char* Text;
        const char16_t* Font;
        float Size;
        bool PastTheBox;
    } cases[] = {
        {"آمِن وَ أُمَّت", u"DejaVu Sans", 28, true},
        {"قُلْ هُوَ اللَّهُ أَحَدٌ، بِسْمِ اللَّهِ", u"Noto Naskh Arabic", 28, true},
        {"שָׁלוֹם עוֹלָם", u"DejaVu Sans", 28, false},
        {"Zarvel 3.2 سلام", u"DejaVu Sans", 12, false},
    };
    for (const auto& c : cases) {
        auto layout = Lay(U(c.Text), {.RightToLeft = 1, .FontSize = c.Size});
        layout->Font().SetFamily(c.Font);
        layout->SetTopLeft({40, 40});
        const TPicture picture = Drawn(*layout, 700, 140);
        const FMX::TRect drawn = picture.InkBox();
        const FMX::TRectF ink = layout->InkRect();
        ASSERT_FALSE(drawn.IsEmpty()) << c.Text;
        // Faint anti-aliased edges may stay below the picture's ink threshold.
        EXPECT_LE(ink.Left, drawn.Left + 0.5f) << c.Text;
        EXPECT_LE(ink.Top, drawn.Top + 0.5f) << c.Text;
        EXPECT_GE(ink.Right, drawn.Right - 0.5f) << c.Text;
        EXPECT_GE(ink.Bottom, drawn.Bottom - 0.5f) << c.Text;
        EXPECT_NEAR(ink.Left, drawn.Left, 1.5f) << c.Text;
        EXPECT_NEAR(ink.Top, drawn.Top, 1.5f) << c.Text;
        EXPECT_NEAR(ink.Right, drawn.Right, 1.5f) << c.Text;
        EXPECT_NEAR(ink.Bottom, drawn.Bottom, 1.5f) << c.Text;
        const FMX::TRectF box = layout->TextRect();
        EXPECT_EQ(ink.Top < box.Top || ink.Bottom > box.Bottom, c.PastTheBox) << c.Text;
    }
}

TEST(GPULayoutDraw, ColoursOfRunsAndGlyphs) {
    // Red text with a colour emoji: the letters are red, the emoji keeps its own colours.
    auto layout = Lay(u"ab \U0001F98A", {.FontSize = 30}); // a fox from the colour emoji font
    layout->SetColor(0xFFFF0000);
    TPicture picture = Drawn(*layout, 120, 50);
    const float emojiLeft = layout->RegionForRange({3, 2}).front().Left;
    bool redLetter = false, greenInEmoji = false;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x) {
            const TAlphaColor c = picture.Bitmap.Pixel(x, y);
            if (x < emojiLeft && TAlphaColorRec::R(c) > 200 && TAlphaColorRec::G(c) < 60) redLetter = true;
            if (x > emojiLeft + 2 && TAlphaColorRec::G(c) > 120 && TAlphaColorRec::B(c) < 100)
                greenInEmoji = true;
        }
    EXPECT_TRUE(redLetter);
    EXPECT_TRUE(greenInEmoji); // orange: red and green, untinted

    // A colour change re-colours the runs that no attribute coloured.
    auto two = NewLayout();
    two->BeginUpdate();
    two->SetText(u"abcdef");
    two->Font().SetSize(30);
    two->AddAttribute({3, 3}, {nullptr, 0xFF00FF00});
    two->EndUpdate();
    two->SetColor(0xFF0000FF);
    picture = Drawn(*two, 150, 50);
    const TGPULine& line = two->Frame()[0];
    EXPECT_EQ(line[0].FColor, 0xFF0000FFu);
    EXPECT_EQ(line[1].FColor, 0xFF00FF00u);
    bool blue = false, green = false;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 150; ++x) {
            const TAlphaColor c = picture.Bitmap.Pixel(x, y);
            blue = blue ||
                   (TAlphaColorRec::B(c) > 200 && TAlphaColorRec::R(c) < 60 && TAlphaColorRec::G(c) < 60);
            green = green ||
                    (TAlphaColorRec::G(c) > 200 && TAlphaColorRec::R(c) < 60 && TAlphaColorRec::B(c) < 60);
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(green);
}

TEST(GPULayoutDraw, TheEllipsisStandsWhereTheLineWasCut) {
    // Whatever the alignment, at the end of the reading: right of "Hello", left of a Persian line.
    for (const bool rightToLeft : {false, true})
        for (const auto align :
             {FMX::TTextAlign::Leading, FMX::TTextAlign::Center, FMX::TTextAlign::Trailing}) {
            const char16_t* text = rightToLeft ? u"سلام دنیای بزرگ و زیبا" : u"Hello wonderful world";
            auto layout = Lay(text, {.Width = 80,
                                     .Trim = FMX::TTextTrimming::Word,
                                     .Align = align,
                                     .RightToLeft = int(rightToLeft)});
            ASSERT_TRUE(layout->Frame()[0].VisualFirst().FTrimmed);
            TPicture picture = Drawn(*layout, 100, 30);
            // The ellipsis is three dots on the baseline: low ink at the cut end of the line.
            const FMX::TRect ink = picture.InkBox();
            const int end = rightToLeft ? ink.Left + 1 : ink.Right - 2;
            int top = 30;
            for (int y = 0; y < 30; ++y)
                if (picture.Ink(end, y)) top = std::min(top, y);
            EXPECT_GT(top, 8) << rightToLeft << " " << int(align);
        }
}

TEST(GPULayoutDraw, GlyphsOfARenderBatchMoveToATextureWhenItEnds) {
    for (const bool disabled : {false, true}) {
        // Glyphs nothing else asked for: a size of their own.
        auto layout = Lay(u"\u05D0", {.FontSize = disabled ? 35.0f : 33.0f});
        TAtomDic& dic = layout->GetAtomDictionary(nullptr);
        FMX::TGlyphsManager::Default().DisableGlyphPopulation = disabled;
        const char32_t letter = U'\u05D0';
        TPicture picture(100, 50);
        TTextLayoutNGRTL::BeginRender();
        TTextLayoutNGRTL::BeginRender();
        picture.Draw(*layout);
        FMX::TCharRec* record = dic.Find(letter);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->BitmapInCache);
        EXPECT_EQ(record->Bitmap, record->OwnBitmap.get());
        const FMX::TRect inBatch = picture.InkBox();
        TTextLayoutNGRTL::EndRender();
        EXPECT_FALSE(record->BitmapInCache); // an inner batch ended
        TTextLayoutNGRTL::EndRender();
        EXPECT_EQ(record->BitmapInCache, !disabled);
        EXPECT_EQ(record->OwnBitmap == nullptr, !disabled);
        // Drawn again, from wherever its pixels are now, the same picture.
        TPicture again = Drawn(*layout, 100, 50);
        EXPECT_EQ(again.InkBox(), inBatch);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) ASSERT_EQ(again.Bitmap.Pixel(x, y), picture.Bitmap.Pixel(x, y));
    }
    FMX::TGlyphsManager::Default().DisableGlyphPopulation = false;
    TTextLayoutNGRTL::BeginRender();
    TTextLayoutNGRTL::EndRender(); // the list left by the disabled batch empties now
}

TEST(GPULayoutDraw, AGlyphLargerThanATextureIsNotCached) {
    auto layout = Lay(u"W", {.FontSize = 900});
    const size_t textures = TTextLayoutNGRTL::FCharMaps->size();
    TPicture picture = Drawn(*layout, 20, 20);
    const FMX::TCharRec* record = layout->GetAtomDictionary(nullptr).Find(U'W');
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Bitmap, nullptr);
    EXPECT_EQ(TTextLayoutNGRTL::FCharMaps->size(), textures + 1);
    EXPECT_GT(layout->TextWidth(), 500);
}

TEST(GPULayoutDraw, UnderlineSpansTheRun) {
    auto layout = NewLayout();
    layout->BeginUpdate();
    layout->Font().SetSize(30);
    layout->Font().SetStyle({FMX::TFontStyle::fsUnderline});
    layout->SetBidiSelectionType(TBidiSelectionType::btManual);
    layout->SetRightToLeft(true);
    layout->SetText(u"\u0633\u0644\u0627\u0645");
    layout->SetTopLeft({10, 5});
    layout->EndUpdate();
    TPicture picture = Drawn(*layout, 150, 50);
    const TGPURun& run = layout->Frame()[0][0];
    // The underline is the longest row of ink: as long as the run, below the baseline.
    int bestRow = 0, bestFirst = 0, bestLast = 0;
    for (int y = 0; y < 50; ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < 150; ++x)
            if (picture.Ink(x, y)) {
                if (first < 0) first = x;
                last = x;
                ++count;
            }
        if (count > bestLast - bestFirst) bestRow = y, bestFirst = first, bestLast = last;
    }
    EXPECT_NEAR(bestFirst, 10 + run.FImageRect.Left, 1.5);
    EXPECT_NEAR(bestLast + 1, 10 + run.FImageRect.Right, 1.5);
    EXPECT_GT(bestRow, 5 + layout->GetAtomDictionary(nullptr).FBaseline);
}

TEST(GPULayoutDraw, PathsAreAlignedInTheBox) {
    for (const auto align : {FMX::TTextAlign::Leading, FMX::TTextAlign::Center, FMX::TTextAlign::Trailing}) {
        auto layout = Lay(u"Hi سلام", {.Width = 300, .Height = 100, .Align = align, .VAlign = align});
        FMX::TPathData path;
        path.MoveTo({-7, -7}); // what was there stays
        layout->ConvertToPath(path);
        ASSERT_GT(path.Count(), 10u);
        EXPECT_EQ(path[0].Point, (FMX::TPointF{-7, -7}));
        FMX::TPathData text;
        for (size_t i = 1; i < path.Count(); ++i) {
            if (path[i].Kind == FMX::TPathPointKind::MoveTo)
                text.MoveTo(path[i].Point);
            else
                text.LineTo(path[i].Point);
        }
        const FMX::TRectF bounds = text.GetBounds();
        const float roomX = 300 - bounds.Width(), roomY = 100 - bounds.Height();
        const float expectedTop = align == FMX::TTextAlign::Center     ? roomY / 2
                                  : align == FMX::TTextAlign::Trailing ? roomY
                                                                       : 0;
        EXPECT_NEAR(bounds.Top, expectedTop, 0.01) << int(align);
        const float expectedLeft = align == FMX::TTextAlign::Center     ? roomX / 2
                                   : align == FMX::TTextAlign::Trailing ? roomX
                                                                        : 0;
        EXPECT_NEAR(bounds.Left, expectedLeft, 3) << int(align); // the first glyph's side bearing
    }
}

// ---- Pictures

namespace {

struct TDifference {
    int LargestGroup = 0;   // the most pixels of one connected group that differ
    std::pair<int, int> At; // a pixel of that group
};

// Two pictures of one size compared so that a glyph or a mark that is missing or moved fails and
// anti-aliasing that varies a little from one FreeType to another does not: a pixel differs when a
// channel is off by more than a small tolerance, and differing pixels that touch (also diagonally)
// form a group. A dropped Hebrew point or kasra is a group of several pixels; a rounding difference
// along an edge is a scattered pixel or two.
TDifference Compare(const TBitmap& A, const TBitmap& B) {
    constexpr int Tolerance = 40;
    TDifference result;
    if (A.Width() != B.Width() || A.Height() != B.Height()) return result;
    const int w = A.Width(), h = A.Height();
    std::vector<uint8_t> differs(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TAlphaColor a = A.Pixel(x, y), b = B.Pixel(x, y);
            const int d = std::max({std::abs(TAlphaColorRec::R(a) - TAlphaColorRec::R(b)),
                                    std::abs(TAlphaColorRec::G(a) - TAlphaColorRec::G(b)),
                                    std::abs(TAlphaColorRec::B(a) - TAlphaColorRec::B(b)),
                                    std::abs(TAlphaColorRec::A(a) - TAlphaColorRec::A(b))});
            differs[size_t(y) * size_t(w) + size_t(x)] = d > Tolerance;
        }
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!differs[size_t(y) * size_t(w) + size_t(x)]) continue;
            int size = 0;
            stack.push_back({x, y});
            differs[size_t(y) * size_t(w) + size_t(x)] = 0;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        uint8_t& next = differs[size_t(ny) * size_t(w) + size_t(nx)];
                        if (!next) continue;
                        next = 0;
                        stack.push_back({nx, ny});
                    }
            }
            if (size > result.LargestGroup) result = {size, {x, y}};
        }
    return result;
}

// Draws a text with the tool and compares the picture with the approved one in Tests/data/golden.
// A picture that differs is written beside it as NAME.new.png; ZARVEL_APPROVE=1 writes the approved
// one instead.
void ExpectPicture(const std::string& Name, const std::string& Arguments, const std::string& Text) {
    const std::string golden = std::string(ZARVEL_TEST_DATA) + "/golden/" + Name + ".png";
    const std::string fresh = ZarvelTest::TemporaryPath(Name + ".png");
    const auto r = RunTool("view " + Arguments + " -o " + fresh, Text);
    ASSERT_EQ(r.Status, 0) << Name;
    const char* approve = std::getenv("ZARVEL_APPROVE");
    if (approve && std::string(approve) == "1") {
        std::filesystem::copy_file(fresh, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    TBitmap actual, expected;
    actual.LoadFromPNG(fresh);
    expected.LoadFromPNG(golden);
    const TDifference difference = Compare(actual, expected);
    const bool same = actual.Width() == expected.Width() && actual.Height() == expected.Height() &&
                      difference.LargestGroup <= 2;
    if (!same) {
        const std::string beside = std::string(ZARVEL_TEST_DATA) + "/golden/" + Name + ".new.png";
        std::filesystem::copy_file(fresh, beside, std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(same) << Name << ": " << actual.Width() << "x" << actual.Height() << " against "
                      << expected.Width() << "x" << expected.Height() << "; " << difference.LargestGroup
                      << " differing pixels touch each other at (" << difference.At.first << ", "
                      << difference.At.second << "); the new picture is " << Name << ".new.png";
    std::filesystem::remove(fresh);
}

} // namespace

TEST(GPULayoutDraw, Pictures) {
    const struct {
        const char* Name;
        const char* Arguments;
        const char* Text;
    } pictures[] = {
        {"persian-harakat", "--size 32 --rtl on", "بِسْمِ اللّهِ الرَّحْمنِ، لا إله إلا الله"},
        {"mixed-numbers", "--size 20 --width 360 --wrap --rtl on --align trailing",
         "نسخه 3.2 برنامه Zarvel روز 1403/01/15 منتشر شد و قیمت آن 1,250,000 تومان است."},
        {"hebrew-points", "--size 32 --rtl on --digits latin", "שָׁלוֹם עוֹלָם 2024"},
        {"trimmed", "--size 20 --width 220 --trim word --rtl on",
         "متن بلندی که در یک خط جا نمی‌شود و کوتاه می‌شود"},
        {"emoji-red", "--size 28 --color '#FFD00000'", "Hi 🦊 سلام ✓"},
        {"underlined-rtl", "--size 24 --underline --rtl on", "سلام Zarvel دنیا"},
        {"selection-boundary", "--size 24 --rtl off --selection 3:7", "abc سلام def"},
    };
    for (const auto& p : pictures) ExpectPicture(p.Name, p.Arguments, p.Text);
}
