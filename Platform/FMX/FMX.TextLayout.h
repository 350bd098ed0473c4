// The text layout base: the text, font, colour, alignment, padding, size and direction a control
// gives it, the update mechanism (changes made between BeginUpdate and EndUpdate lay the text out
// once, at the end), and its overridable operations, dispatched through its class record so that a
// class generated at run time can replace them.
#pragma once

#include "FMX.Graphics.h"
#include "FMX.Types.h"
#include "System.ClassRecords.h"
#include "System.SysUtils.h"

#include <memory>
#include <vector>

namespace FMX {

class TCanvas;

// A layout cannot answer a question about its text (a point no character is at).
class ETextLayoutException : public Sys::Exception {
    using Sys::Exception::Exception;
};

enum class TTextTrimming : uint8_t { None, Character, Word };

// A font and a colour for a range of the text. The font may be absent (the layout's font then
// applies); it is shared, never changed, so that a layout can keep it without copying.
struct TTextAttribute {
    std::shared_ptr<const TFont> Font;
    TAlphaColor Color = TAlphaColors::Black;
};

// A range of the text drawn with its own font and colour. Layouts may add subclasses of their own.
class TTextAttributedRange {
public:
    TTextAttributedRange(TTextRange ARange, TTextAttribute AAttribute)
        : Range(ARange), Attribute(std::move(AAttribute)) {}
    virtual ~TTextAttributedRange() = default;
    TTextRange Range;
    TTextAttribute Attribute;
};

class TTextLayout;

// The private fields of a layout, for code that extends the framework and must reach them without the
// notifications their setters send.
struct TTextLayoutFields {
    static bool& NeedUpdate(TTextLayout& Layout);
    static bool& RightToLeft(TTextLayout& Layout);
    static int32_t& Updating(TTextLayout& Layout);
    static TCanvas*& Canvas(TTextLayout& Layout);
    static int32_t& MessageId(TTextLayout& Layout);
};

class TTextLayout : public Sys::TObject {
public:
    // The overridable operations' slots. Each operation takes the layout first.
    // A layout's constructor is its class record's factory.
    static constexpr Sys::TSlot<void()> DoRenderLayoutSlot{0};
    static constexpr Sys::TSlot<void(TCanvas*)> DoDrawLayoutSlot{1};
    // The colour changed; the base lays the text out again.
    static constexpr Sys::TSlot<void()> DoColorChanagedSlot{2};
    static constexpr Sys::TSlot<float()> GetTextHeightSlot{3};
    static constexpr Sys::TSlot<float()> GetTextWidthSlot{4};
    static constexpr Sys::TSlot<TRectF()> GetTextRectSlot{5};
    static constexpr Sys::TSlot<int32_t(TPointF)> DoPositionAtPointSlot{6};
    static constexpr Sys::TSlot<std::vector<TRectF>(TTextRange)> DoRegionForRangeSlot{7};
    static constexpr Sys::TSlot<void(TPathData&)> ConvertToPathSlot{8};
    static constexpr size_t SlotCount = 9;
    using TDoRenderLayout = decltype(DoRenderLayoutSlot)::TOperation;

    // The largest layout size, the default MaxSize in both directions.
    static constexpr float MaxLayoutSize = 65535;

    // The record of the base class: every slot but DoColorChanaged raises Sys::EAbstractError.
    static const Sys::TClassRecord& ClassRecord();
    // Fills the slots of every operation the base leaves abstract with Layout's static operations of
    // the same names: the start of a complete layout class's record.
    template <class Layout> static void SetLayoutSlots(Sys::TClassRecord& Record);

    TTextLayout(const Sys::TClassRecord& Class, TCanvas* ACanvas);

    void BeginUpdate() { ++FUpdating; }
    // The outermost EndUpdate lays the text out when something changed.
    void EndUpdate();
    bool IsUpdating() const { return FUpdating > 0; }

    const Sys::string& Text() const { return FText; }
    void SetText(const Sys::string& Value);
    TFont& Font() { return FFont; }
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TTextAlign HorizontalAlign() const { return FHorizontalAlign; }
    void SetHorizontalAlign(TTextAlign Value);
    TTextAlign VerticalAlign() const { return FVerticalAlign; }
    void SetVerticalAlign(TTextAlign Value);
    const TBounds& Padding() const { return FPadding; }
    void SetPadding(const TBounds& Value);
    TPointF MaxSize() const { return FMaxSize; }
    void SetMaxSize(TPointF Value);
    TPointF TopLeft() const { return FTopLeft; }
    void SetTopLeft(TPointF Value);
    float Opacity() const { return FOpacity; }
    void SetOpacity(float Value);
    TTextTrimming Trimming() const { return FTrimming; }
    void SetTrimming(TTextTrimming Value);
    bool RightToLeft() const { return FRightToLeft; }
    void SetRightToLeft(bool Value);
    TCanvas* Canvas() const { return FCanvas; }
    int32_t MessageId() const { return FMessageId; }

    void AddAttribute(TTextRange Range, const TTextAttribute& Attribute);
    // A range of a layout's own subclass.
    void AddAttribute(std::unique_ptr<TTextAttributedRange> Range);
    void ClearAttributes();
    size_t GetAttributesCount() const { return FAttributes.size(); }
    const TTextAttributedRange& GetAttribute(size_t Index) const { return *FAttributes.at(Index); }

    // Lays the text out now when a change is pending and no update is open.
    void RenderLayout();
    void RenderLayoutNow();
    void RenderLayoutLater();
    void DrawLayout(TCanvas* ACanvas) { Dispatch(DoDrawLayoutSlot, ACanvas); }
    float TextHeight() { return Dispatch(GetTextHeightSlot); }
    float TextWidth() { return Dispatch(GetTextWidthSlot); }
    TRectF TextRect() { return Dispatch(GetTextRectSlot); }
    // The UTF-16 index of the character position at Point, or −1.
    int32_t PositionAtPoint(TPointF Point) { return Dispatch(DoPositionAtPointSlot, Point); }
    std::vector<TRectF> RegionForRange(TTextRange Range) { return Dispatch(DoRegionForRangeSlot, Range); }
    // Appends the outlines of the text.
    void ConvertToPath(TPathData& Path) { Dispatch(ConvertToPathSlot, Path); }
    bool NeedUpdate() const { return FNeedUpdate; }

protected:
    // A change: lay out now, or at the end of the open update.
    void Changed();

private:
    friend struct TTextLayoutFields;
    std::vector<std::unique_ptr<TTextAttributedRange>> FAttributes;
    TFont FFont;
    TAlphaColor FColor = TAlphaColors::Black;
    Sys::string FText;
    bool FWordWrap = false;
    TTextAlign FHorizontalAlign = TTextAlign::Leading;
    TTextAlign FVerticalAlign = TTextAlign::Leading;
    TBounds FPadding;
    bool FNeedUpdate = false;
    TPointF FMaxSize = {MaxLayoutSize, MaxLayoutSize};
    TPointF FTopLeft;
    int32_t FUpdating = 0;
    bool FRendering = false;
    float FOpacity = 1;
    TTextTrimming FTrimming = TTextTrimming::None;
    bool FRightToLeft = false;
    TCanvas* FCanvas; // not owned
    int32_t FMessageId = 0;
};

// How a control shows its text: font, colour, alignment both ways, wrapping and trimming. OnChanged
// follows every change, the font's included.
class TTextSettings {
public:
    TTextSettings() {
        FFont.OnChanged = [this](TFont&) { Changed(); };
    }
    TTextSettings(const TTextSettings&) = delete;
    TTextSettings& operator=(const TTextSettings&) = delete;

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(TAlphaColor Value) { Set(FFontColor, Value); }
    TTextAlign HorzAlign() const { return FHorzAlign; }
    void SetHorzAlign(TTextAlign Value) { Set(FHorzAlign, Value); }
    TTextAlign VertAlign() const { return FVertAlign; }
    void SetVertAlign(TTextAlign Value) { Set(FVertAlign, Value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { Set(FWordWrap, Value); }
    TTextTrimming Trimming() const { return FTrimming; }
    void SetTrimming(TTextTrimming Value) { Set(FTrimming, Value); }

    std::function<void(TTextSettings& Sender)> OnChanged;

private:
    template <typename T> void Set(T& Field, T Value) {
        if (Field == Value) return;
        Field = Value;
        Changed();
    }
    void Changed() {
        if (OnChanged) OnChanged(*this);
    }
    TFont FFont;
    TAlphaColor FFontColor = TAlphaColors::Black;
    TTextAlign FHorzAlign = TTextAlign::Leading;
    TTextAlign FVertAlign = TTextAlign::Center;
    bool FWordWrap = false;
    TTextTrimming FTrimming = TTextTrimming::None;
};

template <class Layout> void TTextLayout::SetLayoutSlots(Sys::TClassRecord& Record) {
    Record.SetSlot(DoRenderLayoutSlot, Layout::DoRenderLayout);
    Record.SetSlot(DoDrawLayoutSlot, Layout::DoDrawLayout);
    Record.SetSlot(GetTextHeightSlot, Layout::GetTextHeight);
    Record.SetSlot(GetTextWidthSlot, Layout::GetTextWidth);
    Record.SetSlot(GetTextRectSlot, Layout::GetTextRect);
    Record.SetSlot(DoPositionAtPointSlot, Layout::DoPositionAtPoint);
    Record.SetSlot(DoRegionForRangeSlot, Layout::DoRegionForRange);
    Record.SetSlot(ConvertToPathSlot, Layout::ConvertToPath);
}

} // namespace FMX
