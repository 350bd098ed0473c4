// Painting the right-to-left edit: its line (with an input method's composition underlined), the
// password dots, the selection band and the spelling marks.
#include "RTL.Edit.Style.h"

#include "RTL.Text.h"
#include "RTL.TextLayout.GPU.h"

namespace Zarvel {

// ---- Painting

void TRTLStyledEdit::PrepareForPaint() {
    // The base class prepares first. FillTextFlags then runs here too, so a change of direction
    // has already scrolled the text before the paint reads FFirstVisibleChar.
    FMX::TStyledPresentation::PrepareForPaint();
    if (FTextService && FContent) FillTextFlags();
}

// Without the text service or the style's content part there is no line to draw, so nothing is
// painted.
void TRTLStyledEdit::DoContentPaint(FMX::TCanvas& Canvas) {
    if (!FTextService || !FContent) return;
    FMX::TCustomEditModel& model = GetModel();
    // Before anything reads where the text starts: taking a new direction scrolls it.
    const FMX::TFillTextFlags flags = FillTextFlags();
    // The clip and fill set below change the canvas. The saved state is restored both when
    // painting throws and after a normal paint, so neither change reaches the next painter.
    const FMX::TCanvasSaveState state = Canvas.SaveState();
    try {
        const FMX::TRectF local = FContent->LocalRect();
        Canvas.IntersectClipRect(ContentPaintClip(*FContent));
        Canvas.Fill().Color = model.TextSettings().FontColor();
        const FMX::TBounds& padding = FContent->Padding();
        // The line is drawn in the content's local rect shrunk by its padding. For example, a
        // local rect from 0 to 100 with 4 of padding on each side gives a box from 4 to 96.
        const FMX::TRectF rect{local.Left + padding.Left, local.Top + padding.Top,
                               local.Right - padding.Right, local.Bottom - padding.Bottom};
        if (Password()) {
            PaintPassword(Canvas, rect);
        } else if (FTextService->HasMarkedText()) {
            // An input method's composition is underlined as the method marks its characters: the line
            // the service would draw, drawn by the library's single-line drawing, which knows them.
            const std::unique_ptr<FMX::TTextLayout> line = FMX::TTextService::SingleLineLayout(
                Canvas, FTextService->VisibleText(FFirstVisibleChar), rect, model.TextSettings().Font(),
                AbsoluteOpacity(), flags, GetHorizontalAlignment(), model.TextSettings().VertAlign(), false);
            // The clip is passed again, so the composition's marks are cut at the content's edge
            // like the text.
            TTextServiceHelper::DrawSingleLine(*FTextService, *line, Canvas, ContentPaintClip(*FContent),
                                               FFirstVisibleChar);
        } else {
            // The service draws from FFirstVisibleChar (1-based), so characters scrolled out on
            // the left are not drawn.
            FTextService->DrawSingleLine(Canvas, rect, FFirstVisibleChar, model.TextSettings().Font(),
                                         AbsoluteOpacity(), flags, GetHorizontalAlignment(),
                                         model.TextSettings().VertAlign(), false);
        }
        // After the text is drawn, each measuring layout of the right-to-left type takes the
        // canvas's scale when it differs beyond the epsilon; other layouts fail the cast and are
        // skipped. Password dots are measured without these layouts, so they are left alone then.
        if (!Password())
            for (FMX::TTextLayout* measuring : {FTextLayout.get(), FViewLayout.get()})
                if (auto* layout = dynamic_cast<TTextLayoutNGRTL*>(measuring);
                    layout && !FMX::SameValue(layout->Scale(), Canvas.Scale(), FMX::TEpsilon::Scale))
                    layout->SetScale(Canvas.Scale());
        // The selection band and then the spelling marks are painted over the text, in that order.
        PaintSelection(Canvas);
        PaintSpelling(Canvas);
    } catch (...) {
        Canvas.RestoreState(state);
        throw;
    }
    Canvas.RestoreState(state);
}

// Each character is a dot whose diameter is one less than the password character width (half the
// font size). Dots are aligned only when they all fit. With font size 12 the width is 6, so 5 dots
// take 30; centred in a box 100 wide they start 35 in.
void TRTLStyledEdit::PaintPassword(FMX::TCanvas& Canvas, const FMX::TRectF& Rect) {
    const float width = PasswordCharWidth();
    const int32_t length = int32_t(FTextService->CombinedText().size());
    const float all = float(length) * width;
    float x = Rect.Left;
    if (all < Rect.Width()) {
        if (GetHorizontalAlignment() == FMX::TTextAlign::Center) x += (Rect.Width() - all) / 2;
        if (GetHorizontalAlignment() == FMX::TTextAlign::Trailing) x += Rect.Width() - all;
    }
    const FMX::TPointF origin = FContent->Position();
    const float d = width - 1;
    // FLineTop is in the presentation's coordinates, so the content's y is taken off, and the dot
    // is centred in the line. For example, FLineTop 10, origin 2, line height 16 and diameter 5
    // give 8 + 5.5 = 13.5.
    const float y = FLineTop - origin.Y + (FLineHeight - d) / 2;
    // The loop starts at the 0-based index of the first visible character, so only length -
    // FFirstVisibleChar + 1 dots are drawn, one width apart.
    for (int32_t i = FFirstVisibleChar - 1; i < length; ++i, x += width)
        Canvas.FillEllipse({x, y, x + d, y + d}, AbsoluteOpacity());
}

void TRTLStyledEdit::PaintSelection(FMX::TCanvas& Canvas) {
    FMX::TCustomEditModel& model = GetModel();
    // The band shows only while the control has focus and the selection is not empty.
    if (!PresentedControl().IsFocused() || model.SelLength() == 0) return;
    FMX::TRectF r = GetSelectionRect();
    const FMX::TPointF origin = FContent->Position();
    // GetSelectionRect is in the presentation's coordinates; shifting by the content's position
    // puts it in the canvas coordinates this paint uses.
    r.Offset(-origin.X, -origin.Y);
    Canvas.Fill() = model.SelectionFill();
    Canvas.FillRect(r, AbsoluteOpacity());
    // When the style has both selection handles, a caret-coloured bar of caret width marks each
    // edge of the band.
    if (FLeftSelPt && FRightSelPt) {
        Canvas.Fill().Color = model.Caret().DisplayColor();
        const float w = CaretWidth();
        for (const float x : {r.Left, r.Right})
            Canvas.FillRect({x, r.Top, x + w, r.Bottom}, AbsoluteOpacity());
    }
}

void TRTLStyledEdit::PaintSpelling(FMX::TCanvas& Canvas) {
    // No marks are painted during an input method's composition. UpdateSpelling recomputes the
    // regions only when they were flagged as stale.
    if (!GetModel().CheckSpelling() || FTextService->HasMarkedText()) return;
    UpdateSpelling();
    const FMX::TPointF origin = FContent->Position();
    for (FMX::TRectF r : FSpellingRegions) {
        r.Offset(-origin.X, -origin.Y);
        // The stroke is centred half its thickness above the region's bottom, so it stays inside
        // the box. A bottom of 20 with thickness 2 gives y 19.
        const float y = r.Bottom - FSpellUnderlineBrush.Thickness / 2;
        Canvas.DrawLine({r.Left, y}, {r.Right, y}, AbsoluteOpacity(), FSpellUnderlineBrush);
    }
    // The word highlighted by HighlightSpell is filled at opacity 0.2, so the text under it stays
    // readable.
    if (!FSpellHightlightRect.IsEmpty()) {
        FMX::TRectF r = FSpellHightlightRect;
        r.Offset(-origin.X, -origin.Y);
        Canvas.Fill() = FSpellFill;
        Canvas.FillRect(r, 0.2f);
    }
}

} // namespace Zarvel
