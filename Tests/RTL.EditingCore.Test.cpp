// The keys the edit and the memo share, as one table run against both, left to right and right to left:
// moves by character and word over a surrogate pair, line ends, deletions by character and word,
// selections with Shift, and the clipboard commands. In a right-to-left control the arrow that moves
// forward is Left. (Ctrl+Shift with a key switches the edit's direction, so no case holds both.)
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.Clipboard.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "FMX.Platform.h"
#include "RTL.Memo.Style.h"

#include <gtest/gtest.h>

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
