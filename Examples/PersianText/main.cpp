// A program built against an installed Zarvel: it cuts a mixed Persian and English sentence into
// directional runs, shapes a Persian word, gives a year Arabic-Indic digits, writes Nowruz 1403 as a
// Persian date, and draws a Persian line into persian-line.png with whatever text layout the framework
// hands out for its default canvas: the library installed its own when it was loaded.
#include "FMX.Canvas.h"
#include "FMX.TextLayout.h"
#include "FMX.TextLayoutManager.h"
#include "PDateTime.h"
#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace Zarvel;

namespace {

std::string Utf8(const Sys::string& S) {
    return Sys::StringToUtf8(S);
}

} // namespace

int main() {
    const Sys::string sentence = u"سلام world 1403";
    std::vector<int32_t> offsets, orders;
    std::vector<TBidi> bidis;
    std::vector<TRange> ranges;
    TDirectiveChars::SplitByDirection(sentence, TParagraphBidi::RightToLeft, offsets, orders, bidis, ranges);
    for (size_t i = 0; i < bidis.size(); ++i)
        std::printf("run %zu: %s \"%s\"\n", i, bidis[i] == TBidi::RightToLeft ? "rtl" : "ltr",
                    Utf8(sentence.substr(size_t(offsets[i]), size_t(offsets[i + 1] - offsets[i]))).c_str());

    const auto ucs4 = [](const Sys::string& S) {
        Sys::UCS4String chars = Sys::UnicodeStringToUCS4String(S);
        chars.pop_back(); // the terminating 0
        return chars;
    };
    const auto text = [](const Sys::UCS4String& Chars) {
        return Utf8(Sys::UCS4StringToUnicodeString(Chars.data(), Chars.size()));
    };
    Sys::UCS4String word = ucs4(u"سلام");
    TUCS4ListHelper::ChangeToComplexCharacters(word);
    Sys::UCS4String year = ucs4(u"سال 1403");
    TUCS4ListHelper::ChangeToArabicDigits(year);
    std::printf("shaped: %s\ndigits: %s\n", text(word).c_str(), text(year).c_str());

    const Sys::TDateTime nowruz = PDateTime::EncodeDate(1403, 1, 1);
    std::printf("date: %s\n", Utf8(PDateTime::FormatDateTime(u"d mmmm yyyy", nowruz)).c_str());

    FMX::TBitmap picture(320, 40);
    std::unique_ptr<FMX::TCanvas> canvas = FMX::TCanvasManager::CreateFromBitmap(picture);
    std::unique_ptr<FMX::TTextLayout> layout = FMX::TTextLayoutManager::CreateTextLayout(*canvas);
    if (!layout) return 1;
    layout->BeginUpdate();
    layout->Font().SetSize(20);
    layout->SetMaxSize({320, 40});
    layout->SetText(u"سلام دنیا، نسخهٔ 1403");
    layout->EndUpdate();
    canvas->BeginScene();
    canvas->Clear(FMX::TAlphaColors::White);
    layout->DrawLayout(canvas.get());
    canvas->EndScene();
    picture.SaveToPNG("persian-line.png");
    int ink = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) ink += picture.Pixel(x, y) != FMX::TAlphaColors::White;
    std::printf("drawn by %s on %s: %s\n", layout->ClassName().c_str(), canvas->ClassName().c_str(),
                ink > 200 ? "ink" : "nothing");
    return 0;
}
