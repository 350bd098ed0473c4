// The formatted text: markup shown as its plain text, the readers' errors leaving it as it was, sizing
// itself to its text, measuring an empty text once per font, and the style keys of a form, read and
// never written.
#include "RTL.StdCtrls.h"

#include "FMX.Forms.h"
#include "FMX.Log.h"
#include "System.Character.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Zarvel;
using ZarvelTest::U;

namespace {

// A form holding one text shape at (4, 4), 200 by 30.
template <class TShape> struct TRig {
    FMX::TCommonCustomForm Form;
    TShape* Shape;
    TRig() {
        Form.SetSize(208, 38);
        Shape = Form.AddObject(std::make_unique<TShape>());
        Shape->SetBounds({4, 4, 204, 34});
    }
    std::vector<FMX::TAlphaColor> Paint() {
        FMX::TBitmap picture(int(Form.Width()), int(Form.Height()));
        Form.PaintTo(picture);
        std::vector<FMX::TAlphaColor> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) pixels.push_back(picture.Pixel(x, y));
        return pixels;
    }
};

// The lines of the layout's trace while Action runs that start a layout pass.
template <class F> int LayoutPasses(F Action) {
    int passes = 0;
    FMX::Log::SetSink(
        [](const Sys::string& Line, void* Context) {
            if (Line == u"DoRenderLayout:Start") ++*static_cast<int*>(Context);
        },
        &passes);
    Action();
    FMX::Log::SetSink(nullptr);
    return passes;
}

// The one formatted text of a form read from Text; the form's other objects stay with the form.
struct TReadForm {
    std::unique_ptr<Sys::TComponent> Form;
    explicit TReadForm(const std::string& Text) : Form(Sys::ReadComponentText(Text)) {}
    // The formatted text at Path: child indices from the form down.
    TRTLFmtText& Text(std::initializer_list<size_t> Path = {0}) const {
        const FMX::TControl* control = dynamic_cast<FMX::TControl*>(Form.get());
        for (size_t i : Path) control = control->Controls().at(i).get();
        return *dynamic_cast<TRTLFmtText*>(const_cast<FMX::TControl*>(control));
    }
};

std::string FormWithText(const std::string& Keys) {
    return "object Form1: TForm\n  object Text1: TRTLFmtText\n" + Keys + "  end\nend\n";
}

} // namespace

// What is laid out and painted is the plain text of the markup: the same pixels as a plain text shape
// holding that text.
TEST(FmtText, ShowsThePlainTextOfItsMarkup) {
    const struct {
        TTextType Type;
        const char* Markup;
        const char* Plain;
    } cases[] = {
        {TTextType::HTML, "<B>x</B>y", "xy"},
        {TTextType::Simple, "<B>x</B>y", "<B>x</B>y"},
        {TTextType::RTF, "{\\rtf1\\pard \\b x\\b0 y}", "xy"},
        {TTextType::HTML, "سلام <A HREF=\"u\">دنیا</A>", "سلام دنیا"},
        {TTextType::RTF, "", ""},
    };
    for (const auto& c : cases) {
        TRig<TRTLFmtText> formatted;
        formatted.Shape->SetTextType(c.Type);
        formatted.Shape->SetText(U(c.Markup));
        formatted.Shape->AdjustSize();
        EXPECT_EQ(formatted.Shape->ConvertedText(), U(c.Plain)) << c.Markup;
        TRig<FMX::TText> plain;
        plain.Shape->SetText(U(c.Plain));
        // The formatted text sized itself to its text: the plain one is given the same box.
        plain.Shape->SetBounds(formatted.Shape->BoundsRect());
        EXPECT_EQ(formatted.Paint(), plain.Paint()) << c.Markup;
    }
}

// Markup the reader refuses raises its error to whoever set it; the text, its type and what shows stay.
TEST(FmtText, MalformedMarkupChangesNothing) {
    TRig<TRTLFmtText> rig;
    rig.Shape->SetTextType(TTextType::HTML);
    rig.Shape->SetText(u"<B>a</B>");
    const std::vector<FMX::TAlphaColor> before = rig.Paint();
    EXPECT_THROW(rig.Shape->SetText(u"<B"), EParseError);
    EXPECT_THROW(rig.Shape->SetTextType(TTextType::RTF), EParseError);
    rig.Shape->SetTextType(TTextType::Simple);
    rig.Shape->SetText(u"<P");
    EXPECT_THROW(rig.Shape->SetTextType(TTextType::HTML), EParseError);
    EXPECT_EQ(rig.Shape->TextType(), TTextType::Simple);
    EXPECT_EQ(rig.Shape->Text(), u"<P");
    EXPECT_EQ(rig.Shape->ConvertedText(), u"<P");
    rig.Shape->SetText(u"<B>a</B>");
    rig.Shape->SetTextType(TTextType::HTML);
    EXPECT_EQ(rig.Paint(), before);
}

// An empty text measures as a line of the font, once per family and size: the second measure lays
// nothing out and gives the same size.
TEST(FmtText, EmptyTextIsMeasuredOncePerFont) {
    TRTLFmtText text;
    // A size no other test measures, so that the class-wide cache does not hold it yet.
    text.Font()->SetSize(13.25f);
    FMX::TSizeF first, second, other;
    EXPECT_GT(LayoutPasses([&] { text.CalculateTextSize(0, 0, 0, 0, first); }), 0);
    EXPECT_EQ(LayoutPasses([&] { text.CalculateTextSize(0, 0, 0, 0, second); }), 0);
    EXPECT_EQ(second, first);
    EXPECT_GT(first.Height, 13);
    text.Font()->SetSize(26.5f);
    EXPECT_GT(LayoutPasses([&] { text.CalculateTextSize(0, 0, 0, 0, other); }), 0);
    EXPECT_GT(other.Height, first.Height);
    // A text is measured each time.
    text.SetText(u"a");
    EXPECT_GT(LayoutPasses([&] { text.CalculateTextSize(0, 0, 0, 0, other); }), 0);
}

// The size follows the text: its width and height, the left and top margins, a third of the font
// size; margins and attributes set in an update size it once, at the end.
TEST(FmtText, SizesItselfToItsText) {
    TRig<TRTLFmtText> rig;
    TRTLFmtText& text = *rig.Shape;
    text.SetText(u"abc");
    FMX::TSizeF size;
    text.CalculateTextSize(0, 0, 0, 0, size);
    EXPECT_FLOAT_EQ(text.Width(), size.Width + 12.0f / 3);
    EXPECT_FLOAT_EQ(text.Height(), size.Height);
    text.BeginUpdate();
    text.SetTextMargins({5, 7, 0, 0});
    const auto bold = std::make_shared<FMX::TFont>();
    bold->SetStyle({FMX::TFontStyle::fsBold});
    text.SetTextAttributes(
        {std::make_shared<FMX::TTextAttributedRange>(FMX::TTextRange{0, 3}, FMX::TTextAttribute{bold})});
    EXPECT_FLOAT_EQ(text.Width(), size.Width + 12.0f / 3);
    text.EndUpdate();
    FMX::TSizeF boldSize;
    text.CalculateTextSize(0, 0, 0, 0, boldSize);
    EXPECT_GT(boldSize.Width, size.Width);
    EXPECT_FLOAT_EQ(text.Width(), boldSize.Width + 5 + 12.0f / 3);
    EXPECT_FLOAT_EQ(text.Height(), boldSize.Height + 7);
    // Measuring again does not add the attributes twice.
    text.CalculateTextSize(0, 0, 0, 0, boldSize);
    EXPECT_EQ(text.Layout()->GetAttributesCount(), 1u);
    // Wrapped within a limit less the side margins.
    text.SetText(u"aaa bbb ccc ddd");
    text.SetWordWrap(true);
    FMX::TSizeF wrapped;
    text.CalculateTextSize(60, 0, 0, 0, wrapped);
    EXPECT_LE(wrapped.Width, 55);
    EXPECT_GE(wrapped.Height, 2 * size.Height);
}

// The style keys of a form set parts of the font and mark them as given; a size in per cent is of the
// default size, 12 on a platform without a system font service.
TEST(FmtText, StyleKeysOfAForm) {
    using enum TRTLFontFilterOption;
    using FMX::TFontStyle;
    EXPECT_EQ(TRTLFmtText::DefaultFontSize(), 12);
    const struct {
        const char* Keys;
        float Size;
        const char16_t* Family;
        FMX::TFontStyles Style;
        TRTLFontSettingsFilter Given;
    } cases[] = {
        {"font.size = '150%'", 18, u"DejaVu Sans", {}, {ffoSize}},
        {"font.size = '20px'", 20, u"DejaVu Sans", {}, {ffoSize}},
        {"font.size = '9.5px'", 9.5f, u"DejaVu Sans", {}, {ffoSize}},
        // Neither unit: given, and no size set.
        {"font.size = '30'", 12, u"DejaVu Sans", {}, {ffoSize}},
        {"font.size = ''", 12, u"DejaVu Sans", {}, {}},
        {"font.size.percent = 200", 24, u"DejaVu Sans", {}, {ffoSize}},
        {"font.size.percent = 0", 12, u"DejaVu Sans", {}, {}},
        {"font.size.px = 9.5", 9.5f, u"DejaVu Sans", {}, {ffoSize}},
        {"font.size.px = 0", 12, u"DejaVu Sans", {}, {}},
        {"font.weight = bold", 12, u"DejaVu Sans", {TFontStyle::fsBold}, {ffoWeight}},
        {"font.weight = Bold\n text.decoration = underline",
         12,
         u"DejaVu Sans",
         {TFontStyle::fsBold, TFontStyle::fsUnderline},
         {ffoWeight, ffoUnderline}},
        {"font.weight = bold\n font.style = normal", 12, u"DejaVu Sans", {}, {ffoWeight, ffoItalic}},
        {"font.weight = light\n font.style = italic", 12, u"DejaVu Sans", {}, {}},
        {"font.family = 'Noto Naskh Arabic'", 12, u"Noto Naskh Arabic", {}, {ffoFamily}},
        {"font.family = ''", 12, u"DejaVu Sans", {}, {}},
        // Read, and nothing changes.
        {"text.indent = 5\n letter.spacing = 1.5\n line.height = '2em'\n line.height.percent = 120\n "
         "line.height.px = 20",
         12,
         u"DejaVu Sans",
         {},
         {}},
    };
    for (const auto& c : cases) {
        const TReadForm form(FormWithText(std::string("    ") + c.Keys + "\n"));
        const TRTLFmtText& text = form.Text();
        EXPECT_EQ(text.Font()->Size(), c.Size) << c.Keys;
        EXPECT_EQ(text.Font()->Family(), c.Family) << c.Keys;
        EXPECT_EQ(text.Font()->Style(), c.Style) << c.Keys;
        EXPECT_EQ(text.FontStyleSettings(), c.Given) << c.Keys;
        EXPECT_FALSE(text.ComponentState().Contains(Sys::TComponentStateItem::csLoading));
    }
}

// A key whose value is not what it takes fails the form, as a malformed form does.
TEST(FmtText, MalformedStyleKeysFailTheForm) {
    for (const char* keys : {"font.size = '12pt%'", "font.size = 'px'", "font.size = '-5px'",
                             "font.size = '1e9px'", "font.size.px = -3", "font.size.percent = 12.5",
                             "font.weight = 'bold'", "font.family = bold", "line.height = 2"})
        EXPECT_THROW(TReadForm(FormWithText(std::string("    ") + keys + "\n")), Sys::EReadError) << keys;
}

// "font" = inherit copies from the parent's font the parts that no other key gave, before or after it.
TEST(FmtText, InheritCopiesWhatNoKeyGave) {
    const std::string parent = "object Form1: TForm\n"
                               "  object Parent1: TRTLFmtText\n"
                               "    font.family = 'Noto Naskh Arabic'\n"
                               "    font.size = '20px'\n"
                               "    font.weight = bold\n"
                               "    text.decoration = underline\n";
    const struct {
        const char* Keys;
        float Size;
        FMX::TFontStyles Style;
    } cases[] = {
        {"font = inherit", 20, {FMX::TFontStyle::fsBold, FMX::TFontStyle::fsUnderline}},
        {"font.size = '150%'\n font = inherit", 18, {FMX::TFontStyle::fsBold, FMX::TFontStyle::fsUnderline}},
        {"font = inherit\n font.size = '150%'", 18, {FMX::TFontStyle::fsBold, FMX::TFontStyle::fsUnderline}},
        {"font.style = normal\n font = inherit", 20, {FMX::TFontStyle::fsUnderline}},
        {"font = other", 12, {}},
    };
    for (const auto& c : cases) {
        const TReadForm form(parent + "    object Child1: TRTLFmtText\n      " + c.Keys +
                             "\n    end\n  end\nend\n");
        const TRTLFmtText& child = form.Text({0, 0});
        EXPECT_EQ(child.Font()->Family(),
                  std::string(c.Keys) == "font = other" ? u"DejaVu Sans" : u"Noto Naskh Arabic")
            << c.Keys;
        EXPECT_EQ(child.Font()->Size(), c.Size) << c.Keys;
        EXPECT_EQ(child.Font()->Style(), c.Style) << c.Keys;
    }
}

// TextType and TextMargins are written and read back; the style keys are read and never written.
TEST(FmtText, StoredProperties) {
    const TReadForm form(
        FormWithText("    font.size = '150%'\n    font.weight = bold\n    Text = '<B>x</B>y'\n"
                     "    TextType = HTML\n    TextMargins.Left = 2.5\n"));
    const TRTLFmtText& text = form.Text();
    EXPECT_EQ(text.ConvertedText(), u"xy");
    EXPECT_EQ(text.TextMargins(), (FMX::TBounds{2.5f, 0, 0, 0}));
    const std::string written = Sys::WriteComponentText(text);
    EXPECT_EQ(written, "object Text1: TRTLFmtText\n"
                       "  Text = '<B>x</B>y'\n"
                       "  TextType = HTML\n"
                       "  TextMargins.Left = 2.5\n"
                       "  TextMargins.Top = 0\n"
                       "  TextMargins.Right = 0\n"
                       "  TextMargins.Bottom = 0\n"
                       "end\n");
    const std::unique_ptr<Sys::TComponent> again = Sys::ReadComponentText(written);
    EXPECT_EQ(dynamic_cast<TRTLFmtText&>(*again).ConvertedText(), u"xy");
    // A form's markup that does not read fails the form.
    EXPECT_THROW(TReadForm(FormWithText("    Text = '<B'\n    TextType = HTML\n")), Sys::Exception);
}
