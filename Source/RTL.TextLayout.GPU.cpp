// The layout class, its class-wide glyph dictionaries, glyph records and the direction of a text.
#include "RTL.TextLayout.GPU.h"

#include "FMX.Platform.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.FontGlyphs.h"
#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <bit>
#include <cmath>

namespace Zarvel {

namespace {

// Holds the class-wide glyph caches and the setup and teardown of the layout class. A TFontKey
// (family lowercased, size, bold, italic, scale) selects one TAtomDic in the static FFamilyDic.
// Each dictionary maps code points to glyph records through 256-entry pages made on demand for the
// BMP and a hash map beyond it. GlyphRecord looks a code point up and calls UpdateCharRec to build
// a record, or to complete one that lacks a needed bitmap or path. The constructor and Initialize
// create the static tables when they are absent, and Finalize frees them and sets them to null.
constexpr const char* UnitName = "RTL.TextLayout.GPU";

// The platform slots pass the layout as a plain object; this casts it back without a check.
TTextLayoutNGRTL& Self(Sys::TObject& Object) {
    return static_cast<TTextLayoutNGRTL&>(Object);
}

} // namespace

// ---- Draw tags

float TDrawTagRec::TabAdvance() const {
    if (TagType != TTagType::TabAdvance) throw Sys::Exception(u"Internal Error");
    return FValue;
}

// ---- Glyph dictionaries

TFontKey FontKey(const FMX::TFont& Font, float Scale) {
    // The family is lowercased so families that differ only in case share one dictionary.
    const FMX::TFontStyles styles = Font.Style();
    return {Sys::LowerCase(Font.Family()), Font.Size(), styles.Contains(FMX::TFontStyle::fsBold),
            styles.Contains(FMX::TFontStyle::fsItalic), Scale};
}

bool SameFont(const TFontKey& Key, const FMX::TFont& Font, float Scale) {
    const FMX::TFontStyles styles = Font.Style();
    const Sys::string& family = Font.Family();
    if (Key.Size != Font.Size() || Key.Scale != Scale ||
        Key.Bold != styles.Contains(FMX::TFontStyle::fsBold) ||
        Key.Italic != styles.Contains(FMX::TFontStyle::fsItalic) || Key.Family.size() != family.size())
        return false;
    // Key.Family is already lowercase from FontKey, so each character of the font's family is
    // lowercased alone and no lowercased copy is made.
    for (size_t i = 0; i < family.size(); ++i)
        if (Key.Family[i] != Sys::LowerCase(family[i])) return false;
    return true;
}

size_t TFontKeyHash::operator()(const TFontKey& Key) const {
    size_t h = std::hash<Sys::string>()(Key.Family);
    // Mixes the float fields by their bit patterns; bold is bit 0 and italic bit 1, so bold italic
    // mixes 3.
    const auto mix = [&h](uint64_t V) { h ^= V + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::bit_cast<uint32_t>(Key.Size));
    mix(std::bit_cast<uint32_t>(Key.Scale));
    mix(uint64_t(Key.Bold) | uint64_t(Key.Italic) << 1);
    return h;
}

// The default capacity 1024 reserves 64 buckets.
TAtomDic::TAtomDic(size_t Capacity) {
    // The BMP's pages are made on demand; only code points beyond it go through the hash map.
    FSupplementary.reserve(Capacity / 16);
}

FMX::TCharRec& TAtomDic::Add(UCS4Char C, std::unique_ptr<FMX::TCharRec> Record) {
    std::unique_ptr<FMX::TCharRec>* slot;
    if (C < 0x10000) {
        // The high byte picks the page and the low byte the slot: U+0628 is page 6, slot 0x28.
        std::unique_ptr<TPage>& page = FPages[C >> 8];
        if (!page) page = std::make_unique<TPage>();
        slot = &(*page)[C & 0xFF];
    } else {
        slot = &FSupplementary[C];
    }
    // On a duplicate, the passed record is freed with the parameter and FCount is unchanged.
    if (*slot) throw Sys::EListError(u"Duplicates not allowed");
    *slot = std::move(Record);
    ++FCount;
    return **slot;
}

void TAtomDic::Remove(UCS4Char C) {
    // A record waiting for the render batch to end must not be left behind in its list.
    if (FMX::TCharRec* record = Find(C); record && TTextLayoutNGRTL::FNewGlyphList)
        std::erase(*TTextLayoutNGRTL::FNewGlyphList, record);
    // Removing an absent code point changes nothing; FCount drops only when a record was freed.
    if (C < 0x10000) {
        if (TPage* page = FPages[C >> 8].get(); page && (*page)[C & 0xFF]) {
            (*page)[C & 0xFF].reset();
            --FCount;
        }
    } else if (FSupplementary.erase(C)) {
        --FCount;
    }
}

// ---- Glyph records

FMX::TCharRec& TGPURun::AddOrGetAtomGlyph(FMX::TCanvas* Canvas, int32_t AtomIndex, TAtomDic& AtomDic,
                                          const FMX::TFont& Font, float Scale, bool NeedPath) const {
    ZARVEL_ASSERT_MSG(AtomIndex >= 0, u"AtomIndex must be greater than 0");
    ZARVEL_ASSERT_MSG(AtomIndex < FCount, Sys::Format(u"AtomIndex=%d, Count=%d", {AtomIndex, FCount}));
    return AddOrGetCharGlyph(Canvas, Atom(AtomIndex), AtomDic, Font, Scale, NeedPath);
}

FMX::TCharRec& TGPURun::AddOrGetCharGlyph(FMX::TCanvas* Canvas, UCS4Char CodePoint, TAtomDic& AtomDic,
                                          const FMX::TFont& Font, float Scale, bool NeedPath) {
    // The canvas only tells whether a bitmap is needed; GlyphRecord receives no canvas and passes
    // null to UpdateCharRec.
    return GlyphRecord(CodePoint, Canvas != nullptr, AtomDic, Font, Scale, NeedPath);
}

FMX::TCharRec& TGPURun::GlyphRecord(UCS4Char CodePoint, bool NeedBitmap, TAtomDic& AtomDic,
                                    const FMX::TFont& Font, float Scale, bool NeedPath) {
    // An existing record is completed in place: a NoGlyph glyph never asks for pixels, while a
    // path is asked for whenever one is missing.
    if (FMX::TCharRec* record = AtomDic.Find(CodePoint)) {
        // A record made for measuring has no pixels yet, one made for drawing no outline.
        const bool bitmapMissing = NeedBitmap && !record->Settings.Contains(FMX::TFontGlyphSetting::Bitmap) &&
                                   !record->Glyph->Style().Contains(FMX::TFontGlyphStyle::NoGlyph);
        const bool pathMissing = NeedPath && !record->Glyph->Style().Contains(FMX::TFontGlyphStyle::HasPath);
        if (bitmapMissing || pathMissing)
            TTextLayoutNGRTL::UpdateCharRec(nullptr, NeedBitmap, *record, true, AtomDic, Font, CodePoint,
                                            Scale, NeedPath);
        return *record;
    }
    auto record = std::make_unique<FMX::TCharRec>();
    // The record is built before it enters the dictionary, which then owns it.
    TTextLayoutNGRTL::UpdateCharRec(nullptr, NeedBitmap, *record, false, AtomDic, Font, CodePoint, Scale,
                                    NeedPath);
    return AtomDic.Add(CodePoint, std::move(record));
}

// ---- The layout class

TFamilyDic* TTextLayoutNGRTL::FFamilyDic = nullptr;
// These are null until the first constructor or Initialize creates them, and Finalize sets them
// back to null.
std::vector<TTextLayoutNGRTL::TCharMap>* TTextLayoutNGRTL::FCharMaps = nullptr;
std::vector<FMX::TCharRec*>* TTextLayoutNGRTL::FNewGlyphList = nullptr;
int TTextLayoutNGRTL::FRendering = 0;
Sys::UCS4String* TTextLayoutNGRTL::FCharBuffer = nullptr;

const Sys::TClassRecord& TTextLayoutNGRTL::ClassRecord() {
    // Built once as a function-local static: a copy of the parent's record with this class's name,
    // unit, parent, size and factory.
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = FMX::TGPUTextLayout::ClassRecord();
        r.ClassName = "TTextLayoutNGRTL";
        r.UnitName = UnitName;
        r.Parent = &FMX::TGPUTextLayout::ClassRecord();
        r.InstanceSize = sizeof(TTextLayoutNGRTL);
        r.Factory = [](const Sys::TClassRecord& Class) -> std::unique_ptr<Sys::TObject> {
            // The factory makes a layout without a canvas.
            return std::make_unique<TTextLayoutNGRTL>(Class, nullptr);
        };
        // The direction contract's fields live here, where it looks for them.
        r.NewFields = [] { return std::any(TRTLTextLayoutFields{}); };
        SetLayoutSlots<TTextLayoutNGRTL>(r);
        return r;
    }();
    return record;
}

TTextLayoutNGRTL::TTextLayoutNGRTL(const Sys::TClassRecord& Class, FMX::TCanvas* ACanvas)
    : FMX::TGPUTextLayout(Class, ACanvas), FDirection(Fields<TRTLTextLayoutFields>()) {
    ZARVEL_ASSERT(FDirection != nullptr);
    if (!FFamilyDic) FFamilyDic = new TFamilyDic();
    if (!FCharMaps) FCharMaps = new std::vector<TCharMap>();
    std::shared_ptr<FMX::IFMXScreenService> screen;
    FMX::TPlatformServices* services = FMX::TPlatformServices::Current();
    // Without a screen service the scale is 1; a scale of 2 gives FScaleFactor 0.5.
    FScale = services && services->SupportsPlatformService(screen) ? screen->GetScreenScale() : 1.0f;
    FScaleFactor = 1 / FScale;
    FFrame = std::make_unique<TGPUFrame>();
    FStrokeBrush = std::make_unique<FMX::TStrokeBrush>(FMX::TStrokeBrush{FMX::TAlphaColors::Black, 1});
    FDirection->BidiSelectionType = TBidiSelectionType::btContext;
}

TTextLayoutNGRTL::~TTextLayoutNGRTL() = default;

std::unique_ptr<FMX::TTextLayout> TTextLayoutNGRTL::CreateDefaultOrOwn() {
    // The framework's default layout comes first; this class's own record is the fallback.
    if (auto layout = FMX::TTextLayoutManager::CreateDefaultTextLayout()) return layout;
    return std::unique_ptr<FMX::TTextLayout>(
        static_cast<FMX::TTextLayout*>(ClassRecord().Create().release()));
}

void TTextLayoutNGRTL::Initialize() {
    // Holds one code point and a terminating 0, both zero until a glyph is asked for.
    if (!FCharBuffer) FCharBuffer = new Sys::UCS4String{0, 0};
    TRTLTextLayoutHelper::GPULayoutClass = &ClassRecord();
}

void TTextLayoutNGRTL::Finalize() {
    // The batch list first, then the textures, then the records that pointed into them.
    delete FNewGlyphList;
    FNewGlyphList = nullptr;
    if (FCharMaps)
        for (TCharMap& map : *FCharMaps) CharMapNotify(map);
    delete FCharMaps;
    FCharMaps = nullptr;
    // Reset so that the next render batch starts from an outermost level.
    FRendering = 0;
    delete FFamilyDic;
    FFamilyDic = nullptr;
    delete FCharBuffer;
    FCharBuffer = nullptr;
}

TAtomDic& TTextLayoutNGRTL::GetAtomDictionary(const FMX::TFont* AFont) {
    // A null font uses the cached layout dictionary when set, and otherwise looks up FFontKey.
    if (!AFont && FLayoutDic) return *FLayoutDic;
    TFontKey key = AFont ? FontKey(*AFont, FScale) : FFontKey;
    auto found = FFamilyDic->find(key);
    if (found == FFamilyDic->end())
        found = FFamilyDic->emplace(std::move(key), std::make_unique<TAtomDic>(1024)).first;
    return *found->second;
}

void TTextLayoutNGRTL::SetScale(float Value) {
    FScale = Value;
    FScaleFactor = 1 / Value;
    RenderLayoutLater();
    // Marks the layout for a later pass, then asks the base class to render it.
    FMX::TTextLayout::RenderLayout();
}

void TTextLayoutNGRTL::SetMeasuringText(bool Value) {
    // An unchanged value causes no layout pass.
    if (Value == FMeasuringText) return;
    FMeasuringText = Value;
    RenderLayoutNow();
}

void TTextLayoutNGRTL::DoRenderLayout(Sys::TObject& Object) {
    Self(Object).LayOut();
}

bool TTextLayoutNGRTL::IsTextRightToLeft() const {
    if (RightToLeft()) return true;
    const Sys::string& text = Text();
    // Digits alone make the text right-to-left in a control that is not leading-aligned, unless
    // something left-to-right decides first; a comma after a digit belongs to the number.
    const bool digitsCount = HorizontalAlign() != FMX::TTextAlign::Leading;
    bool sawDigit = false;
    for (const char16_t c : text) {
        if (TDirectiveChars::IsRTL(c) || TDirectiveChars::IsArabicDigit(c)) return true;
        if (Sys::TCharacter::IsDigit(c)) {
            sawDigit = sawDigit || digitsCount;
            continue;
        }
        // A comma with no counted digit before it falls through to the LTR test like any other
        // character.
        if (c == u',' && sawDigit) continue;
        if (TDirectiveChars::IsLTR(c)) return false;
    }
    return sawDigit;
}

} // namespace Zarvel
