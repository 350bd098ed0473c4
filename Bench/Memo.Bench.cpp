// The memo with a large document: 100 000 Persian/English lines of about 60 UTF-16 units, in an
// 800 × 600 memo on a right-to-left form, trailing-aligned (a right-to-left memo) and leading-aligned.
// Per keystroke at line 50 000, the form repainted after it as a window repaints, only what changed
// (a keystroke's budget is 1 ms), and once with the whole form repainted: typing one character, and
// Backspace; Backspace on the widest line too, which makes the memo look for the widest
// line again. Per page: PageDown and the repaint, on 100 pages spread from the top of the document to
// its bottom. Per load: the memo's SetText of the whole text, which measures every line. Counters split
// a keystroke or a page into the key's handling and the repaint, and give the lines holding a layout
// beside the lines in view and in the document, the lines one PageDown moves, and the memory: the
// process's peak after a load, and what the loaded memo keeps. Beside them Pango with the same font
// file and size: laying out the changed line again and drawing the lines of the view, per keystroke;
// laying out and drawing a new page, per page.
#include "BenchSupport.h"

#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "RTL.Memo.Style.h"
#include "System.Character.h"

#ifdef ZARVEL_HAVE_PANGO
#include <pango/pangoft2.h>
#endif

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zarvel;

constexpr int32_t LineCount = 100000;
constexpr int32_t MiddleLine = LineCount / 2;
// Where in line 50 000 the caret types and deletes.
constexpr int32_t CaretPos = 30;
constexpr float ViewWidth = 800;
constexpr float ViewHeight = 600;
constexpr float FontSize = 12;

// The shared sentences and this benchmark's own last one.
const std::vector<const char*>& Sentences() {
    static const std::vector<const char*> sentences = ZarvelBench::SentencesWith(
        "Meeting with مهندس رضایی at 10:30 in room B-12, then lunch with the Tehran office. ");
    return sentences;
}

// The document's lines: the sentences' words in turn, a line cut after the word that takes it to 58
// units or more, so that lines start at different words and average about 60 units.
const std::vector<Sys::string>& DocumentLines() {
    static const std::vector<Sys::string> lines = [] {
        std::vector<Sys::string> words;
        for (const char* sentence : Sentences()) {
            const Sys::string s = Sys::Utf8ToString(sentence);
            for (size_t from = 0; from < s.size();) {
                const size_t space = s.find(u' ', from);
                const size_t end = space == Sys::string::npos ? s.size() : space + 1;
                words.push_back(s.substr(from, end - from));
                from = end;
            }
        }
        std::vector<Sys::string> result;
        result.reserve(LineCount);
        Sys::string line;
        for (size_t w = 0; int32_t(result.size()) < LineCount; w = (w + 1) % words.size()) {
            line += words[w];
            if (line.size() < 58) continue;
            while (!line.empty() && line.back() == u' ') line.pop_back();
            result.push_back(std::move(line));
            line.clear();
        }
        return result;
    }();
    return lines;
}

const Sys::string& DocumentText() {
    static const Sys::string text = [] {
        Sys::string all;
        for (const Sys::string& line : DocumentLines()) {
            if (!all.empty()) all += u'\n';
            all += line;
        }
        return all;
    }();
    return text;
}

double UnitsPerLine() {
    return double(DocumentText().size() - (LineCount - 1)) / LineCount;
}

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const std::string& Field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, Field.size() + 1, Field + ":") == 0)
            return std::stod(line.substr(Field.size() + 1)) / 1024; // kB
    return 0;
}

// A form with the memo filling it, loaded with the document, focused, painted once.
class TMemoView {
public:
    explicit TMemoView(FMX::TTextAlign Align) : FAlign(Align), FBitmap(int(ViewWidth), int(ViewHeight)) {
        // The benchmark's own copy of the text is made first, so that it is not counted as the memo's.
        const Sys::string& text = DocumentText();
        FRssBefore = StatusMiB("VmRSS");
        FForm.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
        FForm.SetSize(ViewWidth, ViewHeight);
        FMemo = FForm.AddObject(std::make_unique<FMX::TMemo>());
        FMemo->SetBounds({0, 0, ViewWidth, ViewHeight});
        FPresentation = dynamic_cast<TRTLStyledMemo*>(FMemo->Presentation());
        if (!FPresentation) return;
        FMX::TTextSettings& settings = FMemo->Model().TextSettings();
        settings.Font().SetFamily(u"DejaVu Sans");
        settings.Font().SetSize(FontSize);
        settings.SetHorzAlign(Align);
        FMemo->SetText(text);
        FMemo->SetFocus();
        Paint();
    }

    FMX::TTextAlign Align() const { return FAlign; }
    FMX::TMemo& Memo() { return *FMemo; }
    // Null when the library's presentation of the memo is not installed.
    TRTLStyledMemo* Presentation() { return FPresentation; }
    double RssBefore() const { return FRssBefore; }

    // As a window paints: what the form asks to be painted again (with FullRepaint, all of it).
    void Paint() {
        if (FullRepaint)
            FForm.PaintTo(FBitmap);
        else
            FForm.PaintInvalid(FBitmap);
    }
    bool FullRepaint = false;
    void Key(uint16_t Key, char16_t Char) { FForm.KeyDown(Key, Char, {}); }

    // Pixels darker than mid-grey: the text that shows.
    int Inked() const {
        int inked = 0;
        for (int y = 0; y < FBitmap.Height(); ++y)
            for (int x = 0; x < FBitmap.Width(); ++x) inked += (FBitmap.Pixel(x, y) & 0xFF) < 0x80;
        return inked;
    }

    // The lines whose box reaches into the view, by the boxes the memo gives.
    int32_t VisibleLines() {
        TRTLStyledMemo::TLines& lines = FPresentation->LineObjects();
        const float height = FPresentation->GetViewportSize().Height;
        int32_t k = std::max(0, lines.LineAt(0));
        const int32_t first = k;
        while (k < lines.GetCount() && lines.BoxOf(k).Top < height && lines.BoxOf(k).Bottom > 0) ++k;
        return k - first;
    }

    // The memo's lines as counters.
    void Count(benchmark::State& State) {
        State.counters["layouts"] = FPresentation->LineObjects().LayoutCount();
        State.counters["lines_in_view"] = VisibleLines();
        State.counters["lines"] = FMemo->Lines().Count();
    }

private:
    FMX::TTextAlign FAlign;
    FMX::TCommonCustomForm FForm;
    FMX::TMemo* FMemo = nullptr;
    TRTLStyledMemo* FPresentation = nullptr;
    FMX::TBitmap FBitmap;
    double FRssBefore = 0;
};

// One loaded memo at a time, kept from benchmark to benchmark of the same alignment, so that the
// keystrokes and pages start from a loaded, painted memo.
TMemoView* View(benchmark::State& State, FMX::TTextAlign Align) {
    static std::unique_ptr<TMemoView> view;
    if (!view || view->Align() != Align) {
        view.reset();
        // The freed memo's memory goes back to the system, so that the next one's is counted alone.
        malloc_trim(0);
        view = std::make_unique<TMemoView>(Align);
    }
    if (!view->Presentation()) {
        State.SkipWithError("the library's memo presentation is not installed");
        return nullptr;
    }
    if (Align == FMX::TTextAlign::Trailing && view->Presentation()->IsBidiLeftToRight()) {
        State.SkipWithError("the memo is not right to left (no GPU canvas?)");
        return nullptr;
    }
    return view.get();
}

using TClock = std::chrono::steady_clock;

// The time of the keys and of the repaints after them, and, as counters, each part's mean.
struct TKeyTimes {
    double Keys = 0, Paints = 0;

    // Presses a key and repaints; gives the seconds both took.
    template <typename F> double Run(TMemoView& View, F Press) {
        const TClock::time_point start = TClock::now();
        Press();
        const TClock::time_point pressed = TClock::now();
        View.Paint();
        const TClock::time_point end = TClock::now();
        const double key = std::chrono::duration<double>(pressed - start).count();
        const double paint = std::chrono::duration<double>(end - pressed).count();
        Keys += key;
        Paints += paint;
        return key + paint;
    }
    void Report(benchmark::State& State) const {
        State.counters["key_us"] = benchmark::Counter(Keys * 1e6, benchmark::Counter::kAvgIterations);
        State.counters["paint_us"] = benchmark::Counter(Paints * 1e6, benchmark::Counter::kAvgIterations);
    }
};

// The line the memo measured widest: narrowing it makes the memo look for the widest line again.
int32_t WidestLine(TRTLStyledMemo& Memo) {
    const TRTLStyledMemo::TLines& lines = Memo.LineObjects();
    int32_t widest = 0;
    for (int32_t k = 1; k < lines.GetCount(); ++k)
        if (lines.GetItem(k).Size().Width > lines.GetItem(widest).Size().Width) widest = k;
    return widest;
}

// A keystroke at line 50 000 (or on the widest line) and the repaint after it: typing one character,
// or Backspace. The other one puts the line back between two keystrokes, outside the time.
void Keystroke(benchmark::State& State, FMX::TTextAlign Align, bool Backspace, bool Widest,
               bool FullRepaint) {
    TMemoView* view = View(State, Align);
    if (!view) return;
    view->FullRepaint = FullRepaint;
    TRTLStyledMemo& memo = *view->Presentation();
    const int32_t at = Widest ? WidestLine(memo) : MiddleLine;
    const Sys::string original = view->Memo().Lines()[at];
    memo.SetCaretPosition({at, CaretPos});
    view->Paint();
    // Persian and Latin letters in turn.
    const char16_t typed[] = {u'\u0628', u'e'};
    size_t i = 0;
    const auto type = [&] { view->Key(0, typed[i % 2]); };
    const auto erase = [&] { view->Key(FMX::vk::Back, 0); };
    type();
    if (view->Memo().Lines()[at].size() != original.size() + 1) {
        State.SkipWithError("typing did not put the character in");
        return;
    }
    erase();
    view->Paint();
    TKeyTimes times;
    for (auto _ : State) {
        if (Backspace) {
            type();
            view->Paint();
            State.SetIterationTime(times.Run(*view, erase));
        } else {
            State.SetIterationTime(times.Run(*view, type));
            erase();
            view->Paint();
        }
        // The undo stack records every keystroke; it is emptied now and then so that it stays small.
        if (++i % 1024 == 0) memo.ActionStack().Clear();
    }
    memo.ActionStack().Clear();
    if (view->Memo().Lines()[at] != original ||
        !(memo.CaretPosition() == FMX::TCaretPosition{at, CaretPos})) {
        State.SkipWithError("the line or the caret did not come back after the keystrokes");
        return;
    }
    view->FullRepaint = false;
    times.Report(State);
    view->Count(State);
    State.counters["line"] = at;
    State.counters["inked_pixels"] = view->Inked();
    State.SetItemsProcessed(State.iterations());
}

// PageDown from the first line to the last: each iteration times one page and the repaint after it,
// then, outside the time, moves the caret a hundredth of the document on, so that the run of 100
// iterations samples pages from the top to the bottom.
constexpr int PageSamples = 100;

void PageDown(benchmark::State& State, FMX::TTextAlign Align) {
    TMemoView* view = View(State, Align);
    if (!view) return;
    TRTLStyledMemo& memo = *view->Presentation();
    const int32_t last = view->Memo().Lines().Count() - 1;
    const int32_t stride = std::max(1, last / PageSamples);
    memo.SetCaretPosition({0, 0});
    view->Paint();
    TKeyTimes times;
    int64_t moved = 0;
    int32_t mostLayouts = 0, deepest = 0;
    for (auto _ : State) {
        const int32_t before = memo.CaretPosition().Line;
        State.SetIterationTime(times.Run(*view, [&] { view->Key(FMX::vk::Next, 0); }));
        const int32_t after = memo.CaretPosition().Line;
        moved += after - before;
        deepest = std::max(deepest, after);
        mostLayouts = std::max(mostLayouts, memo.LineObjects().LayoutCount());
        memo.SetCaretPosition({after >= last ? 0 : std::min(last, before + stride), 0});
        view->Paint();
    }
    if (moved <= 0) {
        State.SkipWithError("PageDown did not move the caret");
        return;
    }
    times.Report(State);
    view->Count(State);
    State.counters["most_layouts"] = mostLayouts;
    State.counters["deepest_line"] = deepest;
    State.counters["lines_per_page"] = double(moved) / double(State.iterations());
    State.SetItemsProcessed(State.iterations());
}

// The whole text put into the memo: every line split off, stored and measured, the view's lines laid out.
void Load(benchmark::State& State, FMX::TTextAlign Align) {
    TMemoView* view = View(State, Align);
    if (!view) return;
    const Sys::string& text = DocumentText();
    for (auto _ : State) view->Memo().SetText(text);
    view->Paint();
    view->Count(State);
    State.counters["units_per_line"] = UnitsPerLine();
    // The peak holds what a load needs for a moment (the text split into lines); the resident size,
    // taken after what was freed went back to the system, what the loaded memo keeps.
    State.counters["peak_rss_MiB"] = StatusMiB("VmHWM");
    malloc_trim(0);
    const double rss = StatusMiB("VmRSS");
    State.counters["rss_MiB"] = rss;
    State.counters["memo_MiB"] = rss - view->RssBefore();
    State.SetItemsProcessed(State.iterations());
}

#ifdef ZARVEL_HAVE_PANGO
// Pango laying out lines of the document each on its own, in the same font file and size, right to
// left and right-aligned in the view, and drawing them into an 8-bit bitmap of the view's size.
class TPangoView {
public:
    TPangoView() {
        FFontMap = pango_ft2_font_map_new();
        FContext = pango_font_map_create_context(FFontMap);
        pango_context_set_base_dir(FContext, PANGO_DIRECTION_RTL);
        FFont = pango_font_description_from_string("DejaVu Sans");
        pango_font_description_set_absolute_size(FFont, FontSize * PANGO_SCALE);
        FPixels.resize(size_t(ViewWidth * ViewHeight));
        FBitmap.rows = unsigned(ViewHeight);
        FBitmap.width = unsigned(ViewWidth);
        FBitmap.pitch = int(ViewWidth);
        FBitmap.buffer = FPixels.data();
        FBitmap.num_grays = 256;
        FBitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        PangoLayout* probe = NewLine(u"Ply|");
        PangoRectangle logical;
        pango_layout_get_pixel_extents(probe, nullptr, &logical);
        FLineHeight = std::max(1, logical.height);
        g_object_unref(probe);
        // Enough lines to fill the view, and the one partly shown at its bottom.
        FLines.resize(size_t(std::ceil(ViewHeight / float(FLineHeight))));
        for (PangoLayout*& line : FLines) line = pango_layout_new(FContext);
        for (PangoLayout* line : FLines) pango_layout_set_font_description(line, FFont);
    }
    ~TPangoView() {
        for (PangoLayout* line : FLines) g_object_unref(line);
        pango_font_description_free(FFont);
        g_object_unref(FContext);
        g_object_unref(FFontMap);
    }

    size_t Count() const { return FLines.size(); }
    // Line Index of the view laid out again with Text.
    void SetLine(size_t Index, const Sys::string& Text) {
        const std::string utf8 = Sys::StringToUtf8(Text);
        pango_layout_set_text(FLines[Index], utf8.data(), int(utf8.size()));
        PangoRectangle logical;
        pango_layout_get_pixel_extents(FLines[Index], nullptr, &logical);
    }
    void Draw() {
        std::memset(FPixels.data(), 0, FPixels.size());
        for (size_t i = 0; i < FLines.size(); ++i) {
            PangoRectangle logical;
            pango_layout_get_pixel_extents(FLines[i], nullptr, &logical);
            pango_ft2_render_layout(&FBitmap, FLines[i], int(ViewWidth) - logical.width,
                                    int(i) * FLineHeight);
        }
    }
    int Inked() const {
        int inked = 0;
        for (uint8_t p : FPixels) inked += p >= 0x80;
        return inked;
    }

private:
    PangoLayout* NewLine(const Sys::string& Text) {
        PangoLayout* layout = pango_layout_new(FContext);
        pango_layout_set_font_description(layout, FFont);
        const std::string utf8 = Sys::StringToUtf8(Text);
        pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
        return layout;
    }

    PangoFontMap* FFontMap;
    PangoContext* FContext;
    PangoFontDescription* FFont;
    std::vector<PangoLayout*> FLines;
    std::vector<uint8_t> FPixels;
    FT_Bitmap FBitmap{};
    int FLineHeight = 1;
};

// The peer of a keystroke: the changed line laid out again, then every line of the view drawn.
void PangoKeystroke(benchmark::State& State) {
    TPangoView view;
    const std::vector<Sys::string>& lines = DocumentLines();
    const size_t first = size_t(MiddleLine) + 1 - view.Count();
    for (size_t i = 0; i < view.Count(); ++i) view.SetLine(i, lines[first + i]);
    const Sys::string& original = lines[MiddleLine];
    const Sys::string texts[] = {original.substr(0, CaretPos) + u'\u0628' + original.substr(CaretPos),
                                 original.substr(0, CaretPos) + u'e' + original.substr(CaretPos)};
    view.Draw();
    size_t i = 0;
    for (auto _ : State) {
        view.SetLine(view.Count() - 1, texts[i++ % 2]);
        view.Draw();
    }
    State.counters["lines_in_view"] = double(view.Count());
    State.counters["inked_pixels"] = view.Inked();
    State.SetItemsProcessed(State.iterations());
}

// The peer of a page: the next page's lines laid out, then drawn.
void PangoPage(benchmark::State& State) {
    TPangoView view;
    const std::vector<Sys::string>& lines = DocumentLines();
    size_t next = 0;
    for (auto _ : State) {
        for (size_t i = 0; i < view.Count(); ++i) view.SetLine(i, lines[next++ % lines.size()]);
        view.Draw();
    }
    State.counters["lines_in_view"] = double(view.Count());
    State.counters["inked_pixels"] = view.Inked();
    State.SetItemsProcessed(State.iterations());
}
#endif

void Register() {
    const struct {
        const char* Name;
        FMX::TTextAlign Align;
    } aligns[] = {{"RTL", FMX::TTextAlign::Trailing}, {"Leading", FMX::TTextAlign::Leading}};
    // Grouped by alignment, the load first: the memory counters are read while one memo is alive.
    for (const auto& a : aligns) {
        const std::string name = a.Name;
        benchmark::RegisterBenchmark(("Load" + name + "/Zarvel").c_str(), Load, a.Align)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("Type" + name + "/Zarvel").c_str(), Keystroke, a.Align, false, false,
                                     false)
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->MinTime(1);
        benchmark::RegisterBenchmark(("Backspace" + name + "/Zarvel").c_str(), Keystroke, a.Align, true,
                                     false, false)
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->MinTime(1);
        // The whole form painted after each key, as a window that cannot keep its last picture would.
        benchmark::RegisterBenchmark(("TypeFullRepaint" + name + "/Zarvel").c_str(), Keystroke, a.Align,
                                     false, false, true)
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->MinTime(1);
        // The widest line once: looking for the next widest does not depend on the alignment.
        if (a.Align == FMX::TTextAlign::Trailing)
            benchmark::RegisterBenchmark(("BackspaceWidestLine" + name + "/Zarvel").c_str(), Keystroke,
                                         a.Align, true, true, false)
                ->Unit(benchmark::kMicrosecond)
                ->UseManualTime()
                ->MinTime(1);
        benchmark::RegisterBenchmark(("PageDown" + name + "/Zarvel").c_str(), PageDown, a.Align)
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Iterations(PageSamples);
    }
#ifdef ZARVEL_HAVE_PANGO
    benchmark::RegisterBenchmark("TypeRTL/Pango", PangoKeystroke)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BackspaceRTL/Pango", PangoKeystroke)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PageDownRTL/Pango", PangoPage)->Unit(benchmark::kMicrosecond);
#endif
}

const int Registered = (Register(), 0);

} // namespace

ZARVEL_BENCHMARK_MAIN()
