#include "RTL.EditingCore.h"

#include "FMX.Consts.h"
#include "System.Character.h"

#include <algorithm>
#include <iterator>

namespace Zarvel::Editing {

namespace {

using FMX::TShiftStateItem;
namespace vk = FMX::vk;

enum class TNeed : uint8_t { Any, Held, Free };
constexpr uint8_t Single = 1, Multi = 2, Both = Single | Multi;

// One key in one state: the first row that matches decides. Where the edit and the memo differ, each
// has rows of its own.
struct TRow {
    uint16_t Key;
    TNeed Ctrl, Shift, Alt, Typed; // Typed: a character came with the key
    uint8_t Kinds;
    TCommand Command;
};

constexpr TNeed A = TNeed::Any, H = TNeed::Held, F = TNeed::Free;

constexpr TRow Rows[] = {
    {vk::Left, F, A, A, A, Both, TCommand::CharBack},
    {vk::Left, H, A, A, A, Both, TCommand::WordBack},
    {vk::Right, F, A, A, A, Both, TCommand::CharForward},
    {vk::Right, H, A, A, A, Both, TCommand::WordForward},
    {vk::Up, F, A, A, A, Multi, TCommand::LineUp},
    {vk::Up, H, A, A, A, Multi, TCommand::ScrollUp},
    {vk::Down, F, A, A, A, Multi, TCommand::LineDown},
    {vk::Down, H, A, A, A, Multi, TCommand::ScrollDown},
    {vk::Home, F, A, A, A, Both, TCommand::LineStart},
    {vk::Home, H, A, A, A, Both, TCommand::TextStart},
    {vk::End, F, A, A, A, Both, TCommand::LineEnd},
    {vk::End, H, A, A, A, Both, TCommand::TextEnd},
    {vk::Prior, A, A, A, A, Multi, TCommand::PageUp},
    {vk::Next, A, A, A, A, Multi, TCommand::PageDown},
    {vk::Back, F, A, A, A, Both, TCommand::DeleteBack},
    {vk::Back, H, A, A, A, Both, TCommand::DeleteWordBack},
    // Shift+Delete cuts a selection: in the edit with Shift alone, in the memo with Shift whatever else.
    {vk::Delete, F, H, F, A, Both, TCommand::DeleteForwardOrCut},
    {vk::Delete, F, H, H, A, Multi, TCommand::DeleteForwardOrCut},
    {vk::Delete, H, H, A, A, Multi, TCommand::DeleteWordForwardOrCut},
    {vk::Delete, H, A, A, A, Both, TCommand::DeleteWordForward},
    {vk::Delete, F, A, A, A, Both, TCommand::DeleteForward},
    // Shift+Insert pastes: in the edit with Shift alone, in the memo with Shift whatever else.
    {vk::Insert, F, H, F, A, Both, TCommand::Paste},
    {vk::Insert, A, H, A, A, Multi, TCommand::Paste},
    {vk::Insert, H, A, A, A, Both, TCommand::Copy},
    // Ctrl with a letter: in the edit only when the key typed nothing, and Ctrl+Shift+A does nothing
    // there; the edit has no undo and takes Ctrl+Z for nothing.
    {'A', H, F, F, F, Single, TCommand::SelectAll},
    {'A', H, H, F, F, Single, TCommand::Swallow},
    {'A', H, A, F, A, Multi, TCommand::SelectAll},
    {'C', H, A, F, F, Single, TCommand::Copy},
    {'C', H, A, F, A, Multi, TCommand::Copy},
    {'V', H, A, F, F, Single, TCommand::Paste},
    {'V', H, A, F, A, Multi, TCommand::Paste},
    {'X', H, A, F, F, Single, TCommand::Cut},
    {'X', H, A, F, A, Multi, TCommand::Cut},
    {'Z', H, A, F, F, Single, TCommand::Undo},
    {'Z', H, A, F, A, Multi, TCommand::Undo},
};

bool Meets(TNeed Need, bool Present) {
    return Need == TNeed::Any || (Need == TNeed::Held) == Present;
}

} // namespace

uint16_t ExchangedKey(uint16_t Key, bool RightToLeft) {
    if (!RightToLeft) return Key;
    return Key == vk::Left ? vk::Right : Key == vk::Right ? vk::Left : Key;
}

TKeyCommand CommandOf(uint16_t Key, char16_t Typed, FMX::TShiftState Shift, TControlKind Kind) {
    const bool ctrl = CtrlHeld(Shift), shift = Shift.Contains(TShiftStateItem::ssShift),
               alt = Shift.Contains(TShiftStateItem::ssAlt);
    const uint8_t kind = Kind == TControlKind::SingleLine ? Single : Multi;
    for (const TRow& row : Rows)
        if (row.Key == Key && (row.Kinds & kind) && Meets(row.Ctrl, ctrl) && Meets(row.Shift, shift) &&
            Meets(row.Alt, alt) && Meets(row.Typed, Typed != 0))
            return {row.Command, shift};
    return {};
}

bool IsMove(TCommand Command) {
    return Command >= TCommand::CharBack && Command <= TCommand::PageDown;
}

bool CtrlHeld(FMX::TShiftState Shift) {
    return Shift.Contains(TShiftStateItem::ssCtrl) || Shift.Contains(TShiftStateItem::ssCommand);
}

int32_t UnitsBefore(const Sys::string& Text, int32_t Index) {
    return Index >= 2 && size_t(Index) <= Text.size() &&
                   Sys::TCharacter::IsLowSurrogate(Text[size_t(Index - 1)]) &&
                   Sys::TCharacter::IsHighSurrogate(Text[size_t(Index - 2)])
               ? 2
               : 1;
}

int32_t UnitsAt(const Sys::string& Text, int32_t Index) {
    return Index >= 0 && size_t(Index) + 1 < Text.size() &&
                   Sys::TCharacter::IsHighSurrogate(Text[size_t(Index)]) &&
                   Sys::TCharacter::IsLowSurrogate(Text[size_t(Index + 1)])
               ? 2
               : 1;
}

// ---- The context menu

std::unique_ptr<FMX::TPopupMenu> CreateEditingMenu(const TMenuCommands& Commands) {
    auto menu = std::make_unique<FMX::TPopupMenu>();
    const auto add = [&](const char* Name, const char16_t* Caption, const std::function<void()>& Action) {
        menu->AddItem(Name, Caption, Action);
    };
    if (Commands.Undo) {
        add("undo", FMX::SEditUndo, Commands.Undo);
        add("", u"-", nullptr);
    }
    add("cut", FMX::SEditCut, Commands.Cut);
    add("copy", FMX::SEditCopy, Commands.Copy);
    add("paste", FMX::SEditPaste, Commands.Paste);
    add("delete", FMX::SEditDelete, Commands.Delete);
    add("", u"-", nullptr);
    add("selectall", FMX::SEditSelectAll, Commands.SelectAll);
    return menu;
}

void EnableEditingMenu(FMX::TPopupMenu& Menu, const TMenuState& State) {
    const auto enable = [&](const char* Name, bool Enabled) {
        if (FMX::TMenuItem* item = Menu.FindItem(Name)) item->SetEnabled(Enabled);
    };
    enable("undo", State.Undo);
    enable("cut", State.Cut);
    enable("copy", State.Copy);
    enable("paste", State.Paste);
    enable("delete", State.Delete);
    enable("selectall", State.SelectAll);
}

std::vector<FMX::TMenuItem*> InsertSpellingItems(FMX::TPopupMenu& Menu,
                                                 const std::vector<Sys::string>& Suggestions,
                                                 std::function<void(const Sys::string&)> Replace,
                                                 std::function<void()> Add) {
    std::vector<FMX::TMenuItem*> items;
    size_t index = 0;
    const auto insert = [&](std::unique_ptr<FMX::TMenuItem> Item) {
        items.push_back(Menu.InsertItem(index++, std::move(Item)));
    };
    for (const Sys::string& word : Suggestions) {
        auto item = std::make_unique<FMX::TMenuItem>();
        item->Text = word;
        item->IsBold = true;
        item->OnClick = [Replace, word](FMX::TMenuItem&) { Replace(word); };
        insert(std::move(item));
    }
    // The word is right for whoever keeps it: in this control now, and in later programs.
    auto add = std::make_unique<FMX::TMenuItem>();
    add->SetStyleName("addtodictionary");
    add->Text = u"Add to dictionary";
    add->OnClick = [Add](FMX::TMenuItem&) { Add(); };
    insert(std::move(add));
    auto separator = std::make_unique<FMX::TMenuItem>();
    separator->Text = u"-";
    insert(std::move(separator));
    return items;
}

void RemoveItems(FMX::TPopupMenu& Menu, std::vector<FMX::TMenuItem*>& Items) {
    for (FMX::TMenuItem* item : Items) Menu.RemoveItem(*item);
    Items.clear();
}

} // namespace Zarvel::Editing
