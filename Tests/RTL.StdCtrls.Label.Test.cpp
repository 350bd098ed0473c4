// The formatted label: the links of its markup as text attributes in the link font and colour, the
// style's link settings, a link index outside the attributes, malformed markup leaving it as it was,
// sizing itself by its alignment, and a click on a link, hit-tested in both directions, with the hand
// cursor over it; the documents LibreOffice wrote, shown and clicked.
#include "RTL.StdCtrls.h"

#include "FMX.Forms.h"
#include "FMX.Platform.h"
#include "System.Character.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace Zarvel;
using ZarvelTest::U;

namespace {

const char* const TwoLinks =
    "سلام <A HREF=\"https://a.example/1\">پیوند یک</A> و <A HREF=\"https://b.example/2\">پیوند دو</A>.";

// A form holding a label at (8, 8), with the target of every link clicked.
struct TRig {
    FMX::TCommonCustomForm Form;
    TRTLFmtLabel* Label;
    std::vector<Sys::string> Clicked;
    explicit TRig(bool RightToLeft = false) {
        Form.BiDiMode = RightToLeft ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
        Form.SetSize(416, 216);
        Label = Form.AddObject(std::make_unique<TRTLFmtLabel>());
        Label->SetBounds({8, 8, 408, 208});
        Label->OnHyperlinkClick = [this](TRTLFmtLabel&, const Sys::string& Target) {
            Clicked.push_back(Target);
        };
    }
    TRTLFmtText& Text() const { return dynamic_cast<TRTLFmtText&>(*Label->TextObject()); }
    // Presses at one point of the label and releases at another, as the form delivers it.
    void Click(FMX::TPointF Press, FMX::TPointF Release) {
        const FMX::TPointF p = Label->LocalToAbsolute(Press), r = Label->LocalToAbsolute(Release);
        Form.MouseDown(FMX::TMouseButton::mbLeft, {FMX::TShiftStateItem::ssLeft}, p.X, p.Y);
        Form.MouseUp(FMX::TMouseButton::mbLeft, {}, r.X, r.Y);
    }
    void Click(FMX::TPointF At) { Click(At, At); }
};

FMX::TPointF Centre(const FMX::TRectF& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

std::string ReadFixture(const std::string& Name) {
    std::ifstream in(std::string(ZARVEL_TEST_DATA) + "/" + Name, std::ios::binary);
    EXPECT_TRUE(in) << Name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pointer shapes a form asks for, in place of the platform's service while it lives.
class TCursorRecorder : public FMX::IFMXCursorService {
public:
    static std::shared_ptr<TCursorRecorder> Install() {
        auto recorder = std::make_shared<TCursorRecorder>();
        FMX::TPlatformServices::Current()->SupportsPlatformService(recorder->FSaved);
        FMX::TPlatformServices::Current()->AddPlatformService(FMX::IFMXCursorService::GUID, recorder);
        return recorder;
    }
    void Uninstall() {
        if (FSaved)
            FMX::TPlatformServices::Current()->AddPlatformService(FMX::IFMXCursorService::GUID, FSaved);
        else
            FMX::TPlatformServices::Current()->RemovePlatformService(FMX::IFMXCursorService::GUID);
    }
    void SetCursor(FMX::TCursor Cursor) override { Shown = Cursor; }
    FMX::TCursor GetCursor() override { return Shown; }
    FMX::TCursor Shown = FMX::TCursor::crDefault;

private:
    std::shared_ptr<FMX::IFMXCursorService> FSaved;
};

// A label whose style gives its link colour, and its link font or none.
class TStyledLabel : public TRTLFmtLabel {
public:
    TStyledLabel(bool LinkObject, bool LinkFont) : FLinkObject(LinkObject), FLinkFont(LinkFont) {
        NeedStyleLookup();
    }
    void BuildDefaultStyle(FMX::TControl& Style) const override {
        auto text = std::make_unique<TRTLFmtText>();
        text->SetStyleName("text");
        text->SetAlign(FMX::TAlignLayout::Client);
        Style.AddObject(std::move(text));
        if (FLinkObject) {
            auto brush = std::make_unique<FMX::TBrushObject>();
            brush->SetStyleName("linkobject");
            brush->Brush.Color = 0xFF00A000;
            Style.AddObject(std::move(brush));
        }
        if (FLinkFont) {
            auto font = std::make_unique<FMX::TFontObject>();
            font->SetStyleName("linkfont");
            font->Font()->SetFamily(u"Noto Naskh Arabic");
            font->Font()->SetSize(20);
            Style.AddObject(std::move(font));
        }
    }

private:
    bool FLinkObject = false;
    bool FLinkFont = false;
};

} // namespace

// The links of the markup become the label's text attributes, in the link font and colour, and its
// hyperlinks with their targets; the text object takes the attributes. With KeepFormatting the
// formatting comes first and the links stand over it.
TEST(FmtLabel, LinksOfTheMarkup) {
    TRig rig;
    rig.Label->SetTextType(TTextType::HTML);
    rig.Label->SetText(U(TwoLinks));
    std::vector<int32_t> links;
    ASSERT_TRUE(rig.Label->HasHyperlink(links));
    EXPECT_EQ(links, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(rig.Label->HyperlinkTargets(),
              (std::vector<Sys::string>{u"https://a.example/1", u"https://b.example/2"}));
    const TTextAttributes& attributes = rig.Label->TextAttributes();
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0]->Range, (FMX::TTextRange{5, 8}));
    EXPECT_EQ(attributes[1]->Range, (FMX::TTextRange{16, 8}));
    for (const auto& a : attributes) {
        EXPECT_EQ(a->Attribute.Color, 0xFF1366B2u); // the default style's link colour
        ASSERT_TRUE(a->Attribute.Font);
        EXPECT_EQ(a->Attribute.Font->Style(), FMX::TFontStyles{FMX::TFontStyle::fsUnderline});
        EXPECT_EQ(a->Attribute.Font->Family(), rig.Label->TextSettings().Font().Family());
    }
    EXPECT_EQ(rig.Text().TextAttributes(), attributes);
    EXPECT_EQ(rig.Text().ConvertedText(), U("سلام پیوند یک و پیوند دو."));

    // A new colour reaches the links at once.
    rig.Label->Hyperlink().SetFontColor(0xFFFF0000);
    EXPECT_EQ(rig.Text().TextAttributes()[1]->Attribute.Color, 0xFFFF0000u);

    rig.Label->SetText(u"<B>a<A HREF=\"u\">b</A></B><FONT COLOR=\"#00FF00\">c</FONT>");
    EXPECT_EQ(rig.Label->TextAttributes().size(), 1u);
    rig.Label->SetKeepFormatting(true);
    ASSERT_EQ(rig.Label->TextAttributes().size(), 3u);
    ASSERT_TRUE(rig.Label->HasHyperlink(links));
    EXPECT_EQ(links, (std::vector<int32_t>{2}));
    const auto& bold = *rig.Label->TextAttributes()[0];
    EXPECT_EQ(bold.Range, (FMX::TTextRange{0, 2}));
    EXPECT_EQ(bold.Attribute.Font->Style(), FMX::TFontStyles{FMX::TFontStyle::fsBold});
    EXPECT_EQ(bold.Attribute.Color, FMX::TAlphaColors::Black);
    EXPECT_EQ(rig.Label->TextAttributes()[1]->Attribute.Color, 0xFF00FF00u);

    rig.Label->SetTextType(TTextType::Simple);
    EXPECT_FALSE(rig.Label->HasHyperlink(links));
    EXPECT_TRUE(rig.Label->TextAttributes().empty());
}

// A hyperlink index outside the text attributes raises its error at the next application of the style.
TEST(FmtLabel, HyperlinkIndexOutsideTheAttributes) {
    TRig rig;
    rig.Label->SetTextType(TTextType::HTML);
    rig.Label->SetText(U(TwoLinks));
    rig.Label->SetTextAttributes({rig.Label->TextAttributes()[0]});
    try {
        rig.Label->NeedStyleLookup();
        ADD_FAILURE() << "no error";
    } catch (const EInternalError& e) {
        EXPECT_EQ(e.Message(), u"Error in Hyperlink Range Index");
    }
}

// Markup that does not read raises the reader's error and leaves the label as it was: its text, type,
// links and what its text object shows.
TEST(FmtLabel, MalformedMarkupLeavesTheLabelAsItWas) {
    TRig rig;
    rig.Label->SetTextType(TTextType::HTML);
    rig.Label->SetText(U(TwoLinks));
    const TTextAttributes attributes = rig.Label->TextAttributes();
    EXPECT_THROW(rig.Label->SetText(u"<A HREF=\"u\">a"), EParseError);
    EXPECT_THROW(rig.Label->SetText(u"<A HREF=u>a</A>"), EParseError);
    EXPECT_THROW(rig.Label->SetTextType(TTextType::RTF), EParseError);
    EXPECT_EQ(rig.Label->TextType(), TTextType::HTML);
    EXPECT_EQ(rig.Label->Text(), U(TwoLinks));
    EXPECT_EQ(rig.Label->TextAttributes(), attributes);
    EXPECT_EQ(rig.Label->HyperlinkTargets().size(), 2u);
    EXPECT_EQ(rig.Text().TextType(), TTextType::HTML);
    EXPECT_EQ(rig.Text().ConvertedText(), U("سلام پیوند یک و پیوند دو."));
    rig.Label->SetText(u"");
    rig.Label->SetTextType(TTextType::RTF);
    rig.Label->SetText(u"{\\rtf1\\pard a}");
    EXPECT_THROW(rig.Label->SetText(u"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK"), Sys::Exception);
    EXPECT_EQ(rig.Text().ConvertedText(), u"a");
}

// With AutoSize the label takes its text's size as its alignment lets it; Client and Contents never
// resize it.
TEST(FmtLabel, AutoSizeByAlignment) {
    const struct {
        FMX::TAlignLayout Align;
        bool Resizes;
    } cases[] = {
        {FMX::TAlignLayout::None, true},    {FMX::TAlignLayout::Top, true},
        {FMX::TAlignLayout::Left, true},    {FMX::TAlignLayout::Fit, true},
        {FMX::TAlignLayout::Client, false}, {FMX::TAlignLayout::Contents, false},
    };
    for (const auto& c : cases) {
        TRig rig;
        rig.Label->SetAlign(c.Align);
        rig.Label->SetText(u"a label");
        rig.Label->SetAutoSize(true);
        rig.Label->SetText(u"a longer label");
        FMX::TSizeF text;
        rig.Text().CalculateTextSize(0, 0, 0, 0, text);
        if (c.Resizes) {
            EXPECT_FLOAT_EQ(rig.Label->Width(), text.Width) << int(c.Align);
            EXPECT_FLOAT_EQ(rig.Label->Height(), text.Height) << int(c.Align);
        } else {
            EXPECT_EQ(rig.Label->Size(), (FMX::TSizeF{400, 200})) << int(c.Align);
        }
    }
    // Wrapped at its parent's width less the parent's padding when it spans the top.
    TRig rig;
    rig.Form.SetPadding({10, 0, 10, 0});
    rig.Label->SetAlign(FMX::TAlignLayout::Top);
    rig.Label->TextSettings().SetWordWrap(true);
    rig.Label->SetText(Sys::string(40, u'a') + u" " + Sys::string(40, u'b'));
    rig.Label->SetAutoSize(true);
    EXPECT_LE(rig.Label->Width(), 396);
    EXPECT_GT(rig.Label->Height(), 25);
}

// A label whose style's text object is a plain text shape is measured as the platform measures one, up
// to whole pixels; the label holds it with its margins once.
TEST(FmtLabel, AutoSizeWithAPlainTextObject) {
    class TPlainLabel : public TRTLFmtLabel {
    public:
        TPlainLabel() { NeedStyleLookup(); }
        void BuildDefaultStyle(FMX::TControl& Style) const override {
            auto text = std::make_unique<FMX::TText>();
            text->SetStyleName("text");
            text->SetAlign(FMX::TAlignLayout::Client);
            text->SetMargins({2, 1, 3, 4});
            Style.AddObject(std::move(text));
        }
    };
    FMX::TCommonCustomForm form;
    form.SetSize(400, 100);
    auto* label = form.AddObject(std::make_unique<TPlainLabel>());
    label->SetText(u"abc");
    label->SetAutoSize(true);
    TRTLFmtText measure;
    measure.SetText(u"abc");
    FMX::TSizeF text;
    measure.CalculateTextSize(0, 0, 0, 0, text);
    EXPECT_EQ(label->Width(), std::ceil(text.Width) + 5);
    EXPECT_EQ(label->Height(), std::ceil(text.Height) + 5);
    EXPECT_EQ(dynamic_cast<FMX::TText&>(*label->TextObject()).Text(), u"abc");
}

// The style gives the link colour ("linkobject", else a colour of its own) and the link font
// ("linkfont", else the text's family, size and weight with the link's underline); parts that
// Defaults leaves out are the label's own.
TEST(FmtLabel, LinkSettingsFromTheStyle) {
    TStyledLabel none(false, false), both(true, true);
    EXPECT_EQ(none.Hyperlink().FontColor(), 0xFFB26C13u);
    EXPECT_EQ(none.Hyperlink().Font().Family(), none.TextSettings().Font().Family());
    EXPECT_EQ(both.Hyperlink().FontColor(), 0xFF00A000u);
    EXPECT_EQ(both.Hyperlink().Font().Family(), u"Noto Naskh Arabic");
    EXPECT_EQ(both.Hyperlink().Font().Size(), 20);
    EXPECT_TRUE(both.IsLinkFontDifferent());

    TRig rig;
    rig.Label->TextSettings().Font().SetSize(16);
    rig.Label->TextSettings().Font().SetStyle({FMX::TFontStyle::fsBold});
    EXPECT_EQ(rig.Label->Hyperlink().Font().Size(), 16);
    EXPECT_EQ(rig.Label->Hyperlink().Font().Style(),
              (FMX::TFontStyles{FMX::TFontStyle::fsBold, FMX::TFontStyle::fsUnderline}));
    rig.Label->Hyperlink().SetDefaults({TRTLFontSetting::Family});
    rig.Label->Hyperlink().SetFontColor(0xFF123456);
    rig.Label->Hyperlink().Font().SetSize(30);
    rig.Label->NeedStyleLookup();
    EXPECT_EQ(rig.Label->Hyperlink().FontColor(), 0xFF123456u);
    EXPECT_EQ(rig.Label->Hyperlink().Font().Size(), 30);
}

// A link is clicked when the pointer is pressed and released on it, in either direction of the form,
// wherever it is drawn; the pointer is a hand over a link.
TEST(FmtLabel, ClickingALink) {
    for (const bool rightToLeft : {false, true}) {
        TRig rig(rightToLeft);
        rig.Label->TextSettings().SetHorzAlign(rightToLeft ? FMX::TTextAlign::Trailing
                                                           : FMX::TTextAlign::Leading);
        rig.Label->SetTextType(TTextType::HTML);
        rig.Label->SetText(U(TwoLinks));
        const std::vector<FMX::TRectF> first = rig.Label->HyperlinkRects(0),
                                       second = rig.Label->HyperlinkRects(1);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        // Read from the right, the first link stands right of the second.
        EXPECT_GT(first[0].Left, second[0].Right);
        // Trailing in a right-to-left form: the text ends at the label's right edge.
        if (rightToLeft) {
            EXPECT_GT(first[0].Right, 350);
        }
        rig.Click(Centre(first[0]));
        rig.Click(Centre(second[0]));
        rig.Click(Centre(first[0]), Centre(second[0]));       // released on another link
        rig.Click({first[0].Right + 10, Centre(first[0]).Y}); // on the text, not a link
        rig.Click({2, 150});                                  // below the text
        EXPECT_EQ(rig.Clicked, (std::vector<Sys::string>{u"https://a.example/1", u"https://b.example/2"}))
            << rightToLeft;

        const auto cursors = TCursorRecorder::Install();
        const FMX::TPointF over = rig.Label->LocalToAbsolute(Centre(second[0]));
        rig.Form.MouseMove({}, over.X, over.Y);
        EXPECT_EQ(cursors->Shown, FMX::TCursor::crHandPoint);
        rig.Form.MouseMove({}, over.X, over.Y + 100);
        EXPECT_EQ(cursors->Shown, FMX::TCursor::crDefault);
        cursors->Uninstall();
    }
}

// The documents LibreOffice wrote, in a label that wraps them, in both directions of the form: every
// link is drawn in the link colour where the label says it is, and a click there reports its target.
TEST(FmtLabel, LibreOfficeDocuments) {
    const struct {
        const char* Name;
        std::vector<Sys::string> Targets;
    } documents[] = {
        {"persian", {u"https://example.org/fa"}},
        {"mixed", {u"https://example.org/en?a=1&b=2", u"https://example.org/ar"}},
        {"styles", {u"mailto:ali@example.org"}},
    };
    for (const auto& d : documents)
        for (const bool rightToLeft : {false, true}) {
            TRig rig(rightToLeft);
            rig.Label->TextSettings().SetWordWrap(true);
            rig.Label->TextSettings().SetHorzAlign(rightToLeft ? FMX::TTextAlign::Trailing
                                                               : FMX::TTextAlign::Leading);
            rig.Label->SetTextType(TTextType::RTF);
            rig.Label->SetText(Sys::Utf8ToString(ReadFixture(std::string("libreoffice/") + d.Name + ".rtf")));
            EXPECT_EQ(rig.Label->HyperlinkTargets(), d.Targets) << d.Name;
            FMX::TBitmap picture(int(rig.Form.Width()), int(rig.Form.Height()));
            rig.Form.PaintTo(picture);
            for (size_t i = 0; i < d.Targets.size(); ++i) {
                const std::vector<FMX::TRectF> rects = rig.Label->HyperlinkRects(i);
                ASSERT_FALSE(rects.empty()) << d.Name;
                // The link's pixels are blue: the default style's link colour.
                int blue = 0;
                for (const FMX::TRectF& r : rects)
                    for (int y = int(r.Top) + 8; y < int(r.Bottom) + 8; ++y)
                        for (int x = int(r.Left) + 8; x < int(r.Right) + 8; ++x) {
                            const FMX::TAlphaColor c = picture.Pixel(x, y);
                            blue += FMX::TAlphaColorRec::B(c) > 150 && FMX::TAlphaColorRec::R(c) < 100;
                        }
                EXPECT_GT(blue, 20) << d.Name << " " << i << " " << rightToLeft;
                rig.Click(Centre(rects.front()));
            }
            EXPECT_EQ(rig.Clicked, d.Targets) << d.Name << " " << rightToLeft;
        }
}

// The label's own properties are written and read with a form.
TEST(FmtLabel, StoredProperties) {
    TRTLFmtLabel label;
    label.Name = u"Label1";
    label.SetTextType(TTextType::HTML);
    label.SetText(u"<A HREF=\"u\">l</A>");
    label.SetKeepFormatting(true);
    label.Hyperlink().SetDefaults({TRTLFontSetting::Size});
    label.Hyperlink().SetFontColor(0xFF0000FF);
    const std::string written = Sys::WriteComponentText(label);
    const std::unique_ptr<Sys::TComponent> read = Sys::ReadComponentText(written);
    auto& again = dynamic_cast<TRTLFmtLabel&>(*read);
    EXPECT_EQ(Sys::WriteComponentText(again), written);
    EXPECT_EQ(again.HyperlinkTargets(), (std::vector<Sys::string>{u"u"}));
    EXPECT_EQ(again.Hyperlink().FontColor(), 0xFF0000FFu);
    EXPECT_TRUE(again.KeepFormatting());
}
