/*
 * Implements the base layout: a class record whose slots raise EAbstractError, all but the colour
 * change, and the update mechanism. A changed setting calls Changed, which marks a pass pending
 * and runs it unless an update is open or a pass is running; the outermost EndUpdate runs what is
 * pending.
 */
#include "FMX.TextLayout.h"

#include "System.SysUtils.h"

namespace FMX {

namespace {

// Shared by every abstract slot below; since it never returns, those slot functions need no return
// statement.
[[noreturn]] void Abstract() {
    throw Sys::EAbstractError(u"Abstract Error");
}

void AbstractRender(Sys::TObject&) {
    Abstract();
}
void AbstractDraw(Sys::TObject&, TCanvas*) {
    Abstract();
}
float AbstractFloat(Sys::TObject&) {
    Abstract();
}
TRectF AbstractRect(Sys::TObject&) {
    Abstract();
}
int32_t AbstractPosition(Sys::TObject&, TPointF) {
    Abstract();
}
std::vector<TRectF> AbstractRegion(Sys::TObject&, TTextRange) {
    Abstract();
}
void AbstractPath(Sys::TObject&, TPathData&) {
    Abstract();
}
// Marks a pass pending first, since RenderLayout does nothing without it; inside an open update
// the pass waits for EndUpdate.
void ColorChanged(Sys::TObject& Self) {
    static_cast<TTextLayout&>(Self).RenderLayoutLater();
    static_cast<TTextLayout&>(Self).RenderLayout();
}

} // namespace

const Sys::TClassRecord& TTextLayout::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        // Abstract: no factory.
        Sys::TClassRecord r{"TTextLayout", "FMX.TextLayout", nullptr, sizeof(TTextLayout),
                            nullptr,       nullptr,          {},      {}};
        r.SetSlot(DoRenderLayoutSlot, AbstractRender);
        r.SetSlot(DoDrawLayoutSlot, AbstractDraw);
        r.SetSlot(DoColorChanagedSlot, ColorChanged);
        r.SetSlot(GetTextHeightSlot, AbstractFloat);
        r.SetSlot(GetTextWidthSlot, AbstractFloat);
        r.SetSlot(GetTextRectSlot, AbstractRect);
        r.SetSlot(DoPositionAtPointSlot, AbstractPosition);
        r.SetSlot(DoRegionForRangeSlot, AbstractRegion);
        r.SetSlot(ConvertToPathSlot, AbstractPath);
        return r;
    }();
    return record;
}

TTextLayout::TTextLayout(const Sys::TClassRecord& Class, TCanvas* ACanvas)
    : Sys::TObject(Class), FCanvas(ACanvas) {
    // A change of font lays the text out again, like any other change.
    FFont.OnChanged = [this](TFont&) { Changed(); };
}

void TTextLayout::EndUpdate() {
    // Only the step from 1 to 0 lays out, and an EndUpdate at 0 is ignored rather than driving the
    // count negative. Example: Begin, Begin, SetText, End (2→1, nothing), End (1→0, one pass).
    if (FUpdating > 0 && --FUpdating == 0) RenderLayout();
}

void TTextLayout::Changed() {
    FNeedUpdate = true;
    RenderLayout();
}

void TTextLayout::RenderLayout() {
    // FRendering keeps a setter called from the render slot from starting a nested pass.
    if (FUpdating == 0 && FNeedUpdate && !FRendering) RenderLayoutNow();
}

void TTextLayout::RenderLayoutNow() {
    // What a pass changes of its own settings (a layout that takes its direction from its text) is
    // part of that pass, not a reason for another.
    struct TGuard {
        TTextLayout& Layout;
        explicit TGuard(TTextLayout& L) : Layout(L) { Layout.FRendering = true; }
        ~TGuard() {
            Layout.FRendering = false;
            // Runs even when the slot throws, so a failed pass leaves the layout able to render
            // again.
            Layout.FNeedUpdate = false;
        }
    } guard(*this);
    FNeedUpdate = false;
    Dispatch(DoRenderLayoutSlot);
}

void TTextLayout::RenderLayoutLater() {
    // Only marks the pass; it runs at the next RenderLayout, Changed or outermost EndUpdate.
    FNeedUpdate = true;
}

// Equal values return early, so reassigning a setting never costs a pass.
#define ZARVEL_SETTER(Name, Field, Type)                                                                     \
    void TTextLayout::Set##Name(Type Value) {                                                                \
        if (Field == Value) return;                                                                          \
        Field = Value;                                                                                       \
        Changed();                                                                                           \
    }

ZARVEL_SETTER(Text, FText, const Sys::string&)
ZARVEL_SETTER(WordWrap, FWordWrap, bool)
ZARVEL_SETTER(HorizontalAlign, FHorizontalAlign, TTextAlign)
ZARVEL_SETTER(VerticalAlign, FVerticalAlign, TTextAlign)
ZARVEL_SETTER(Padding, FPadding, const TBounds&)
ZARVEL_SETTER(MaxSize, FMaxSize, TPointF)
ZARVEL_SETTER(TopLeft, FTopLeft, TPointF)
ZARVEL_SETTER(Opacity, FOpacity, float)
ZARVEL_SETTER(Trimming, FTrimming, TTextTrimming)
ZARVEL_SETTER(RightToLeft, FRightToLeft, bool)

#undef ZARVEL_SETTER

void TTextLayout::SetColor(TAlphaColor Value) {
    // Goes to the slot instead of Changed, so a layout class decides whether a colour change needs
    // a pass.
    if (FColor == Value) return;
    FColor = Value;
    Dispatch(DoColorChanagedSlot);
}

void TTextLayout::AddAttribute(TTextRange Range, const TTextAttribute& Attribute) {
    AddAttribute(std::make_unique<TTextAttributedRange>(Range, Attribute));
}

// Every added range counts as a change, even one equal to a range already held; duplicates are
// kept.
void TTextLayout::AddAttribute(std::unique_ptr<TTextAttributedRange> Range) {
    FAttributes.push_back(std::move(Range));
    Changed();
}

void TTextLayout::ClearAttributes() {
    // Clearing nothing is no change.
    if (FAttributes.empty()) return;
    FAttributes.clear();
    Changed();
}

// References to the fields themselves: writing through them skips Changed and any pass.
bool& TTextLayoutFields::NeedUpdate(TTextLayout& Layout) {
    return Layout.FNeedUpdate;
}
bool& TTextLayoutFields::RightToLeft(TTextLayout& Layout) {
    return Layout.FRightToLeft;
}
int32_t& TTextLayoutFields::Updating(TTextLayout& Layout) {
    return Layout.FUpdating;
}
TCanvas*& TTextLayoutFields::Canvas(TTextLayout& Layout) {
    return Layout.FCanvas;
}
int32_t& TTextLayoutFields::MessageId(TTextLayout& Layout) {
    return Layout.FMessageId;
}

} // namespace FMX
