// The keys the edit and the memo share, as one table run against both, left to right and right to left:
// moves by character and word over a surrogate pair, line ends, deletions by character and word,
// selections with Shift, and the clipboard commands. In a right-to-left control the arrow that moves
// forward is Left. (Ctrl+Shift with a key switches the edit's direction, so no case holds both.)
// With visual arrows: Left and Right walk the places on screen in both controls, over mixed lines.
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.Clipboard.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "FMX.Platform.h"
#include "RTL.Edit.Style.h"
#include "RTL.Memo.Style.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

using FMX::TTextAlign;

struct TState {
    Sys::string Text;
    int32_t Caret;
    int32_t SelLength;
    bool operator==(const TState&) const = default;
};

void PrintTo(const TState& S, std::ostream* Out) {
    *Out << "\"" << Sys::StringToUtf8(S.Text) << "\" caret " << S.Caret << " selected " << S.SelLength;
}

// Script in logical terms, FWD and BACK the arrows that move forward and back in the control's direction.
std::string Physical(std::string Script, bool RightToLeft) {
    const auto replace = [&Script](const std::string& From, const std::string& To) {
        for (size_t at = Script.find(From); at != std::string::npos; at = Script.find(From, at + To.size()))
            Script.replace(at, From.size(), To);
    };
    replace("FWD", RightToLeft ? "Left" : "Right");
    replace("BACK", RightToLeft ? "Right" : "Left");
    return Script;
}

TState AfterEdit(const Sys::string& Text, const std::string& Script, bool RightToLeft) {
    FMX::TCommonCustomForm form;
    form.SetSize(300, 40);
    auto* edit = form.AddObject(std::make_unique<FMX::TEdit>());
    edit->SetBounds({8, 8, 288, 30});
    edit->Model().TextSettings().SetHorzAlign(RightToLeft ? TTextAlign::Trailing : TTextAlign::Leading);
    edit->SetText(Text);
    edit->SetFocus();
    ZarvelTool::ReplayKeyScript(form, ZarvelTool::ParseKeyScript(Physical(Script, RightToLeft)), {8, 8}, 11);
    return {edit->Model().Text(), edit->Model().CaretPosition(), std::abs(edit->Model().SelLength())};
}

TState AfterMemo(const Sys::string& Text, const std::string& Script, bool RightToLeft) {
    FMX::TCommonCustomForm form;
    form.BiDiMode = RightToLeft ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    form.SetSize(300, 100);
    auto* memo = form.AddObject(std::make_unique<FMX::TMemo>());
    memo->SetBounds({8, 8, 288, 90});
    memo->Model().TextSettings().SetHorzAlign(RightToLeft ? TTextAlign::Trailing : TTextAlign::Leading);
    memo->SetText(Text);
    memo->SetFocus();
    ZarvelTool::ReplayKeyScript(form, ZarvelTool::ParseKeyScript(Physical(Script, RightToLeft)), {8, 8}, 8);
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledMemo*>(memo->Presentation());
    return {memo->Text(), presentation ? presentation->CaretPosition().Pos : -1,
            std::abs(memo->Model().SelLength())};
}

} // namespace

TEST(EditingKeys, TheEditAndTheMemoAgree) {
    const struct {
        const char* Text;
        const char* Script;
        TState Expected;
    } cases[] = {
        {"abc def", "Ctrl+Home,FWD,FWD,FWD", {u"abc def", 3, 0}},
        {"abc def", "Ctrl+Home,Ctrl+FWD", {u"abc def", 4, 0}},
        {"abc def", "Ctrl+End,Ctrl+BACK", {u"abc def", 4, 0}},
        {"abc def", "Ctrl+Home,FWD,End", {u"abc def", 7, 0}},
        {"abc def", "Ctrl+End,Home", {u"abc def", 0, 0}},
        {"abc def", "Ctrl+Home,FWD,FWD,Backspace", {u"ac def", 1, 0}},
        {"abc def", "Ctrl+Home,Delete", {u"bc def", 0, 0}},
        {"abc def", "Ctrl+End,Ctrl+Backspace", {u"abc ", 4, 0}},
        // A surrogate pair is one step and one deletion.
        {"a\xF0\x9F\x98\x80"
         "b",
         "Ctrl+Home,FWD,FWD",
         {u"a\U0001F600b", 3, 0}},
        {"a\xF0\x9F\x98\x80"
         "b",
         "Ctrl+End,BACK,Backspace",
         {u"ab", 1, 0}},
        {"\xF0\x9F\x98\x80"
         "b",
         "Ctrl+Home,Delete",
         {u"b", 0, 0}},
        // Shift extends a selection, which a deletion takes.
        {"abc def", "Ctrl+Home,Shift+FWD,Shift+FWD", {u"abc def", 2, 2}},
        {"abc def", "Ctrl+Home,Shift+FWD,Shift+FWD,Backspace", {u"c def", 0, 0}},
        {"abc def", "Ctrl+End,Shift+Home,Delete", {u"", 0, 0}},
        // The clipboard.
        {"abc def", "Ctrl+A,Ctrl+X", {u"", 0, 0}},
        {"abc def", "Ctrl+A,Ctrl+X,Ctrl+V,Ctrl+V", {u"abc defabc def", 14, 0}},
        {"abc def", "Ctrl+Home,Shift+FWD,Shift+FWD,Shift+FWD,Ctrl+C,Ctrl+End,Ctrl+V", {u"abc defabc", 10, 0}},
    };
    for (const bool rtl : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(rtl ? "right to left: " : "left to right: ") + c.Text + ": " + c.Script);
            EXPECT_EQ(AfterEdit(ZarvelTest::U(c.Text), c.Script, rtl), c.Expected) << "the edit";
            EXPECT_EQ(AfterMemo(ZarvelTest::U(c.Text), c.Script, rtl), c.Expected) << "the memo";
        }
}

// ---- Visual arrows

namespace {

// An edit or a one-line memo with visual arrows, wide enough that nothing scrolls.
struct TVisualRig {
    // Own: the control's own setting of visual arrows; none leaves it to the editor options.
    TVisualRig(bool Memo, bool RightToLeft, const Sys::string& Text, std::optional<bool> Own = true) {
        Form.BiDiMode = RightToLeft ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
        Form.SetSize(916, 100);
        const TTextAlign align = RightToLeft ? TTextAlign::Trailing : TTextAlign::Leading;
        if (Memo) {
            auto* memo = Form.AddObject(std::make_unique<FMX::TMemo>());
            memo->SetBounds({8, 8, 908, 90});
            memo->Model().TextSettings().SetHorzAlign(align);
            memo->SetText(Text);
            memo->SetFocus();
            auto* presentation = dynamic_cast<Zarvel::TRTLStyledMemo*>(memo->Presentation());
            if (Own) presentation->SetVisualArrows(*Own);
            Index = [presentation] { return presentation->CaretPosition().Pos; };
            SelLength = [memo] { return memo->Model().SelLength(); };
            Caret = &memo->Model().Caret();
        } else {
            auto* edit = Form.AddObject(std::make_unique<FMX::TEdit>());
            edit->SetBounds({8, 8, 908, 30});
            edit->Model().TextSettings().SetHorzAlign(align);
            edit->SetText(Text);
            edit->SetFocus();
            if (Own) dynamic_cast<Zarvel::TRTLStyledEdit*>(edit->Presentation())->SetVisualArrows(*Own);
            Index = [edit] { return edit->Model().CaretPosition(); };
            SelLength = [edit] { return std::abs(edit->Model().SelLength()); };
            Caret = &edit->Model().Caret();
        }
        Keys("Home");
    }
    void Keys(const std::string& Script) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {8, 8}, 8);
    }
    float X() const { return Caret->Pos.X; }

    FMX::TCommonCustomForm Form;
    std::function<int32_t()> Index, SelLength;
    const FMX::TCaret* Caret = nullptr;
};

// How many places on screen a line has, counted from its text alone: one more than its characters,
// where a mark, a ZWNJ and the second unit of a surrogate pair are no character of their own and lam
// with alef after it is one ligature.
int32_t PlacesOf(const Sys::string& Text) {
    int32_t places = 1;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        const bool mark = (c >= 0x064B && c <= 0x065F) || c == 0x0670;
        const bool ligature =
            i > 0 && Text[i - 1] == u'ل' && (c == u'ا' || c == u'أ' || c == u'إ' || c == u'آ');
        if (!mark && c != 0x200C && !(c >= 0xDC00 && c <= 0xDFFF) && !ligature) ++places;
    }
    return places;
}

// Presses Key until the caret's x stops changing; the x of every place reached, the start's first.
std::vector<float> Walk(TVisualRig& Rig, const std::string& Key, size_t Limit) {
    std::vector<float> xs{Rig.X()};
    for (size_t i = 0; i < Limit; ++i) {
        Rig.Keys(Key);
        if (std::abs(Rig.X() - xs.back()) < 0.01f) break;
        xs.push_back(Rig.X());
    }
    return xs;
}

} // namespace

// Over random mixed lines, in the edit and the memo, left to right and right to left: Right from the
// left end reaches every place on screen once, its x always growing, a ligature, a pair, a letter with
// harakat and a ZWNJ each one step; the line's end holds it; Left goes back through the same places.
TEST(VisualArrows, RightAndLeftVisitEveryPlaceOnScreenOnceInOrder) {
    const char* tokens[] = {"سلام",
                            "کتاب",
                            "می\u200cروم",
                            "بِسْمِ",
                            "الله",
                            "hello",
                            "Zarvel",
                            "2024",
                            "۱۲۰",
                            "(",
                            ")",
                            "[x]",
                            "«جلسه»",
                            "%",
                            ".",
                            "\xF0\x9D\x90\x80",
                            "\xF0\x9F\x98\x80",
                            "-",
                            "עברית",
                            "لا"};
    std::mt19937 random(36);
    for (int line = 0; line < 24; ++line) {
        std::string utf8;
        const int words = 2 + int(random() % 7);
        for (int w = 0; w < words; ++w)
            utf8 += std::string(w ? (random() % 4 ? " " : "") : "") + tokens[random() % std::size(tokens)];
        const Sys::string text = ZarvelTest::U(utf8.c_str());
        for (const bool memo : {false, true})
            for (const bool rtl : {false, true}) {
                SCOPED_TRACE(utf8 + (memo ? " (memo" : " (edit") + (rtl ? ", right to left)" : ")"));
                TVisualRig rig(memo, rtl, text);
                Walk(rig, "Left", text.size() + 2);
                const std::vector<float> rightwards = Walk(rig, "Right", text.size() + 2);
                EXPECT_EQ(int32_t(rightwards.size()), PlacesOf(text));
                EXPECT_TRUE(std::is_sorted(rightwards.begin(), rightwards.end(),
                                           [](float A, float B) { return A <= B; }));
                std::vector<float> leftwards = Walk(rig, "Left", text.size() + 2);
                std::reverse(leftwards.begin(), leftwards.end());
                ASSERT_EQ(leftwards.size(), rightwards.size());
                for (size_t i = 0; i < leftwards.size(); ++i) EXPECT_NEAR(leftwards[i], rightwards[i], 0.01);
            }
    }
}

// Which text position each place takes: where two share a place at a direction boundary, the one at
// the edge of the character just passed. Shift keeps one logical range; Home and End stay logical.
TEST(VisualArrows, TheTextPositionAtEachPlace) {
    const struct {
        const char* Text;
        bool RightToLeft;
        const char* Keys; // after Home; End puts the caret at the left end of a right-to-left line
        std::vector<int32_t> Indices; // the caret after Keys and after each further press of Press
        const char* Press;
        int32_t SelLength;
    } cases[] = {
        {"کتاب abc دنیا", true, "End", {13, 12, 11, 10, 9, 8, 6, 7, 8, 4, 3, 2, 1, 0}, "Right", 0},
        {"کتاب abc دنیا", true, "", {0, 1, 2, 3, 4, 5, 7, 6, 5, 9, 10, 11, 12, 13}, "Left", 0},
        {"abc کتاب def", false, "", {0, 1, 2, 3, 4, 7, 6, 5, 4, 9, 10, 11, 12}, "Right", 0},
        // Sweeping " دنیا" from the left end selects it: the caret passed the space last.
        {"کتاب abc دنیا", true, "End", {13, 12, 11, 10, 9, 8}, "Shift+Right", 5},
        {"کتاب abc دنیا", true, "End", {13}, "", 0},
        {"کتاب abc دنیا", true, "Left,Left,Home", {0}, "", 0},
    };
    for (const bool memo : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + " " + c.Keys + " then " + c.Press +
                         (memo ? " (memo)" : " (edit)"));
            TVisualRig rig(memo, c.RightToLeft, ZarvelTest::U(c.Text));
            if (*c.Keys) rig.Keys(c.Keys);
            std::vector<int32_t> indices{rig.Index()};
            for (size_t i = 1; i < c.Indices.size(); ++i) {
                rig.Keys(c.Press);
                indices.push_back(rig.Index());
            }
            EXPECT_EQ(indices, c.Indices);
            EXPECT_EQ(rig.SelLength(), c.SelLength);
        }
}

// The editor option turns visual arrows on in every edit and memo without a setting of their own, and
// a control's own setting wins. Off, Right in a right-to-left control steps back in the text's order.
TEST(VisualArrows, TheEditorOptionAndTheControlsOwnSetting) {
    ZarvelTest::TSettingsGuard guard;
    const struct {
        bool Option;
        std::optional<bool> Own;
        int32_t Caret; // after End and six presses of Right
    } cases[] = {{false, std::nullopt, 7}, {true, std::nullopt, 6}, {true, false, 7}, {false, true, 6}};
    for (const bool memo : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(memo ? "memo" : "edit") + (c.Option ? ", option on" : ", option off"));
            Zarvel::TRTLGlobalSettings::EditorOptions.VisualArrows = c.Option;
            TVisualRig rig(memo, true, ZarvelTest::U("کتاب abc دنیا"), c.Own);
            rig.Keys("End,Right,Right,Right,Right,Right,Right");
            EXPECT_EQ(rig.Index(), c.Caret);
        }
}

// A line wider than the edit, scrolled as the caret goes: the arrows walk it from one end to the other
// and back, the text beyond the box's edge coming into view, never going round in a circle. Each line
// begins and ends in its edit's direction, so that its ends on screen are its ends in the text.
TEST(VisualArrows, ALineWiderThanTheEditIsWalkedEndToEnd) {
    const struct {
        bool RightToLeft;
        const char* Text;
    } cases[] = {
        {false,
         "Open (Zarvel 3.2) در [سال 1403] و کتاب‌ها then سلام دنیا 42 and close"},
        {true, "سلام (Zarvel 3.2) در [سال 1403] و hello world و 42% کتاب‌ها"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const Sys::string text = ZarvelTest::U(c.Text);
        FMX::TCommonCustomForm form;
        form.SetSize(136, 40);
        auto* edit = form.AddObject(std::make_unique<FMX::TEdit>());
        edit->SetBounds({8, 8, 128, 30});
        edit->Model().TextSettings().SetHorzAlign(c.RightToLeft ? TTextAlign::Trailing : TTextAlign::Leading);
        edit->SetText(text);
        edit->SetFocus();
        auto* presentation = dynamic_cast<Zarvel::TRTLStyledEdit*>(edit->Presentation());
        presentation->SetVisualArrows(true);
        // Presses Key until the caret stays for five presses; where it stays, or -1 when it never does.
        std::string trail;
        const auto walk = [&](const char* Key) {
            int32_t same = 0;
            trail.clear();
            for (size_t i = 0; i < 2 * text.size() && same < 5; ++i) {
                const int32_t before = edit->Model().CaretPosition();
                ZarvelTool::ReplayKeyScript(form, ZarvelTool::ParseKeyScript(Key), {8, 8}, 11);
                same = edit->Model().CaretPosition() == before ? same + 1 : 0;
                trail += " " + std::to_string(edit->Model().CaretPosition());
            }
            return same == 5 ? edit->Model().CaretPosition() : -1;
        };
        ZarvelTool::ReplayKeyScript(form, ZarvelTool::ParseKeyScript("Home"), {8, 8}, 11);
        EXPECT_EQ(walk(c.RightToLeft ? "Left" : "Right"), int32_t(text.size())) << "the caret went" << trail;
        EXPECT_GT(presentation->FirstVisibleChar(), 1) << "the line never scrolled";
        EXPECT_EQ(walk(c.RightToLeft ? "Right" : "Left"), 0) << "the caret went" << trail;
    }
}

// In a right-to-left memo a visual move past a line's end goes on to the next line drawn, a wrapped
// line's next part first, entering it from the side the caret comes from: Left from a line's left end
// to the next line's right end, Right from its right end to the line before's left end. Through Persian
// words wrapped over several lines Left therefore steps forward one character a press, and Right back.
TEST(VisualArrows, PastALinesEndTheMemoGoesOnToTheLineDrawnBeside) {
    const Sys::string words = ZarvelTest::U("یک دو سه چهار پنج شش هفت هشت نه ده");
    const Sys::string text = words + u"\n\n" + ZarvelTest::U("سلام");
    FMX::TCommonCustomForm form;
    form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
    form.SetSize(116, 200);
    auto* memo = form.AddObject(std::make_unique<FMX::TMemo>());
    memo->SetBounds({8, 8, 108, 190});
    memo->Model().TextSettings().SetHorzAlign(TTextAlign::Trailing);
    memo->Model().TextSettings().SetWordWrap(true);
    memo->SetText(text);
    memo->SetFocus();
    auto* presentation = dynamic_cast<Zarvel::TRTLStyledMemo*>(memo->Presentation());
    presentation->SetVisualArrows(true);
    presentation->SetCaretPosition({0, 0});
    const auto press = [&](const char* Key) {
        ZarvelTool::ReplayKeyScript(form, ZarvelTool::ParseKeyScript(Key), {8, 8}, 8);
        return presentation->CaretPosition();
    };
    const int32_t length = int32_t(words.size());
    ASSERT_GT(presentation->LineObjects().GetItem(0).Size().Height, 2.5f * presentation->GetLineHeight())
        << "the first line should wrap";
    for (int32_t i = 1; i <= length; ++i) ASSERT_EQ(press("Left"), (FMX::TCaretPosition{0, i}));
    EXPECT_EQ(press("Left"), (FMX::TCaretPosition{1, 0}));
    EXPECT_EQ(press("Left"), (FMX::TCaretPosition{2, 0}));
    EXPECT_EQ(press("Right"), (FMX::TCaretPosition{1, 0}));
    EXPECT_EQ(press("Right"), (FMX::TCaretPosition{0, length}));
    for (int32_t i = length - 1; i >= 0; --i) ASSERT_EQ(press("Right"), (FMX::TCaretPosition{0, i}));
    EXPECT_EQ(press("Right"), (FMX::TCaretPosition{0, 0})) << "the text's start holds the caret";
}
