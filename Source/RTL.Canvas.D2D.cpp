/*
 * Derives, at run time, a text layout class from a given platform layout class, replacing its
 * layout pass and its point hit test. RegisterTextLayout finds each operation's slot index in the
 * template record built by ClassRecord, saves the parent's layout pass from the same slot, and
 * generates the new class with extra per-object fields. The new layout pass sets the direction
 * from those fields and then calls the saved parent pass. The hit test works on the Pango layout
 * only and returns a character index, or -1 when the point maps to none.
 */
#include "RTL.Canvas.D2D.h"

#include "FMX.Canvas.Cairo.h"
#include "FMX.TextLayoutManager.h"
#include "System.Character.h"
#include "VirtualClass.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Canvas.D2D";

// Coordinates within a thousandth of a unit count as equal, so a point exactly on the rectangle's
// left edge still maps to position 0.
bool Near(double A, double B) {
    return std::fabs(A - B) <= 0.001;
}

} // namespace

// Null until RegisterTextLayout stores the parent's pass; DoRenderLayout calls it unchecked, so no
// object of the generated class may lay out before registration.
constinit FMX::TTextLayout::TDoRenderLayout TTextLayoutD2DRTLFake::TTextLayoutD2D_DoRenderLayout = nullptr;

const Sys::TClassRecord& TTextLayoutD2DRTLFake::ClassRecord() {
    // A copy of the base record with the two slots overridden; RegisterTextLayout reads only the
    // slot indices from it, to find where the same operations sit in the platform class.
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = FMX::TTextLayout::ClassRecord();
        r.ClassName = "TTextLayoutD2DRTLFake";
        r.UnitName = UnitName;
        r.Parent = &FMX::TTextLayout::ClassRecord();
        r.SetSlot(DoRenderLayoutSlot, DoRenderLayout);
        r.SetSlot(DoPositionAtPointSlot, DoPositionAtPoint);
        return r;
    }();
    return record;
}

void TTextLayoutD2DRTLFake::DoRenderLayout(Sys::TObject& Self) {
    auto& layout = static_cast<FMX::TTextLayout&>(Self);
    // An object that carries no such fields is treated as manual selection, and a non-Pango layout
    // skips the justification step.
    const TRTLTextLayoutFields* fields = Self.Fields<TRTLTextLayoutFields>();
    UpdateRightToLeft(layout, fields ? fields->BidiSelectionType : TBidiSelectionType::btManual);
    // DirectWrite justifies by widening spaces only: a kashida layout asks for what it can give.
    if (auto* pango = dynamic_cast<FMX::TPangoTextLayout*>(&layout))
        pango->SetJustified(fields && fields->Justification != TTextJustification::None);
    // The parent's own pass runs last, so it lays out with the direction and justification just
    // set.
    TTextLayoutD2D_DoRenderLayout(Self);
}

int32_t TTextLayoutD2DRTLFake::DoPositionAtPoint(Sys::TObject& Self, FMX::TPointF Point) {
    auto* layout = dynamic_cast<FMX::TPangoTextLayout*>(&Self);
    // Without a built layout there is no position to report.
    if (!layout || !layout->HasLayout()) return -1;
    const FMX::TPointF topLeft = layout->TopLeft();
    FMX::TRectF r = layout->TextRect();
    // The hit area reaches at least the layout's maximum width: text 40 wide in a layout whose
    // MaxSize.X is 100 takes points from Left to Left+100.
    r.Right = r.Left + std::max(r.Width(), layout->MaxSize().X);
    int32_t result = -1;
    const bool inside = Point.X >= r.Left && Point.X < r.Right && Point.Y >= r.Top && Point.Y < r.Bottom;
    if (inside) {
        bool trailing = false, onText = false;
        // The hit test takes coordinates relative to the layout's origin inside its padding.
        result = int32_t(layout->HitTestPoint(Point.X - topLeft.X - layout->Padding().Left,
                                              Point.Y - topLeft.Y - layout->Padding().Top, trailing, onText));
        if (trailing || onText) {
            // The side of the character is taken in its own direction: the right two fifths of a
            // left-to-right one, the left two fifths of a right-to-left one, stand after it.
            const std::vector<FMX::TDWriteHitTestMetrics> boxes =
                layout->HitTestTextRange(uint32_t(result), 1, 0, 0);
            const FMX::TDWriteTextMetrics& metrics = layout->Metrics();
            // With no box for the character, the whole text's width decides: a point past its left
            // three fifths moves the position one on.
            if (boxes.empty()) {
                if (metrics.widthIncludingTrailingWhitespace > 0 &&
                    double(Point.X) > double(topLeft.X) + metrics.left +
                                          double(metrics.widthIncludingTrailingWhitespace) * 3 / 5)
                    ++result;
            } else if (const FMX::TDWriteHitTestMetrics& m = boxes.front(); m.width > 0) {
                const double left = double(topLeft.X) + m.left;
                // An even bidi level is left-to-right. For a box at left 20 with width 10, a
                // left-to-right character stands before the point when X > 26, a right-to-left one
                // when X < 24.
                if (m.bidiLevel % 2 == 0 ? double(Point.X) > left + double(m.width) * 3 / 5
                                         : double(Point.X) < left + double(m.width) * 2 / 5)
                    ++result;
            }
        }
    } else if ((Point.X <= r.Left || Near(Point.X, r.Left)) && (Point.Y >= r.Top || Near(Point.Y, r.Top)) &&
               (Point.Y <= r.Bottom || Near(Point.Y, r.Bottom))) {
        result = 0;
    }
    // A position inside a surrogate pair moves past it.
    const Sys::string& text = layout->Text();
    // Index result is the low half of a pair, so the position lies between its two halves.
    if (result >= 0 && result < int32_t(text.size()) && Sys::TCharacter::IsLowSurrogate(text[size_t(result)]))
        ++result;
    return result;
}

const Sys::TClassRecord& RTLCanvasD2D::RegisterTextLayout(const Sys::TClassRecord& CanvasClass,
                                                          const Sys::TClassRecord& LayoutClass) {
    // The slot indices come from the template record; the same indices select the parent's
    // operations in LayoutClass.
    const TVmt vmt = TVmt::GetVMT(TTextLayoutD2DRTLFake::ClassRecord());
    const size_t render = vmt.GetMethodIndex(Sys::CodePointer(TTextLayoutD2DRTLFake::DoRenderLayout));
    const size_t position = vmt.GetMethodIndex(Sys::CodePointer(TTextLayoutD2DRTLFake::DoPositionAtPoint));
    TTextLayoutD2DRTLFake::TTextLayoutD2D_DoRenderLayout =
        TVmt::GetVMT(LayoutClass).GetMethod(render).As<FMX::TTextLayout::TDoRenderLayout>();
    // The direction state of the contract, a new object's selection type manual.
    const Sys::TClassRecord* generated = TVirtualClassGenerator::CreateNewClass(
        LayoutClass, UnitName, LayoutClass.ClassName + "RTL",
        {{int32_t(render), Sys::CodePointer(TTextLayoutD2DRTLFake::DoRenderLayout)},
         {int32_t(position), Sys::CodePointer(TTextLayoutD2DRTLFake::DoPositionAtPoint)}},
        {}, {}, LayoutClass.InstanceSize, [] { return std::any(TRTLTextLayoutFields{}); });
    // From here the layout manager hands this class to CanvasClass instead of the parent.
    FMX::TTextLayoutManager::RegisterTextLayout(*generated, CanvasClass);
    return *generated;
}

} // namespace Zarvel
