// Drawing and hit testing the GPU text layout on a 2 000-character Persian/English paragraph wrapped at
// 300 px. Drawing: frames per second on the software GPU canvas with a warm glyph cache, and how many
// glyphs are rasterised over 100 redraws (none: each distinct glyph was rasterised once, before).
// Hit testing: PositionAtPoint and RegionForRange per call beside Pango's pango_layout_xy_to_index and,
// for the same ranges of 1 to 20 characters, the rectangles of each range on each line it covers
// (pango_layout_index_to_line_x for its lines, pango_layout_line_get_x_ranges on each), on the same
// text, font file, size and width. Ours measures with presentation forms and per-glyph advances from
// the library's glyph cache; Pango's layout is shaped through HarfBuzz (kerning, mark positioning).
#include "BenchSupport.h"

#include "FMX.Canvas.h"
#include "RTL.FontGlyphs.Linux.h"
#include "RTL.TextLayout.GPU.h"
#include "System.Character.h"

#ifdef ZARVEL_HAVE_PANGO
#include <pango/pangoft2.h>
#endif

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Zarvel;

constexpr float WrapWidth = 300;
constexpr float FontSize = 12;

// The shared sentences and this benchmark's own last one.
const std::vector<const char*>& Sentences() {
    static const std::vector<const char*> sentences = ZarvelBench::SentencesWith(
        "«بِسْمِ اللّهِ» و «لا إله إلا الله» با اعراب و لام‌الف "
        "درست "
        "نمایش "
        "داده "
        "می‌شوند. ");
    return sentences;
}

std::string Paragraph() {
    std::string text;
    for (size_t i = 0; Sys::Utf8ToString(text).size() < 2000; ++i)
        text += Sentences()[i % Sentences().size()];
    return text;
}

// The glyph manager of the process, counting the glyphs it rasterises.
class TCountingManager : public TLinuxFontGlyphManagerRTL {
public:
    int Rasterised = 0;

protected:
    std::unique_ptr<FMX::TFontGlyph> DoGetGlyph(const Sys::UCS4String& Chars,
                                                FMX::TFontGlyphSettings Settings,
                                                bool UseColorfulPalette) override {
        if (Settings.Contains(FMX::TFontGlyphSetting::Bitmap)) ++Rasterised;
        return TLinuxFontGlyphManagerRTL::DoGetGlyph(Chars, Settings, UseColorfulPalette);
    }
};

std::unique_ptr<TTextLayoutNGRTL> NewLayout(const Sys::string& Text, float Size) {
    auto layout = std::unique_ptr<TTextLayoutNGRTL>(
        static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
    layout->BeginUpdate();
    layout->Font().SetFamily(u"DejaVu Sans");
    layout->Font().SetSize(Size);
    layout->SetMaxSize({WrapWidth, FMX::TTextLayout::MaxLayoutSize});
    layout->SetWordWrap(true);
    layout->SetBidiSelectionType(TBidiSelectionType::btManual);
    layout->SetRightToLeft(true);
    layout->SetHorizontalAlign(FMX::TTextAlign::Trailing);
    layout->SetText(Text);
    layout->EndUpdate();
    return layout;
}

void Draw(benchmark::State& State) {
    TCountingManager counting;
    TFontGlyphManagerRTL* const previous = TFontGlyphManagerRTL::FCurrentManager;
    TFontGlyphManagerRTL::FCurrentManager = &counting;
    {
        // A size of its own, so that every glyph is rasterised here, once.
        auto layout = NewLayout(Sys::Utf8ToString(Paragraph()), FontSize + 0.5f);
        FMX::TBitmap bitmap(int(WrapWidth) + 2, int(layout->TextHeight()) + 2);
        auto canvas = FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), bitmap);
        const auto frame = [&] {
            canvas->BeginScene();
            canvas->Clear(FMX::TAlphaColors::White);
            layout->DrawLayout(canvas.get());
            canvas->EndScene();
        };
        // The benchmark runs this function more than once; the glyphs are new only the first time.
        static int first = -1, redraws = 0;
        static size_t distinct = 0;
        if (first < 0) {
            frame();
            first = counting.Rasterised;
            std::set<Sys::UCS4Char> atoms;
            for (int32_t l = 0; l < layout->Frame().Count(); ++l)
                for (int32_t r = 0; r < layout->Frame()[l].Count(); ++r)
                    for (Sys::UCS4Char c : layout->Frame()[l][r].Atoms())
                        if (!Sys::TCharacter::IsWhiteSpace(c)) atoms.insert(c);
            distinct = atoms.size();
            for (int i = 0; i < 100; ++i) frame();
            redraws = counting.Rasterised - first;
        }
        State.counters["distinct_glyphs"] = double(distinct);
        State.counters["rasterised_first_frame"] = first;
        State.counters["rasterised_100_redraws"] = redraws;
        for (auto _ : State) frame();
        State.counters["frames_per_second"] =
            benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
        State.SetItemsProcessed(State.iterations());
    }
    TFontGlyphManagerRTL::FCurrentManager = previous;
}

// Points spread over the paragraph's box and ranges of 1 to 20 characters over its text.
struct TProbes {
    std::vector<FMX::TPointF> Points;
    std::vector<FMX::TTextRange> Ranges;
};

TProbes Probes(float Width, float Height, int32_t Length) {
    TProbes probes;
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 1000; ++i) {
        probes.Points.push_back(
            {float(next() % 10000) / 10000 * Width, float(next() % 10000) / 10000 * Height});
        const int32_t pos = int32_t(next() % uint32_t(Length - 20));
        probes.Ranges.push_back({pos, 1 + int32_t(next() % 20)});
    }
    return probes;
}

void ZarvelHit(benchmark::State& State, bool Regions) {
    auto layout = NewLayout(Sys::Utf8ToString(Paragraph()), FontSize);
    const TProbes probes = Probes(WrapWidth, layout->TextHeight(), int32_t(layout->Text().size()));
    for (auto _ : State) {
        if (Regions)
            for (const FMX::TTextRange& r : probes.Ranges)
                benchmark::DoNotOptimize(layout->RegionForRange(r));
        else
            for (const FMX::TPointF& p : probes.Points) benchmark::DoNotOptimize(layout->PositionAtPoint(p));
    }
    State.SetItemsProcessed(int64_t(State.iterations() * 1000));
}

#ifdef ZARVEL_HAVE_PANGO
void PangoHit(benchmark::State& State, bool Regions) {
    const std::string text = Paragraph();
    PangoFontMap* fontMap = pango_ft2_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, FontSize * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, int(WrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_auto_dir(layout, false);
    pango_context_set_base_dir(context, PANGO_DIRECTION_RTL);
    pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
    pango_layout_set_text(layout, text.data(), int(text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The same points; the ranges as byte offsets of the same characters.
    const Sys::string utf16 = Sys::Utf8ToString(text);
    const TProbes probes = Probes(WrapWidth, float(logical.height), int32_t(utf16.size()));
    const auto bytes = [&](int32_t Units) {
        return int(Sys::StringToUtf8(utf16.substr(0, size_t(Units))).size());
    };
    std::vector<std::pair<int, int>> ranges;
    for (const FMX::TTextRange& r : probes.Ranges) ranges.push_back({bytes(r.Pos), bytes(r.Pos + r.Length)});
    // Each line's top and height, as our layout keeps its lines' boxes.
    std::vector<std::pair<int, int>> lineBoxes;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle box;
        pango_layout_iter_get_line_extents(iter, nullptr, &box);
        lineBoxes.push_back({box.y, box.height});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    std::vector<FMX::TRectF> rects;
    for (auto _ : State) {
        if (Regions) {
            for (const auto& [start, end] : ranges) {
                rects.clear();
                int first = 0, last = 0, x = 0;
                pango_layout_index_to_line_x(layout, start, false, &first, &x);
                pango_layout_index_to_line_x(layout, end, false, &last, &x);
                GSList* line = g_slist_nth(pango_layout_get_lines_readonly(layout), guint(first));
                for (int l = first; l <= last && line; ++l, line = line->next) {
                    int* xs = nullptr;
                    int count = 0;
                    pango_layout_line_get_x_ranges(static_cast<PangoLayoutLine*>(line->data), start, end, &xs,
                                                   &count);
                    const auto [top, height] = lineBoxes[size_t(l)];
                    for (int k = 0; k < count; ++k)
                        rects.push_back(FMX::TRectF{float(xs[2 * k]) / PANGO_SCALE, float(top) / PANGO_SCALE,
                                                    float(xs[2 * k + 1]) / PANGO_SCALE,
                                                    float(top + height) / PANGO_SCALE});
                    g_free(xs);
                }
                benchmark::DoNotOptimize(rects.data());
            }
        } else {
            for (const FMX::TPointF& p : probes.Points) {
                int index = 0, trailing = 0;
                pango_layout_xy_to_index(layout, int(p.X * PANGO_SCALE), int(p.Y * PANGO_SCALE), &index,
                                         &trailing);
                benchmark::DoNotOptimize(index);
            }
        }
    }
    State.SetItemsProcessed(int64_t(State.iterations() * 1000));
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(fontMap);
}
#endif

void Register() {
    benchmark::RegisterBenchmark("DrawParagraph/Zarvel", Draw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PositionAtPoint/Zarvel", ZarvelHit, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RegionForRange/Zarvel", ZarvelHit, true)->Unit(benchmark::kMicrosecond);
#ifdef ZARVEL_HAVE_PANGO
    benchmark::RegisterBenchmark("PositionAtPoint/Pango", PangoHit, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RegionForRange/Pango", PangoHit, true)->Unit(benchmark::kMicrosecond);
#endif
}

const int Registered = (Register(), 0);

} // namespace

ZARVEL_BENCHMARK_MAIN()
