// Arbitrary bytes as HTML or RTF (the first byte picks, with the label's settings) in the formatted
// label on a small form, auto-sized, with hyperlinks: the markup reads, or raises one of the readers'
// errors and leaves the label as it was; the label's size and every link rectangle are finite, a point
// is over no link or a link of the label, a click on a link reports one of the label's targets, and the
// form draws into a small bitmap; no assertion fires.
#include "MarkupFuzz.h"

#include "FMX.Forms.h"
#include "RTL.StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Zarvel;

namespace {

bool Finite(const FMX::TRectF& R) {
    return std::isfinite(R.Left) && std::isfinite(R.Top) && std::isfinite(R.Right) && std::isfinite(R.Bottom);
}

// The readers' documented errors: EParseError with one of their messages, and the general exception
// of an RTF group left open.
bool IsReaderError(const Sys::Exception& E) {
    if (dynamic_cast<const EParseError*>(&E))
        return E.Message() == SIncompleteHTMLTag || E.Message() == SHTMLTooDeep ||
               E.Message() == SBadRTFFormat || MarkupFuzz::IsExpectation(E.Message());
    return E.Message() == SUnexpectedEndOfRTFData;
}

void Run(const uint8_t* Data, size_t Size) {
    const uint8_t settings = Data[0], size = Data[1];
    const bool rtf = settings & 1;
    // Half the inputs are 8-bit text, which the readers' syntax is written in; the others reach every
    // UTF-16 unit.
    const Sys::string markup =
        settings & 2 ? MarkupFuzz::AsUtf16(Data + 2, Size - 2) : MarkupFuzz::AsBytes(Data + 2, Size - 2);

    FMX::TCommonCustomForm form;
    form.BiDiMode = settings & 4 ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    form.SetSize(96, 48);
    TRTLFmtLabel* label = form.AddObject(std::make_unique<TRTLFmtLabel>());
    label->SetBounds({4, 4, 4 + float(8 + size % 80), 40});
    static constexpr FMX::TAlignLayout Aligns[] = {FMX::TAlignLayout::None, FMX::TAlignLayout::Top,
                                                   FMX::TAlignLayout::Left, FMX::TAlignLayout::Client};
    label->SetAlign(Aligns[(settings >> 3) % 4]);
    label->TextSettings().SetWordWrap(settings & 0x20);
    label->TextSettings().SetHorzAlign(static_cast<FMX::TTextAlign>((size >> 6) % 3));
    label->TextSettings().Font().SetSize(float(6 + (size >> 3) % 8));
    label->SetKeepFormatting(settings & 0x40);
    label->SetJustification(static_cast<TTextJustification>((settings >> 7) + (size & 1)));
    std::vector<Sys::string> clicked;
    label->OnHyperlinkClick = [&](TRTLFmtLabel&, const Sys::string& Target) { clicked.push_back(Target); };
    label->SetTextType(rtf ? TTextType::RTF : TTextType::HTML);
    label->SetAutoSize(true);

    try {
        try {
            label->SetText(markup);
        } catch (const Sys::EAssertionFailed&) {
            throw;
        } catch (const Sys::Exception& e) {
            if (!IsReaderError(e)) MarkupFuzz::Fail("an error the readers do not raise", markup);
            if (!label->Text().empty() || !label->HyperlinkTargets().empty())
                MarkupFuzz::Fail("markup that did not read changed the label", markup);
        }
        FMX::TBitmap window(int(form.Width()), int(form.Height()));
        form.PaintTo(window);
        if (!std::isfinite(label->Width()) || !std::isfinite(label->Height()) || label->Width() < 0 ||
            label->Height() < 0)
            MarkupFuzz::Fail("a size that is not finite", markup);
        const size_t links = label->HyperlinkTargets().size();
        for (size_t i = 0; i < links; ++i) {
            const std::vector<FMX::TRectF> rects = label->HyperlinkRects(i);
            for (const FMX::TRectF& r : rects)
                if (!Finite(r)) MarkupFuzz::Fail("a link rectangle that is not finite", markup);
            if (rects.empty()) continue;
            const FMX::TRectF& r = rects.front();
            const FMX::TPointF centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
            const int32_t hit = label->HyperlinkAtPoint(centre);
            if (hit < -1 || hit >= int32_t(links))
                MarkupFuzz::Fail("a point over no link of the label", markup);
            const FMX::TPointF at = label->LocalToAbsolute(centre);
            clicked.clear();
            form.MouseDown(FMX::TMouseButton::mbLeft, {FMX::TShiftStateItem::ssLeft}, at.X, at.Y);
            form.MouseUp(FMX::TMouseButton::mbLeft, {}, at.X, at.Y);
            for (const Sys::string& target : clicked)
                if (std::find(label->HyperlinkTargets().begin(), label->HyperlinkTargets().end(), target) ==
                    label->HyperlinkTargets().end())
                    MarkupFuzz::Fail("a click on a target the label does not have", markup);
        }
        for (int y = 0; y < 48; y += 12)
            for (int x = 0; x < 96; x += 24) {
                const int32_t hit = label->HyperlinkAtPoint({float(x), float(y)});
                if (hit < -1 || hit >= int32_t(links))
                    MarkupFuzz::Fail("a point over no link of the label", markup);
            }
        // Read again with the other reader: the label keeps its text or raises and keeps it.
        try {
            label->SetTextType(rtf ? TTextType::HTML : TTextType::RTF);
        } catch (const Sys::EAssertionFailed&) {
            throw;
        } catch (const Sys::Exception& e) {
            if (!IsReaderError(e)) MarkupFuzz::Fail("an error the readers do not raise", markup);
        }
        form.PaintTo(window);
    } catch (const Sys::EAssertionFailed& e) {
        std::fprintf(stderr, "assertion: %s\n", e.what());
        MarkupFuzz::Fail("an assertion failed", markup);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // Markup beyond a few hundred units adds time, not paths.
    if (Size < 2 || Size > 2048) return 0;
    Run(Data, Size);
    return 0;
}
