// One full layout pass of the GPU text layout (frame, splitting, shaping, measuring glyph by glyph,
// wrapping at 300 px, alignment) with warm glyph dictionaries, beside Pango laying out the same text in
// the same font file, size and width (pango_layout_set_text + pango_layout_get_pixel_extents), each
// text laid out once a pass. Both count characters per second, so the two figures read as a ratio
// directly. Ours shapes with presentation forms and measures per-glyph advances from the library's
// glyph cache; Pango shapes through HarfBuzz (OpenType features, kerning, mark positioning).
#include "BenchSupport.h"

#include "RTL.TextLayout.GPU.h"
#include "System.Character.h"

#ifdef ZARVEL_HAVE_PANGO
#include <pango/pangoft2.h>
#endif

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zarvel;

constexpr float WrapWidth = 300;
constexpr float FontSize = 12; // pixels: the layout's scale is 1

// The shared sentences and this benchmark's own last one.
const std::vector<const char*>& Sentences() {
    static const std::vector<const char*> sentences =
        ZarvelBench::SentencesWith("Meeting at 10:30 in room B-12, then lunch with the Tehran office. ");
    return sentences;
}

const char* const Labels[] = {
    "ذخیره",
    "Open file…",
    "ذخیره به عنوان",
    "تنظیمات برنامه",
    "Recent documents",
    "خروج از حساب",
    "نسخه 3.2",
    "Font size: 12 pt",
    "جستجو در متن",
    "Replace all",
    "چاپ صفحه 1 از 12",
    "About Zarvel",
    "راهنمای کاربر",
    "Check for updates",
    "زبان: فارسی",
    "Undo typing",
    "بازگشت",
    "کپی پیوند",
    "Paste as plain text",
    "تاریخ: 1403/01/15",
};

// Paragraphs of a dozen sentences, or one paragraph when Paragraphs is false.
std::string Repeat(size_t Characters, bool Paragraphs = true) {
    std::string text;
    size_t units = 0;
    for (size_t i = 0; units < Characters; ++i) {
        const char* sentence = Sentences()[i % Sentences().size()];
        text += sentence;
        units += Sys::Utf8ToString(sentence).size();
        // A paragraph every dozen sentences: the 100 KB text is made of paragraphs as a document is.
        if (Paragraphs && i % 12 == 11 && units < Characters) {
            text += "\n";
            ++units;
        }
    }
    return text;
}

// 200 labels of 10 to 40 characters.
std::vector<std::string> LabelList() {
    std::vector<std::string> labels;
    for (size_t i = 0; labels.size() < 200; ++i) labels.push_back(Labels[i % std::size(Labels)]);
    return labels;
}

// Nanoseconds per character of one pass.
benchmark::Counter PerCharacter(size_t Units) {
    return benchmark::Counter(double(Units) * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

size_t Units(const std::string& Utf8) {
    return Sys::Utf8ToString(Utf8).size();
}

std::unique_ptr<TTextLayoutNGRTL> NewLayout(bool Wrap, Zarvel::TTextJustification Justify) {
    auto layout = std::unique_ptr<TTextLayoutNGRTL>(
        static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
    layout->BeginUpdate();
    layout->Font().SetFamily(u"DejaVu Sans");
    layout->Font().SetSize(FontSize);
    layout->SetMaxSize({WrapWidth, FMX::TTextLayout::MaxLayoutSize});
    layout->SetWordWrap(Wrap);
    Zarvel::TRTLTextLayoutHelper::SetJustification(*layout, Justify);
    layout->EndUpdate();
    return layout;
}

void Zarvel(benchmark::State& State, const std::vector<std::string>& Texts, bool Wrap,
            Zarvel::TTextJustification Justify) {
    std::vector<Sys::string> texts;
    size_t units = 0;
    for (const std::string& t : Texts) {
        texts.push_back(Sys::Utf8ToString(t));
        units += texts.back().size();
    }
    auto layout = NewLayout(Wrap, Justify);
    for (const Sys::string& t : texts) layout->SetText(t); // warms the glyph dictionaries
    for (auto _ : State) {
        for (const Sys::string& t : texts) {
            // Setting a new text lays it out; one text is laid out again as it stands.
            if (texts.size() > 1)
                layout->SetText(t);
            else
                layout->RenderLayoutNow();
            benchmark::DoNotOptimize(layout->Frame().FWidth);
        }
    }
    State.SetItemsProcessed(int64_t(State.iterations() * units));
    State.counters["ns_per_char"] = PerCharacter(units);
}

// One long paragraph, as a pasted article or log line is: the time and the memory its laid-out frame
// holds grow with its length alone.
void ZarvelLongParagraph(benchmark::State& State, size_t Characters) {
    const Sys::string text = Sys::Utf8ToString(Repeat(Characters, false));
    auto layout = NewLayout(true, Zarvel::TTextJustification::None);
    double frameMiB = 0;
    for (auto _ : State) {
        State.PauseTiming();
        layout->SetText(u"");
        const double before = ZarvelBench::AllocatedMiB();
        State.ResumeTiming();
        layout->SetText(text);
        benchmark::DoNotOptimize(layout->Frame().FWidth);
        State.PauseTiming();
        frameMiB = ZarvelBench::AllocatedMiB() - before;
        State.ResumeTiming();
    }
    State.SetItemsProcessed(int64_t(State.iterations() * text.size()));
    State.counters["ns_per_char"] = PerCharacter(text.size());
    State.counters["lines"] = double(layout->Frame().Count());
    State.counters["frame_MiB"] = frameMiB;
    State.counters["bytes_per_char"] = frameMiB * 1024 * 1024 / double(text.size());
}

#ifdef ZARVEL_HAVE_PANGO
void Pango(benchmark::State& State, const std::vector<std::string>& Texts, bool Wrap, bool Justify) {
    size_t units = 0;
    for (const std::string& t : Texts) units += Units(t);
    PangoFontMap* fontMap = pango_ft2_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, FontSize * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    if (Wrap) {
        pango_layout_set_width(layout, int(WrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_justify(layout, Justify);
    }
    PangoRectangle logical;
    for (const std::string& t : Texts) { // warms Pango's caches
        pango_layout_set_text(layout, t.data(), int(t.size()));
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
    }
    for (auto _ : State) {
        for (const std::string& t : Texts) {
            // One text is laid out again as ours is: its lines are dropped, the text kept.
            if (Texts.size() > 1)
                pango_layout_set_text(layout, t.data(), int(t.size()));
            else
                pango_layout_context_changed(layout);
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            benchmark::DoNotOptimize(logical.width);
        }
    }
    State.SetItemsProcessed(int64_t(State.iterations() * units));
    State.counters["ns_per_char"] = PerCharacter(units);
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(fontMap);
}
#endif

void Register() {
    // Captured by the benchmarks for the life of the program.
    static const std::vector<std::string> paragraph{Repeat(2000)};
    static const std::vector<std::string> labels = LabelList();
    static const std::vector<std::string> document{Repeat(100000)};
    using J = Zarvel::TTextJustification;
    const struct {
        const char* Name;
        const std::vector<std::string>* Texts;
        bool Wrap;
        J Justify;
        benchmark::TimeUnit Unit;
    } inputs[] = {
        {"Paragraph2000", &paragraph, true, J::None, benchmark::kMicrosecond},
        {"Labels200", &labels, false, J::None, benchmark::kMicrosecond},
        {"Text100K", &document, true, J::None, benchmark::kMillisecond},
        // Justified: ours by kashida then spaces, Pango by spaces (all it does).
        {"Paragraph2000Justified", &paragraph, true, J::Kashida, benchmark::kMicrosecond},
        {"Paragraph2000JustifiedWords", &paragraph, true, J::Words, benchmark::kMicrosecond},
        {"Text100KJustified", &document, true, J::Kashida, benchmark::kMillisecond},
    };
    // Ours alone: growth with length is the point, and the peer's 100 KB figure stands beside Text100K.
    for (const size_t characters : {size_t(100000), size_t(1000000), size_t(4000000)})
        benchmark::RegisterBenchmark(
            ("LongParagraph" + std::to_string(characters / 1000) + "K/Zarvel").c_str(), ZarvelLongParagraph,
            characters)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(characters > 1000000 ? 2 : 5);
    for (const auto& input : inputs) {
        const std::string name = input.Name;
        benchmark::RegisterBenchmark((name + "/Zarvel").c_str(), Zarvel, *input.Texts, input.Wrap,
                                     input.Justify)
            ->Unit(input.Unit);
#ifdef ZARVEL_HAVE_PANGO
        benchmark::RegisterBenchmark((name + "/Pango").c_str(), Pango, *input.Texts, input.Wrap,
                                     input.Justify != J::None)
            ->Unit(input.Unit);
#endif
    }
}

const int Registered = (Register(), 0);

} // namespace

ZARVEL_BENCHMARK_MAIN()
