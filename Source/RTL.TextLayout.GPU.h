// The text layout of the GPU canvas. A text with its attributes becomes a frame: one line per
// paragraph, each a list of runs of one direction and one font that hold the text's code points after
// shaping and digit substitution (atoms). The layout pass measures the runs glyph by glyph through
// per-font glyph dictionaries shared by every layout, wraps or trims the lines, expands tabs, aligns
// the lines in the layout's box and clips what falls outside it.
#pragma once

#include "FMX.BinPack.h"
#include "FMX.Canvas.h"
#include "FMX.TextLayout.GPU.h"
#include "RTL.TextLayout.h"
#include "Unicode.Engine.Types.h"
#include "Unicode.Text.UCS4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Zarvel {

class TAtomDic;

// ---- Runs, lines and the frame

// A drawing hint of one atom. The layout makes None tags, TabAdvance tags, and the two tags of a
// justified line: a Kashida after a letter of a stretched word, drawn as its joining line.
struct TDrawTagRec {
    enum class TTagType : uint8_t { None, TabAdvance, Hidden, Transparent, Kashida };
    TTagType TagType = TTagType::None;
    // The tab's width for a TabAdvance tag, the width added to the atom's advance for a Kashida tag
    // (both in device pixels), the atom's opacity for the others.
    float FValue = 0;

    static TDrawTagRec Create(float TabWidth) { return {TTagType::TabAdvance, TabWidth}; }
    // Raises Sys::Exception "Internal Error" for a tag of another type.
    float TabAdvance() const;
    float Opacity() const { return FValue; }
    // What a justified line added after the atom; 0 for the other tags.
    float Extra() const { return TagType == TTagType::Kashida ? FValue : 0; }
};

// A place where a word of Arabic script may stretch along its joining line: between the letter at
// Letter (with its marks, the last of which is at After) and the letter after it, which it joins.
// Priority 0 is a tatweel the writer typed; 1 to 6 follow the usual order of Arabic typesetting
// (after seen or sad; before a final heh, teh marbuta or dal; before a final alef, tah, lam, kaf or
// gaf; before a medial beh-like letter; before a final waw, ain, qaf or feh; before a final reh or yeh).
struct TKashidaPoint {
    int32_t Letter = 0;
    int32_t After = 0;
    uint8_t Priority = 0;
};
class TGPURun;

// The spaces a justified line widens.
inline bool IsWidenedSpace(UCS4Char C) {
    return C == U' ' || (C >= 0xA0 && Sys::TCharacter::GetUnicodeCategory(C) == Sys::TUnicodeCategory::Zs);
}

// A place on a justified line that takes part of the line's room: a kashida after atom Atom of Run, or a
// space; a kashida takes at most Cap before the spaces take the rest.
struct TJustifySlot {
    TGPURun* Run;
    int32_t Atom;
    uint8_t Priority;
    float Cap;
    float Extra = 0;
};

// The kashida points of the words in Text[Start, End): at most one a word, the last point of the best
// priority in it; never inside a lam-alef, never after a letter that does not join the next one.
void FindKashidaPoints(const Sys::string& Text, int32_t Start, int32_t End,
                       std::vector<TKashidaPoint>& Points);

// Where to split a run: an index into its atoms and the UTF-16 offset of that atom from the run's
// start. 32-bit, so that a paragraph of any length can be wrapped.
struct TSplitIndex {
    int32_t Utf32Index = 0;
    int32_t Utf16Index = 0;
};

// A stretch of the text in one direction and one font. Its atoms are the code points after shaping;
// an atom may stand for several UTF-16 units of the text (a ligature, a surrogate pair), and the run
// knows how many, so that every index of the text maps to an atom and back.
class TGPURun {
public:
    TGPURun() = default;

    // Takes the code points of Text[Start, Start + Length), a surrogate pair giving one.
    void SetText(const Sys::string& Text, int32_t Start, int32_t Length, bool RightToLeft);
    // FLength := Value, and room for that many atoms.
    void SetLength(int32_t Value);
    // With IsDefault the colour is set only while the run still has the layout's colour.
    void SetColor(FMX::TAlphaColor Color, bool IsDefault);
    void SetImageRect(const FMX::TRectF& Rect) { FImageRect = Rect; }
    void Clip() { FClipped = true; }
    float GetWidth() const { return FImageRect.Width(); }

    int32_t UCS4Length() const { return FCount; }
    std::span<const UCS4Char> Atoms() const {
        return {FBuffer ? FBuffer->Atoms.data() + FFirst : nullptr, size_t(FCount)};
    }
    UCS4Char Atom(int32_t Index) const { return FBuffer->Atoms[FFirst + Index]; }
    // How many UTF-16 units of the text the atom stands for.
    int32_t AtomUnits(int32_t Index) const {
        return FBuffer->Units.empty() ? 1 : FBuffer->Units[FFirst + Index];
    }
    // The UTF-16 offset from the run's start of the atom's first unit; negative indexes unchanged.
    int32_t UCS4IndexToUTF16Index(int32_t Index) const;
    // The atom whose units hold the UTF-16 offset (inside a ligature or a pair: that atom).
    int32_t UTF16IndexToUCS4Index(int32_t Offset) const;

    // The part from the split on becomes a new run of the same direction, colour and font.
    std::unique_ptr<TGPURun> Split(TSplitIndex Index);
    // The same, the atom at the split (a space of one unit) belonging to neither run.
    std::unique_ptr<TGPURun> SplitAndSkipSpace(TSplitIndex Index);
    void DeleteTextFromStart(int32_t Count);
    void DeleteTextFromEnd(int32_t Count);

    void PrepareArabicDigits();
    void PrepareComplexArabicCombinations();
    void ReplaceQuoteMeasuresToPrimes(const TGPURun* PreviousRun);

    void EnsureDrawTagsPresence();
    bool HasDrawTags() const { return FBuffer && !FBuffer->DrawTags.empty(); }
    TDrawTagRec& DrawTag(int32_t Index) { return FBuffer->DrawTags[FFirst + Index]; }
    const TDrawTagRec& DrawTag(int32_t Index) const { return FBuffer->DrawTags[FFirst + Index]; }

    // The glyph record of atom AtomIndex, respectively of a code point, from the dictionary; made there
    // when missing. Without a canvas the record holds the glyph's metrics only.
    FMX::TCharRec& AddOrGetAtomGlyph(FMX::TCanvas* Canvas, int32_t AtomIndex, TAtomDic& AtomDic,
                                     const FMX::TFont& Font, float Scale, bool NeedPath) const;
    // The layout pass's lookup: metrics only, the record already made in most cases.
    FMX::TCharRec& AtomMetrics(int32_t AtomIndex, TAtomDic& AtomDic, const FMX::TFont& Font,
                               float Scale) const;
    static FMX::TCharRec& AddOrGetCharGlyph(FMX::TCanvas* Canvas, UCS4Char CodePoint, TAtomDic& AtomDic,
                                            const FMX::TFont& Font, float Scale, bool NeedPath);
    // The same with the need for pixels said outright, canvas or not: the ink of a text is measured
    // without one.
    static FMX::TCharRec& GlyphRecord(UCS4Char CodePoint, bool NeedBitmap, TAtomDic& AtomDic,
                                      const FMX::TFont& Font, float Scale, bool NeedPath);

    int32_t FStartIndex = 0;
    // UTF-16 units of the text the run covers: the sum of its atoms' units.
    int32_t FLength = 0;
    // In line coordinates; the width is the sum of the glyph advances.
    FMX::TRectF FImageRect;
    FMX::TAlphaColor FColor = FMX::TAlphaColors::Black;
    // None: the layout's font. Shared with the attribute it came from and never changed in place.
    std::shared_ptr<const FMX::TFont> FFont;
    bool FIsDefaultColor = true;
    bool FTrimmed = false;
    bool FClipped = false;
    bool FRightToLeft = false;
    // What a justified line added to each of the run's spaces, in layout units.
    float FSpaceExtra = 0;
    // Where the run, or the run it was split from, stood on screen in its unbroken paragraph: word
    // wrap hands a paragraph's runs to its lines one at a time and places each by it.
    int32_t FScreenRank = 0;

private:
    // The atoms of a run and of every run split from it. Splitting only narrows each run's window,
    // so a long paragraph is wrapped without copying its atoms line after line.
    struct TAtomBuffer {
        std::vector<UCS4Char> Atoms;
        std::vector<uint8_t> Units; // empty while every atom stands for one unit
        std::vector<TDrawTagRec> DrawTags;
    };

    // The atoms to rewrite in place, in a buffer of this run's own.
    TAtomBuffer& OwnBuffer();
    std::unique_ptr<TGPURun> SplitAt(TSplitIndex Index, int32_t Skip);
    int32_t UnitsOf(int32_t First, int32_t Count) const;
    // Rewrites the atoms through Shape, which also reports how many atoms of its input each output
    // atom took; the units follow.
    template <typename F> void Reshape(F Shape);

    std::shared_ptr<TAtomBuffer> FBuffer;
    int32_t FFirst = 0;
    int32_t FCount = 0;
};

// The runs of one line in logical order, and the order in which they stand on screen.
class TGPULine {
public:
    int32_t Count() const { return int32_t(FRuns.size()); }
    TGPURun& operator[](int32_t LogicalIndex) const { return *FRuns[LogicalIndex]; }
    int32_t IndexOf(const TGPURun& Run) const;
    // Appends in logical order; the visual order list is the caller's.
    void Add(std::unique_ptr<TGPURun> Run) { FRuns.push_back(std::move(Run)); }
    // Hands over the runs in logical order, each with its screen position as its screen rank; the line
    // is left empty.
    std::vector<std::unique_ptr<TGPURun>> TakeRuns();
    // Appends Run in logical order and shows it among the line's runs by screen rank.
    void AddByScreenRank(std::unique_ptr<TGPURun> Run);

    void SetVisualOrderList(std::vector<int32_t> List) { FVisualOrderList = std::move(List); }
    // The run at screen position ScreenIndex, counted from the left.
    TGPURun& GetItemByVisualOrder(int32_t ScreenIndex) const { return *FRuns[FVisualOrderList[ScreenIndex]]; }
    // The logical index of the run at reading position ReadingIndex, counted from the line's start
    // edge in its direction.
    int32_t GetItemIndexByVisualOrderBidi(bool RightToLeft, int32_t ReadingIndex) const;
    TGPURun& GetItemByVisualOrderBidi(bool RightToLeft, int32_t ReadingIndex) const {
        return *FRuns[GetItemIndexByVisualOrderBidi(RightToLeft, ReadingIndex)];
    }
    // The screen position of the run at LogicalIndex, or −1.
    int32_t FindVisualIndexOf(int32_t LogicalIndex) const;
    TGPURun& VisualFirst() const { return GetItemByVisualOrder(0); }
    TGPURun& VisualLast() const { return GetItemByVisualOrder(Count() - 1); }

    // Inserts at LogicalIndex and shows it at ScreenIndex (at the right end when that is not below the
    // former run count).
    void Insert(std::unique_ptr<TGPURun> Run, int32_t LogicalIndex, int32_t ScreenIndex);
    // Frees the run; the others keep their relative screen order.
    void Delete(int32_t LogicalIndex) { Extract(LogicalIndex); }
    void DeleteByVisualOrderIndex(int32_t ScreenIndex) { Delete(FVisualOrderList[ScreenIndex]); }
    void DeleteRange(int32_t LogicalIndex, int32_t Count);
    // Frees the runs at screen positions [ScreenIndex, ScreenIndex + Count) in one pass; the others keep
    // their relative orders.
    void DeleteOnScreen(int32_t ScreenIndex, int32_t Count);
    // Removes the run at LogicalIndex from the line and hands it over.
    std::unique_ptr<TGPURun> Extract(int32_t LogicalIndex);

    // A new line that holds the part of Run from the split on and every run after it, or none when
    // the split is at the very end of the line.
    std::unique_ptr<TGPULine> BreakLine(TGPURun& Run, TSplitIndex Index, bool SkipSpace);
    std::unique_ptr<TGPULine> Split(bool RightToLeft, TGPURun& Run, int32_t AtomIndex, bool SkipSpace);
    // A new line that holds Run and every run after it, or none when Run is the first run or an empty
    // last one.
    std::unique_ptr<TGPULine> SplitBeforeRun(TGPURun& Run);

    void ResetSize();
    // Moves the runs at screen positions from ScreenIndex on by Offset.
    void RepositionFrom(int32_t ScreenIndex, float Offset);
    void OffsetEachRunXPosition(float Offset) { RepositionFrom(0, Offset); }

    float FHeight = 0;
    float FWidth = 0;
    FMX::TPointF FTopLeft;
    // Entry p: the logical index of the run at screen position p from the left.
    std::vector<int32_t> FVisualOrderList;
    // Where the line's paragraph starts in the text.
    int32_t FStartIndex = 0;
    // Word wrap broke the paragraph after this line: a justified layout fills it to the box.
    bool FWrapped = false;

private:
    // Moves the runs from LogicalIndex on into a new line, keeping their screen order, and puts the
    // new line's leftmost run at x = 0.
    std::unique_ptr<TGPULine> MoveTail(int32_t LogicalIndex);

    std::vector<std::unique_ptr<TGPURun>> FRuns;
};

// The lines of a laid-out text, with its size and its place in the layout.
class TGPUFrame {
public:
    int32_t Count() const { return int32_t(FLines.size()); }
    TGPULine& operator[](int32_t Index) const { return *FLines[Index]; }
    void Add(std::unique_ptr<TGPULine> Line) { FLines.push_back(std::move(Line)); }
    void Insert(int32_t Index, std::unique_ptr<TGPULine> Line) {
        FLines.insert(FLines.begin() + Index, std::move(Line));
    }
    void Delete(int32_t Index) { FLines.erase(FLines.begin() + Index); }

    float FHeight = 0;
    float FWidth = 0;
    FMX::TPointF FTopLeft;

private:
    friend class TTextLayoutNGRTL;
    std::vector<std::unique_ptr<TGPULine>> FLines;
};

// ---- Glyph dictionaries

// What tells two fonts' glyphs apart: the family (without regard to case), the size, bold and
// italic, and the device scale. Underline and strike-out draw the same glyphs.
struct TFontKey {
    Sys::string Family;
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    float Scale = 1;
    bool operator==(const TFontKey&) const = default;
};
TFontKey FontKey(const FMX::TFont& Font, float Scale);
// Whether Key is the key of Font at Scale.
bool SameFont(const TFontKey& Key, const FMX::TFont& Font, float Scale);

// The glyph records of one font at one scale by code point, with the font's baseline in device
// pixels. The characters of a text sit in a few 256-character pages of the BMP, so a lookup is two
// loads.
class TAtomDic {
public:
    explicit TAtomDic(size_t Capacity = 1024);

    FMX::TCharRec* Find(UCS4Char C) const {
        if (C < 0x10000) {
            const TPage* page = FPages[C >> 8].get();
            return page ? (*page)[C & 0xFF].get() : nullptr;
        }
        const auto found = FSupplementary.find(C);
        return found == FSupplementary.end() ? nullptr : found->second.get();
    }
    // A code point already present raises EListError.
    FMX::TCharRec& Add(UCS4Char C, std::unique_ptr<FMX::TCharRec> Record);
    // Frees the record with its glyph and its own bitmap.
    void Remove(UCS4Char C);
    size_t Count() const { return FCount; }

    // The baseline as the glyph manager last reported it.
    float FBaseline = 0;

private:
    using TPage = std::array<std::unique_ptr<FMX::TCharRec>, 256>;
    std::array<std::unique_ptr<TPage>, 256> FPages;
    std::unordered_map<UCS4Char, std::unique_ptr<FMX::TCharRec>> FSupplementary;
    size_t FCount = 0;
};

struct TFontKeyHash {
    size_t operator()(const TFontKey& Key) const;
};
using TFamilyDic = std::unordered_map<TFontKey, std::unique_ptr<TAtomDic>, TFontKeyHash>;

inline FMX::TCharRec& TGPURun::AtomMetrics(int32_t AtomIndex, TAtomDic& AtomDic, const FMX::TFont& Font,
                                           float Scale) const {
    if (uint32_t(AtomIndex) < uint32_t(FCount))
        if (FMX::TCharRec* record = AtomDic.Find(Atom(AtomIndex))) return *record;
    return AddOrGetAtomGlyph(nullptr, AtomIndex, AtomDic, Font, Scale, false);
}

// ---- The layout

// An attribute range that, as a selection, colours what lies on screen between its two ends rather
// than what lies between them in the text.
class TTextAttributedRangeBidi : public FMX::TTextAttributedRange {
public:
    TTextAttributedRangeBidi(FMX::TTextRange ARange, FMX::TTextAttribute AAttribute, bool AIsSelection)
        : FMX::TTextAttributedRange(ARange, std::move(AAttribute)), IsSelection(AIsSelection) {}
    bool IsSelection = false;
};

class TTextLayoutNGRTL : public FMX::TGPUTextLayout {
public:
    static const Sys::TClassRecord& ClassRecord();
    // A layout of the class the framework hands out, or of this class when no canvas kind is
    // registered: a control always has one to measure with.
    static std::unique_ptr<FMX::TTextLayout> CreateDefaultOrOwn();

    TTextLayoutNGRTL(const Sys::TClassRecord& Class, FMX::TCanvas* ACanvas);
    ~TTextLayoutNGRTL() override;

    // The unbroken frame of the text: one line per paragraph, runs in logical order with their screen
    // order, atoms shaped.
    std::unique_ptr<TGPUFrame> CreateFrame();
    // Applies the layout's attribute ranges to the runs of an unbroken frame.
    void ApplyAttributes(TGPUFrame& Frame);
    // Whether the text reads right to left, for a layout that decides its own direction.
    bool IsTextRightToLeft() const;
    const FMX::TFont& GetFontFor(const TGPURun& Run) { return Run.FFont ? *Run.FFont : Font(); }
    // The dictionary of Font (null: the layout's font) at the layout's scale; made on first use.
    TAtomDic& GetAtomDictionary(const FMX::TFont* AFont);
    float GetTabAdvance(const TGPURun& Run, int32_t AtomIndex) const {
        return Run.DrawTag(AtomIndex).TabAdvance();
    }
    // Alignment is not mirrored here: controls mirror it before they set it.
    FMX::TTextAlign RealHorizontalAlign() const { return HorizontalAlign(); }
    // Device pixels per layout unit; asks for a new layout pass.
    float Scale() const { return FScale; }
    void SetScale(float Value);
    // While set the layout pass keeps what overflows the width; a change lays the text out at once.
    void SetMeasuringText(bool Value);
    // The frame to measure ranges on: the shown one, or the unclipped one when clipping took runs off
    // its single line.
    const TGPUFrame& MeasuredFrame();
    // The tab at atom AtomIndex reaches the next tab stop from X (layout units from the line's start):
    // its width goes into the run's draw tag and into TabRecord, which is returned.
    FMX::TCharRec& GetNextTab(TGPURun& Run, int32_t AtomIndex, FMX::TCharRec& TabRecord, float X);

    TBidiSelectionType BidiSelectionType() const { return FDirection->BidiSelectionType; }
    void SetBidiSelectionType(TBidiSelectionType Value) { FDirection->BidiSelectionType = Value; }
    // One tab stop in device pixels; 0 until the first layout pass.
    float TabSize() const { return FDirection->TabSize; }
    // The frame of the last layout pass.
    const TGPUFrame& Frame() const { return *FFrame; }

    // The dictionary of a run's font.
    TAtomDic& GetRunDictionary(const TGPURun& Run) {
        return Run.FFont ? GetAtomDictionary(Run.FFont.get()) : GetAtomDictionary(nullptr);
    }
    // The advance of atom Index of a measured run in layout units, a tab's from its draw tag.
    float AtomAdvance(const TGPURun& Run, TAtomDic& Dic, const FMX::TFont& Font, int32_t Index) const {
        float extra = 0;
        if (Run.HasDrawTags()) {
            const TDrawTagRec& tag = Run.DrawTag(Index);
            if (Run.Atom(Index) == U'\t' && tag.TagType == TDrawTagRec::TTagType::TabAdvance)
                return tag.TabAdvance() * FScaleFactor;
            extra = tag.Extra();
        }
        const float advance =
            (Run.AtomMetrics(Index, Dic, Font, FScale).Glyph->Advance() + extra) * FScaleFactor;
        return Run.FSpaceExtra != 0 && IsWidenedSpace(Run.Atom(Index)) ? advance + Run.FSpaceExtra : advance;
    }

    // The kashidas of a run of a justified line: after which letter of the text (its UTF-16 index) and
    // how wide, in layout units, in logical order.
    struct TKashida {
        int32_t After;
        float Width;
    };
    std::vector<TKashida> Kashidas(const TGPURun& Run) const;

    // The box of the ink the text draws, in the coordinates of TextRect (TopLeft included); empty when
    // nothing is drawn. Marks stacked on tall letters and marks below reach past TextRect: a picture or
    // a repaint sized by this box holds them.
    FMX::TRectF InkRect();
    // InkRect of the library's layout; the text's box for the layout of another canvas kind.
    static FMX::TRectF InkRectOf(FMX::TTextLayout& Layout);

    // ---- Measuring and hit testing (in layout coordinates; the platform operations add TopLeft)

    // The rectangles that cover the characters of [Position, Position + Length), one per run touched,
    // in layout coordinates without TopLeft. A ligature's advance is shared equally by its characters.
    std::vector<FMX::TRectF> MeasureRange(int32_t Position, int32_t Length);

    // ---- Drawing

    // A glyph cache texture and the packer of its free space.
    struct TCharMap {
        std::unique_ptr<FMX::TBitmap> Texture;
        std::unique_ptr<FMX::TGuillotineBinPack> BinPack;
    };
    static constexpr int CharMapSize = 1024;

    // Render batches: glyphs first rasterised inside one keep bitmaps of their own until the outermost
    // batch ends, so that no texture a scene may still draw from is written to.
    static void BeginRender();
    static void EndRender();
    static bool DisableGlyphPopulation();
    // (Re)makes a glyph record: the glyph with a bitmap (NeedBitmap) and a path (NeedPath) as asked,
    // its pixels in a cache texture, or in a bitmap of its own inside a render batch.
    static void UpdateCharRec(FMX::TCanvas* Canvas, bool NeedBitmap, FMX::TCharRec& Record, bool HasItem,
                              TAtomDic& AtomDic, const FMX::TFont& Font, UCS4Char CodePoint, float Scale,
                              bool NeedPath);
    // Moves a record's pixels into a cache texture; a glyph larger than a texture stays as it is.
    static void MapGlyphToCache(FMX::TCharRec& Record);
    // A texture leaving the list frees its bitmap and its packer.
    static void CharMapNotify(TCharMap& Map);

    FMX::TAlphaColor FOldColor = 0;
    float FScale = 1;
    float FScaleFactor = 1;
    std::unique_ptr<TGPUFrame> FFrame;
    std::unique_ptr<TGPUFrame> FFrame3D;
    // The shown frame's single line before clipping, which measuring needs whole: made by the first
    // measurement after a layout, dropped by the next layout.
    std::unique_ptr<TGPUFrame> FUnclippedFrame;
    UCS4Char FEllipsisChar = 0x2026;
    TFontKey FFontKey;
    std::unique_ptr<FMX::TStrokeBrush> FStrokeBrush;
    Sys::string FCharSequence;
    bool FMeasuringText = false;

    // Shared by every layout of the class: made by the first constructor, freed at unit finalisation.
    static TFamilyDic* FFamilyDic;
    static std::vector<TCharMap>* FCharMaps;
    // Records rasterised inside the open render batch, made when first needed.
    static std::vector<FMX::TCharRec*>* FNewGlyphList;
    static int FRendering;
    // A one-code-point string (the code point and its terminating 0) for the glyph manager.
    static Sys::UCS4String* FCharBuffer;

    // The platform's operations, in the slots of the class record.
    static void DoRenderLayout(Sys::TObject& Self);
    static void DoDrawLayout(Sys::TObject& Self, FMX::TCanvas* Canvas);
    static float GetTextHeight(Sys::TObject& Self);
    static float GetTextWidth(Sys::TObject& Self);
    static FMX::TRectF GetTextRect(Sys::TObject& Self);
    static int32_t DoPositionAtPoint(Sys::TObject& Self, FMX::TPointF Point);
    static std::vector<FMX::TRectF> DoRegionForRange(Sys::TObject& Self, FMX::TTextRange Range);
    static void ConvertToPath(Sys::TObject& Self, FMX::TPathData& Path);
    using FMX::TTextLayout::ConvertToPath;

    // Unit initialisation: the class becomes the GPU layout class of the direction contract.
    static void Initialize();
    // The class finaliser: frees the class-wide dictionaries and buffers.
    static void Finalize();

private:
    // A glyph as drawing puts it down: where its pixels go (TopLeft included) and from where in its
    // record's bitmap, and its colour.
    struct TPlacedGlyph {
        const FMX::TCharRec& Record;
        FMX::TRectF Dst, Src;
        FMX::TAlphaColor Colour;
    };
    // A run drawn: its font, where its pen started and ended, and its line's top and baseline offset.
    struct TPlacedRun {
        const TGPURun& Run;
        const FMX::TFont& Font;
        const TAtomDic& Dic;
        float Start, End, Top, BaselineOffset;
    };
    // Every glyph of the frame placed as drawing places it, ellipses included, with the pen put on whole
    // pixels of the layout's scale where SnapX or SnapY says.
    template <typename FGlyph, typename FRun>
    void PlaceGlyphs(bool SnapX, bool SnapY, bool Log, FGlyph OnGlyph, FRun OnRun);

    void LayOut();
    // Fills every wrapped, untrimmed line of the frame to BoxWidth as Mode says.
    void Justify(TGPUFrame& Frame, float BoxWidth, TTextJustification Mode);
    // The kashida points of a right-to-left run as places of the line, in Slots; Points is scratch.
    void AddKashidaSlots(TGPURun& Run, std::vector<TKashidaPoint>& Points, std::vector<TJustifySlot>& Slots);
    void Draw(FMX::TCanvas& Canvas);
    void AddPath(FMX::TPathData& Path);
    int32_t HitTest(FMX::TPointF Point);
    std::vector<FMX::TRectF> Region(FMX::TTextRange Range);
    FMX::TRectF RectOfText();
    float HeightOfText();
    // The direction fields of the layout contract, kept in the object's extra fields.
    TRTLTextLayoutFields* FDirection;
    // The dictionary of FFontKey. Dictionaries live as long as the class, so the pointer stays good.
    TAtomDic* FLayoutDic = nullptr;
    // The splitter's results, kept so that a pass reuses their storage.
    std::vector<int32_t> FOffsets, FOrders;
    std::vector<TBidi> FBidis;
    std::vector<TRange> FRanges;
    // Working lists of frame creation and of the pass, kept for their storage.
    std::vector<std::unique_ptr<TGPURun>> FRunScratch;
    std::vector<int32_t> FOrderScratch, FFirstScratch;
    std::vector<std::unique_ptr<TGPULine>> FLineScratch;
    std::vector<TKashidaPoint> FKashidaPoints;
    std::vector<TJustifySlot> FKashidaSlots;
    std::vector<int32_t> FRunSpaces;
};

} // namespace Zarvel
