// The right-to-left edit's spelling marks and suggestions, and its context menu.
#include "RTL.Edit.Style.h"

#include "FMX.SpellChecker.h"
#include "FMX.Text.h"
#include "RTL.Controls.h"
#include "RTL.EditingCore.h"

#include <algorithm>

namespace Zarvel {

// ---- Spelling

bool TRTLStyledEdit::IsSpellCheckEnabled() const {
    // Checking needs both the model's setting and a spell service from the platform.
    return GetModel().CheckSpelling() && FSpellService != nullptr;
}

// Reading the regions first brings them up to date if they were marked stale.
const std::vector<FMX::TRectF>& TRTLStyledEdit::SpellingRegions() {
    UpdateSpelling();
    return FSpellingRegions;
}

void TRTLStyledEdit::UpdateSpelling() {
    if (!FUpdateSpelling) return;
    // The flag is cleared and both lists are emptied before any early return. Turning checking
    // off, or starting a composition, therefore removes the old marks.
    FUpdateSpelling = false;
    FSpellingRegions.clear();
    FSpellingRanges.clear();
    if (!IsSpellCheckEnabled() || FTextService->HasMarkedText()) return;
    // Whole words of the text are checked; the visible part of each is marked.
    const Sys::string& text = FTextLayout->Text();
    // FFirstVisibleChar is 1-based, so hidden is the number of characters scrolled out on the
    // left.
    const int32_t hidden = FFirstVisibleChar - 1;
    for (const FMX::TTextRange& word : FMX::WordsToCheck(text)) {
        const int32_t end = word.Pos + word.Length;
        // CheckSpelling gives a value (the suggestions) only for a word it finds wrong; words with
        // no value are skipped.
        if (!FSpellService->CheckSpelling(text.substr(size_t(word.Pos), size_t(word.Length)))) continue;
        // Ranges are kept for every wrong word of the whole text; regions only for the part that
        // is visible.
        FSpellingRanges.push_back(word);
        if (end <= hidden) continue;
        // Indices are moved into the visible text's layout. With 3 hidden, a word at 1 of length 5
        // ends at 6, so it is marked from 0 for 3 characters (text indices 3 to 5).
        const int32_t from = std::max(word.Pos, hidden) - hidden;
        for (const FMX::TRectF& r : FViewLayout->RegionForRange({from, end - hidden - from}))
            FSpellingRegions.push_back(r);
    }
}

const std::vector<FMX::TTextRange>& TRTLStyledEdit::SpellingRanges() {
    UpdateSpelling();
    return FSpellingRanges;
}

bool TRTLStyledEdit::IsCurrentWordWrong() {
    if (!IsSpellCheckEnabled()) return false;
    int32_t start = 0, end = 0;
    const Sys::string& text = GetModel().Text();
    // The word around the caret is used, and only if it is one that would be checked. A caret
    // outside any word gives false.
    if (!FMX::FindWordBound(text, FTextService->CaretPosition().X, start, end) ||
        !FMX::IsWordToCheck(text, start, end))
        return false;
    return FSpellService->CheckSpelling(text.substr(size_t(start), size_t(end - start))).has_value();
}

std::vector<Sys::string> TRTLStyledEdit::GetListOfPrepositions() {
    if (!IsSpellCheckEnabled()) return {};
    int32_t start = 0, end = 0;
    const Sys::string& text = GetModel().Text();
    if (!FMX::FindWordBound(text, FTextService->CaretPosition().X, start, end) ||
        !FMX::IsWordToCheck(text, start, end))
        return {};
    // A word found wrong yields its suggestions; a correct word yields an empty list.
    return FSpellService->CheckSpelling(text.substr(size_t(start), size_t(end - start)))
        .value_or(std::vector<Sys::string>{});
}

void TRTLStyledEdit::HighlightSpell() {
    int32_t start = 0, end = 0;
    // Unlike the marks, the highlight does not ask whether the word is one to check.
    if (!FMX::FindWordBound(GetModel().Text(), FTextService->CaretPosition().X, start, end)) return;
    const int32_t hidden = FFirstVisibleChar - 1;
    // A word wholly scrolled out gets no highlight, and the previous rect stays.
    if (end <= hidden) return;
    const int32_t from = std::max(start, hidden) - hidden;
    const std::vector<FMX::TRectF> boxes = FViewLayout->RegionForRange({from, end - hidden - from});
    if (boxes.empty()) return;
    // The boxes are merged across their left and right edges only; top and bottom come from the
    // first box.
    FSpellHightlightRect = boxes.front();
    for (const FMX::TRectF& r : boxes) {
        FSpellHightlightRect.Left = std::min(FSpellHightlightRect.Left, r.Left);
        FSpellHightlightRect.Right = std::max(FSpellHightlightRect.Right, r.Right);
    }
    Repaint();
}

void TRTLStyledEdit::HideHighlightSpell() {
    FSpellHightlightRect = {};
    Repaint();
}

void TRTLStyledEdit::Spell(const Sys::string& Word) {
    int32_t start = 0, end = 0;
    // The caret's word is replaced by selecting it and inserting over the selection, so
    // InsertText's maximum-length rule applies.
    if (GetModel().ReadOnly() ||
        !FMX::FindWordBound(GetModel().Text(), FTextService->CaretPosition().X, start, end))
        return;
    GetModel().SetSelStart(start);
    GetModel().SetSelLength(end - start);
    InsertText(Word);
    DoTyping();
    HideHighlightSpell();
}

// ---- Context menu

void TRTLStyledEdit::CreatePopupMenu() {
    // Each menu action that changes the text is followed by DoTyping.
    FEditPopupMenu = Editing::CreateEditingMenu({
        .Undo = nullptr, // no undo in a single-line edit
        .Cut =
            [this] {
                CutToClipboard();
                DoTyping();
            },
        .Copy = [this] { CopyToClipboard(); },
        .Paste =
            [this] {
                PasteFromClipboard();
                DoTyping();
            },
        .Delete =
            [this] {
                DeleteSelection();
                DoTyping();
            },
        .SelectAll = [this] { SelectAll(); },
    });
}

void TRTLStyledEdit::UpdatePopupMenuItems() {
    FMX::TCustomEditModel& model = GetModel();
    const bool selected = model.SelLength() != 0;
    const bool editable = !model.ReadOnly() && model.InputSupport();
    const std::optional<Sys::string> clip = FClipboardSvc ? FClipboardSvc->GetClipboard() : std::nullopt;
    // Cut and Copy stay off for a password, matching CopyToClipboard, which refuses one. Paste
    // needs non-empty clipboard text and an editable model. Select all is off once the selection
    // already equals the whole text, which includes empty text.
    Editing::EnableEditingMenu(*FEditPopupMenu, {.Cut = selected && editable && !Password(),
                                                 .Copy = selected && !Password(),
                                                 .Paste = clip && !clip->empty() && editable,
                                                 .Delete = selected && editable,
                                                 .SelectAll = GetSelection() != model.Text()});
}

bool TRTLStyledEdit::ShowContextMenu(FMX::TPointF ScreenPosition) {
    // The menu is built on first use. The previous spelling items are removed each time, so
    // suggestions do not pile up between openings.
    if (!FEditPopupMenu) CreatePopupMenu();
    Editing::RemoveItems(*FEditPopupMenu, FSpellMenuItems);
    UpdatePopupMenuItems();
    // Over a misspelled word, its suggestions come first, in bold.
    if (IsSpellCheckEnabled()) {
        const FMX::TPointF local = AbsoluteToLocal(ScreenPosition);
        const Sys::string& text = GetModel().Text();
        int32_t start = 0, end = 0;
        // The word under the pointer is used, not the caret's word: the screen point's local x is
        // turned into a text index.
        if (FMX::FindWordBound(text, GetCaretPosition(local.X), start, end) &&
            FMX::IsWordToCheck(text, start, end)) {
            const Sys::string wrong = text.substr(size_t(start), size_t(end - start));
            if (const auto suggestions = FSpellService->CheckSpelling(wrong)) {
                FSpellMenuItems = Editing::InsertSpellingItems(
                    *FEditPopupMenu, *suggestions,
                    [this, start, end](const Sys::string& Word) {
                        if (GetModel().ReadOnly()) return;
                        GetModel().SetSelStart(start);
                        GetModel().SetSelLength(end - start);
                        InsertText(Word);
                        DoTyping();
                    },
                    [this, wrong] {
                        // After adding the word, the marks are flagged stale and repainted, so its
                        // underline goes away.
                        FSpellService->AddToDictionary(wrong);
                        FUpdateSpelling = true;
                        Repaint();
                    });
                // The spelling items take the edit's direction.
                for (FMX::TMenuItem* item : FSpellMenuItems) TControlHelper::SetBidiMode(*item, FBidiMode);
            }
        }
    }
    FEditPopupMenu->Popup(ScreenPosition.X, ScreenPosition.Y);
    // The menu is shown in every case, so this reports true.
    return true;
}

} // namespace Zarvel
