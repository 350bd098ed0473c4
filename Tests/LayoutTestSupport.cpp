/*
 * Builds, lays out and inspects layouts of the library's text layout class for the layout suites.
 * NewLayout creates one through its class record, and Lay applies each setting between BeginUpdate
 * and EndUpdate before handing the layout back. Describe walks the frame's lines, and in each line
 * its runs in screen order, naming each run by the slice of text that SourceOf cuts out with the
 * run's start index and length. Advance and AtomsWidth measure glyphs through the layout's own
 * atom dictionary and scale factor, giving widths in the layout's units.
 */
#include "LayoutTestSupport.h"

#include "System.Character.h"

using namespace Zarvel;

namespace ZarvelTest {

std::unique_ptr<TTextLayoutNGRTL> NewLayout() {
    // The record's Create returns an owning pointer to the base class. It is released and cast
    // down, which assumes the record creates a TTextLayoutNGRTL.
    return std::unique_ptr<TTextLayoutNGRTL>(
        static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
}

std::unique_ptr<TTextLayoutNGRTL> Lay(const Sys::string& Text, const TLayoutSettings& Settings) {
    auto layout = NewLayout();
    layout->BeginUpdate();
    layout->Font().SetSize(Settings.FontSize);
    if (!Settings.Family.empty()) layout->Font().SetFamily(Settings.Family);
    TRTLTextLayoutHelper::SetJustification(*layout, Settings.Justify);
    layout->SetMaxSize({Settings.Width, Settings.Height});
    layout->SetWordWrap(Settings.Wrap);
    layout->SetTrimming(Settings.Trim);
    layout->SetHorizontalAlign(Settings.Align);
    layout->SetVerticalAlign(Settings.VAlign);
    // With -1 the bidi selection type stays as the new layout has it; otherwise btManual is set
    // before the direction, and 1 gives right to left.
    if (Settings.RightToLeft >= 0) {
        layout->SetBidiSelectionType(TBidiSelectionType::btManual);
        layout->SetRightToLeft(Settings.RightToLeft == 1);
    }
    layout->SetText(Text);
    layout->RenderLayoutLater();
    layout->EndUpdate();
    return layout;
}

Sys::string SourceOf(const TTextLayoutNGRTL& Layout, const TGPURun& Run) {
    return Layout.Text().substr(size_t(Run.FStartIndex), size_t(Run.FLength));
}

std::string Describe(const TTextLayoutNGRTL& Layout) {
    std::string out;
    const TGPUFrame& frame = Layout.Frame();
    // Runs come from GetItemByVisualOrder, so a mixed line lists them by their position on screen
    // rather than by their order in the text.
    for (int32_t l = 0; l < frame.Count(); ++l) {
        if (l) out += " / ";
        const TGPULine& line = frame[l];
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            if (p) out += " ";
            out += Sys::StringToUtf8(SourceOf(Layout, run)) + (run.FRightToLeft ? "<" : ">");
            if (run.FTrimmed) out += "…";
            if (run.FClipped) out += "#";
        }
    }
    return out;
}

// Texts as applications show them: UI strings, dates, prices, versions, lists, units, quotes.
const std::vector<const char16_t*>& MixedTexts() {
    static const std::vector<const char16_t*> texts = {
        u"سلام (abc)+def",
        u"سلام -12 است",
        u"تاریخ 5/12/1399 است",
        u"تاریخ ۱۳۹۹/۱۲/۰۵ است",
        u"امروز 2024-03-20 است",
        u"قیمت 1,250,000 تومان",
        u"قیمت ۱٬۲۵۰٬۰۰۰ ریال",
        u"نسخه 3.14.2 منتشر شد",
        u"Zarvel نسخه 2.0 را ببینید",
        u"فایل report.pdf را باز کنید",
        u"به www.example.com بروید",
        u"ایمیل: user@example.com",
        u"1. مقدمه",
        u"12- فصل دوازدهم",
        u"طول 25 cm و عرض 30 mm",
        u"دما 37.5° است",
        u"تخفیف 20% برای iPhone 15 Pro",
        u"کد: AB-1234-XY",
        u"ساعت 10:30 صبح",
        u"قد 5'11\" است",
        u"از صفحه 12 تا 18",
        u"(سلام 12) abc",
        u"«کتاب» نوشته John Smith",
        u"سلام abc123 دنیا",
        u"مجموع: 1+2=3",
        u"مقدار x=12 و y=7",
        u"Windows 11 و macOS 14",
        u"شماره 0912-345-6789",
        u"برنامه v1.2.3-beta",
        u"abc سلام def",
        u"Price: 12.50 دلار",
        u"سلام، world! چطوری؟",
        u"۱۸ سال",
        u"سن 18 سال",
        u"[1] منبع اول، [2] منبع دوم",
        u"الف) 12 ب) 34",
        u"سلام\nabc 12\nدنیا 34",
        u"\u05E9\u05DC\u05D5\u05DD 123 world",
        u"\u0627\u0644\u0633\u0639\u0631 99.99$",
        u"ترافیک 1.5GB مصرف شد",
        u"لا إله إلا الله",
        u"سلامٌ عَلیکُم و بِسْمِ اللّه",
        u"خوش آمدی 😀 به Zarvel ✓",
        u"e\u0301cole, café و 𝐀𝐁",
        u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD 2024",
    };
    return texts;
}

float Advance(TTextLayoutNGRTL& Layout, char32_t C) {
    const FMX::TCharRec& record = TGPURun::AddOrGetCharGlyph(nullptr, C, Layout.GetAtomDictionary(nullptr),
                                                             Layout.Font(), Layout.FScale, false);
    // The glyph's advance is multiplied by FScaleFactor to give layout units.
    return record.Glyph->Advance() * Layout.FScaleFactor;
}

float AtomsWidth(TTextLayoutNGRTL& Layout, const TGPURun& Run) {
    float width = 0;
    // A tab is measured by its draw tag's TabAdvance, scaled the same way, rather than by a font
    // glyph.
    for (int32_t i = 0; i < Run.UCS4Length(); ++i)
        width += Run.Atom(i) == U'\t' ? Run.DrawTag(i).TabAdvance() * Layout.FScaleFactor
                                      : Advance(Layout, Run.Atom(i));
    return width;
}

} // namespace ZarvelTest
