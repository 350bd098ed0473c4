// The memo with a large document: 100 000 Persian/English lines of about 60 UTF-16 units, in an
// 800 × 600 memo on a right-to-left form, trailing-aligned (a right-to-left memo) and leading-aligned.
// Per keystroke at line 50 000, typing one character and Backspace, each timed with the repaint after
// it in two ways: only what changed (the changed line and the caret, as a window that keeps its last
// picture paints), and the whole view. Backspace on the widest line too, which makes the memo look for
// the widest line again. Per page: PageDown and the repaint, on 100 pages spread from the top of the
// document to its bottom. Per load: the memo's SetText of the whole text, which measures every line.
// Counters split a keystroke or a page into the key's handling and the repaint, and give the lines
// holding a layout beside the lines in view and in the document, the lines one PageDown moves, and the
// memory the loaded memo's own allocations hold. Per find: the time from a query's being put into the
// find bar to its first match after line 50 000 being selected, for a query typed on another keyboard
// and for one the document does not hold (every line searched).
//
// Beside them Pango, with the same font file and size, right to left and right-aligned, drawn by cairo
// into a 32-bit picture of the view as ours draws into its form's bitmap: per keystroke
// the changed line laid out again and then either its own rectangle cleared and drawn, or the whole
// view cleared and every line drawn; Backspace puts the line back as it was before the character, as
// ours deletes it. Per page, the next page's lines laid out and drawn. Both sides time the same span
// with the same clock. Ours shapes with presentation forms and measures per-glyph advances from the
// library's glyph cache; Pango shapes through HarfBuzz (OpenType features, kerning, mark positioning).
// Beside the find, ICU's string search over the flat text from the same place, at primary strength.
#include "BenchSupport.h"

#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "RTL.Memo.Style.h"
#include "System.Character.h"

#include <unicode/ucol.h>
#include <unicode/usearch.h>

#ifdef ZARVEL_HAVE_PANGO
#include <pango/pangocairo.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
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

// A form with the memo filling it, loaded with the document, focused, painted once.
class TMemoView {
public:
    explicit TMemoView(FMX::TTextAlign Align) : TMemoView(Align, DocumentText()) {}
    // The benchmark's own copy of the text is made first, so that it is not counted as the memo's.
    TMemoView(FMX::TTextAlign Align, const Sys::string& text)
        : FAlign(Align), FBitmap(int(ViewWidth), int(ViewHeight)) {
        FAllocatedBefore = ZarvelBench::AllocatedMiB();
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
    double AllocatedBefore() const { return FAllocatedBefore; }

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
    double FAllocatedBefore = 0;
};

// One loaded memo at a time, kept from benchmark to benchmark of the same alignment, so that the
// keystrokes and pages start from a loaded, painted memo.
TMemoView* View(benchmark::State& State, FMX::TTextAlign Align) {
    static std::unique_ptr<TMemoView> view;
    if (!view || view->Align() != Align) {
        view.reset();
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

// A keystroke at the end of a single unwrapped line of 100 000 characters (a pasted article or a log
// line) and the repaint of what changed; Backspace puts the line back outside the time.
void LongLineKeystroke(benchmark::State& State) {
    Sys::string line;
    for (size_t k = 0; line.size() < 100000; ++k) line += DocumentText().substr(k * 60, 60) + u' ';
    std::replace_if(line.begin(), line.end(), [](char16_t C) { return C == u'\n' || C == u'\r'; }, u' ');
    TMemoView view(FMX::TTextAlign::Trailing, line);
    if (!view.Presentation()) {
        State.SkipWithError("the library's memo presentation is not installed");
        return;
    }
    view.Presentation()->SetCaretPosition({0, int32_t(line.size())});
    view.Paint();
    TKeyTimes times;
    for (auto _ : State) {
        State.SetIterationTime(times.Run(view, [&] { view.Key(0, u'\u0628'); }));
        view.Key(FMX::vk::Back, 0);
        view.Paint();
    }
    if (view.Memo().Lines()[0] != line) {
        State.SkipWithError("the line did not come back after the keystrokes");
        return;
    }
    times.Report(State);
    State.counters["units"] = double(line.size());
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
    // What the loaded memo holds: the lines, their sizes and boxes, the layouts of the lines in view,
    // and the glyphs cached for the first paint.
    State.counters["memo_MiB"] = ZarvelBench::AllocatedMiB() - view->AllocatedBefore();
    State.counters["text_MiB"] = double(DocumentText().size() * sizeof(char16_t)) / (1024 * 1024);
    State.SetItemsProcessed(State.iterations());
}

// ---- Finding

// The queries the find looks for from line 50 000: a word of the document typed with Arabic kaf, with
// Arabic yeh and without its ZWNJ (found within a few lines), and a phrase the document does not hold
// (every line searched). The peer looks for each as the document spells it.
struct TFindQuery {
    const char* Name;
    const char* Typed;
    const char* Spelled;
};
constexpr TFindQuery FindQueries[] = {
    {"Near", "كاربران ميتوانند", "کاربران می\u200cتوانند"},
    {"None", "جستجوی بی نتیجه", "جستجوی بی نتیجه"},
};

// The time from the query's being put into the find bar to its first match from the caret on being
// selected: the search's slices run back to back, as their timer would run them on an idle window.
void FindFirst(benchmark::State& State, const TFindQuery* Query) {
    TMemoView* view = View(State, FMX::TTextAlign::Trailing);
    if (!view) return;
    TRTLStyledMemo& memo = *view->Presentation();
    memo.SetCaretPosition({MiddleLine, 0});
    memo.OpenFindBar();
    FMX::TSearchBox* bar = memo.FindBar();
    if (!bar) {
        State.SkipWithError("the find bar did not open");
        return;
    }
    const Sys::string typed = Sys::Utf8ToString(Query->Typed);
    bool found = false;
    for (auto _ : State) {
        bar->SetText(u"");
        memo.SetCaretPosition({MiddleLine, 0});
        memo.OpenFindBar();
        const TClock::time_point start = TClock::now();
        bar->SetText(typed);
        while (memo.Searching()) FMX::TTimer::AdvanceClock(1);
        State.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
        found = memo.CurrentMatch().has_value();
    }
    State.counters["found"] = found;
    State.counters["line"] = found ? memo.CurrentMatch()->Line : -1;
    memo.CloseFindBar();
    view->Paint();
    State.SetItemsProcessed(State.iterations());
}

// The peer: ICU's string search at primary strength (case and marks ignored; the letter forms of other
// keyboards are other letters to it, so it is given the document's spelling) over the flat text, from
// line 50 000's start to its first match.
void IcuFindFirst(benchmark::State& State, const TFindQuery* Query) {
    const Sys::string& text = DocumentText();
    const Sys::string pattern = Sys::Utf8ToString(Query->Spelled);
    int32_t from = 0;
    for (int32_t line = 0; line < MiddleLine; ++line)
        from += int32_t(DocumentLines()[size_t(line)].size()) + 1;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("fa", &status);
    ucol_setStrength(collator, UCOL_PRIMARY);
    UStringSearch* search = usearch_openFromCollator(
        reinterpret_cast<const UChar*>(pattern.data()), int32_t(pattern.size()),
        reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), collator, nullptr, &status);
    if (U_FAILURE(status)) {
        State.SkipWithError(u_errorName(status));
        if (collator) ucol_close(collator);
        return;
    }
    int32_t at = USEARCH_DONE;
    for (auto _ : State) {
        const TClock::time_point start = TClock::now();
        at = usearch_following(search, from, &status);
        State.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
    }
    State.counters["found"] = at != USEARCH_DONE;
    usearch_close(search);
    ucol_close(collator);
    State.SetItemsProcessed(State.iterations());
}

#ifdef ZARVEL_HAVE_PANGO
// Pango laying out lines of the document each on its own, in the same font file and size, right to
// left and right-aligned in the view, and drawing them with cairo in black on white into a 32-bit
// picture of the view's size, as our memo draws into its form's bitmap.
class TPangoView {
public:
    TPangoView() {
        FFontMap = pango_cairo_font_map_new();
        FContext = pango_font_map_create_context(FFontMap);
        pango_context_set_base_dir(FContext, PANGO_DIRECTION_RTL);
        FFont = pango_font_description_from_string("DejaVu Sans");
        pango_font_description_set_absolute_size(FFont, FontSize * PANGO_SCALE);
        FSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(ViewWidth), int(ViewHeight));
        FCairo = cairo_create(FSurface);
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
        cairo_destroy(FCairo);
        cairo_surface_destroy(FSurface);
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
    // The whole view cleared and every line drawn.
    void Draw() {
        Clear(0, ViewHeight);
        for (size_t i = 0; i < FLines.size(); ++i) DrawLine(i);
        cairo_surface_flush(FSurface);
    }
    // Line Index's own rectangle cleared and the line drawn into it.
    void Redraw(size_t Index) {
        Clear(float(Index) * float(FLineHeight), float(FLineHeight));
        DrawLine(Index);
        cairo_surface_flush(FSurface);
    }
    // Pixels darker than mid-grey: the text that shows.
    int Inked() const {
        int inked = 0;
        const unsigned char* data = cairo_image_surface_get_data(FSurface);
        const int stride = cairo_image_surface_get_stride(FSurface);
        for (int y = 0; y < int(ViewHeight); ++y)
            for (int x = 0; x < int(ViewWidth); ++x) inked += data[y * stride + x * 4] < 0x80;
        return inked;
    }

private:
    void Clear(float Top, float Height) {
        cairo_set_source_rgb(FCairo, 1, 1, 1);
        cairo_rectangle(FCairo, 0, Top, ViewWidth, Height);
        cairo_fill(FCairo);
    }
    void DrawLine(size_t Index) {
        PangoRectangle logical;
        pango_layout_get_pixel_extents(FLines[Index], nullptr, &logical);
        cairo_set_source_rgb(FCairo, 0, 0, 0);
        cairo_move_to(FCairo, ViewWidth - float(logical.width), float(Index) * float(FLineHeight));
        pango_cairo_show_layout(FCairo, FLines[Index]);
    }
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
    cairo_surface_t* FSurface;
    cairo_t* FCairo;
    std::vector<PangoLayout*> FLines;
    int FLineHeight = 1;
};

// The peer of a keystroke at the view's last line: the line laid out again with the character typed,
// or, for Backspace, laid out again without it; then its rectangle drawn again, or the whole view. The
// other change puts the line back between two keystrokes, outside the time, as ours does.
void PangoKeystroke(benchmark::State& State, bool Backspace, bool FullRepaint) {
    TPangoView view;
    const std::vector<Sys::string>& lines = DocumentLines();
    const size_t first = size_t(MiddleLine) + 1 - view.Count();
    for (size_t i = 0; i < view.Count(); ++i) view.SetLine(i, lines[first + i]);
    const size_t at = view.Count() - 1;
    const Sys::string& original = lines[MiddleLine];
    const Sys::string typed[] = {original.substr(0, CaretPos) + u'\u0628' + original.substr(CaretPos),
                                 original.substr(0, CaretPos) + u'e' + original.substr(CaretPos)};
    view.Draw();
    const auto change = [&](const Sys::string& Text) {
        view.SetLine(at, Text);
        FullRepaint ? view.Draw() : view.Redraw(at);
    };
    size_t i = 0;
    for (auto _ : State) {
        const Sys::string& with = typed[i++ % 2];
        if (Backspace) change(with);
        const TClock::time_point start = TClock::now();
        change(Backspace ? original : with);
        State.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
        if (!Backspace) change(original);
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
        const TClock::time_point start = TClock::now();
        for (size_t i = 0; i < view.Count(); ++i) view.SetLine(i, lines[next++ % lines.size()]);
        view.Draw();
        State.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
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
    const struct {
        const char* Name;
        bool Backspace, FullRepaint;
    } keys[] = {{"Type", false, false},
                {"Backspace", true, false},
                // The whole view painted after each key, as a window that cannot keep its last picture.
                {"TypeFullRepaint", false, true},
                {"BackspaceFullRepaint", true, true}};
    const auto timed = [](benchmark::internal::Benchmark* B) {
        B->Unit(benchmark::kMicrosecond)->UseManualTime();
    };
    // Grouped by alignment, the load first: the memory counter is read while one memo is alive.
    for (const auto& a : aligns) {
        const std::string name = a.Name;
        benchmark::RegisterBenchmark(("Load" + name + "/Zarvel").c_str(), Load, a.Align)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        for (const auto& k : keys)
            timed(benchmark::RegisterBenchmark((k.Name + name + "/Zarvel").c_str(), Keystroke, a.Align,
                                               k.Backspace, false, k.FullRepaint)
                      ->MinTime(1));
        // The widest line once: looking for the next widest does not depend on the alignment.
        if (a.Align == FMX::TTextAlign::Trailing)
            timed(benchmark::RegisterBenchmark(("BackspaceWidestLine" + name + "/Zarvel").c_str(), Keystroke,
                                               a.Align, true, true, false)
                      ->MinTime(1));
        timed(benchmark::RegisterBenchmark(("PageDown" + name + "/Zarvel").c_str(), PageDown, a.Align)
                  ->Iterations(PageSamples));
    }
    timed(benchmark::RegisterBenchmark("TypeLongLineRTL/Zarvel", LongLineKeystroke)->MinTime(1));
    // Last: the find bar takes the top of the memo's place while it is open.
    for (const TFindQuery& query : FindQueries) {
        const std::string name = std::string("Find") + query.Name + "RTL";
        timed(benchmark::RegisterBenchmark((name + "/Zarvel").c_str(), FindFirst, &query)->MinTime(1));
        timed(benchmark::RegisterBenchmark((name + "/ICU").c_str(), IcuFindFirst, &query)->MinTime(1));
    }
#ifdef ZARVEL_HAVE_PANGO
    for (const auto& k : keys)
        timed(benchmark::RegisterBenchmark((std::string(k.Name) + "RTL/Pango").c_str(), PangoKeystroke,
                                           k.Backspace, k.FullRepaint)
                  ->MinTime(1));
    timed(benchmark::RegisterBenchmark("PageDownRTL/Pango", PangoPage)->Iterations(PageSamples));
#endif
}

const int Registered = (Register(), 0);

} // namespace

ZARVEL_BENCHMARK_MAIN()
