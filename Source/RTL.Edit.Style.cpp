// The right-to-left edit: construction, style, direction, the layouts it measures with, the caret's
// x, the caret, selection and text, focus and the model's messages. Keys and the pointer, spelling and
// the menu, and painting are in the area files beside this one.
#include "RTL.Edit.Style.h"

#include "FMX.Consts.h"
#include "FMX.Platform.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.Controls.h"
#include "RTL.Text.h"
#include "RTL.TextLayout.GPU.h"
#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Edit.Style";

// Swaps edges so Left <= Right and Top <= Bottom; GetSelRect returns a rect whose Left is the
// larger x. For example, {30,0,10,16} becomes {10,0,30,16}.
FMX::TRectF Normalized(FMX::TRectF R) {
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    return R;
}

// Gives the named style part as T, or null when it is absent or of another type.
template <typename T> T* Part(const FMX::TControl& Presentation, const char* Name) {
    return dynamic_cast<T*>(Presentation.FindStyleResource(Name));
}

} // namespace

// ---- Construction and registration

TRTLStyledEdit::TRTLStyledEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control)
    : TStyledPresentation(Model, Control), FTextService(FMX::TTextService::Create(&Control, false)),
      FTextLayout(TTextLayoutNGRTL::CreateDefaultOrOwn()),
      FViewLayout(TTextLayoutNGRTL::CreateDefaultOrOwn()) {
    // Each service pointer is filled only when the platform offers that service; the clipboard and
    // spelling code test them before use.
    if (FMX::TPlatformServices* services = FMX::TPlatformServices::Current()) {
        services->SupportsPlatformService(FClipboardSvc);
        services->SupportsPlatformService(FSpellService);
    }
}

TRTLStyledEdit::~TRTLStyledEdit() {
    // Unloading runs in the destructor's body, while the edit's members and layouts still exist.
    UnloadStyle();
}

const FMX::TPresentationClass& TRTLStyledEdit::PresentationClass() {
    // Built once, on the first call, and shared afterwards.
    static const FMX::TPresentationClass presentation =
        FMX::TPresentationClass::Of<TRTLStyledEdit>("TRTLStyledEdit");
    return presentation;
}

const FMX::TPresentationClass& TRTLPlatformEdit::PresentationClass() {
    static const FMX::TPresentationClass presentation =
        FMX::TPresentationClass::Of<TRTLPlatformEdit>("TRTLPlatformEdit");
    return presentation;
}

void TRTLStyledEdit::Initialize() {
    // Styled TEdit controls are given this presentation in place of the stock one, and the
    // platform variant is registered under its own name.
    FMX::TPresentationProxyFactory::Replace("TEdit", FMX::TControlType::Styled, PresentationClass());
    FMX::TPresentationProxyFactory::Register("Edit-ide-platform", TRTLPlatformEdit::PresentationClass());
}

FMX::TCustomEditModel& TRTLStyledEdit::GetModel() const {
    // The model is taken to be an edit model; the cast is not checked.
    return static_cast<FMX::TCustomEditModel&>(Model());
}

FMX::TEdit& TRTLStyledEdit::GetEdit() const {
    return static_cast<FMX::TEdit&>(PresentedControl());
}

// ---- Style

void TRTLStyledEdit::ApplyStyle() {
    // Every part is looked up by name and any may be missing, so each use below tests it.
    FButtonsLayout = FindStyleResource("buttons");
    FLeftLayout = FindStyleResource("leftbuttons");
    FPrompt = Part<FMX::TText>(*this, "prompt");
    if (FPrompt) {
        FPrompt->SetText(GetModel().TextPrompt());
        // The prompt shows only while the text is empty.
        FPrompt->SetVisible(GetModel().Text().empty());
    }
    FContent = FindStyleResource("content");
    if (FContent) {
        FContent->SetClipChildren(false);
        // The content part's paint is routed here; FreeStyle removes the handler again.
        FContent->OnPaint = [this](FMX::TControl&, FMX::TCanvas& Canvas, const FMX::TRectF&) {
            DoContentPaint(Canvas);
        };
    }
    if (auto* selection = Part<FMX::TBrushObject>(*this, "selection"))
        GetModel().SelectionFill() = selection->Brush;
    if (auto* selectionFg = Part<FMX::TBrushObject>(*this, "selectionfg"))
        FSelectionColor = selectionFg->Brush.Color;
    auto* caretColor = Part<FMX::TColorObject>(*this, "caretcolor");
    // Without a caretcolor part the default caret colour becomes 0.
    GetModel().Caret().DefaultColor = caretColor ? caretColor->Color : 0;
    FLeftSelPt = Part<FMX::TSelectionPoint>(*this, "leftselectionpoint");
    FRightSelPt = Part<FMX::TSelectionPoint>(*this, "rightselectionpoint");
    // The handles start hidden. Pressing one marks the caret as being dragged; releasing clears
    // the mode and sets the handles again. UpdateSelectionPointPositions later rebinds OnTrack by
    // the selection's direction.
    for (FMX::TSelectionPoint* point : {FLeftSelPt, FRightSelPt}) {
        if (!point) continue;
        point->SetVisible(false);
        const bool start = point == FLeftSelPt;
        point->OnTrack = [this, start](FMX::TSelectionPoint&, float& X, float&) {
            DoSelPtChangePosition(start, X);
        };
        point->OnMouseDown = [this](FMX::TSelectionPoint&, FMX::TMouseButton, FMX::TShiftState, float,
                                    float) { FSelectionMode = TSelectionMode::CursorPosChanging; };
        point->OnMouseUp = [this](FMX::TSelectionPoint&, FMX::TMouseButton, FMX::TShiftState, float, float) {
            FSelectionMode = TSelectionMode::None;
            UpdateSelectionPointPositions();
        };
    }
    // The height comes before the layout, which reads the content rect. UpdateTextLayout measures
    // the height once more at its end.
    UpdateTextHeight();
    UpdateTextLayout();
}

void TRTLStyledEdit::FreeStyle() {
    // The handler is detached before the pointers are dropped, so the content stops calling into
    // this edit.
    if (FContent) FContent->OnPaint = nullptr;
    FContent = FButtonsLayout = FLeftLayout = nullptr;
    FPrompt = nullptr;
    FLeftSelPt = FRightSelPt = nullptr;
}

void TRTLStyledEdit::Resize() {
    DoRealign();
}

void TRTLStyledEdit::DoRealign() {
    // FRealigning stops re-entry while the base realign or RealignContent runs. The text-settings
    // message also tests it.
    if (FRealigning) return;
    FRealigning = true;
    TStyledPresentation::DoRealign();
    RealignContent();
    FRealigning = false;
}

void TRTLStyledEdit::RealignContent() {
    // Height and layout come first because scrolling measures with them. The caret's x depends on
    // FFirstVisibleChar, and the handles depend on both.
    UpdateTextHeight();
    UpdateTextLayout();
    UpdateFirstVisibleChar();
    UpdateCaretPosition();
    UpdateSelectionPointPositions();
}

void TRTLStyledEdit::RealignButtonsContainer() {
    // The buttons' containers take no room until buttons are placed in them.
    for (FMX::TControl* buttons : {FLeftLayout, FButtonsLayout})
        if (buttons) buttons->SetVisible(!buttons->Controls().empty());
}

// ---- Direction

FMX::TTextAlign TRTLStyledEdit::GetHorizontalAlignment() const {
    return GetModel().TextSettings().HorzAlign();
}

bool TRTLStyledEdit::BidiModePlatform() const {
    // Trailing alignment is read as right-to-left; leading and centre read as left-to-right.
    return GetHorizontalAlignment() == FMX::TTextAlign::Trailing;
}

bool TRTLStyledEdit::IsRightToLeft() const {
    // Right-to-left drawing is used only on the GPU canvas.
    return FMX::GlobalUseGPUCanvas() && FBidiMode == FMX::TBiDiMode::bdRightToLeft;
}

FMX::TFillTextFlags TRTLStyledEdit::FillTextFlags() {
    // The measuring layouts take the new direction too, so that they lay the text out as it is drawn
    // (digit shapes and run order depend on it).
    const FMX::TBiDiMode mode =
        BidiModePlatform() ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // A new mode relays the layouts, scrolls again and moves the caret. An unchanged mode costs
    // nothing.
    if (mode != FBidiMode) {
        SetBidiMode(mode);
        UpdateFirstVisibleChar();
        UpdateCaretPosition();
    }
    return IsRightToLeft() ? FMX::TFillTextFlags{FMX::TFillTextFlag::RightToLeft} : FMX::TFillTextFlags{};
}

void TRTLStyledEdit::SetBidiMode(FMX::TBiDiMode Value) {
    FBidiMode = Value;
    UpdateTextLayout();
}

void TRTLStyledEdit::ToggleBidiMode() {
    FMX::TBiDiMode mode = FBidiMode;
    if (mode == FMX::TBiDiMode::bdLeftToRight)
        mode = FMX::TBiDiMode::bdRightToLeft;
    else if (mode == FMX::TBiDiMode::bdRightToLeft)
        mode = FMX::TBiDiMode::bdLeftToRight;
    else
        return;
    // Every paint derives the mode from the alignment again, so a toggle that left the alignment
    // as it was would be undone by the next paint: the alignment follows the new direction.
    if (GetHorizontalAlignment() != FMX::TTextAlign::Center)
        GetModel().TextSettings().SetHorzAlign(
            mode == FMX::TBiDiMode::bdRightToLeft ? FMX::TTextAlign::Trailing : FMX::TTextAlign::Leading);
    SetBidiMode(mode);
    UpdateFirstVisibleChar();
    UpdateCaretPosition();
    Repaint();
}

void TRTLStyledEdit::UpdateDirection(const Sys::string& Text) {
    // A centred edit keeps its alignment. Otherwise the text's direction sets trailing or leading,
    // with the form's non-left-to-right mode passed as the default.
    if (!FAutoDirection || GetHorizontalAlignment() == FMX::TTextAlign::Center) return;
    const FMX::TCommonCustomForm* form = PresentedControl().Root();
    const bool defaultRtl = form && form->BiDiMode != FMX::TBiDiMode::bdLeftToRight;
    const bool rtl = TDirectiveChars::IsRTLText(Text, defaultRtl);
    GetModel().TextSettings().SetHorzAlign(rtl ? FMX::TTextAlign::Trailing : FMX::TTextAlign::Leading);
}

// ---- Layout

FMX::TRectF TRTLStyledEdit::ContentRect() const {
    // Without a content part the presentation's own rect is used.
    return FContent ? FContent->BoundsRect() : LocalRect();
}

float TRTLStyledEdit::PaddedContentWidth() const {
    const FMX::TRectF content = ContentRect();
    const FMX::TBounds padding = FContent ? FContent->Padding() : FMX::TBounds{};
    // Clamped at 0: content 20 wide with 12 of padding on each side gives 0, not -4.
    return std::max(0.f, content.Width() - padding.Left - padding.Right);
}

bool TRTLStyledEdit::Password() const {
    return GetModel().Password();
}

float TRTLStyledEdit::PasswordCharWidth() const {
    // Font size 14 gives dots 7 apart.
    return GetModel().TextSettings().Font().Size() / 2;
}

float TRTLStyledEdit::CaretWidth() const {
    return GetModel().Caret().Width;
}

void TRTLStyledEdit::UpdateTextLayout() {
    if (FPrompt) {
        FMX::TTextSettings& prompt = FPrompt->TextSettings();
        prompt.Font().Assign(GetModel().TextSettings().Font());
        prompt.SetHorzAlign(GetHorizontalAlignment());
        prompt.SetVertAlign(GetModel().TextSettings().VertAlign());
    }
    // The marks under misspelled words stand where the layout puts them: a new alignment, direction
    // or box moves them.
    FUpdateSpelling = true;
    const FMX::TRectF content = ContentRect();
    // The text is drawn inside the content's padding; measured in a box as wide as that, from the
    // content's left, it stands where it is drawn once GetCharX adds the left padding.
    const FMX::TBounds padding = FContent ? FContent->Padding() : FMX::TBounds{};
    for (FMX::TTextLayout* layout : {FTextLayout.get(), FViewLayout.get()}) {
        // BeginUpdate and EndUpdate batch the changes below into one relayout per layout.
        layout->BeginUpdate();
        layout->SetHorizontalAlign(GetHorizontalAlignment());
        layout->SetVerticalAlign(GetModel().TextSettings().VertAlign());
        layout->Font().Assign(GetModel().TextSettings().Font());
        layout->SetTopLeft({content.Left, content.Top});
        layout->SetRightToLeft(FMX::GlobalUseGPUCanvas() && FBidiMode == FMX::TBiDiMode::bdRightToLeft);
        // A leading line gets the layout's maximum size, so it runs on from the left unbounded.
        // Centre and trailing need the padded box to align in; the same rule holds vertically.
        layout->SetMaxSize({GetHorizontalAlignment() != FMX::TTextAlign::Leading
                                ? std::max(0.f, content.Width() - padding.Left - padding.Right)
                                : FMX::TTextLayout::MaxLayoutSize,
                            GetModel().TextSettings().VertAlign() != FMX::TTextAlign::Leading
                                ? std::max(0.f, content.Height() - padding.Top - padding.Bottom)
                                : FMX::TTextLayout::MaxLayoutSize});
        layout->EndUpdate();
    }
    UpdateTextHeight();
}

void TRTLStyledEdit::UpdateTextHeight() {
    const FMX::TFont& font = GetModel().TextSettings().Font();
    // The height is measured once per font. A probe of "Wg" covers both a tall letter and one that
    // descends below the line. It is measured again only when the font differs or no height has
    // been stored.
    if (FTextHeight <= 0 || !FMeasuredFont.Equals(font)) {
        std::unique_ptr<FMX::TTextLayout> probe = FMX::TTextLayoutManager::CreateDefaultTextLayout();
        probe->BeginUpdate();
        probe->Font().Assign(font);
        probe->SetText(u"Wg");
        probe->EndUpdate();
        FTextHeight = probe->TextHeight();
        FMeasuredFont.Assign(font);
    }
    const FMX::TRectF content = ContentRect();
    FLineHeight = FTextHeight;
    // The line is placed by vertical alignment. For example, content from top 0 with height 30 and
    // line height 16, centred, gives FLineTop 7. Any other value leaves FLineTop as it was.
    switch (GetModel().TextSettings().VertAlign()) {
    case FMX::TTextAlign::Leading: FLineTop = content.Top; break;
    case FMX::TTextAlign::Trailing: FLineTop = content.Bottom - FLineHeight; break;
    case FMX::TTextAlign::Center: FLineTop = content.Top + (content.Height() - FLineHeight) / 2; break;
    }
}

std::vector<FMX::TRectF> TRTLStyledEdit::Region(int32_t Start, int32_t Length) const {
    return FTextLayout->RegionForRange({Start, Length});
}

float TRTLStyledEdit::TextWidth(int32_t Start, int32_t Count) const {
    if (Password()) return float(Count) * PasswordCharWidth();
    const Sys::string& text = FTextLayout->Text();
    const int32_t length = int32_t(text.size());
    // An index at the text's end returns the whole layout's width. An index outside the text
    // returns 0.
    if (Start == length) return FTextLayout->TextWidth();
    if (Start > length || Start < 0) return 0;
    // Starting on a low surrogate skips it and counts one fewer, so half a pair is never measured.
    if (Sys::TCharacter::IsLowSurrogate(text[size_t(Start)])) {
        ++Start;
        --Count;
    }
    float width = 0;
    // A range split into several boxes (runs of both directions) is the sum of their widths; a
    // negative count gives 0.
    for (const FMX::TRectF& r : Region(Start, std::max(0, Count))) width += r.Width();
    return width;
}

// ---- The caret's x

// The caret's x is measured in the layout of the visible text, the one that is drawn: with nothing
// scrolled away it is the layout of the whole text.
float TRTLStyledEdit::GetCharX(int32_t A) {
    if (!FContent) return 0;
    // The combined text includes an input method's composition, so the caret can stand inside it.
    const Sys::string text = FTextService->CombinedText();
    const int32_t length = int32_t(text.size());
    const FMX::TRectF content = ContentRect();
    const float padded = PaddedContentWidth();
    const FMX::TTextAlign align = GetHorizontalAlignment();
    float x = 0;
    bool addAlignment = true;
    // Password dots are counted, not measured. For example, with width 6, nothing hidden and A 3,
    // x is content.Left + 18. Alignment is applied as PaintPassword does, and only the left
    // padding is added at the end.
    if (Password()) {
        const float width = PasswordCharWidth();
        x = content.Left;
        if (A > 0) x += float(std::min(A, length) - FFirstVisibleChar + 1) * width;
        const float all = float(length) * width;
        if (all < padded) {
            if (align == FMX::TTextAlign::Center) x += (padded - all) / 2;
            if (align == FMX::TTextAlign::Trailing) x += padded - all;
        }
        addAlignment = false;
    } else if (float visual = 0; FVisualCaret && FVisualCaret->Index == A && VisualCaretXOf(visual)) {
        x = visual;
    } else if (length == 0) {
        switch (align) {
        case FMX::TTextAlign::Center: x = content.Left + padded / 2; break;
        case FMX::TTextAlign::Trailing: x = content.Left + padded - CaretWidth() - 1; break;
        case FMX::TTextAlign::Leading: x = FTextLayout->TopLeft().X; break;
        }
    } else {
        const FMX::TTextLayout& view = *FViewLayout;
        const Sys::string& shown = view.Text();
        const int32_t shownLength = int32_t(shown.size());
        // An index scrolled out of view stands where the visible text begins.
        const int32_t a0 = std::clamp(A - (FFirstVisibleChar - 1), 0, shownLength);
        const auto region = [&](int32_t Start, int32_t Length) {
            // RegionForRange is reached through a non-const reference to the visible layout.
            return const_cast<FMX::TTextLayout&>(view).RegionForRange({Start, Length});
        };
        const auto firstRegionFrom = [&](int32_t Start) {
            for (int32_t i = std::max(0, Start); i < shownLength; ++i)
                if (auto r = region(i, 1); !r.empty()) return r;
            return std::vector<FMX::TRectF>{};
        };
        const bool editRtl = align == FMX::TTextAlign::Trailing;
        const bool textRtl = TDirectiveChars::IsRTLText(shown, editRtl);
        // A first character without a box (a mark, a joiner) stands where the next one with a box does.
        std::vector<FMX::TRectF> r0 = textRtl == editRtl ? region(0, 1) : region(0, shownLength);
        if (r0.empty()) r0 = firstRegionFrom(0);
        int sign = 0;
        if (!r0.empty()) {
            sign = textRtl ? -1 : 1;
            // At index 0, text running against the edit starts at its own start edge: right for
            // right-to-left text, left otherwise. Text running with the edit starts at the edit's
            // start edge.
            x = a0 == 0 && textRtl != editRtl ? (textRtl ? r0[0].Right : r0[0].Left)
                                              : (editRtl ? r0[0].Right : r0[0].Left);
        }
        if (a0 > 0 && !r0.empty()) {
            std::vector<FMX::TRectF> first = firstRegionFrom(0);
            int32_t a = a0;
            std::vector<FMX::TRectF> prev = region(a - 1, 1);
            // Characters without a box before the caret are skipped back. If none has one, 0 is
            // returned without the content offset.
            while (prev.empty()) {
                if (--a == 0) return 0;
                prev = region(a - 1, 1);
            }
            if (first.empty()) first = prev;
            // firstX is the edge of the first boxed character that the mirroring below measures
            // from.
            const float firstX = r0[0].Right <= prev[0].Right ? first[0].Left : first[0].Right;
            const bool hasChar = a0 < shownLength;
            const char16_t c = hasChar ? shown[size_t(a0)] : 0;
            // After a strong character the caret stands at that character's end in its own
            // direction: after a Latin letter at its right edge, after a Persian one at its left,
            // whatever follows. Only after a neutral does what follows decide.
            const char16_t p = shown[size_t(a - 1)];
            const bool neutralNext = !hasChar || (!TDirectiveChars::IsRTL(c) && !TDirectiveChars::IsLTR(c));
            if (TDirectiveChars::IsLTR(p))
                x = prev[0].Right;
            else if (TDirectiveChars::IsRTL(p)) {
                x = prev[0].Left;
                // Mirrors the position within the line. With r0 right 100, firstX 90 and prev left
                // 60, x becomes 100 - 30 = 70.
                if (neutralNext && textRtl && editRtl) x = r0[0].Right - (firstX - prev[0].Left);
            } else if (hasChar && TDirectiveChars::IsRTL(c))
                x = prev[0].Left;
            else if ((hasChar && TDirectiveChars::IsLTR(c)) || sign > 0)
                x = prev[0].Right;
            else {
                x = prev[0].Left;
                if (textRtl && editRtl) x = r0[0].Right - (firstX - prev[0].Left);
            }
        }
    }
    // The password x already starts at the content's left, so only the left padding is added.
    // Other x values are taken from the layout and get ContentOffsetX.
    if (!addAlignment) return x + FContent->Padding().Left;
    return x + ContentOffsetX();
}

float TRTLStyledEdit::ContentOffsetX() const {
    if (!FContent) return 0;
    const float padded = PaddedContentWidth(), width = ContentRect().Width();
    // The layouts are measured from the content's left, so the left padding moves x to where the
    // text is drawn.
    float x = FContent->Padding().Left;
    if (padded > width) {
        if (GetHorizontalAlignment() == FMX::TTextAlign::Center) x += (padded - width) / 2;
        if (GetHorizontalAlignment() == FMX::TTextAlign::Trailing) x += padded - width;
    }
    return x;
}

void TRTLStyledEdit::UpdateCaretPosition() {
    // Only a focused edit places its caret. During a composition the caret follows the target
    // clause.
    if (!PresentedControl().IsFocused() || !FContent) return;
    const int32_t index = FTextService->HasMarkedText() ? FTextService->TargetClausePosition().X
                                                        : FTextService->CaretPosition().X;
    const FMX::TRectF content = ContentRect();
    float x = GetCharX(index);
    // The caret is kept inside the content. With content.Right 100 and caret width 1, x is capped
    // at 100; below 0 it becomes 0.
    x = std::max(0.f, std::min(x, content.Right - CaretWidth() + 1));
    FMX::TCaret& caret = GetModel().Caret();
    caret.BeginUpdate();
    // Position and height are truncated to whole pixels; the width is capped at the content's
    // width.
    caret.Pos = {x, std::trunc(FLineTop)};
    caret.Size = {std::min(CaretWidth(), content.Width()), std::trunc(FLineHeight)};
    caret.EndUpdate();
    Repaint();
}

void TRTLStyledEdit::UpdateFirstVisibleChar() {
    const Sys::string text = FTextService->CombinedText();
    // The measuring layout must hold the current text before any width below is read.
    if (FTextLayout->Text() != text) FTextLayout->SetText(text);
    const int32_t length = int32_t(text.size());
    const int32_t p = FTextService->HasMarkedText() ? FTextService->TargetClausePosition().X
                                                    : FTextService->CaretPosition().X;
    const float padded = PaddedContentWidth();
    // FFirstVisibleChar is 1-based. A caret at or before the hidden part scrolls back so one
    // character before the caret stays shown: first 6 with caret 3 becomes 3 (2 hidden). A text
    // that fits with 15 of slack is not scrolled at all. Otherwise scrolling goes forward until
    // the span from the first visible character to the caret fits.
    if (FFirstVisibleChar >= p + 1)
        FFirstVisibleChar = std::max(1, p);
    else if (FTextLayout->TextWidth() + 15 <= padded)
        FFirstVisibleChar = 1;
    else if (p < FFirstVisibleChar - 1)
        FFirstVisibleChar = p;
    else
        while (TextWidth(FFirstVisibleChar - 1, p - FFirstVisibleChar + 1) > padded &&
               FFirstVisibleChar < length)
            ++FFirstVisibleChar;
    // Clamped to 1 through the length, and to 1 for empty text.
    FFirstVisibleChar = std::clamp(FFirstVisibleChar, 1, std::max(1, length));
    const auto show = [&] {
        // The view never starts on the low half of a surrogate pair. It holds only the visible
        // suffix, and a new view text flags the spelling regions as stale.
        if (FFirstVisibleChar - 1 < length && FFirstVisibleChar > 1 &&
            Sys::TCharacter::IsLowSurrogate(text[size_t(FFirstVisibleChar - 1)]))
            ++FFirstVisibleChar;
        FInvisibleTextWidth = TextWidth(0, FFirstVisibleChar - 1);
        const Sys::string visible = text.substr(size_t(std::min(FFirstVisibleChar - 1, length)));
        if (FViewLayout->Text() != visible) {
            FViewLayout->SetText(visible);
            FUpdateSpelling = true;
        }
    };
    show();
    // A prefix that fits can still leave the caret outside the box when the text runs against the
    // edit's direction: the rest of the line then overflows on the caret's side. Scroll on until the
    // caret shows.
    if (Password() || !FContent) return;
    const FMX::TRectF content = ContentRect();
    // Each step hides one more character and remeasures, stopping once the caret's x is inside or
    // the caret or the text's end is reached.
    while (FFirstVisibleChar <= p && FFirstVisibleChar < length) {
        const float x = GetCharX(p);
        if (x >= content.Left && x <= content.Right) break;
        ++FFirstVisibleChar;
        show();
    }
}

int32_t TRTLStyledEdit::GetCaretPosition(float X) {
    const Sys::string text = FTextService->CombinedText();
    const int32_t length = int32_t(text.size());
    // Empty text maps every x to the number of hidden characters.
    if (text.empty()) return FFirstVisibleChar - 1;
    if (Password()) {
        const float width = PasswordCharWidth();
        const float padded = PaddedContentWidth(), all = float(length) * width;
        if (all < padded) {
            if (GetHorizontalAlignment() == FMX::TTextAlign::Center) X -= (padded - all) / 2;
            if (GetHorizontalAlignment() == FMX::TTextAlign::Trailing) X -= padded - all;
        }
        // The inverse of GetCharX's password case. With width 6 and x 20 past the left, truncation
        // gives 3, so the index is hidden + 3, clamped to the text.
        const int32_t index = FFirstVisibleChar - 1 + int32_t(std::trunc((X - ContentRect().Left) / width));
        return std::clamp(index, 0, length);
    }
    // The point is read in the visible text, the one that is drawn.
    const int32_t hidden = FFirstVisibleChar - 1;
    const int32_t shown = int32_t(FViewLayout->Text().size());
    const FMX::TRectF r = FViewLayout->TextRect();
    // The point is taken at the line's vertical middle, so only X decides.
    const int32_t position = FViewLayout->PositionAtPoint({X, (r.Top + r.Bottom) / 2});
    // Beside the text: the end it is nearer to, in the text's own direction.
    const bool leftIsEnd = TDirectiveChars::IsRTLText(FViewLayout->Text(),
                                                      GetHorizontalAlignment() == FMX::TTextAlign::Trailing);
    const bool left = X < r.Left + r.Width() / 2;
    // A negative position means the point lies beside the text. Then the half it falls in chooses
    // an end. For right-to-left text the left side is the end, so a click in the left half gives
    // the visible length.
    const int32_t index = position >= 0 ? std::min(position, shown) : left == leftIsEnd ? shown : 0;
    return std::min(hidden + index, length);
}

// ---- Caret, selection and text

void TRTLStyledEdit::SetCaretPosition(int32_t Value) {
    // Any logical move drops the remembered visual caret, except during a visual move.
    if (!FMovingVisually) FVisualCaret.reset();
    const int32_t length = int32_t(FTextService->Text().size());
    Value = std::clamp(Value, 0, length);
    FTextService->SetCaretPosition({Value, 0});
    // Setting the model's caret sends MMCaretPositionChanged, which calls back here; FSyncingCaret
    // breaks that loop.
    if (!FSyncingCaret && GetModel().CaretPosition() != Value) {
        FSyncingCaret = true;
        GetModel().SetCaretPosition(Value);
        FSyncingCaret = false;
    }
    UpdateFirstVisibleChar();
    UpdateCaretPosition();
}

Sys::string TRTLStyledEdit::GetText() const {
    return FTextService->CombinedText();
}

void TRTLStyledEdit::SetText(const Sys::string& Value) {
    // An equal text changes nothing and fires no change.
    if (Value == FTextService->CombinedText()) return;
    SetTextInternal(Value);
    // The caret stays where it was, capped at the new length, and the selection collapses there.
    SetCaretPosition(std::min(int32_t(Value.size()), FTextService->CaretPosition().X));
    GetModel().SetSelStart(FTextService->CaretPosition().X);
    GetModel().SetSelLength(0);
    GetModel().Change();
    Repaint();
}

void TRTLStyledEdit::SetTextInternal(const Sys::string& Value) {
    // The direction is taken from the new text before the model and service change. The measuring
    // layout then gets the combined text, composition included.
    UpdateDirection(Value);
    GetModel().SetText(Value);
    FTextService->SetText(Value);
    FTextLayout->SetText(FTextService->CombinedText());
    if (FPrompt)
        FPrompt->SetVisible(Value.empty());
    else
        UpdateCaretPosition();
}

void TRTLStyledEdit::TextChanged() {
    const Sys::string& text = GetModel().Text();
    // The model's text is pushed into the service only when it differs. SetCaretPosition then
    // clamps the caret to the new length and scrolls again.
    if (FTextService->Text() != text) FTextService->SetText(text);
    FTextLayout->SetText(FTextService->CombinedText());
    FUpdateSpelling = true;
    SetCaretPosition(FTextService->CaretPosition().X);
    SetStyleData("prompt.Visible", Sys::TValue::From(text.empty()));
    Repaint();
}

void TRTLStyledEdit::InsertText(const Sys::string& S) {
    FMX::TCustomEditModel& model = GetModel();
    const Sys::string text = model.Text();
    const int32_t length = int32_t(text.size());
    // A backward selection has a negative length, so the span starts at its smaller end, clamped
    // into the text.
    const int32_t from =
        std::clamp(std::min(model.SelStart(), model.SelStart() + model.SelLength()), 0, length);
    const int32_t count = std::min(std::abs(model.SelLength()), length - from);
    Sys::string inserted = S;
    // The maximum length keeps what fits, never half a surrogate pair.
    if (model.MaxLength() > 0) {
        // With max length 10, text length 8 and 2 selected, room is 4. A 6-character insert is cut
        // to 4, and to 3 if its last kept unit is a high surrogate.
        const int32_t room = std::max(0, model.MaxLength() - (length - count));
        if (int32_t(inserted.size()) > room) {
            inserted.resize(size_t(room));
            if (!inserted.empty() && Sys::TCharacter::IsHighSurrogate(inserted.back())) inserted.pop_back();
        }
    }
    Sys::string result = text;
    result.replace(size_t(from), size_t(count), inserted);
    model.SetSelLength(0);
    SetTextInternal(result);
    // The caret lands after the inserted text, with the selection collapsed there.
    SetCaretPosition(from + int32_t(inserted.size()));
    model.SetSelStart(from + int32_t(inserted.size()));
}

void TRTLStyledEdit::RemoveText(int32_t Start, int32_t Length) {
    Sys::string text = GetModel().Text();
    // Start and length are clamped into the text; an empty span does nothing.
    Start = std::clamp(Start, 0, int32_t(text.size()));
    Length = std::clamp(Length, 0, int32_t(text.size()) - Start);
    if (Length == 0) return;
    text.erase(size_t(Start), size_t(Length));
    SetTextInternal(text);
    SetCaretPosition(Start);
    GetModel().SetSelStart(Start);
    GetModel().SetSelLength(0);
}

void TRTLStyledEdit::DeleteSelection() {
    FMX::TCustomEditModel& model = GetModel();
    if (model.ReadOnly() || !model.InputSupport() || model.SelLength() == 0) return;
    // A backward selection is normalised: start 5 with length -3 removes 3 characters from 2.
    RemoveText(std::min(model.SelStart(), model.SelStart() + model.SelLength()), std::abs(model.SelLength()));
}

void TRTLStyledEdit::SelectAll() {
    const int32_t length = int32_t(GetModel().Text().size());
    // The caret goes to the end before the whole text is selected.
    SetCaretPosition(length);
    GetModel().SetSelStart(0);
    GetModel().SetSelLength(length);
    UpdateSelectionPointPositions();
    Repaint();
}

void TRTLStyledEdit::CopyToClipboard() {
    // A password never leaves the edit.
    if (!FClipboardSvc || Password() || GetModel().SelLength() == 0) return;
    FClipboardSvc->SetClipboard(GetModel().SelectedText());
}

void TRTLStyledEdit::CutToClipboard() {
    if (GetModel().ReadOnly() || Password()) return;
    // The copy comes before the delete, and both are skipped for a read-only edit or a password.
    CopyToClipboard();
    DeleteSelection();
}

void TRTLStyledEdit::PasteFromClipboard() {
    if (!FClipboardSvc || GetModel().ReadOnly() || !GetModel().InputSupport()) return;
    const std::optional<Sys::string> value = FClipboardSvc->GetClipboard();
    if (!value || value->empty()) return;
    // One line: a pasted line break ends the text there.
    Sys::string text = *value;
    // "ab\r\ncd" pastes as "ab".
    if (const size_t end = text.find_first_of(u"\r\n"); end != Sys::string::npos) text.resize(end);
    InsertText(text);
}

Sys::string TRTLStyledEdit::GetSelection() const {
    return GetModel().SelectedText();
}

FMX::TRect TRTLStyledEdit::GetSelectionBounds() const {
    // The x fields carry the selection's start and end indices; with a backward selection the end
    // is below the start.
    return {GetModel().SelStart(), 0, GetModel().SelStart() + GetModel().SelLength(), 0};
}

FMX::TPointF TRTLStyledEdit::GetSelectionPointSize() const {
    return {CaretWidth(), FLineHeight};
}

bool TRTLStyledEdit::HasText() const {
    return !GetModel().Text().empty();
}

FMX::TRectF TRTLStyledEdit::GetSelectionRect() {
    bool reversed = false;
    // GetSelRect is normalised here, so painting receives Left <= Right.
    return Normalized(GetSelRect(reversed));
}

FMX::TPointF TRTLStyledEdit::GetTargetClausePointF() {
    const int32_t index = FTextService->TargetClausePosition().X;
    // The point lies under the line at the target clause, in absolute coordinates.
    return LocalToAbsolute({GetCharX(index), std::trunc(FLineTop) + FLineHeight});
}

void TRTLStyledEdit::StartIMEInput() {
    // Without a root form the input method is neither entered nor left.
    if (FMX::TCommonCustomForm* form = PresentedControl().Root()) FTextService->EnterControl(form->Handle);
}

void TRTLStyledEdit::EndIMEInput() {
    if (FMX::TCommonCustomForm* form = PresentedControl().Root()) FTextService->ExitControl(form->Handle);
}

void TRTLStyledEdit::IMEStateUpdated() {
    // A composition changes the combined text, so the layout, scroll and caret are refreshed from
    // it.
    FTextLayout->SetText(FTextService->CombinedText());
    UpdateFirstVisibleChar();
    UpdateCaretPosition();
    Repaint();
}

FMX::TRectF TRTLStyledEdit::GetSelRect(bool& Reversed) {
    Reversed = false;
    const float top = std::trunc(FLineTop);
    FMX::TCustomEditModel& model = GetModel();
    int32_t start = model.SelStart(), end = model.SelStart() + model.SelLength();
    // A composition at or before the selection's start lies inside the combined text, so both ends
    // move right by its length.
    if (FTextService->HasMarkedText() && FTextService->TargetClausePosition().X <= model.SelStart()) {
        const int32_t composed = int32_t(FTextService->MarkedText().size());
        start += composed;
        end += composed;
    }
    const float x1 = GetCharX(std::min(start, end)), x2 = GetCharX(std::max(start, end));
    FMX::TRectF r{x1, top, x2, top + FLineHeight};
    // Left holds the larger x in both cases. With x1 10 and x2 40 the rect becomes {40,…,10} and
    // Reversed is set.
    if (x2 > x1) {
        Reversed = true;
        r.Left = x2;
        r.Right = x1;
    }
    return r;
}

void TRTLStyledEdit::UpdateSelectionPointPositions() {
    FMX::TCustomEditModel& model = GetModel();
    const bool focused = PresentedControl().IsFocused();
    const bool selected = model.SelLength() != 0;
    // The caret is hidden while a focused edit shows a selection.
    model.Caret().TemporarilyHidden = focused && selected;
    if (!FLeftSelPt || !FRightSelPt) return;
    bool reversed = false;
    const FMX::TRectF r = GetSelRect(reversed);
    const float grip = FLeftSelPt->GripSize();
    // The left handle shows only when the selection's start is not scrolled out. The right handle
    // shows only when the end's x is left of the content's right edge.
    FLeftSelPt->SetVisible(selected && focused && model.SelStart() + 1 >= FFirstVisibleChar);
    FRightSelPt->SetVisible(selected && focused &&
                            GetCharX(model.SelStart() + model.SelLength()) < ContentRect().Right);
    // A selection whose logical end lies to the right has its handles' places and roles exchanged.
    // A shown handle that moves is painted again where it was and where it goes (it reaches below
    // the edit, where nothing else asks for a paint); the edit's text is measured anew at each paint,
    // so the handles can move when the selection has not.
    const FMX::TPointF left{reversed ? r.Right : r.Left, r.Bottom - 2 * grip},
        right{reversed ? r.Left : r.Right, r.Bottom + 2 * grip};
    if ((FLeftSelPt->Visible() && FLeftSelPt->Position() != left) ||
        (FRightSelPt->Visible() && FRightSelPt->Position() != right))
        Repaint();
    FLeftSelPt->SetPosition(left);
    FRightSelPt->SetPosition(right);
    const bool leftIsStart = !reversed;
    FLeftSelPt->OnTrack = [this, leftIsStart](FMX::TSelectionPoint&, float& X, float&) {
        DoSelPtChangePosition(leftIsStart, X);
    };
    FRightSelPt->OnTrack = [this, leftIsStart](FMX::TSelectionPoint&, float& X, float&) {
        DoSelPtChangePosition(!leftIsStart, X);
    };
}

void TRTLStyledEdit::DoSelPtChangePosition(bool StartHandle, float X) {
    FMX::TCustomEditModel& model = GetModel();
    // The dragged x is read as a text index in the same way as a click.
    const int32_t p = GetCaretPosition(X);
    const int32_t start = std::min(model.SelStart(), model.SelStart() + model.SelLength());
    const int32_t end = std::max(model.SelStart(), model.SelStart() + model.SelLength());
    // At least one character stays selected. For example, with start 2 and end 6, dragging the
    // start handle to 7 selects only index 5.
    if (StartHandle) {
        if (p < end - 1) {
            model.SetSelStart(p);
            model.SetSelLength(end - p);
        } else {
            model.SetSelStart(end - 1);
            model.SetSelLength(1);
        }
    } else if (p > start + 1) {
        model.SetSelStart(start);
        model.SetSelLength(p - start);
    } else {
        model.SetSelStart(start);
        model.SetSelLength(1);
    }
    UpdateSelectionPointPositions();
}

// ---- Focus

void TRTLStyledEdit::DoEnter() {
    TStyledPresentation::DoEnter();
    FMX::TCustomEditModel& model = GetModel();
    StartIMEInput();
    const FMX::TCommonCustomForm* form = PresentedControl().Root();
    // An editable edit with no composition selects all on entry, but only when the form's state,
    // masked, is zero.
    if (!model.ReadOnly() && model.InputSupport() && !FTextService->HasMarkedText() &&
        (!form || (form->FormState & 0xFDDD) == 0))
        SelectAll();
    else {
        UpdateSelectionPointPositions();
        UpdateCaretPosition();
    }
    // The caret is placed again after SelectAll or the handle update.
    UpdateCaretPosition();
}

void TRTLStyledEdit::DoExit() {
    TStyledPresentation::DoExit();
    // The input method is left before the change is reported. Handles and caret then update for
    // the lost focus.
    EndIMEInput();
    Change();
    UpdateSelectionPointPositions();
    Repaint();
}

// ---- Messages

void TRTLStyledEdit::DispatchMessage(FMX::TMessage& Message) {
    using FMX::TMessageId;
    FMX::TCustomEditModel& model = GetModel();
    // A message value that is not an int reads as 0.
    const auto asInt = [&] {
        return std::holds_alternative<int32_t>(Message.Value) ? std::get<int32_t>(Message.Value) : 0;
    };
    switch (Message.Id) {
    case TMessageId::MMSelStartChanged:
    case TMessageId::MMSelLengthChanged:
        UpdateSelectionPointPositions();
        Repaint();
        break;
    case TMessageId::MMMaxLengthChanged: FTextService->SetMaxLength(model.MaxLength()); break;
    case TMessageId::MMPasswordChanged:
    case TMessageId::MMImeModeChanged:
        // A password turns the input method off; otherwise the model's mode applies.
        FTextService->SetImeMode(model.Password() ? FMX::TImeMode::imDisable : model.ImeMode());
        UpdateCaretPosition();
        Repaint();
        break;
    case TMessageId::MMCheckSpellingChanged:
        // Turning checking off removes the suggestion items and the marks at once. The flag makes
        // the next read recompute, which also empties the ranges.
        if (!model.CheckSpelling()) {
            if (FEditPopupMenu)
                for (FMX::TMenuItem* item : FSpellMenuItems) FEditPopupMenu->RemoveItem(*item);
            FSpellMenuItems.clear();
            FSpellingRegions.clear();
        }
        FUpdateSpelling = true;
        Repaint();
        break;
    case TMessageId::MMPromptTextChanged:
        if (FPrompt) FPrompt->SetText(model.TextPrompt());
        break;
    case TMessageId::MMCaretPositionChanged: SetCaretPosition(asInt()); break;
    case TMessageId::MMTextSettingsChanged:
        // A new font is measured again, except while loading or designing. The realign is skipped
        // when one is already running.
        if (!IsLoading() && !IsDesigning() && !FMeasuredFont.Equals(model.TextSettings().Font())) {
            UpdateTextHeight();
            if (!FRealigning) RealignContent();
        }
        Repaint();
        // Relaying also flags the spelling regions as stale.
        UpdateTextLayout();
        break;
    case TMessageId::MMTextChanged: TextChanged(); break;
    case TMessageId::MMEditButtonsChanged: RealignButtonsContainer(); break;
    case TMessageId::MMTextChanging: DoChangeTracking(); break;
    case TMessageId::MMCharCaseChanged: FTextService->SetCharCase(model.CharCase()); break;
    case TMessageId::MMFilterCharChanged: FTextService->SetFilterChar(model.FilterChar()); break;
    case TMessageId::MMGetCaretPositionByPoint:
        // The reply is the text index under the point's x.
        if (std::holds_alternative<FMX::TPointF>(Message.Value))
            Message.Result = GetCaretPosition(std::get<FMX::TPointF>(Message.Value).X);
        break;
    case TMessageId::PMInit:
        // The service gets its limit and text before the layout is filled from it. Only then can
        // the caret be clamped and the text scrolled.
        FTextService->SetMaxLength(model.MaxLength());
        FTextService->SetText(model.Text());
        FTextLayout->SetText(FTextService->CombinedText());
        SetCaretPosition(FTextService->CaretPosition().X);
        SetStyleData("prompt.Visible", Sys::TValue::From(model.Text().empty()));
        RealignButtonsContainer();
        UpdateTextLayout();
        break;
    case TMessageId::PMDoBeforeExit: UpdateSelectionPointPositions(); break;
    case TMessageId::PMGetTextContentRect: Message.Result = ContentRect(); break;
    default: break;
    }
}

} // namespace Zarvel
