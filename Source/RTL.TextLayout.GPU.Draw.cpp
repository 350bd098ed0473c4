// Drawing a laid-out text on a GPU canvas through glyph bitmaps packed into shared cache textures,
// tinted by the run colour, with Arabic marks placed against their letters, the ellipsis of trimmed
// runs, underline and strike-out; and the text as a vector path.
#include "RTL.TextLayout.GPU.h"

#include "FMX.Log.h"
#include "RTL.FontGlyphs.h"
#include "System.Character.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Zarvel {

namespace {

TTextLayoutNGRTL& Self(Sys::TObject& Object) {
    return static_cast<TTextLayoutNGRTL&>(Object);
}

// Copies the pixels of Source into Target with their top-left at (X, Y).
void CopyPixels(const FMX::TBitmap& Source, FMX::TBitmap& Target, int X, int Y) {
    FMX::TBitmapData data;
    Target.Map(FMX::TMapAccess::Write, data);
    for (int y = 0; y < Source.Height(); ++y) {
        FMX::TAlphaColor* row = data.GetScanline(Y + y) + X;
        for (int x = 0; x < Source.Width(); ++x) row[x] = Source.Pixel(x, y);
    }
    Target.Unmap(data);
}

// The box of the pixels that carry ink.
FMX::TRect InkOf(const FMX::TBitmap& Bitmap) {
    FMX::TRect ink{Bitmap.Width(), Bitmap.Height(), 0, 0};
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            if (FMX::TAlphaColorRec::A(Bitmap.Pixel(x, y)) != 0) {
                ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                       std::max(ink.Bottom, y + 1)};
            }
    return ink.IsEmpty() ? FMX::TRect{} : ink;
}

// The part of a placed glyph's source (which may have been cut to the layout's box) that holds ink.
template <typename TPlaced> FMX::TRectF InkOnly(const TPlaced& Glyph) {
    const FMX::TRect& ink = Glyph.Record.InkBounds;
    const FMX::TRectF& cell = Glyph.Record.SrcRect;
    const FMX::TRectF inked{cell.Left + float(ink.Left), cell.Top + float(ink.Top),
                            cell.Left + float(ink.Right), cell.Top + float(ink.Bottom)};
    const FMX::TRectF src{std::max(Glyph.Src.Left, inked.Left), std::max(Glyph.Src.Top, inked.Top),
                          std::min(Glyph.Src.Right, inked.Right), std::min(Glyph.Src.Bottom, inked.Bottom)};
    return src.Left < src.Right && src.Top < src.Bottom ? src : FMX::TRectF{};
}

bool HasPixels(const FMX::TFontGlyph& Glyph) {
    return !Glyph.Style().Contains(FMX::TFontGlyphStyle::NoGlyph) && !Glyph.Bitmap().IsEmpty();
}

// Arabic marks in their presentation forms and the shadda ligatures: drawn against the letter before.
bool IsDiacritic(UCS4Char C) {
    return (C >= 0xFE70 && C <= 0xFE7E) || (C >= 0xFC5E && C <= 0xFC63);
}

bool IsWhole(float V) {
    return std::fabs(V - std::nearbyint(V)) < 0.001f;
}

} // namespace

// ---- Glyph records and cache textures

bool TTextLayoutNGRTL::DisableGlyphPopulation() {
    return FMX::TGlyphsManager::Default().DisableGlyphPopulation;
}

void TTextLayoutNGRTL::BeginRender() {
    ++FRendering;
}

void TTextLayoutNGRTL::EndRender() {
    if (FRendering <= 0) return;
    if (--FRendering > 0 || !FNewGlyphList || FNewGlyphList->empty() || DisableGlyphPopulation()) return;
    for (FMX::TCharRec* record : *FNewGlyphList)
        if (!record->BitmapInCache && record->Glyph && HasPixels(*record->Glyph)) MapGlyphToCache(*record);
    FNewGlyphList->clear();
}

void TTextLayoutNGRTL::CharMapNotify(TCharMap& Map) {
    Map.Texture.reset();
    Map.BinPack.reset();
}

void TTextLayoutNGRTL::UpdateCharRec(FMX::TCanvas*, bool NeedBitmap, FMX::TCharRec& Record, bool HasItem,
                                     TAtomDic& AtomDic, const FMX::TFont& Font, UCS4Char CodePoint,
                                     float Scale, bool NeedPath) {
    // What a record had stays asked for, so that drawing and path conversion do not undo each other.
    FMX::TFontGlyphSettings settings = HasItem ? Record.Settings : FMX::TFontGlyphSettings{};
    if (HasItem) {
        // A cache texture is only dropped; the record's own bitmap goes with it.
        Record.Glyph.reset();
        Record.OwnBitmap.reset();
        Record.Bitmap = nullptr;
        Record.BitmapInCache = false;
        Record.SrcRect = {};
    }
    if (NeedBitmap)
        settings = settings + FMX::TFontGlyphSettings{FMX::TFontGlyphSetting::Bitmap,
                                                      FMX::TFontGlyphSetting::PremultipliedAlpha};
    if (NeedPath) settings.Include(FMX::TFontGlyphSetting::Path);
    Sys::UCS4String& chars = *FCharBuffer;
    chars[0] = CodePoint;
    TFontGlyphManagerRTL& manager = *TFontGlyphManagerRTL::FCurrentManager;
    Record.Glyph = manager.GetGlyph(chars, Font, Scale, settings);
    Record.Settings = settings;
    AtomDic.FBaseline = manager.GetBaseline(Font, Scale);
    Record.InkBounds = {};
    if (!HasPixels(*Record.Glyph)) return;
    Record.InkBounds = InkOf(Record.Glyph->Bitmap());

    if (FRendering > 0) {
        // Inside a render batch the glyph keeps a bitmap of its own, with a transparent border, until
        // the batch ends.
        const FMX::TBitmap& pixels = Record.Glyph->Bitmap();
        Record.OwnBitmap = std::make_unique<FMX::TBitmap>(pixels.Width() + 2, pixels.Height() + 2);
        CopyPixels(pixels, *Record.OwnBitmap, 1, 1);
        Record.Bitmap = Record.OwnBitmap.get();
        Record.SrcRect = {1, 1, float(1 + pixels.Width()), float(1 + pixels.Height())};
        Record.BitmapInCache = false;
        if (!FNewGlyphList) FNewGlyphList = new std::vector<FMX::TCharRec*>();
        FNewGlyphList->push_back(&Record);
        return;
    }
    MapGlyphToCache(Record);
}

void TTextLayoutNGRTL::MapGlyphToCache(FMX::TCharRec& Record) {
    if (!Record.Glyph) return;
    const FMX::TBitmap& pixels = Record.Glyph->Bitmap();
    const int width = Record.OwnBitmap ? Record.OwnBitmap->Width() : pixels.Width() + 2;
    const int height = Record.OwnBitmap ? Record.OwnBitmap->Height() : pixels.Height() + 2;
    if (!FCharMaps) FCharMaps = new std::vector<TCharMap>();
    TCharMap* map = nullptr;
    FMX::TRect place;
    // Full textures are passed over, so that the search stays short.
    for (TCharMap& m : *FCharMaps) {
        if (m.BinPack->Occupancy() >= 0.95f) continue;
        place = m.BinPack->Insert(width, height);
        if (!place.IsEmpty()) {
            map = &m;
            break;
        }
    }
    if (!map) {
        TCharMap fresh{std::make_unique<FMX::TBitmap>(CharMapSize, CharMapSize),
                       std::make_unique<FMX::TGuillotineBinPack>(CharMapSize, CharMapSize)};
        place = fresh.BinPack->Insert(width, height);
        FCharMaps->push_back(std::move(fresh));
        // A glyph larger than a texture is not cached; the record keeps what it had.
        if (place.IsEmpty()) return;
        map = &FCharMaps->back();
    }
    Record.OwnBitmap.reset();
    CopyPixels(pixels, *map->Texture, place.Left + 1, place.Top + 1);
    Record.Bitmap = map->Texture.get();
    Record.BitmapInCache = true;
    Record.SrcRect = {float(place.Left + 1), float(place.Top + 1), float(place.Right - 1),
                      float(place.Bottom - 1)};
}

// ---- Drawing

void TTextLayoutNGRTL::DoDrawLayout(Sys::TObject& Object, FMX::TCanvas* Canvas) {
    if (Canvas) Self(Object).Draw(*Canvas);
}

template <typename FGlyph, typename FRun>
void TTextLayoutNGRTL::PlaceGlyphs(bool SnapX, bool SnapY, bool Log, FGlyph OnGlyph, FRun OnRun) {
    const auto snap = [this](float V) { return std::nearbyint(V * FScale) * FScaleFactor; };
    const bool attributed = GetAttributesCount() > 0;
    const FMX::TPointF origin = TopLeft();
    const FMX::TRectF box{origin.X, origin.Y, origin.X + MaxSize().X, origin.Y + MaxSize().Y};
    TAtomDic& layoutDic = GetAtomDictionary(nullptr);

    // A glyph record with its bitmap's top-left at the pen's place. Base, when given, is the record of
    // the letter a mark stands on, drawn BaseLeft device pixels right of the pen.
    const auto place = [&](const FMX::TCharRec& Record, FMX::TPointF Pen, float BaselineOffset, bool Clipped,
                           UCS4Char Atom, const FMX::TCharRec* Base, float BaseLeft,
                           FMX::TAlphaColor Colour) {
        if (!Record.Bitmap) return;
        const FMX::TFontGlyph& glyph = *Record.Glyph;
        FMX::TPointF offset{float(glyph.Origin().X), float(glyph.Origin().Y)}; // device pixels from the pen
        if (Base && !Record.InkBounds.IsEmpty() && !Base->InkBounds.IsEmpty()) {
            // A mark's ink is centred over its letter's ink, above it or, for the kasra and kasratan,
            // below it, a small gap apart: glyph bitmaps are whole cells, and a spacing mark's ink sits
            // where the font puts it for no letter in particular.
            const FMX::TFontGlyph& letter = *Base->Glyph;
            const FMX::TRect &ink = Record.InkBounds, &letterInk = Base->InkBounds;
            const float gap = std::max(1.0f, std::nearbyint(letter.VerticalAdvance() / 24));
            const bool below = Atom == 0xFE74 || Atom == 0xFE7A;
            offset.Y = below ? letter.Origin().Y + letterInk.Bottom + gap - ink.Top
                             : letter.Origin().Y + letterInk.Top - gap - ink.Bottom;
            offset.X = BaseLeft + letter.Origin().X + float(letterInk.Left + letterInk.Right) / 2 -
                       float(ink.Left + ink.Right) / 2;
        }
        float left = Pen.X + offset.X * FScaleFactor;
        if (SnapX) left = snap(Pen.X) + std::nearbyint(offset.X) * FScaleFactor;
        float top = Pen.Y + BaselineOffset + offset.Y * FScaleFactor;
        if (SnapY) top = snap(top);
        const float height = Record.SrcRect.Height() * FScaleFactor;
        FMX::TRectF dst{left, top, left + Record.SrcRect.Width() * FScaleFactor, top + height};
        FMX::TRectF src = Record.SrcRect;
        if (Clipped) {
            // Cut to the layout's box, the source by the same amounts in its pixels.
            if (dst.Left < box.Left) src.Left += (box.Left - dst.Left) * FScale, dst.Left = box.Left;
            if (dst.Top < box.Top) src.Top += (box.Top - dst.Top) * FScale, dst.Top = box.Top;
            if (dst.Right > box.Right) src.Right -= (dst.Right - box.Right) * FScale, dst.Right = box.Right;
            if (dst.Bottom > box.Bottom)
                src.Bottom -= (dst.Bottom - box.Bottom) * FScale, dst.Bottom = box.Bottom;
        }
        if (src.IsEmpty() || dst.IsEmpty()) return;
        OnGlyph(TPlacedGlyph{Record, dst, src, Colour});
    };
    const FMX::TCharRec* ellipsis = nullptr;
    const auto placeEllipsis = [&](FMX::TPointF Pen) {
        if (!ellipsis)
            ellipsis = &TGPURun::GlyphRecord(FEllipsisChar, true, layoutDic, Font(), FScale, false);
        place(*ellipsis, Pen, 0, false, FEllipsisChar, nullptr, 0, Color());
        return ellipsis->Glyph->Advance() * FScaleFactor;
    };

    // A kashida: the font's tatweel repeated along the joining line over Width from Pen, each copy
    // overlapping the next by a device pixel at least so that no gap shows between them.
    const auto placeKashida = [&](FMX::TPointF Pen, float Width, float BaselineOffset, bool Clipped,
                                  TAtomDic& Dic, const FMX::TFont& Font, FMX::TAlphaColor Colour) {
        const FMX::TCharRec& tatweel = TGPURun::GlyphRecord(0x0640, true, Dic, Font, FScale, false);
        const float advance = tatweel.Glyph->Advance(), width = Width * FScale; // device pixels
        if (advance <= 0 || width <= 0) return;
        if (width <= advance) {
            place(tatweel, {Pen.X + (width - advance) / 2 * FScaleFactor, Pen.Y}, BaselineOffset, Clipped,
                  0x0640, nullptr, 0, Colour);
            return;
        }
        const int copies = int(std::ceil((width - advance) / std::max(advance - 1, 1.0f))) + 1;
        const float step = (width - advance) / float(copies - 1);
        for (int c = 0; c < copies; ++c)
            place(tatweel, {Pen.X + float(c) * step * FScaleFactor, Pen.Y}, BaselineOffset, Clipped, 0x0640,
                  nullptr, 0, Colour);
    };

    float maxBaseline = layoutDic.FBaseline;
    for (int32_t l = 0; l < FFrame->Count(); ++l) {
        const TGPULine& line = (*FFrame)[l];
        FMX::TPointF pen = line.FTopLeft + origin;
        bool trimmed = false;
        for (int32_t r = 0; r < line.Count(); ++r) {
            trimmed = trimmed || line[r].FTrimmed;
            // Runs in other fonts share the tallest baseline.
            if (attributed) maxBaseline = std::max(maxBaseline, GetRunDictionary(line[r]).FBaseline);
        }
        if (Log) FMX::Log::d(u"DoDrawLayout line %d IsTrimmed %d", {l, int(trimmed)});
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            if (Log)
                FMX::Log::d(u"DoDrawLayout Run:(%d, %d) at:(%f, %f, %f, %f) line(%f, %f, %f, %f)",
                            {l, p, double(run.FImageRect.Left), double(run.FImageRect.Top),
                             double(run.FImageRect.Right), double(run.FImageRect.Bottom),
                             double(line.FTopLeft.X), double(line.FTopLeft.Y), double(line.FWidth),
                             double(line.FHeight)});
            const FMX::TFont& font = GetFontFor(run);
            TAtomDic& dic = GetRunDictionary(run);
            const float baselineOffset = attributed ? (maxBaseline - dic.FBaseline) * FScaleFactor : 0;
            // A trimmed run shows its ellipsis at its cut end, where its reading stops: left of a
            // right-to-left run's glyphs, right of a left-to-right run's.
            if (run.FTrimmed && run.FRightToLeft) {
                if (Log) FMX::Log::d(u"DoDrawLayout line %d ellipsis", {l});
                pen.X += placeEllipsis(pen);
            }
            const float runStart = pen.X;
            const int32_t count = run.UCS4Length();
            for (int32_t k = 0; k < count; ++k) {
                const int32_t i = run.FRightToLeft ? count - 1 - k : k;
                const UCS4Char atom = run.Atom(i);
                if (atom == U'\t' && run.HasDrawTags()) {
                    pen.X += run.DrawTag(i).TabAdvance() * FScaleFactor;
                    continue;
                }
                // Room a justified line gave the atom: a kashida reads after its letter, so in a
                // right-to-left run it stands left of it and is drawn first.
                float extra = run.HasDrawTags() ? run.DrawTag(i).Extra() * FScaleFactor : 0;
                if (extra > 0 && run.FRightToLeft &&
                    run.DrawTag(i).TagType == TDrawTagRec::TTagType::Kashida) {
                    placeKashida(pen, extra, baselineOffset, run.FClipped, dic, font, run.FColor);
                    pen.X += extra;
                    extra = 0;
                }
                const FMX::TCharRec& record = TGPURun::GlyphRecord(atom, true, dic, font, FScale, false);
                // A format character (ZWNJ, a direction mark) is never seen, whatever its font draws
                // for it: some fonts give ZWNJ a visible bar.
                if (Sys::TCharacter::GetUnicodeCategory(atom) == Sys::TUnicodeCategory::Cf) {
                    pen.X += record.Glyph->Advance() * FScaleFactor + extra;
                    continue;
                }
                const FMX::TCharRec* base =
                    i > 0 && IsDiacritic(atom)
                        ? &TGPURun::GlyphRecord(run.Atom(i - 1), true, dic, font, FScale, false)
                        : nullptr;
                // The letter under a mark comes next from the same pen in a right-to-left run, and was
                // drawn left of the pen otherwise.
                const float baseLeft = base && !run.FRightToLeft ? -base->Glyph->Advance() : 0;
                place(record, pen, baselineOffset, run.FClipped, atom, base, baseLeft, run.FColor);
                if (run.FSpaceExtra != 0 && IsWidenedSpace(atom)) extra += run.FSpaceExtra;
                pen.X += record.Glyph->Advance() * FScaleFactor + extra;
            }
            if (run.FTrimmed && !run.FRightToLeft) {
                if (Log) FMX::Log::d(u"DoDrawLayout line %d ellipsis", {l});
                placeEllipsis(pen);
            }
            OnRun(TPlacedRun{run, font, dic, runStart, pen.X, pen.Y, baselineOffset});
        }
    }
}

void TTextLayoutNGRTL::Draw(FMX::TCanvas& Canvas) {
    if (Text().empty()) return;
    FMX::Log::d(u"DoDrawLayout");
    if (Color() != FOldColor) {
        // Runs that an attribute coloured keep their colour.
        FOldColor = Color();
        for (int32_t l = 0; l < FFrame->Count(); ++l)
            for (int32_t r = 0; r < (*FFrame)[l].Count(); ++r) (*FFrame)[l][r].SetColor(Color(), true);
    }
    if (!FMX::SameValue(Canvas.Scale(), FScale, FMX::TEpsilon::Scale)) {
        FScale = Canvas.Scale();
        FScaleFactor = 1 / FScale;
        RenderLayoutNow();
    }
    auto* gpu = dynamic_cast<FMX::TCustomCanvasGpu*>(&Canvas);
    const auto modulate = [gpu](FMX::TAlphaColor C) {
        if (gpu) gpu->SetModulateColor(C);
    };
    // Glyphs are put on the pixel grid only where the layout and the canvas stand on whole pixels, so
    // that text under a fractional transformation does not jitter.
    const bool snapX = IsWhole(TopLeft().X) && IsWhole(Canvas.Matrix().M31);
    const bool snapY = IsWhole(TopLeft().Y) && IsWhole(Canvas.Matrix().M32);
    const float opacity = Opacity();
    PlaceGlyphs(
        snapX, snapY, FMX::Log::Active(),
        [&](const TPlacedGlyph& Glyph) {
            // A colour glyph is drawn as it is.
            const bool colour = Glyph.Record.Glyph->Style().Contains(FMX::TFontGlyphStyle::ColorGlyph);
            modulate(colour ? FMX::TAlphaColors::White : Glyph.Colour);
            if (snapX && snapY) {
                // On whole pixels a glyph's pixels land one to one: only its inked ones need drawing.
                const FMX::TRectF src = InkOnly(Glyph);
                if (src.IsEmpty()) return;
                const FMX::TRectF dst{Glyph.Dst.Left + (src.Left - Glyph.Src.Left) * FScaleFactor,
                                      Glyph.Dst.Top + (src.Top - Glyph.Src.Top) * FScaleFactor,
                                      Glyph.Dst.Right - (Glyph.Src.Right - src.Right) * FScaleFactor,
                                      Glyph.Dst.Bottom - (Glyph.Src.Bottom - src.Bottom) * FScaleFactor};
                Canvas.DrawBitmap(*Glyph.Record.Bitmap, src, dst, opacity, false);
                return;
            }
            Canvas.DrawBitmap(*Glyph.Record.Bitmap, Glyph.Src, Glyph.Dst, opacity, false);
        },
        [&](const TPlacedRun& Placed) {
            const FMX::TFontStyles styles = Placed.Font.Style();
            const bool strikeOut = styles.Contains(FMX::TFontStyle::fsStrikeOut);
            if (!strikeOut && !styles.Contains(FMX::TFontStyle::fsUnderline)) return;
            FStrokeBrush->Color = Placed.Run.FColor;
            FStrokeBrush->Thickness = Placed.Font.Size() / 15;
            if (strikeOut) {
                const float y = Placed.Top + Placed.BaselineOffset + Placed.Run.FImageRect.Height() / 2;
                Canvas.DrawLine({Placed.Start, y}, {Placed.End, y}, opacity, *FStrokeBrush);
            }
            if (styles.Contains(FMX::TFontStyle::fsUnderline)) {
                const float y = Placed.Top + Placed.BaselineOffset + Placed.Dic.FBaseline * FScaleFactor +
                                FStrokeBrush->Thickness * 1.5f;
                Canvas.DrawLine({Placed.Start, y}, {Placed.End, y}, opacity, *FStrokeBrush);
            }
        });
    modulate(FMX::TAlphaColors::White);
    FMX::Log::d(u"DoDrawLayout End");
}

// ---- The ink

FMX::TRectF TTextLayoutNGRTL::InkRect() {
    if (Text().empty()) return {};
    FMX::TRectF ink{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    const auto add = [&ink](const FMX::TRectF& R) {
        if (R.IsEmpty()) return;
        ink = {std::min(ink.Left, R.Left), std::min(ink.Top, R.Top), std::max(ink.Right, R.Right),
               std::max(ink.Bottom, R.Bottom)};
    };
    PlaceGlyphs(
        IsWhole(TopLeft().X), IsWhole(TopLeft().Y), false,
        [&](const TPlacedGlyph& Glyph) {
            // The inked pixels of the glyph's bitmap, where the part of it drawn lands.
            const FMX::TRect& pixels = Glyph.Record.InkBounds;
            const float left = Glyph.Dst.Left - (Glyph.Src.Left - Glyph.Record.SrcRect.Left) * FScaleFactor;
            const float top = Glyph.Dst.Top - (Glyph.Src.Top - Glyph.Record.SrcRect.Top) * FScaleFactor;
            const FMX::TRectF drawn{
                left + float(pixels.Left) * FScaleFactor, top + float(pixels.Top) * FScaleFactor,
                left + float(pixels.Right) * FScaleFactor, top + float(pixels.Bottom) * FScaleFactor};
            add({std::max(drawn.Left, Glyph.Dst.Left), std::max(drawn.Top, Glyph.Dst.Top),
                 std::min(drawn.Right, Glyph.Dst.Right), std::min(drawn.Bottom, Glyph.Dst.Bottom)});
        },
        [&](const TPlacedRun& Placed) {
            // An underline's stroke.
            if (!Placed.Font.Style().Contains(FMX::TFontStyle::fsUnderline)) return;
            const float thickness = Placed.Font.Size() / 15;
            const float y =
                Placed.Top + Placed.BaselineOffset + Placed.Dic.FBaseline * FScaleFactor + thickness * 1.5f;
            add({Placed.Start, y - thickness / 2, Placed.End, y + thickness / 2});
        });
    return ink.Left <= ink.Right ? ink : FMX::TRectF{};
}

FMX::TRectF TTextLayoutNGRTL::InkRectOf(FMX::TTextLayout& Layout) {
    if (auto* own = dynamic_cast<TTextLayoutNGRTL*>(&Layout)) return own->InkRect();
    return Layout.TextRect();
}

// ---- The text as a path

void TTextLayoutNGRTL::ConvertToPath(Sys::TObject& Object, FMX::TPathData& Path) {
    Self(Object).AddPath(Path);
}

void TTextLayoutNGRTL::AddPath(FMX::TPathData& Path) {
    if (Text().empty()) return;
    if (!FFrame3D) {
        // One line per paragraph: neither wrapped nor trimmed nor clipped.
        FFrame3D = CreateFrame();
        ApplyAttributes(*FFrame3D);
    }
    const FMX::TBounds& padding = Padding();
    const FMX::TPointF maxSize = MaxSize();
    FMX::TPathData text;
    float y = 0;
    for (int32_t l = 0; l < FFrame3D->Count(); ++l) {
        const TGPULine& line = (*FFrame3D)[l];
        FMX::TPathData linePath;
        float width = 0, height = 0;
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            TAtomDic& dic = GetRunDictionary(run);
            const FMX::TFont& font = GetFontFor(run);
            const int32_t count = run.UCS4Length();
            for (int32_t k = 0; k < count; ++k) {
                const int32_t i = run.FRightToLeft ? count - 1 - k : k;
                const FMX::TFontGlyph& glyph =
                    *run.AddOrGetAtomGlyph(nullptr, i, dic, font, FScale, true).Glyph;
                // Each glyph goes in at the pen; what came before moves left by its advance.
                if (glyph.Style().Contains(FMX::TFontGlyphStyle::HasPath)) linePath.AddPath(glyph.Path());
                linePath.Translate(-glyph.Advance(), 0);
                width += glyph.Advance();
                height = std::max(height, glyph.VerticalAdvance());
            }
        }
        linePath.Translate(width, 0);
        const FMX::TRectF bounds = linePath.GetBounds();
        const float room = maxSize.X - padding.Left - padding.Right - bounds.Width();
        float x = TopLeft().X;
        if (HorizontalAlign() == FMX::TTextAlign::Center)
            x += room / 2;
        else if (HorizontalAlign() == FMX::TTextAlign::Trailing)
            x += room;
        linePath.Translate(x, y);
        text.AddPath(linePath);
        y += height;
    }
    const FMX::TRectF bounds = text.GetBounds();
    float dy = -bounds.Top;
    const float room = maxSize.Y - padding.Top - padding.Bottom - bounds.Height();
    if (VerticalAlign() == FMX::TTextAlign::Center)
        dy += room / 2;
    else if (VerticalAlign() == FMX::TTextAlign::Trailing)
        dy += room;
    text.Translate(0, dy + TopLeft().Y);
    Path.AddPath(text);
}

} // namespace Zarvel
