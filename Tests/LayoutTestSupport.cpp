#include "LayoutTestSupport.h"

#include "System.Character.h"

using namespace Zarvel;

namespace ZarvelTest {

std::unique_ptr<TTextLayoutNGRTL> NewLayout() {
    return std::unique_ptr<TTextLayoutNGRTL>(
        static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
}

std::unique_ptr<TTextLayoutNGRTL> Lay(const Sys::string& Text, const TLayoutSettings& Settings) {
    auto layout = NewLayout();
    layout->BeginUpdate();
    layout->Font().SetSize(Settings.FontSize);
    layout->SetMaxSize({Settings.Width, Settings.Height});
    layout->SetWordWrap(Settings.Wrap);
    layout->SetTrimming(Settings.Trim);
    layout->SetHorizontalAlign(Settings.Align);
    layout->SetVerticalAlign(Settings.VAlign);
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

float Advance(TTextLayoutNGRTL& Layout, char32_t C) {
    const FMX::TCharRec& record = TGPURun::AddOrGetCharGlyph(nullptr, C, Layout.GetAtomDictionary(nullptr),
                                                             Layout.Font(), Layout.FScale, false);
    return record.Glyph->Advance() * Layout.FScaleFactor;
}

float AtomsWidth(TTextLayoutNGRTL& Layout, const TGPURun& Run) {
    float width = 0;
    for (int32_t i = 0; i < Run.UCS4Length(); ++i)
        width += Run.Atom(i) == U'\t' ? Run.DrawTag(i).TabAdvance() * Layout.FScaleFactor
                                      : Advance(Layout, Run.Atom(i));
    return width;
}

} // namespace ZarvelTest
