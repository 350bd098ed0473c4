// Arbitrary bytes become a text and the settings of a layout (box, word wrap, trimming, alignment,
// justification, direction, digits), attribute ranges, points and ranges; the layout lays the text out,
// hit-tests the points, measures the ranges and draws into a small bitmap. Every run stays inside the
// text, every hit is −1 or a position that is not inside a surrogate pair, every rectangle is finite and
// every kashida follows a letter of its own run; no assertion fires.
#include "FMX.Canvas.h"
#include "RTL.TextLayout.GPU.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"
#include "System.SysUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

[[noreturn]] void Fail(const char* What, const Sys::string& Text) {
    std::fprintf(stderr, "layout invariant broken: %s\ntext: %s\n", What, Sys::StringToUtf8(Text).c_str());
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

    auto layout = std::unique_ptr<TTextLayoutNGRTL>(
        static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
    layout->BeginUpdate();
    layout->Font().SetSize(fontSize);
    layout->SetMaxSize({width, height});
    layout->SetWordWrap(flags & 1);
    layout->SetTrimming(static_cast<FMX::TTextTrimming>((flags >> 1) % 3));
    layout->SetHorizontalAlign(static_cast<FMX::TTextAlign>((flags >> 3) % 3));
    layout->SetVerticalAlign(static_cast<FMX::TTextAlign>((flags >> 5) % 3));
    TRTLTextLayoutHelper::SetJustification(*layout, static_cast<TTextJustification>((sizes / 36) % 3));
    layout->SetBidiSelectionType(flags & 0x80 ? TBidiSelectionType::btContext : TBidiSelectionType::btManual);
    layout->SetRightToLeft(options & 2);
    for (uint8_t a = 0; a < attributes && length > 0; ++a) {
        const int32_t pos = more.Byte() % length, len = more.Byte() % (length - pos + 1);
        auto font = std::make_shared<FMX::TFont>();
        font->SetSize(float(4 + more.Byte() % 30));
        layout->AddAttribute({pos, len}, FMX::TTextAttribute{font, 0xFF000000u | more.Byte() * 0x010203u});
    }
    layout->SetText(text);
    layout->RenderLayoutLater();
    try {
        layout->EndUpdate();
        const TGPUFrame& frame = layout->Frame();
        for (int32_t l = 0; l < frame.Count(); ++l)
            for (int32_t r = 0; r < frame[l].Count(); ++r) {
                const TGPURun& run = frame[l][r];
                if (run.FStartIndex < 0 || run.FLength < 0 || run.FStartIndex + run.FLength > length)
                    Fail("a run outside the text", text);
                for (const TTextLayoutNGRTL::TKashida& k : layout->Kashidas(run)) {
                    if (k.After < run.FStartIndex || k.After >= run.FStartIndex + run.FLength)
                        Fail("a kashida outside its run", text);
                    if (!Sys::TCharacter::IsLetter(text[size_t(k.After)]))
                        Fail("a kashida after no letter", text);
                    if (!(k.Width > 0) || !std::isfinite(k.Width)) Fail("a kashida of no width", text);
                }
            }
        for (uint8_t p = 0; p < points; ++p) {
            const FMX::TPointF point{float(more.Byte()) * 2 - 20, float(more.Byte()) - 10};
            const int32_t hit = layout->PositionAtPoint(point);
            if (hit < -1 || hit > length) Fail("a hit outside the text", text);
            if (hit > 0 && hit < length && Sys::TCharacter::IsLowSurrogate(text[size_t(hit)]) &&
                Sys::TCharacter::IsHighSurrogate(text[size_t(hit - 1)]))
                Fail("a hit inside a surrogate pair", text);
        }
        for (uint8_t g = 0; g < ranges && length > 0; ++g) {
            const int32_t pos = more.Byte() % (length + 1), len = more.Byte() % (length - pos + 1);
            for (const FMX::TRectF& rect : layout->RegionForRange({pos, len}))
                if (!Finite(rect)) Fail("a region that is not finite", text);
        }
        if (!Finite(layout->TextRect())) Fail("a text rectangle that is not finite", text);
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
