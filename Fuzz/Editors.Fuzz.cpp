// Arbitrary bytes pick an edit or a memo on a small form (its initial text, alignment, the form's
// direction, a password for the edit, word wrap for the memo) and a short script of keys, typed text,
// clicks, drags, the wheel, waits, clipboard commands, input-method compositions and undo, delivered as
// the form's window delivers them. After each step: the memo's line store has the model's lines, the
// caret and the selection are inside the text, a password edit has put nothing on the clipboard, and a
// window painted again only where the form asked shows what a full paint shows. At the end, undoing
// every recorded action of the memo gives back its initial text exactly; no assertion fires.
#include "FMX.Clipboard.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "FMX.Text.h"
#include "RTL.Edit.Style.h"
#include "RTL.Memo.Style.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

using namespace Zarvel;
using FMX::TShiftStateItem;

namespace {

// Texts of both directions, marks, digits, pairs and blank lines, so that few bytes reach the
// interesting places.
constexpr const char16_t* Texts[] = {
    u"",
    u"hello world",
    u"\u0633\u0644\u0627\u0645 \u062f\u0646\u06cc\u0627 \u0648 hello world",
    u"\u0642\u06cc\u0645\u062a \u06f1\u06f2\u06f0 (9%)\n\nab\n\u05e9\u05b8\u05c1",
    u"\u0622\u0645\u0650\u0646 \u0648\u064e \u0623\u064f\u0645\u0651\u064e\u062a\n\U0001F600x\u200c\u0628",
    u"a\tb\n\u0644\u0627 12:30 \u00ab\u062c\u0644\u0633\u0647\u00bb\nend",
    u"\u0627\u0644\u0644\u0647 one two three four five six seven eight nine ten",
};

constexpr char16_t Alphabet[] = {
    u'a',   u'W',   u'1',   u'.',   u'(',   u')',   u' ',   u' ',   u'\t',  u'-',   0x00A0, 0x200C,
    0x200D, 0x200F, 0x202B, 0x0633, 0x0644, 0x0627, 0x06CC, 0x0628, 0x0647, 0x0640, 0x064E, 0x0651,
    0x0650, 0x05D0, 0x05B8, 0x0661, 0x06F5, 0xFEFB, 0xD83D, 0xDE00, 0x0301, 0x2026, u'\r',  u'\n',
};

constexpr uint16_t Keys[] = {
    FMX::vk::Left,   FMX::vk::Right,  FMX::vk::Up,    FMX::vk::Down,   FMX::vk::Home,   FMX::vk::End,
    FMX::vk::Prior,  FMX::vk::Next,   FMX::vk::Back,  FMX::vk::Delete, FMX::vk::Return, FMX::vk::Tab,
    FMX::vk::Insert, FMX::vk::Escape, FMX::vk::Space, uint16_t('A'),   uint16_t('Z'),   uint16_t('Y'),
};

constexpr int MaxSteps = 16;
constexpr float ControlX = 4, ControlY = 4, FormWidth = 120, FormHeight = 48;

struct TReader {
    const uint8_t* Data;
    size_t Size, At = 0;
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    bool More() const { return At < Size; }
};

[[noreturn]] void Fail(const char* What, const uint8_t* Data, size_t Size) {
    std::fprintf(stderr, "editor invariant broken: %s\ninput:", What);
    for (size_t i = 0; i < Size; ++i) std::fprintf(stderr, " %02x", Data[i]);
    std::fprintf(stderr, "\n");
    std::abort();
}

// Compared a row at a time: pixel by pixel, the comparison cost as much as the painting.
bool SamePixels(FMX::TBitmap& A, FMX::TBitmap& B) {
    FMX::TBitmapData a, b;
    if (!A.Map(FMX::TMapAccess::Read, a)) return false;
    if (!B.Map(FMX::TMapAccess::Read, b)) {
        A.Unmap(a);
        return false;
    }
    bool same = a.Width == b.Width && a.Height == b.Height;
    for (int y = 0; same && y < a.Height; ++y)
        same =
            std::memcmp(a.GetScanline(y), b.GetScanline(y), size_t(a.Width) * sizeof(FMX::TAlphaColor)) == 0;
    B.Unmap(b);
    A.Unmap(a);
    return same;
}

FMX::TShiftState ShiftOf(uint8_t Bits) {
    FMX::TShiftState shift;
    if (Bits & 1) shift.Include(TShiftStateItem::ssShift);
    if (Bits & 2) shift.Include(TShiftStateItem::ssCtrl);
    return shift;
}

// The control under test and what the checks need of it.
struct TRig {
    FMX::TCommonCustomForm Form;
    FMX::TMemo* Memo = nullptr;
    FMX::TEdit* Edit = nullptr;
    FMX::ITextInput* Input = nullptr;
    TRTLStyledMemo* MemoView = nullptr;
    std::shared_ptr<FMX::IFMXClipboardService> Clipboard;
    // What the script itself last put on the clipboard: all a password edit may leave there.
    Sys::string Clipped = u"clip";
    FMX::TBitmap Window{int(FormWidth), int(FormHeight)}, Full{int(FormWidth), int(FormHeight)};

    void Paint() { Form.PaintInvalid(Window); }
    void Key(uint16_t KeyCode, char16_t Character, FMX::TShiftState Shift) {
        Form.KeyDown(KeyCode, Character, Shift);
        Paint();
    }
    void Type(char16_t C) { Key(0, C, {}); }
    Sys::string Text() const { return Memo ? Memo->Text() : Edit->Text(); }
};

// Text of one to four units of the alphabet.
Sys::string Snippet(TReader& In) {
    const uint8_t b = In.Byte();
    Sys::string s;
    for (int i = 0; i <= b % 4; ++i) s.push_back(Alphabet[In.Byte() % std::size(Alphabet)]);
    return s;
}

void Step(TRig& Rig, TReader& In) {
    const uint8_t op = In.Byte();
    const uint8_t arg = In.Byte();
    // Points reach a little beyond the control on every side, where drags scroll.
    const auto point = [&](uint8_t X, uint8_t Y) {
        return FMX::TPointF{float(X % 140) - 10, float(Y % 68) - 10};
    };
    switch (op % 10) {
    case 0:
    case 1: Rig.Key(Keys[arg % std::size(Keys)], 0, ShiftOf(arg / std::size(Keys))); break;
    case 2:
        for (char16_t c : Snippet(In)) Rig.Type(c);
        break;
    case 3: { // a click, shift-click or double click
        const FMX::TPointF p = point(In.Byte(), In.Byte());
        FMX::TShiftState shift = arg & 1 ? FMX::TShiftState{TShiftStateItem::ssShift} : FMX::TShiftState{};
        if (arg & 2) shift.Include(TShiftStateItem::ssDouble);
        FMX::TShiftState down = shift;
        down.Include(TShiftStateItem::ssLeft);
        Rig.Form.MouseDown(FMX::TMouseButton::mbLeft, down, p.X, p.Y);
        Rig.Paint();
        Rig.Form.MouseUp(FMX::TMouseButton::mbLeft, shift, p.X, p.Y);
        Rig.Paint();
        break;
    }
    case 4: { // a drag, held still for a while where it ends
        const FMX::TPointF from = point(In.Byte(), In.Byte()), to = point(In.Byte(), In.Byte());
        Rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, from.X, from.Y);
        Rig.Paint();
        Rig.Form.MouseMove({TShiftStateItem::ssLeft}, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        Rig.Paint();
        Rig.Form.MouseMove({TShiftStateItem::ssLeft}, to.X, to.Y);
        Rig.Paint();
        if (arg & 1) {
            FMX::TTimer::AdvanceClock(arg * 4u);
            Rig.Paint();
        }
        Rig.Form.MouseUp(FMX::TMouseButton::mbLeft, {}, to.X, to.Y);
        Rig.Paint();
        break;
    }
    case 5: { // the clipboard's chords, or a text put on it from elsewhere
        static constexpr std::pair<uint16_t, TShiftStateItem> Chords[] = {
            {uint16_t('C'), TShiftStateItem::ssCtrl},    {uint16_t('X'), TShiftStateItem::ssCtrl},
            {uint16_t('V'), TShiftStateItem::ssCtrl},    {FMX::vk::Insert, TShiftStateItem::ssShift},
            {FMX::vk::Delete, TShiftStateItem::ssShift}, {FMX::vk::Insert, TShiftStateItem::ssCtrl},
        };
        if (arg % 7 == 6) {
            Rig.Clipped = Snippet(In);
            Rig.Clipboard->SetClipboard(Rig.Clipped);
        } else
            Rig.Key(Chords[arg % 7].first, 0, {Chords[arg % 7].second});
        break;
    }
    case 6: { // an input method's composition, then its commit (typed text, as the platform sends it)
        FMX::TTextService* service = Rig.Input->GetTextService();
        if (!service) break;
        const Sys::string marked = Snippet(In);
        service->SetMarkedText(marked, {}, arg % 5);
        Rig.Input->IMEStateUpdated();
        Rig.Paint();
        service->CancelMarkedText();
        Rig.Input->IMEStateUpdated();
        Rig.Paint();
        if (arg & 0x80)
            for (char16_t c : marked) Rig.Type(c);
        break;
    }
    case 7: Rig.Key(uint16_t('Z'), 0, {TShiftStateItem::ssCtrl}); break;
    case 8:
        Rig.Form.MouseWheel({}, (int32_t(arg % 7) - 3) * 120, ControlX + 4, ControlY + 8);
        Rig.Paint();
        break;
    case 9:
        FMX::TTimer::AdvanceClock(arg * 8u);
        Rig.Paint();
        break;
    }
}

void Check(TRig& Rig, bool Password, const uint8_t* Data, size_t Size) {
    Rig.Form.PaintTo(Rig.Full);
    if (!SamePixels(Rig.Window, Rig.Full)) {
        // ZARVEL_FUZZ_PICTURES names a folder for the two paints, to look at.
        if (const char* folder = std::getenv("ZARVEL_FUZZ_PICTURES")) {
            Rig.Window.SaveToPNG(std::string(folder) + "/partial.png");
            Rig.Full.SaveToPNG(std::string(folder) + "/full.png");
        }
        Fail("painting what changed differs from a full paint", Data, Size);
    }
    const int32_t length = int32_t(Rig.Text().size());
    if (Rig.Memo) {
        FMX::TCustomMemoModel& model = Rig.Memo->Model();
        if (Rig.MemoView->LineObjects().GetCount() != model.Lines().Count())
            Fail("the line store and the model differ", Data, Size);
        const FMX::TCaretPosition caret = Rig.MemoView->CaretPosition();
        if (caret.Line < 0 || caret.Line >= std::max(1, model.Lines().Count()) || caret.Pos < 0 ||
            (model.Lines().Count() > 0 && caret.Pos > int32_t(model.Lines()[caret.Line].size())))
            Fail("a caret outside the text", Data, Size);
        const int32_t a = model.SelStart(), b = model.SelStart() + model.SelLength();
        if (std::min(a, b) < 0 || std::max(a, b) > length) Fail("a selection outside the text", Data, Size);
    } else {
        FMX::TCustomEditModel& model = Rig.Edit->Model();
        if (model.CaretPosition() < 0 || model.CaretPosition() > length)
            Fail("a caret outside the text", Data, Size);
        const int32_t a = model.SelStart(), b = model.SelStart() + model.SelLength();
        if (std::min(a, b) < 0 || std::max(a, b) > length) {
            std::fprintf(stderr, "text of %d units, caret %d, selection %d to %d\n", length,
                         model.CaretPosition(), a, b);
            Fail("a selection outside the text", Data, Size);
        }
        if (Password && Rig.Clipboard->GetClipboard() != Rig.Clipped)
            Fail("a password reached the clipboard", Data, Size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 2) return 0;
    TReader in{Data, Size};
    const uint8_t setup = in.Byte(), pick = in.Byte();
    const bool memo = setup & 1, password = !memo && (setup & 0x20);
    TRig rig;
    if (!FMX::TPlatformServices::Current()->SupportsPlatformService(rig.Clipboard))
        Fail("no clipboard", Data, Size);
    rig.Clipboard->SetClipboard(rig.Clipped);
    rig.Form.BiDiMode = setup & 2 ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    rig.Form.SetSize(FormWidth, FormHeight);
    const auto align = static_cast<FMX::TTextAlign>((setup >> 2) % 3);
    const Sys::string text = Texts[pick % std::size(Texts)];
    if (memo) {
        rig.Memo = rig.Form.AddObject(std::make_unique<FMX::TMemo>());
        rig.Memo->SetBounds({ControlX, ControlY, FormWidth - ControlX, FormHeight - ControlY});
        rig.MemoView = dynamic_cast<TRTLStyledMemo*>(rig.Memo->Presentation());
        if (!rig.MemoView) Fail("the memo has no right-to-left presentation", Data, Size);
        rig.Input = rig.MemoView;
        rig.Memo->Model().TextSettings().SetHorzAlign(align);
        rig.Memo->Model().TextSettings().SetWordWrap(setup & 0x10);
        rig.Memo->SetText(text);
        rig.Memo->SetFocus();
    } else {
        rig.Edit = rig.Form.AddObject(std::make_unique<FMX::TEdit>());
        rig.Edit->SetBounds({ControlX, ControlY, FormWidth - ControlX, ControlY + 22});
        auto* view = dynamic_cast<TRTLStyledEdit*>(rig.Edit->Presentation());
        if (!view) Fail("the edit has no right-to-left presentation", Data, Size);
        rig.Input = view;
        rig.Edit->Model().TextSettings().SetHorzAlign(align);
        rig.Edit->Model().SetPassword(password);
        rig.Edit->SetText(text);
        rig.Edit->SetFocus();
    }
    rig.Form.PaintTo(rig.Window);
    const Sys::string initial = rig.Text();

    try {
        for (int n = 0; n < MaxSteps && in.More(); ++n) {
            Step(rig, in);
            if (std::getenv("ZARVEL_FUZZ_STEPS")) std::fprintf(stderr, "step %d done\n", n + 1);
            Check(rig, password, Data, Size);
        }
        if (rig.Memo) {
            // Each undo takes one entry or more off the stack, so the recorded depth bounds the loop.
            for (auto depth = rig.MemoView->ActionStack().Count(); depth > 0;) {
                rig.Key(uint16_t('Z'), 0, {TShiftStateItem::ssCtrl});
                const auto after = rig.MemoView->ActionStack().Count();
                if (after >= depth) Fail("an undo took nothing off the stack", Data, Size);
                depth = after;
            }
            if (rig.Text() != initial) Fail("undoing every action did not give back the text", Data, Size);
        }
    } catch (const Sys::EAssertionFailed& e) {
        std::fprintf(stderr, "assertion: %s\n", e.what());
        Fail("an assertion failed", Data, Size);
    }
    return 0;
}
