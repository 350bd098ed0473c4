// The caret of a laid-out line under each flasher and positioning option, on real right-to-left
// layouts; a character without a rectangle; the text left visible by a horizontal scroll; drawing a
// line clipped and with the canvas's state kept, also when drawing fails; and the composition's
// underline, one stroke per attribute.
#include "RTL.Text.h"

#include "LayoutTestSupport.h"
#include "TestSupport.h"

#include "FMX.TextLayoutManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

using namespace Zarvel;
using namespace ZarvelTest;
using FMX::TRectF;
using FMX::TTextAlign;

namespace {

// The rectangle every caret test lays out in and measures against; BoxLeft and BoxRight cases read
// its sides, 0 and 300, so the layouts must be made the same size.
const TRectF Box{0, 0, 300, 30};

// Where a caret is expected: a side of the box, an edge of a character, or an end of the whole text.
enum class TAt : uint8_t { BoxLeft, BoxRight, Left, Right, WholeLeft, WholeRight };
// Char is read only for Left and Right; the box and whole-text positions leave it at 0.
struct TWhere {
    TAt At;
    int32_t Char = 0;
};

// Turns an expected position into an x coordinate taken from the same layout the caret came from,
// so expectations follow the real shaping rather than fixed numbers. A character's edge comes from
// the first rectangle of its one-character region; an empty region is reported as a failure and
// yields the left of an empty rectangle.
float XOf(FMX::TTextLayout& Layout, TWhere Where) {
    const auto charBox = [&] {
        const std::vector<TRectF> region = Layout.RegionForRange({Where.Char, 1});
        EXPECT_FALSE(region.empty()) << "character " << Where.Char;
        return region.empty() ? TRectF{} : region.front();
    };
    // A line of mixed direction can give several rectangles for the whole range, one per run, so
    // the whole text's ends are the smallest Left and the largest Right among them.
    const std::vector<TRectF> whole = Layout.RegionForRange({0, int32_t(Layout.Text().size())});
    switch (Where.At) {
    case TAt::BoxLeft: return Box.Left;
    case TAt::BoxRight: return Box.Right;
    case TAt::Left: return charBox().Left;
    case TAt::Right: return charBox().Right;
    case TAt::WholeLeft:
        return std::min_element(whole.begin(), whole.end(), [](auto& A, auto& B) { return A.Left < B.Left; })
            ->Left;
    case TAt::WholeRight:
        return std::max_element(whole.begin(), whole.end(),
                                [](auto& A, auto& B) { return A.Right < B.Right; })
            ->Right;
    }
    // Reached only by a value outside the enumeration; it keeps every path returning.
    return 0;
}

// One row: the text, alignment and direction to lay out, the global flasher and positioning
// options, the caret index, and where the main caret and, when Double is true, the second caret
// must stand. Second is read only when Double is set.
struct TCaretCase {
    const char* Name;
    const char16_t* Text;
    TTextAlign Align;
    bool RightToLeft;
    TRTLFlasherOption Flasher;
    TRTLCaretPositioningOption Positioning;
    int32_t Index;
    TWhere Main;
    bool Double = false;
    TWhere Second = {TAt::BoxLeft};
};

// Short names keep each case row on one line.
constexpr auto Single = TRTLFlasherOption::Default;
constexpr auto Double = TRTLFlasherOption::DoubleFlasherInRTLMode;
constexpr auto Plain = TRTLCaretPositioningOption::Default;
constexpr auto Natural = TRTLCaretPositioningOption::NaturalView;
constexpr auto Lead = TTextAlign::Leading;
constexpr auto Trail = TTextAlign::Trailing;
constexpr auto Mid = TTextAlign::Center;

// The flasher and positioning options are global settings, not arguments, so they are written
// before each call to GetCaretInfo.
void CheckCaret(FMX::TTextLayout& Layout, const TCaretCase& C) {
    TRTLGlobalSettings::EditorOptions.FlasherOption = C.Flasher;
    TRTLGlobalSettings::EditorOptions.CaretPositioning = C.Positioning;
    FMX::TTextService service(FMX::TTextService::ClassRecord());
    TCaretInfo info;
    // A value no caret can take, so the empty-text branch can show that GetCaretInfo left the
    // second position untouched.
    info.SecondFlasherPosition = {-7, -7};
    TTextServiceHelper::GetCaretInfo(service, Layout, Box, C.Index, info);
    EXPECT_EQ(info.CharIndex, C.Index) << C.Name;
    EXPECT_FLOAT_EQ(info.MainFlasherPosition.X, XOf(Layout, C.Main)) << C.Name;
    EXPECT_EQ(info.DoubleFlasher, C.Double) << C.Name;
    if (C.Double) {
        EXPECT_FLOAT_EQ(info.SecondFlasherPosition.X, XOf(Layout, C.Second)) << C.Name;
    }
    // An empty text has no rectangle, so its caret must stand at the box's top; otherwise both
    // carets share the top of the first character's rectangle, even when no second caret is shown.
    if (Layout.Text().empty()) {
        EXPECT_FLOAT_EQ(info.MainFlasherPosition.Y, Box.Top) << C.Name;
        EXPECT_EQ(info.SecondFlasherPosition, (FMX::TPointF{-7, -7})) << C.Name << ": left as it was";
    } else {
        EXPECT_FLOAT_EQ(info.MainFlasherPosition.Y, Layout.RegionForRange({0, 1}).front().Top) << C.Name;
        EXPECT_FLOAT_EQ(info.SecondFlasherPosition.Y, info.MainFlasherPosition.Y) << C.Name;
    }
}

// The layout takes Box's width and height so its sides and the box's sides coincide; the direction
// is passed as 1 or 0.
std::unique_ptr<TTextLayoutNGRTL> LayCaretLine(const TCaretCase& C) {
    return Lay(C.Text, {.Width = Box.Width(),
                        .Height = Box.Height(),
                        .Align = C.Align,
                        .RightToLeft = C.RightToLeft ? 1 : 0});
}

} // namespace

TEST(RTLText, CaretOfALaidOutLine) {
    // Held for the whole test, while CheckCaret writes the global editor options.
    const TSettingsGuard settings;
    using enum TAt;
    const TCaretCase cases[] = {
        // An empty text: the side the alignment and direction give.
        {"empty, trailing, left to right", u"", Trail, false, Single, Plain, 0, {BoxRight}},
        {"empty, leading, left to right", u"", Lead, false, Single, Plain, 0, {BoxLeft}},
        {"empty, centred, right to left", u"", Mid, true, Double, Natural, 0, {BoxRight}},
        {"empty, trailing, right to left", u"", Trail, true, Single, Plain, 0, {BoxLeft}},
        // One caret at the leading edge of the character after it, or the trailing edge of the last.
        {"Latin, inside", u"abc", Lead, false, Single, Plain, 1, {Left, 1}},
        {"Latin, at the end", u"abc", Lead, false, Single, Plain, 3, {Right, 2}},
        {"Persian, inside", u"سلام", Lead, true, Single, Plain, 1, {Right, 1}},
        {"Persian, at the end", u"سلام", Lead, true, Single, Plain, 4, {Left, 3}},
        // NaturalView puts the caret at the end of the whole text on the alignment's side.
        {"natural, end, right side, Latin last", u"سلام abc", Lead, true, Single, Natural, 8, {WholeLeft}},
        {"plain, end, right side, Latin last", u"سلام abc", Lead, true, Single, Plain, 8, {Right, 7}},
        {"natural, end, left side, Persian last", u"abc سلام", Lead, false, Single, Natural, 8, {WholeRight}},
        {"plain, end, left side, Persian last", u"abc سلام", Lead, false, Single, Plain, 8, {Left, 7}},
        {"natural, start, left side", u"abc", Mid, false, Single, Natural, 0, {BoxLeft}},
        {"natural, start, right side", u"سلام", Mid, true, Single, Natural, 0, {BoxRight}},
        {"natural, inside", u"abc", Mid, false, Single, Natural, 1, {Left, 1}},
        // Double mode between neighbours of different classes: apart, a second caret at the previous
        // one's trailing edge.
        {"touching Persian then Latin", u"سa", Lead, false, Double, Plain, 1, {Left, 1}},
        {"touching Latin then Persian", u"aسل", Lead, true, Double, Plain, 1, {Right, 1}},
        {"apart: two carets", u"سلa", Lead, false, Double, Plain, 2, {Left, 2}, true, {Left, 1}},
        {"two Persian letters", u"سلام", Lead, true, Double, Plain, 2, {Right, 2}},
        {"two neutrals", u"a!!", Lead, false, Double, Plain, 2, {Left, 2}},
        // Double mode at the ends: a second caret where the end character is off the box edge or the
        // far end of the text. A caret after a one-letter text takes the start's rule.
        {"start, centred", u"abc", Mid, false, Double, Plain, 0, {Left, 0}, true, {BoxLeft}},
        {"start, at the box edge", u"abc", Lead, false, Double, Plain, 0, {Left, 0}},
        {"start, against the side", u"abc", Trail, false, Double, Plain, 0, {Left, 0}},
        {"one letter, caret after it", u"a", Mid, false, Double, Plain, 1, {Left, 0}, true, {BoxLeft}},
        {"end, Persian inside", u"abc سلام", Trail, false, Double, Plain, 8, {Left, 7}, true, {WholeLeft}},
        {"end, Persian last at the far end", u"سلام", Lead, true, Double, Plain, 4, {Left, 3}},
    };
    // Each case gets a new layout, since text, alignment and direction all vary.
    for (const TCaretCase& c : cases) {
        auto layout = LayCaretLine(c);
        CheckCaret(*layout, c);
    }

    // For "abc" the valid indices run 0 to 3, index 3 being the end as the cases above use it; 4
    // and -1 must both throw.
    auto layout = Lay(u"abc");
    FMX::TTextService service(FMX::TTextService::ClassRecord());
    TCaretInfo info;
    EXPECT_THROW(TTextServiceHelper::GetCaretInfo(service, *layout, Box, 4, info),
                 Sys::EArgumentOutOfRangeException);
    EXPECT_THROW(TTextServiceHelper::GetCaretInfo(service, *layout, Box, -1, info),
                 Sys::EArgumentOutOfRangeException);
}

namespace {

// A GPU layout that shows no rectangle for one character, or for none at all.
int32_t HiddenChar = -1;
// Kept as globals because RegionHiding is a plain function put into a class slot and holds no
// state of its own; -1 matches no position.
bool HideAll = false;

// Only a one-character query for HiddenChar comes back empty, unless HideAll is set; wider ranges
// and other characters still go to the base class, so the neighbours' edges can be measured.
std::vector<TRectF> RegionHiding(Sys::TObject& Self, FMX::TTextRange Range) {
    if (HideAll || (Range.Length == 1 && Range.Pos == HiddenChar)) return {};
    return TTextLayoutNGRTL::DoRegionForRange(Self, Range);
}

// The derived class record is built once and reused; its region slot is replaced by RegionHiding.
// The created object is cast to TTextLayoutNGRTL because the record's parent is that class.
std::unique_ptr<FMX::TTextLayout> LayHiding(const Sys::string& Text) {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = TTextLayoutNGRTL::ClassRecord();
        r.ClassName = "TTextLayoutHiding";
        r.Parent = &TTextLayoutNGRTL::ClassRecord();
        r.SetSlot(FMX::TTextLayout::DoRegionForRangeSlot, RegionHiding);
        return r;
    }();
    auto layout =
        std::unique_ptr<TTextLayoutNGRTL>(static_cast<TTextLayoutNGRTL*>(record.Create().release()));
    // Size, selection type and text are set between BeginUpdate and EndUpdate, in one batch.
    layout->BeginUpdate();
    layout->SetMaxSize({Box.Width(), Box.Height()});
    layout->SetBidiSelectionType(TBidiSelectionType::btManual);
    layout->SetText(Text);
    layout->EndUpdate();
    return layout;
}

} // namespace

TEST(RTLText, CharacterWithoutRectangleStandsAtItsNearestNeighboursEdge) {
    const TSettingsGuard settings;
    auto layout = LayHiding(u"abc");
    const struct {
        const char* Name;
        int32_t Hidden;
        bool All;
        int32_t Index;
        TWhere Main;
    } cases[] = {
        {"after a character: its trailing edge", 1, false, 1, {TAt::Right, 0}},
        {"the first: the next one's leading edge", 0, false, 0, {TAt::Left, 1}},
        {"the last, caret at the end", 2, false, 3, {TAt::Right, 1}},
        {"none has one: the box's side", -1, true, 1, {TAt::BoxLeft}},
    };
    // Example: with "abc", character 1 hidden and the caret at 1, the caret cannot use that
    // character's leading edge, so it must stand at character 0's trailing edge.
    for (const auto& c : cases) {
        HiddenChar = c.Hidden;
        HideAll = c.All;
        TCaretInfo info;
        FMX::TTextService service(FMX::TTextService::ClassRecord());
        TTextServiceHelper::GetCaretInfo(service, *layout, Box, c.Index, info);
        // Cleared before XOf, so the expected edges come from real rectangles.
        HiddenChar = -1;
        HideAll = false;
        EXPECT_FLOAT_EQ(info.MainFlasherPosition.X, XOf(*layout, c.Main)) << c.Name;
        EXPECT_FALSE(info.DoubleFlasher) << c.Name;
    }
}

// Each row drops FirstVisible characters scrolled out of view. Example: "abc def" left to right
// with 5 hides "abc d" and leaves "ef". In "abc سلام دنیا" left to right with 5, the 13 characters
// lose "abc " and the Persian run's final letter, since that run's hidden side is its logical end;
// 8 are left.
TEST(RTLText, CutTextForView) {
    const struct {
        const char* Name;
        const char16_t* Text;
        bool RightToLeft;
        int32_t FirstVisible;
        const char16_t* Expected;
    } cases[] = {
        {"nothing hidden", u"abc سلام", false, 0, u"abc سلام"},
        {"a negative count hides nothing", u"abc", false, -2, u"abc"},
        {"everything hidden", u"abc", false, 3, u""},
        {"beyond the text", u"abc", true, 9, u""},
        {"at a character of the paragraph's direction", u"سلام دنیا", true, 2, u"ام دنیا"},
        {"Latin in a left-to-right line", u"abc def", false, 5, u"ef"},
        {"at a neutral inside one run", u"سلام دنیا", true, 4, u" دنیا"},
        {"at a neutral of a run of the paragraph's direction", u"سلام abc", true, 4, u" abc"},
        // Inside a run against the paragraph: the run keeps its first characters.
        {"Persian in a left-to-right line", u"abc سلام دنیا", false, 5, u"سلام دنی"},
        {"Persian in a left-to-right line, then Latin", u"abc سلام xy", false, 6, u"سل xy"},
        {"Latin in a right-to-left line", u"سلام abc def", true, 6, u"abc de"},
    };
    // Compared as UTF-8 so a failure prints readable text.
    for (const auto& c : cases)
        EXPECT_EQ(Sys::StringToUtf8(CutTextForView(c.Text, c.RightToLeft, c.FirstVisible)),
                  Sys::StringToUtf8(c.Expected))
            << c.Name;
}

namespace {

// A line drawn with the DrawLine calls of the canvas recorded.
struct TLineCall {
    // The brush is held by value, so each record keeps the stroke as it was at that call.
    FMX::TPointF From, To;
    float Opacity;
    FMX::TStrokeBrush Brush;
};
using TLineCalls = std::vector<TLineCall>;

// Records the call in the canvas's own field store, then forwards to the base DrawLine so the
// pixels are still drawn.
void RecordLine(Sys::TObject& Self, const FMX::TPointF& From, const FMX::TPointF& To, float Opacity,
                const FMX::TStrokeBrush& Brush) {
    Self.Fields<TLineCalls>()->push_back({From, To, Opacity, Brush});
    FMX::TCanvas::DoDrawLine(Self, From, To, Opacity, Brush);
}

// A class derived from the default canvas, with a TLineCalls field store and DrawLine replaced by
// RecordLine; it is built once and shared by every TPicture.
const Sys::TClassRecord& RecordingCanvas() {
    static const Sys::TClassRecord record = [] {
        const Sys::TClassRecord& gpu = *FMX::TCanvasManager::GetDefaultCanvas();
        Sys::TClassRecord r = gpu;
        r.ClassName = "TRecordingCanvas";
        r.Parent = &gpu;
        r.NewFields = [] { return std::any(TLineCalls{}); };
        r.SetSlot(FMX::TCanvas::DoDrawLineSlot, RecordLine);
        return r;
    }();
    return record;
}

// Bitmap is declared before Canvas, so it already exists when the canvas is created on it.
struct TPicture {
    FMX::TBitmap Bitmap{320, 40};
    std::unique_ptr<FMX::TCanvas> Canvas = FMX::TCanvas::CreateFromBitmap(RecordingCanvas(), Bitmap);
    TLineCalls& Lines() { return *Canvas->Fields<TLineCalls>(); }

    // The pixels that are not white outside R.
    int InkOutside(const TRectF& R) const {
        // R is taken as half-open on both axes. Ink passes {0, 0, 0, 0}; every pixel then has x >=
        // 0, its Right, so every non-white pixel counts.
        int ink = 0;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (Bitmap.Pixel(x, y) != FMX::TAlphaColors::White &&
                    (x < R.Left || x >= R.Right || y < R.Top || y >= R.Bottom))
                    ++ink;
        return ink;
    }
    int Ink() const { return InkOutside({0, 0, 0, 0}); }
};

// Only these parts of the saved state are compared: matrix, fill colour, stroke colour, thickness
// and dash, and clip.
void ExpectSameState(const FMX::TCanvasSaveState& A, const FMX::TCanvasSaveState& B) {
    EXPECT_EQ(A.Matrix, B.Matrix);
    EXPECT_EQ(A.Fill.Color, B.Fill.Color);
    EXPECT_EQ(A.Stroke.Color, B.Stroke.Color);
    EXPECT_EQ(A.Stroke.Thickness, B.Stroke.Thickness);
    EXPECT_EQ(A.Stroke.Dash, B.Stroke.Dash);
    EXPECT_EQ(A.Clip, B.Clip);
}

// Put into a layout's drawing slot, so DrawSingleLine meets an exception partway through.
[[noreturn]] void FailingDraw(Sys::TObject&, FMX::TCanvas*) {
    throw Sys::Exception(std::string("the glyphs are gone"));
}

} // namespace

TEST(RTLText, DrawSingleLineClipsToItsRectangleAndKeepsTheCanvasState) {
    FMX::TTextServiceLinux service(FMX::TTextServiceLinux::ClassRecord());
    auto layout = Lay(u"سلام دنیا، این یک خط بلند است abc", {.FontSize = 16});
    TPicture picture;
    FMX::TCanvas& canvas = *picture.Canvas;
    // The scene's clip is 300 wide, narrower than the 320-pixel bitmap.
    const FMX::TClipRects sceneClip{{0, 0, 300, 40}};
    ASSERT_TRUE(canvas.BeginScene(&sceneClip));
    canvas.Clear(FMX::TAlphaColors::White);
    canvas.Fill().Color = FMX::TAlphaColors::Black;
    // Stroke and fill values unlike the defaults, so a state left changed by the call shows in the
    // comparison.
    canvas.Stroke() = {0xFF00FF00, 3, FMX::TStrokeDash::Dot};
    const FMX::TCanvasSaveState before = canvas.SaveState();

    // Only 50 wide, far narrower than the long line, so any ink outside it shows the clip was not
    // applied.
    const TRectF rect{10, 0, 60, 40};
    TTextServiceHelper::DrawSingleLine(service, *layout, canvas, rect);
    ExpectSameState(canvas.SaveState(), before);
    EXPECT_GT(picture.Ink(), 0);
    EXPECT_EQ(picture.InkOutside(rect), 0);

    // A layout whose drawing fails leaves the state as it was too.
    Sys::TClassRecord failing = TTextLayoutNGRTL::ClassRecord();
    // Built locally, unlike the hiding class; its drawing slot throws.
    failing.Parent = &TTextLayoutNGRTL::ClassRecord();
    failing.SetSlot(FMX::TTextLayout::DoDrawLayoutSlot, FailingDraw);
    auto broken =
        std::unique_ptr<TTextLayoutNGRTL>(static_cast<TTextLayoutNGRTL*>(failing.Create().release()));
    broken->SetText(u"abc");
    // A translation makes the state differ from the one saved before, so this check does not
    // merely repeat the first.
    canvas.SetMatrix(FMX::TMatrix::CreateTranslation(3, 4));
    const FMX::TCanvasSaveState moved = canvas.SaveState();
    EXPECT_THROW(TTextServiceHelper::DrawSingleLine(service, *broken, canvas, rect), Sys::Exception);
    ExpectSameState(canvas.SaveState(), moved);
    canvas.EndScene();
}

TEST(RTLText, CompositionIsUnderlinedWithTheStrokeOfEachAttribute) {
    FMX::TTextServiceLinux service(FMX::TTextServiceLinux::ClassRecord());
    // The composition follows the five characters of "سلام " at caret 5, which is why the combined
    // layout's composition starts at 5.
    service.SetText(u"سلام ");
    service.SetCaretPosition({5, 0});
    service.SetMarkedText(u"abcde", {0, 1, 2, 3, 4}, 2);
    // Indexed by attribute value; the five marked characters take attributes 0 to 4, one each.
    const struct {
        float Thickness;
        FMX::TStrokeDash Dash;
    } strokes[] = {
        {1, FMX::TStrokeDash::Dash},  // being input
        {2, FMX::TStrokeDash::Solid}, // target, converted
        {1, FMX::TStrokeDash::Solid}, // converted
        {4, FMX::TStrokeDash::Solid}, // target, not converted
        {1, FMX::TStrokeDash::Dot},   // input error
    };
    const struct {
        const char* Name;
        Sys::string LayoutText;
        int32_t Start;
    } layouts[] = {
        {"the whole combined text", service.CombinedText(), 5},
        // A layout of less text than the caret assumes: the composition stands at its end.
        {"the composition alone", u"abcde", 0},
    };
    for (const auto& l : layouts) {
        auto layout = Lay(l.LayoutText, {.Width = 300, .Height = 40, .RightToLeft = 1, .FontSize = 16});
        // The layout's opacity, 0.5, must reach each underline call.
        layout->SetOpacity(0.5f);
        TPicture picture;
        picture.Canvas->BeginScene();
        // The fill colour, not the canvas stroke, must be the underline brush's colour.
        picture.Canvas->Fill().Color = 0xFF0000FF;
        TTextServiceHelper::DrawSingleLine(service, *layout, *picture.Canvas, {0, 0, 320, 40});
        picture.Canvas->EndScene();
        const TLineCalls& lines = picture.Lines();
        // Five calls, one per character, since no two neighbours share an attribute.
        ASSERT_EQ(lines.size(), 5u) << l.Name;
        for (size_t k = 0; k < 5; ++k) {
            // Each underline runs along the bottom of the pixel-aligned character rectangle, moved
            // back by half its thickness. Example: attribute 3 is 4 thick, so h is 2 and the line
            // runs from (Left-2, Bottom-2) to (Right-2, Bottom-2).
            const TRectF r =
                picture.Canvas->AlignToPixel(layout->RegionForRange({l.Start + int32_t(k), 1}).front());
            const float h = strokes[k].Thickness / 2;
            EXPECT_EQ(lines[k].From, (FMX::TPointF{r.Left - h, r.Bottom - h})) << l.Name << " " << k;
            EXPECT_EQ(lines[k].To, (FMX::TPointF{r.Right - h, r.Bottom - h})) << l.Name << " " << k;
            EXPECT_EQ(lines[k].Brush.Thickness, strokes[k].Thickness) << l.Name << " " << k;
            EXPECT_EQ(lines[k].Brush.Dash, strokes[k].Dash) << l.Name << " " << k;
            EXPECT_EQ(lines[k].Brush.Color, 0xFF0000FFu) << l.Name << " " << k;
            EXPECT_FLOAT_EQ(lines[k].Opacity, 0.5f) << l.Name << " " << k;
        }
    }

    // Without a composition, or for a service that has no input method, nothing is underlined.
    FMX::TTextService base(FMX::TTextService::ClassRecord());
    // With the marked text cancelled the service has no composition; the base TTextService stands
    // for a service with no input method.
    service.CancelMarkedText();
    for (FMX::TTextService* s : {static_cast<FMX::TTextService*>(&service), &base}) {
        auto layout = Lay(u"abcde");
        TPicture picture;
        picture.Canvas->BeginScene();
        TTextServiceHelper::DrawSingleLine(*s, *layout, *picture.Canvas, {0, 0, 320, 40});
        picture.Canvas->EndScene();
        EXPECT_TRUE(picture.Lines().empty()) << s->ClassName();
    }
}
