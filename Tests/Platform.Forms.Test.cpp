// The UI stand-in's forms and presented controls: focus and its notifications, the pointer reaching
// the control under it and staying with the one it pressed, a removed control leaving no dangling
// focus, painting with the caret, and a model talking to the presentation the factory made for it.
#include "FMX.Canvas.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace FMX;

namespace {

// A control that writes down what reaches it.
class TProbe : public TControl {
public:
    explicit TProbe(std::vector<std::string>& Log, std::string Name) : FLog(Log), FName(std::move(Name)) {}
    void MouseDown(TMouseButton, TShiftState, float X, float Y) override { Note("down", X, Y); }
    void MouseMove(TShiftState, float X, float Y) override { Note("move", X, Y); }
    void MouseUp(TMouseButton, TShiftState, float X, float Y) override { Note("up", X, Y); }
    void KeyDown(uint16_t& Key, char16_t&, TShiftState) override {
        FLog.push_back(FName + " key " + std::to_string(Key));
    }
    void DoEnter() override { FLog.push_back(FName + " enter"); }
    void DoExit() override { FLog.push_back(FName + " exit"); }

private:
    void Note(const char* What, float X, float Y) {
        FLog.push_back(FName + " " + What + " " + std::to_string(int(X)) + "," + std::to_string(int(Y)));
    }
    std::vector<std::string>& FLog;
    std::string FName;
};

} // namespace

TEST(PlatformForms, FocusKeysAndThePointer) {
    std::vector<std::string> log;
    TCommonCustomForm form;
    form.SetSize(200, 100);
    auto* panel = form.AddObject(std::make_unique<TControl>());
    panel->SetBounds({10, 10, 110, 60});
    auto* a = panel->AddObject(std::make_unique<TProbe>(log, "a"));
    a->SetBounds({0, 0, 50, 50});
    a->SetCanFocus(true);
    auto* b = form.AddObject(std::make_unique<TProbe>(log, "b"));
    b->SetBounds({120, 10, 170, 60});

    // A press reaches the control under it in its own coordinates and gives it the focus; the pointer
    // stays with it until released, even outside it.
    form.MouseDown(TMouseButton::mbLeft, {}, 15, 20);
    form.MouseMove({}, 150, 20);
    form.MouseUp(TMouseButton::mbLeft, {}, 150, 20);
    form.MouseMove({}, 150, 20);
    uint16_t key = vk::Left;
    char16_t character = 0;
    form.KeyDown(key, character, {});
    // b cannot take the focus: a press on it leaves the focus where it was.
    form.MouseDown(TMouseButton::mbLeft, {}, 130, 20);
    form.MouseUp(TMouseButton::mbLeft, {}, 130, 20);
    EXPECT_EQ(form.Focused(), a);
    form.SetFocused(nullptr);
    const std::vector<std::string> expected{"a enter",      "a down 5,10",  "a move 140,10",
                                            "a up 140,10",  "b move 30,10", "a key 37",
                                            "b down 10,10", "b up 10,10",   "a exit"};
    EXPECT_EQ(log, expected);

    // A control that leaves the form takes the focus and the capture with it.
    a->SetFocus();
    form.MouseDown(TMouseButton::mbLeft, {}, 15, 20);
    std::unique_ptr<TControl> removed = form.RemoveObject(*panel);
    EXPECT_EQ(form.Focused(), nullptr);
    EXPECT_EQ(form.Captured(), nullptr);
    removed.reset();
    form.MouseUp(TMouseButton::mbLeft, {}, 15, 20); // nothing left to reach
}

TEST(PlatformForms, HiddenControlsTakeNothing) {
    std::vector<std::string> log;
    TCommonCustomForm form;
    form.SetSize(100, 100);
    auto* probe = form.AddObject(std::make_unique<TProbe>(log, "p"));
    probe->SetBounds({0, 0, 100, 100});
    probe->SetCanFocus(true);
    probe->SetFocus();
    probe->SetVisible(false);
    EXPECT_EQ(form.Focused(), nullptr);
    form.MouseDown(TMouseButton::mbLeft, {}, 50, 50);
    probe->SetVisible(true);
    probe->SetEnabled(false);
    form.MouseDown(TMouseButton::mbLeft, {}, 50, 50);
    probe->SetFocus();
    EXPECT_EQ(form.Focused(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"p enter", "p exit"}));
}

TEST(PlatformForms, PaintingDrawsTheFocusedControlsCaret) {
    class TCaretOwner : public TControl {
    public:
        TCaret* Caret() override { return &FCaret; }
        TCaret FCaret;
    };
    TCommonCustomForm form;
    form.SetSize(20, 20);
    auto* owner = form.AddObject(std::make_unique<TCaretOwner>());
    owner->SetBounds({4, 4, 16, 16});
    owner->SetCanFocus(true);
    owner->FCaret.Pos = {2, 1};
    owner->FCaret.Size = {1, 10};
    owner->FCaret.DefaultColor = 0xFFFF0000;
    TBitmap bitmap(20, 20);
    form.PaintTo(bitmap);
    EXPECT_EQ(bitmap.Pixel(6, 8), TAlphaColors::White); // not focused: no caret
    owner->SetFocus();
    EXPECT_TRUE(form.NeedsPaint());
    form.PaintTo(bitmap);
    EXPECT_FALSE(form.NeedsPaint());
    EXPECT_EQ(bitmap.Pixel(6, 8), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(7, 8), TAlphaColors::White);
    owner->FCaret.TemporarilyHidden = true;
    form.PaintTo(bitmap);
    EXPECT_EQ(bitmap.Pixel(6, 8), TAlphaColors::White);
}

namespace {

// A presentation that records the messages of its model.
class TRecordingPresentation : public TStyledPresentation {
public:
    using TStyledPresentation::TStyledPresentation;
    void DispatchMessage(TMessage& Message) override {
        Ids.push_back(uint32_t(Message.Id));
        if (Message.Id == TMessageId::MMGetCaretPositionByPoint) Message.Result = int32_t(42);
    }
    void ApplyStyle() override { Applied = FindStyleResource("content") != nullptr; }
    std::vector<uint32_t> Ids;
    bool Applied = false;
};

const TPresentationClass& RecordingClass() {
    static const TPresentationClass presentation =
        TPresentationClass::Of<TRecordingPresentation>("TRecordingPresentation");
    return presentation;
}

// Puts the recording presentation in for TEdit and what was registered back afterwards.
class TFactoryGuard {
public:
    TFactoryGuard() {
        if (const TPresentationClass* found = TPresentationProxyFactory::Find("Edit-style")) FSaved = *found;
        TPresentationProxyFactory::Replace("TEdit", TControlType::Styled, RecordingClass());
    }
    ~TFactoryGuard() {
        if (FSaved.Create)
            TPresentationProxyFactory::Register("Edit-style", FSaved);
        else
            TPresentationProxyFactory::Unregister("Edit-style");
    }

private:
    TPresentationClass FSaved;
};

} // namespace

TEST(PlatformPresentation, TheModelTalksToThePresentationTheFactoryMade) {
    EXPECT_EQ(TPresentationProxyFactory::PresentationName("TEdit", TControlType::Styled), "Edit-style");
    EXPECT_EQ(TPresentationProxyFactory::PresentationName("TMemo", TControlType::Platform), "Memo-platform");
    TFactoryGuard guard;
    TEdit edit;
    auto* presentation = dynamic_cast<TRecordingPresentation*>(edit.Presentation());
    ASSERT_NE(presentation, nullptr);
    EXPECT_TRUE(presentation->Applied);
    EXPECT_EQ(presentation->Size(), edit.Size()); // it covers the edit, and follows it
    edit.SetSize(150, 30);
    EXPECT_EQ(presentation->Size(), edit.Size());

    TCustomEditModel& model = edit.Model();
    model.SetText(u"abc");
    model.SetText(u"abc"); // no change, no message
    model.SetSelStart(9);  // clamped into the text
    EXPECT_EQ(model.SelStart(), 3);
    model.SetSelLength(-2);
    EXPECT_EQ(model.SelectedText(), u"bc");
    model.SetPassword(true);
    model.TextSettings().SetHorzAlign(TTextAlign::Trailing);
    model.SetCharCase(TEditCharCase::ecUpperCase);
    EXPECT_EQ(edit.GetCaretPositionByPoint({5, 5}), 42);
    const std::vector<uint32_t> expected{0x0401, 0x1716, 0x1713, 0x1701, 0x1702,
                                         0x1705, 0x1712, 0x1717, 0x1719};
    EXPECT_EQ(presentation->Ids, expected);

    // The prompt's visibility goes through the style data.
    presentation->SetStyleData("prompt.Visible", Sys::TValue::From(false));
    EXPECT_FALSE(presentation->FindStyleResource("prompt")->Visible());

    // Without a presentation the model's messages go nowhere and its questions get no answer.
    edit.UnloadPresentation();
    EXPECT_EQ(edit.Presentation(), nullptr);
    model.SetText(u"x");
    EXPECT_EQ(edit.GetCaretPositionByPoint({5, 5}), -1);
}

TEST(PlatformPresentation, OnChangeOnlyAfterAChange) {
    TFactoryGuard guard;
    TEdit edit;
    int changes = 0;
    edit.Model().OnChange = [&](TEdit&) { ++changes; };
    edit.Model().Change();
    edit.SetText(u"x");
    edit.Model().Change();
    edit.Model().Change();
    EXPECT_EQ(changes, 1);
}
