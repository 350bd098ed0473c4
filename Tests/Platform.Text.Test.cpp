// The text-input service stand-in: the composition shown at the caret and put into the text by the
// typing rules, the caret kept inside the text, the class the platform hands out, the drawing of one
// line, and the word steps over mixed Persian and English text.
#include "FMX.Text.h"

#include "FMX.Controls.h"
#include "FMX.TextLayoutManager.h"
#include "System.Character.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace FMX;

namespace {

std::unique_ptr<TTextServiceLinux> PlatformService(const Sys::string& Text = {}, bool MultiLine = false) {
    auto service = std::make_unique<TTextServiceLinux>(TTextServiceLinux::ClassRecord(), nullptr, MultiLine);
    service->SetText(Text);
    return service;
}

// Puts the platform's text-input service back as it was when the test ends.
class TTextInputServiceGuard {
public:
    TTextInputServiceGuard() { TPlatformServices::Current()->SupportsPlatformService(FSaved); }
    ~TTextInputServiceGuard() {
        if (FSaved)
            TPlatformServices::Current()->AddPlatformService(IFMXTextService::GUID, FSaved);
        else
            TPlatformServices::Current()->RemovePlatformService(IFMXTextService::GUID);
    }

private:
    std::shared_ptr<IFMXTextService> FSaved;
};

class THandOut : public IFMXTextService {
public:
    explicit THandOut(const Sys::TClassRecord* Class) : FClass(Class) {}
    const Sys::TClassRecord* GetTextServiceClass() override { return FClass; }

private:
    const Sys::TClassRecord* FClass;
};

std::vector<TAlphaColor> Pixels(const TBitmap& Bitmap) {
    std::vector<TAlphaColor> pixels;
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x) pixels.push_back(Bitmap.Pixel(x, y));
    return pixels;
}

} // namespace

TEST(PlatformText, CompositionStandsAtTheCaretUntilCommittedOrCancelled) {
    auto service = PlatformService(u"سلام دنیا");
    service->SetCaretPosition({5, 0});
    EXPECT_FALSE(service->IsInputting());
    EXPECT_EQ(service->CombinedText(), u"سلام دنیا");

    service->SetMarkedText(u"abc", {0, 1, 4}, 1);
    EXPECT_TRUE(service->HasMarkedText());
    EXPECT_TRUE(service->IsInputting());
    EXPECT_EQ(service->MarkedText(), u"abc");
    EXPECT_EQ(service->GetMarketTextAttributes(),
              (std::vector{TMarkedTextAttribute::Input, TMarkedTextAttribute::TargetConverted,
                           TMarkedTextAttribute::InputError}));
    EXPECT_EQ(service->Text(), u"سلام دنیا");
    EXPECT_EQ(service->CombinedText(), u"سلام abcدنیا");
    EXPECT_EQ(service->TargetClausePosition(), (TPoint{6, 0}));
    EXPECT_EQ(service->CaretPosition(), (TPoint{5, 0}));

    service->CancelMarkedText();
    EXPECT_FALSE(service->IsInputting());
    EXPECT_EQ(service->CombinedText(), u"سلام دنیا");
    EXPECT_EQ(service->TargetClausePosition(), (TPoint{5, 0}));

    // No attributes: every character is being input. The cursor is clamped into the composition.
    service->SetMarkedText(u"xy", {}, 7);
    EXPECT_EQ(service->GetMarketTextAttributes(), (std::vector(2, TMarkedTextAttribute::Input)));
    EXPECT_EQ(service->TargetClausePosition(), (TPoint{7, 0}));
    EXPECT_EQ(service->CommitMarkedText(), u"xy");
    EXPECT_EQ(service->Text(), u"سلام xyدنیا");
    EXPECT_EQ(service->CaretPosition(), (TPoint{7, 0}));
    EXPECT_FALSE(service->IsInputting());
    EXPECT_FALSE(service->HasMarkedText());

    // An input method that is composing but has deleted every character.
    service->SetMarkedText(u"", {}, 0);
    EXPECT_TRUE(service->IsInputting());
    EXPECT_FALSE(service->HasMarkedText());

    // Losing the focus drops the composition.
    service->EnterControl(42);
    service->SetMarkedText(u"q", {}, 1);
    service->ExitControl(42);
    EXPECT_EQ(service->FormHandle(), 0u);
    EXPECT_FALSE(service->IsInputting());
    EXPECT_EQ(service->Text(), u"سلام xyدنیا");
}

TEST(PlatformText, BadCompositionsAreRefusedAndTheBaseServiceHasNoInputMethod) {
    auto service = PlatformService(u"ab");
    EXPECT_THROW(service->SetMarkedText(u"abc", {0, 1}, 0), Sys::EArgumentException);
    EXPECT_THROW(service->SetMarkedText(u"a", {5}, 0), Sys::EArgumentException);
    EXPECT_FALSE(service->IsInputting());

    TTextService base(TTextService::ClassRecord());
    base.SetText(u"ab");
    EXPECT_THROW(base.SetMarkedText(u"c", {}, 0), Sys::EInvalidOpException);
    EXPECT_EQ(base.CommitMarkedText(), u"");
    EXPECT_EQ(base.CombinedText(), u"ab");
    EXPECT_FALSE(base.IsInputting());
}

TEST(PlatformText, CaretIsClampedIntoTheText) {
    const struct {
        const char16_t* Text;
        bool MultiLine;
        TPoint Requested;
        TPoint Expected;
    } cases[] = {
        {u"سلام", false, {2, 0}, {2, 0}},
        {u"سلام", false, {9, 3}, {4, 0}}, // one line only
        {u"سلام", false, {-3, -1}, {0, 0}},
        {u"", false, {1, 0}, {0, 0}},
        {u"ab\r\ncde\nf\rgh", true, {2, 1}, {2, 1}},
        {u"ab\r\ncde\nf\rgh", true, {9, 1}, {3, 1}}, // the line's end, before its break
        {u"ab\r\ncde\nf\rgh", true, {1, 3}, {1, 3}}, // a lone CR breaks a line too
        {u"ab\r\ncde\nf\rgh", true, {5, 9}, {2, 3}}, // past the last line
        {u"ab\r\ncde\nf\rgh", true, {1, -2}, {1, 0}},
        {u"ab\n\n", true, {4, 2}, {0, 2}}, // an empty last line
    };
    for (const auto& c : cases) {
        auto service = PlatformService(c.Text, c.MultiLine);
        service->SetCaretPosition(c.Requested);
        EXPECT_EQ(service->CaretPosition(), c.Expected)
            << Sys::StringToUtf8(c.Text) << " at " << c.Requested.X << "," << c.Requested.Y;
    }
    // A shorter text pulls the caret in.
    auto service = PlatformService(u"abcdef");
    service->SetCaretPosition({6, 0});
    service->SetText(u"ab");
    EXPECT_EQ(service->CaretPosition(), (TPoint{2, 0}));
}

TEST(PlatformText, CommittedCompositionFollowsCaseFilterAndMaximumLength) {
    const struct {
        TEditCharCase CharCase;
        const char16_t* Filter;
        int32_t MaxLength;
        const char16_t* Marked;
        const char16_t* Committed;
    } cases[] = {
        {TEditCharCase::ecNormal, u"", 0, u"Straße", u"Straße"},
        {TEditCharCase::ecUpperCase, u"", 0, u"Straße", u"STRASSE"}, // full case mapping lengthens it
        {TEditCharCase::ecLowerCase, u"", 0, u"ABC سلام", u"abc سلام"},
        {TEditCharCase::ecNormal, u"0123456789۰۱۲۳۴۵۶۷۸۹", 0, u"۱2a۳", u"۱2۳"},
        {TEditCharCase::ecNormal, u"😀a", 0, u"😀b😀a", u"😀😀a"}, // filters whole code points
        {TEditCharCase::ecNormal, u"", 5, u"abcdef", u"abc"}, // "xy" already there
        {TEditCharCase::ecNormal, u"", 6, u"a😀b", u"a😀b"},
        {TEditCharCase::ecNormal, u"", 4, u"a😀b", u"a"}, // the pair is not cut in half
        {TEditCharCase::ecNormal, u"", 2, u"abc", u""},  // full already
        {TEditCharCase::ecUpperCase, u"abc", 4, u"abcd", u"AB"},
    };
    for (const auto& c : cases) {
        auto service = PlatformService(u"xy");
        service->SetCaretPosition({1, 0});
        service->SetCharCase(c.CharCase);
        service->SetFilterChar(c.Filter);
        service->SetMaxLength(c.MaxLength);
        service->SetMarkedText(c.Marked, {}, 0);
        const Sys::string marked = c.Marked;
        EXPECT_EQ(service->CommitMarkedText(), c.Committed) << Sys::StringToUtf8(marked);
        EXPECT_EQ(service->Text(), u"x" + Sys::string(c.Committed) + u"y") << Sys::StringToUtf8(marked);
        EXPECT_EQ(service->CaretPosition().X, 1 + int(Sys::string(c.Committed).size()));
    }
    auto service = PlatformService();
    EXPECT_THROW(service->SetMaxLength(-1), Sys::EArgumentOutOfRangeException);

    // In a multi-line text the caret follows a committed line break onto the next line.
    auto memo = PlatformService(u"ab\ncd", true);
    memo->SetCaretPosition({1, 1});
    memo->SetMarkedText(u"x\ny", {}, 0);
    memo->CommitMarkedText();
    EXPECT_EQ(memo->Text(), u"ab\ncx\nyd");
    EXPECT_EQ(memo->CaretPosition(), (TPoint{1, 2}));
}

TEST(PlatformText, CreateMakesThePlatformsClassOrTheBaseOne) {
    const TTextInputServiceGuard guard;
    auto service = TTextService::Create(nullptr, true);
    EXPECT_EQ(service->ClassName(), "TTextServiceLinux");
    EXPECT_TRUE(service->MultiLine());

    TControl owner;
    TPlatformServices::Current()->RemovePlatformService(IFMXTextService::GUID);
    service = TTextService::Create(&owner, false);
    EXPECT_EQ(service->ClassName(), "TTextService");
    EXPECT_EQ(service->Owner(), &owner);
    EXPECT_FALSE(service->MultiLine());

    // A service that hands out no class leaves the base; one that hands out another kind is refused.
    TPlatformServices::Current()->AddPlatformService(IFMXTextService::GUID,
                                                     std::make_shared<THandOut>(nullptr));
    EXPECT_EQ(TTextService::Create(nullptr, false)->ClassName(), "TTextService");
    TPlatformServices::Current()->AddPlatformService(IFMXTextService::GUID,
                                                     std::make_shared<THandOut>(&TCanvas::ClassRecord()));
    EXPECT_THROW(TTextService::Create(nullptr, false), Sys::EArgumentException);
}

TEST(PlatformText, DrawSingleLineDrawsTheCombinedTextFromTheFirstVisibleCharacter) {
    auto service = PlatformService(u"abc سلام");
    service->SetCaretPosition({4, 0});
    service->SetMarkedText(u"xyz", {}, 0);
    TFont font;
    font.SetSize(14);
    const TRectF rect{2, 2, 158, 28};
    const auto draw = [&](const auto& Draw) {
        TBitmap bitmap(160, 30);
        auto canvas = TCanvasManager::CreateFromBitmap(bitmap);
        canvas->BeginScene();
        canvas->Clear(TAlphaColors::White);
        canvas->Fill().Color = TAlphaColors::Black;
        Draw(*canvas);
        canvas->EndScene();
        return Pixels(bitmap);
    };
    const auto drawn = draw([&](TCanvas& Canvas) {
        service->DrawSingleLine(Canvas, rect, 3, font, 1, {}, TTextAlign::Leading, TTextAlign::Center, false);
    });
    const auto expected = draw([&](TCanvas& Canvas) {
        service->DrawSingleLine(Canvas, u"c xyzسلام", rect, font, 1, {}, TTextAlign::Leading,
                                TTextAlign::Center, false);
    });
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(drawn, draw([](TCanvas&) {}));

    // The base canvas has no text layout to draw with.
    TBitmap bitmap(10, 10);
    auto canvas = TCanvas::CreateFromBitmap(TCanvas::ClassRecord(), bitmap);
    EXPECT_THROW(service->DrawSingleLine(*canvas, rect, 1, font, 1, {}, TTextAlign::Leading,
                                         TTextAlign::Leading, false),
                 Sys::EInvalidOpException);
}

namespace {

// A Persian word with a ZWNJ (0-7), Latin in guillemets (9, 10-15, 16), a Persian word (18-19), a
// Persian word and a comma (21-26, 27), a number with its point (29-32), an emoji (34-35) and a word
// ending in a supplementary letter (37-39).
constexpr char16_t Mixed[] = u"می‌خواهم «Zarvel» را بخوانم، 3.14 😀 o𝐀";
constexpr int32_t MixedLength = 40;

} // namespace

TEST(PlatformText, WordStepsOverMixedText) {
    const Sys::string text = Mixed;
    ASSERT_EQ(int32_t(text.size()), MixedLength);
    const struct {
        int32_t Index;
        int32_t Next, Prev, Begin, End;
    } cases[] = {
        {0, 10, -1, 0, 7},    // the ZWNJ keeps the Persian word whole
        {3, 10, 0, 0, 7},     // after the ZWNJ
        {8, 10, 0, 8, 8},     // the space between words
        {9, 10, 0, 9, 9},     // punctuation is no stop
        {10, 18, 0, 10, 15},  // the Latin word
        {26, 29, 21, 21, 26}, // the last letter of a Persian word
        {27, 29, 21, 27, 27}, // the Arabic comma
        {29, 37, 21, 29, 32}, // a number with its point is one word
        {31, 37, 29, 29, 32}, // inside the number
        {35, 37, 29, 34, 35}, // the emoji's second half: the emoji is no word, and whole
        {37, 40, 29, 37, 39}, // no word follows the last: the end
        {39, 40, 37, 37, 39}, // the supplementary letter belongs to the word
        {40, -1, 37, -1, -1}, // the end of the text
        {-1, -1, -1, -1, -1}, // before the text
        {41, -1, -1, -1, -1}, // after it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNextLexemeBegin(text, c.Index), c.Next) << c.Index;
        EXPECT_EQ(GetPrevLexemeBegin(text, c.Index), c.Prev) << c.Index;
        EXPECT_EQ(GetLexemeBegin(text, c.Index), c.Begin) << c.Index;
        EXPECT_EQ(GetLexemeEnd(text, c.Index), c.End) << c.Index;
    }
    // Marks stay with their letters.
    EXPECT_EQ(GetNextLexemeBegin(u"كَتَبَ الوَلَدُ", 1), 7);
    EXPECT_EQ(GetLexemeEnd(u"كَتَبَ الوَلَدُ", 8), 14);
    EXPECT_EQ(GetNextLexemeBegin(u"", 0), -1);
    EXPECT_EQ(GetPrevLexemeBegin(u"", 0), -1);
    EXPECT_EQ(GetPrevLexemeBegin(u"!! ab", 2), 0); // no word before: the start
}

TEST(PlatformText, FindWordBoundTakesTheWordAtOrJustBeforeTheIndex) {
    const Sys::string text = Mixed;
    const struct {
        int32_t Index;
        bool Found;
        int32_t Start, End;
    } cases[] = {
        {0, true, 0, 8},     // the first letter
        {2, true, 0, 8},     // the ZWNJ
        {8, true, 0, 8},     // just after the word
        {9, false, 9, 9},    // punctuation after a space
        {16, true, 10, 16},  // the closing guillemet, just after the word
        {17, false, 17, 17}, // the space after it
        {30, true, 29, 33},  // the number's point
        {34, false, 34, 34}, // the emoji
        {35, false, 35, 35}, // its second half
        {40, true, 37, 40},  // the end, just after the last word
        {41, false, 41, 41}, // past the end
        {-1, false, -1, -1}, // before the start
    };
    for (const auto& c : cases) {
        int32_t start = -9, end = -9;
        EXPECT_EQ(FindWordBound(text, c.Index, start, end), c.Found) << c.Index;
        EXPECT_EQ(start, c.Start) << c.Index;
        EXPECT_EQ(end, c.End) << c.Index;
    }
    int32_t start = -9, end = -9;
    EXPECT_FALSE(FindWordBound(u"", 0, start, end));
    EXPECT_EQ(start, 0);
}
