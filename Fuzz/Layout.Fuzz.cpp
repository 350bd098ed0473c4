// Arbitrary bytes become a text and the settings of a layout (box, word wrap, trimming, alignment,
// justification, direction, digits), attribute ranges, points and ranges; the layout lays the text out,
// hit-tests the points, measures the ranges and draws into a small bitmap. Every run stays inside the
// text; every UTF-16 unit lies in one run at most, and in one unless it is a paragraph break or the
// layout trimmed or clipped; a line's width is its runs' widths; a wrapped line stays within the box
// unless it holds a single character; every hit is −1 or a position that is not inside a surrogate
// pair; every rectangle is finite and every region lies within the text's lines; every kashida
// follows a letter of its own run; no assertion fires.
#include "FMX.Canvas.h"
#include "RTL.TextLayout.GPU.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"
#include "System.SysUtils.h"
#include "Unicode.Engine.Types.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Zarvel;

namespace {

// Most bytes pick a character the layout has rules for; bytes from 0xC0 take the next two bytes as any
// UTF-16 unit.
constexpr char16_t Alphabet[] = {
    u'a',   u'b',   u'W',   u'1',   u'2',   u'.',   u'"',   u'(',   u')',   u' ',   u' ',   u' ',
    u'\n',  u'\t',  u'%',   u'/',   u'-',   0x00A0, 0x200C, 0x200D, 0x200F, 0x202B, 0x0633, 0x0644,
    0x0627, 0x06CC, 0x06A9, 0x0647, 0x0628, 0x062A, 0x0631, 0x062F, 0x0648, 0x0640, 0x064E, 0x0651,
    0x0650, 0x0652, 0x05D0, 0x05B8, 0x0661, 0x06F5, 0xFEFB, 0xD83D, 0xDE00, 0x0301, 0x2026, 0x3000,
};
constexpr size_t AlphabetSize = sizeof(Alphabet) / sizeof(Alphabet[0]);

// With the frame, its lines and runs are printed too: what broke is seldom clear from the text alone.
[[noreturn]] void Fail(const char* What, const Sys::string& Text, const TGPUFrame* Frame = nullptr) {
    std::fprintf(stderr, "layout invariant broken: %s\ntext: %s\n", What, Sys::StringToUtf8(Text).c_str());
    for (int32_t l = 0; Frame && l < Frame->Count(); ++l) {
        const TGPULine& line = (*Frame)[l];
        std::fprintf(stderr, "line %d at %g,%g, %g x %g:", l, line.FTopLeft.X, line.FTopLeft.Y, line.FWidth,
                     line.FHeight);
        for (int32_t r = 0; r < line.Count(); ++r) {
            const TGPURun& run = line.GetItemByVisualOrder(r);
            std::fprintf(stderr, " [%d+%d %s %g%s%s]", run.FStartIndex, run.FLength,
                         run.FRightToLeft ? "rtl" : "ltr", run.FImageRect.Width(),
                         run.FTrimmed ? " trimmed" : "", run.FClipped ? " clipped" : "");
        }
        std::fprintf(stderr, "\n");
    }
    std::abort();
}

struct TReader {
    const uint8_t* Data;
    size_t Size, At = 0;
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
};

bool Finite(const FMX::TRectF& R) {
    return std::isfinite(R.Left) && std::isfinite(R.Top) && std::isfinite(R.Right) && std::isfinite(R.Bottom);
}

// The units of the text's paragraph breaks, which belong to no run.
std::vector<bool> Breaks(const Sys::string& Text) {
    std::vector<int32_t> offsets, orders;
    std::vector<TBidi> bidis;
    std::vector<TRange> ranges;
    std::vector<bool> breaks(Text.size());
    // Which spaces around a break go with it depends on the paragraph's direction, which the layout
    // chose: any of them will do.
    for (const TParagraphBidi paragraph :
         {TParagraphBidi::LeftToRight, TParagraphBidi::RightToLeft, TParagraphBidi::AutoLeftToRight,
          TParagraphBidi::AutoRightToLeft}) {
        TDirectiveChars::SplitByDirection(Text, paragraph, offsets, orders, bidis, ranges);
        for (size_t k = 0; k < bidis.size(); ++k)
            if (bidis[k] == TBidi::ParagraphSeparator)
                for (int32_t u = offsets[k]; u < offsets[k + 1]; ++u) breaks[size_t(u)] = true;
    }
    return breaks;
}

// Characters a line holds, marks, joiners and the second half of a pair not counted.
int Characters(const Sys::string& Text, int32_t From, int32_t To) {
    int n = 0;
    for (int32_t u = From; u < To; ++u) {
        const char16_t c = Text[size_t(u)];
        if (Sys::TCharacter::IsLowSurrogate(c) || c == 0x200C || c == 0x200D) continue;
        const auto category = Sys::TCharacter::GetUnicodeCategory(c);
        if (category == Sys::TUnicodeCategory::Mn || category == Sys::TUnicodeCategory::Me ||
            category == Sys::TUnicodeCategory::Mc)
            continue;
        ++n;
    }
    return n;
}

template <typename F>
void CheckLines(const TGPUFrame& Frame, const Sys::string& Text, float Width, float Height, bool Wrap,
                F Overflows) {
    const int32_t length = int32_t(Text.size());
    std::vector<uint8_t> seen(Text.size());
    bool cut = Frame.FWidth >= Width || Frame.FHeight >= Height;
    for (int32_t l = 0; l < Frame.Count(); ++l) {
        const TGPULine& line = Frame[l];
        float sum = 0;
        int32_t low = length, high = 0;
        for (int32_t r = 0; r < line.Count(); ++r) {
            const TGPURun& run = line[r];
            if (run.FStartIndex < 0 || run.FLength < 0 || run.FStartIndex + run.FLength > length)
                Fail("a run outside the text", Text);
            cut = cut || run.FTrimmed || run.FClipped;
            sum += run.FImageRect.Width();
            for (int32_t u = run.FStartIndex; u < run.FStartIndex + run.FLength; ++u)
                if (++seen[size_t(u)] > 1) Fail("a unit in two runs", Text, &Frame);
            if (run.FLength > 0) {
                low = std::min(low, run.FStartIndex);
                high = std::max(high, run.FStartIndex + run.FLength);
            }
        }
        // Clipping a long line takes the widths of the runs it removes off the line's one by one:
        // the rounding adds up, so only a difference beyond it counts.
        if (std::fabs(sum - line.FWidth) > 0.05f + line.FWidth * 1e-3f)
            Fail("a line's width is not its runs' widths", Text, &Frame);
        // Boxes of 120 and 300 take any glyph at the sizes the input picks (up to 43 pixels, a tab of
        // eight spaces included); narrower ones may hold a glyph that fits nowhere.
        if (Wrap && Width >= 120 && Width < FMX::TTextLayout::MaxLayoutSize && line.FWidth > Width + 0.01f &&
            Characters(Text, low, high) > 1)
            Fail("a wrapped line wider than the box", Text, &Frame);
    }
    if (cut) return;
    // Word wrap breaks a line at a space, which goes with neither line; paragraph breaks belong to no
    // run. The breaks are looked for only when some other unit is missing.
    std::vector<size_t> missingUnits;
    for (size_t u = 0; u < Text.size(); ++u)
        if (!seen[u] && !(Wrap && (Text[u] == u'\t' || Sys::TCharacter::GetUnicodeCategory(Text[u]) ==
                                                           Sys::TUnicodeCategory::Zs)))
            missingUnits.push_back(u);
    bool missing = false;
    if (!missingUnits.empty()) {
        const std::vector<bool> breaks = Breaks(Text);
        for (const size_t u : missingUnits) missing = missing || !breaks[u];
    }
    if (missing && !Overflows()) Fail("a unit in no run, with nothing trimmed or clipped", Text, &Frame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 8) return 0;
    TReader in{Data, Size};
    const uint8_t flags = in.Byte(), sizes = in.Byte();
    static constexpr float Widths[] = {0, 1, 37, 120, 300, FMX::TTextLayout::MaxLayoutSize};
    const float width = Widths[sizes % 6], height = Widths[(sizes / 6) % 6];
    const float fontSize = float(4 + in.Byte() % 40);
    const uint8_t options = in.Byte();
    TRTLGlobalSettings::ArabicDigitType = static_cast<TRTLGlobalSettings::TArabicDigitType>(options % 3);
    TRTLGlobalSettings::Options =
        TRTLGlobalOptions::FromBits(static_cast<uint16_t>((options >> 2) * 37 & 0x7FF));
    const uint8_t points = in.Byte() % 8, ranges = in.Byte() % 8, attributes = in.Byte() % 4;

    Sys::string text;
    while (in.At < in.Size) {
        const uint8_t b = in.Byte();
        if (b < 0xC0)
            text.push_back(Alphabet[b % AlphabetSize]);
        else if (in.At + 1 < in.Size)
            text.push_back(static_cast<char16_t>(in.Byte() | (in.Byte() << 8)));
    }
    const int32_t length = int32_t(text.size());
    // The tail of the input also places the points, ranges and attributes, read from its start again.
    TReader more{Data, Size};

    struct TAttribute {
        int32_t Pos, Len;
        float Size;
        FMX::TAlphaColor Color;
    };
    std::vector<TAttribute> attributeList;
    for (uint8_t a = 0; a < attributes && length > 0; ++a) {
        const int32_t pos = more.Byte() % length, len = more.Byte() % (length - pos + 1);
        const float size = float(4 + more.Byte() % 30);
        attributeList.push_back({pos, len, size, 0xFF000000u | more.Byte() * 0x010203u});
    }
    const bool wrap = flags & 1;
    // The layout under test, or one of the same text and settings in another box.
    const auto make = [&](float Width, float Height, FMX::TTextTrimming Trimming) {
        auto layout = std::unique_ptr<TTextLayoutNGRTL>(
            static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
        layout->BeginUpdate();
        layout->Font().SetSize(fontSize);
        layout->SetMaxSize({Width, Height});
        layout->SetWordWrap(wrap);
        layout->SetTrimming(Trimming);
        layout->SetHorizontalAlign(static_cast<FMX::TTextAlign>((flags >> 3) % 3));
        layout->SetVerticalAlign(static_cast<FMX::TTextAlign>((flags >> 5) % 3));
        TRTLTextLayoutHelper::SetJustification(*layout, static_cast<TTextJustification>((sizes / 36) % 3));
        layout->SetBidiSelectionType(flags & 0x80 ? TBidiSelectionType::btContext
                                                  : TBidiSelectionType::btManual);
        layout->SetRightToLeft(options & 2);
        for (const TAttribute& a : attributeList) {
            auto font = std::make_shared<FMX::TFont>();
            font->SetSize(a.Size);
            layout->AddAttribute({a.Pos, a.Len}, FMX::TTextAttribute{font, a.Color});
        }
        layout->SetText(text);
        layout->RenderLayoutLater();
        return layout;
    };
    const auto trimming = static_cast<FMX::TTextTrimming>((flags >> 1) % 3);
    auto layout = make(width, height, trimming);
    // Whether the text overflows the box, so that trimming or clipping may have taken some of it: laid
    // out again in a box without those limits.
    const auto overflows = [&] {
        auto whole = make(wrap ? width : FMX::TTextLayout::MaxLayoutSize, FMX::TTextLayout::MaxLayoutSize,
                          FMX::TTextTrimming::None);
        whole->EndUpdate();
        return whole->Frame().FWidth >= width || whole->Frame().FHeight >= height;
    };
    try {
        layout->EndUpdate();
        const TGPUFrame& frame = layout->Frame();
        CheckLines(frame, text, width, height, wrap, overflows);
        for (int32_t l = 0; l < frame.Count(); ++l)
            for (int32_t r = 0; r < frame[l].Count(); ++r) {
                const TGPURun& run = frame[l][r];
                for (const TTextLayoutNGRTL::TKashida& k : layout->Kashidas(run)) {
                    if (k.After < run.FStartIndex || k.After >= run.FStartIndex + run.FLength)
                        Fail("a kashida outside its run", text);
                    if (!Sys::TCharacter::IsLetter(text[size_t(k.After)]))
                        Fail("a kashida after no letter", text);
                    if (!(k.Width > 0) || !std::isfinite(k.Width)) Fail("a kashida of no width", text);
                }
            }
        const FMX::TRectF textRect = layout->TextRect();
        if (!Finite(textRect)) Fail("a text rectangle that is not finite", text);
        for (uint8_t p = 0; p < points; ++p) {
            const FMX::TPointF point{float(more.Byte()) * 2 - 20, float(more.Byte()) - 10};
            const int32_t hit = layout->PositionAtPoint(point);
            if (hit < -1 || hit > length) Fail("a hit outside the text", text);
            if (hit > 0 && hit < length && Sys::TCharacter::IsLowSurrogate(text[size_t(hit)]) &&
                Sys::TCharacter::IsHighSurrogate(text[size_t(hit - 1)]))
                Fail("a hit inside a surrogate pair", text);
        }
        // Regions are measured on the lines as laid out before clipping took runs off a single line.
        FMX::TRectF bounds = textRect;
        for (int32_t l = 0; l < layout->MeasuredFrame().Count(); ++l) {
            const TGPULine& line = layout->MeasuredFrame()[l];
            const FMX::TPointF at{line.FTopLeft.X + layout->TopLeft().X,
                                  line.FTopLeft.Y + layout->TopLeft().Y};
            bounds = {std::min(bounds.Left, at.X), std::min(bounds.Top, at.Y),
                      std::max(bounds.Right, at.X + line.FWidth),
                      std::max(bounds.Bottom, at.Y + line.FHeight)};
        }
        for (uint8_t g = 0; g < ranges && length > 0; ++g) {
            const int32_t pos = more.Byte() % (length + 1), len = more.Byte() % (length - pos + 1);
            for (const FMX::TRectF& rect : layout->RegionForRange({pos, len})) {
                if (!Finite(rect)) Fail("a region that is not finite", text);
                if (rect.Left < bounds.Left - 1 || rect.Right > bounds.Right + 1 ||
                    rect.Top < bounds.Top - 1 || rect.Bottom > bounds.Bottom + 1)
                    Fail("a region outside the text's lines", text, &layout->Frame());
            }
        }
        FMX::TBitmap bitmap(48, 24);
        if (std::unique_ptr<FMX::TCanvas> canvas =
                FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), bitmap);
            canvas && canvas->BeginScene()) {
            layout->DrawLayout(canvas.get());
            canvas->EndScene();
        }
    } catch (const Sys::EAssertionFailed& e) {
        std::fprintf(stderr, "assertion: %s\n", e.what());
        Fail("an assertion failed", text);
    }
    return 0;
}
