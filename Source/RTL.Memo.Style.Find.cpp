// The memo's find bar: a search box over the memo, the matches of its query marked and the current one
// selected, found a slice of lines at a time so that a long text never holds up typing.
#include "RTL.Memo.Style.h"

#include "FMX.Forms.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

using FMX::TCaretPosition;
using FMX::TShiftStateItem;

struct TRTLStyledMemo::TFindLink {
    TRTLStyledMemo* Memo = nullptr;
    FMX::TSearchBox* Bar = nullptr;
};

namespace {

constexpr float BarHeight = 26, BarGap = 2;
// The marks of the matches that are not selected: a light amber under the text.
constexpr FMX::TAlphaColor MatchColor = 0xFFFFE08A;

// The search box of the find bar: Return, F3, Shift+F3 and Escape are the memo's; everything else is
// the box's own.
class TFindBar : public FMX::TSearchBox {
public:
    explicit TFindBar(std::shared_ptr<TRTLStyledMemo::TFindLink> Link) : FLink(std::move(Link)) {}
    ~TFindBar() override {
        if (FLink->Bar == this) FLink->Bar = nullptr;
    }

    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override {
        if (FLink->Memo && FLink->Memo->HandleFindKey(Key, Shift)) {
            Key = 0;
            KeyChar = 0;
            return;
        }
        FMX::TSearchBox::KeyDown(Key, KeyChar, Shift);
    }

private:
    std::shared_ptr<TRTLStyledMemo::TFindLink> FLink;
};

} // namespace

// ---- The bar

FMX::TSearchBox* TRTLStyledMemo::FindBar() const {
    return FFindLink && FFindLink->Bar && FFindLink->Bar->Visible() ? FFindLink->Bar : nullptr;
}

void TRTLStyledMemo::OpenFindBar() {
    FMX::TMemo& memo = GetMemo();
    FMX::TControl* parent = memo.Parent();
    if (!parent) return; // a memo on nothing has nowhere to put a bar
    if (!FFindLink) FFindLink = std::make_shared<TFindLink>(TFindLink{this, nullptr});
    if (!FFindLink->Bar) {
        auto* bar = parent->AddObject(std::make_unique<TFindBar>(FFindLink));
        FFindLink->Bar = bar;
        bar->SetStored(false);
        bar->SetVisible(false);
        bar->Model().TextSettings().Font().Assign(GetModel().TextSettings().Font());
        // Applied again now that the bar stands on the form, so that it takes the form's direction.
        if (bar->Presentation()) bar->Presentation()->LoadStyle();
        bar->Model().OnChangeTracking = [link = FFindLink](FMX::TEdit& Edit) {
            if (link->Memo) link->Memo->SetFindQuery(Edit.Text());
        };
    }
    FMX::TSearchBox& bar = *FFindLink->Bar;
    if (!bar.Visible()) {
        // The bar takes the top of the memo's place; the memo keeps the rest.
        FBoundsBeforeFind = memo.BoundsRect();
        const FMX::TRectF r = FBoundsBeforeFind;
        const float height = std::max(BarHeight, std::ceil(bar.Model().TextSettings().Font().Size() * 1.8f));
        bar.SetBounds({r.Left, r.Top, r.Right, r.Top + height});
        bar.SetVisible(true);
        memo.SetBounds({r.Left, std::min(r.Bottom, r.Top + height + BarGap), r.Right, r.Bottom});
    }
    FFindOrigin = GetSelBeg();
    bar.SetFocus();
    // Opened again, the bar finds its query from the caret on.
    if (!bar.Text().empty()) SetFindQuery(bar.Text());
}

void TRTLStyledMemo::CloseFindBar() {
    FMX::TSearchBox* bar = FindBar();
    if (!bar) return;
    FSearchTimer.SetEnabled(false);
    FSearch.reset();
    bar->SetVisible(false);
    FMX::TMemo& memo = GetMemo();
    const FMX::TRectF now = memo.BoundsRect();
    memo.SetBounds({now.Left, std::min(now.Top, FBoundsBeforeFind.Top), now.Right, now.Bottom});
    memo.SetFocus();
    Repaint();
}

void TRTLStyledMemo::ForgetFindBar() {
    FSearchTimer.SetEnabled(false);
    if (!FFindLink) return;
    FFindLink->Memo = nullptr;
    if (FFindLink->Bar) {
        FFindLink->Bar->Model().OnChangeTracking = nullptr;
        FFindLink->Bar->SetVisible(false);
    }
}

bool TRTLStyledMemo::HandleFindKey(uint16_t Key, FMX::TShiftState Shift) {
    const bool ctrl = Editing::CtrlHeld(Shift), shift = Shift.Contains(TShiftStateItem::ssShift),
               alt = Shift.Contains(TShiftStateItem::ssAlt);
    if (alt) return false;
    FMX::TSearchBox* bar = FindBar();
    if (Key == 'F' && ctrl && !shift) {
        OpenFindBar();
        return FindBar() != nullptr;
    }
    if (ctrl) return false;
    if (Key == FMX::vk::F3 && !FindQuery().empty()) {
        FindNext(!shift);
        return true;
    }
    // Return types a line break in the memo; in the bar it goes to the next match.
    if (Key == FMX::vk::Return && bar && bar->IsFocused()) {
        FindNext(!shift);
        return true;
    }
    if (Key == FMX::vk::Escape && bar) {
        CloseFindBar();
        return true;
    }
    return false;
}

// ---- Finding

void TRTLStyledMemo::SetFindQuery(const Sys::string& Query) {
    FFinder.SetQuery(Query);
    FCurrentMatch.reset();
    FSearch = Editing::TLineFinder::StartSearch(FFindOrigin, true, true);
    SearchSlice();
    Repaint();
}

void TRTLStyledMemo::SearchSlice() {
    if (!FSearch) {
        FSearchTimer.SetEnabled(false);
        return;
    }
    if (!FFinder.Continue(*FSearch, SearchSliceLines)) {
        // The rest waits for the timer, so that the next key typed is not held up.
        if (!FSearchTimer.Enabled()) FSearchTimer.SetEnabled(true);
        return;
    }
    FSearchTimer.SetEnabled(false);
    const std::optional<Editing::TLineMatch> match = FSearch->Match;
    FSearch.reset();
    if (match) SelectMatch(*match);
}

bool TRTLStyledMemo::FindNext(bool Forward) {
    FSearchTimer.SetEnabled(false);
    FSearch.reset();
    if (FindQuery().empty()) return false;
    // From the match selected; once the caret has gone elsewhere, from the caret.
    const bool onMatch = FCurrentMatch && FSelected &&
                         GetSelBeg() == TCaretPosition{FCurrentMatch->Line, FCurrentMatch->Range.Pos} &&
                         GetSelEnd() == TCaretPosition{FCurrentMatch->Line, FCurrentMatch->Range.Pos +
                                                                                FCurrentMatch->Range.Length};
    const TCaretPosition from = onMatch ? GetSelBeg() : FCaretPosition;
    Editing::TLineFinder::TSearch search = Editing::TLineFinder::StartSearch(from, Forward, !onMatch);
    // A step the user asked for: searched to its end at once.
    while (!FFinder.Continue(search, SearchSliceLines)) {
    }
    if (!search.Match) return false;
    FFindOrigin = {search.Match->Line, search.Match->Range.Pos};
    SelectMatch(*search.Match);
    return true;
}

void TRTLStyledMemo::SelectMatch(const Editing::TLineMatch& Match) {
    FCurrentMatch = Match;
    FSelected = true;
    FSelStart = {Match.Line, Match.Range.Pos};
    FSelEnd = {Match.Line, Match.Range.Pos + Match.Range.Length};
    // The caret, and with it the view, goes to the match's end.
    SetCaretPosition(FSelEnd);
    UpdateSelectionInModel();
    UpdateSelectionPointPositions();
    Repaint();
}

void TRTLStyledMemo::PaintMatches(FMX::TCanvas& Canvas) {
    if (!FindBar() || FindQuery().empty()) return;
    const FMX::TSizeF view = GetViewportSize();
    Canvas.Fill().Color = MatchColor;
    for (int32_t k = std::max(0, FLineObjects->LineAt(0)); k < FLineObjects->GetCount(); ++k) {
        if (FLineObjects->BoxOf(k).Top >= view.Height) break;
        for (const FMX::TTextRange& match : FFinder.MatchesOn(k)) {
            if (FCurrentMatch && FCurrentMatch->Line == k && FCurrentMatch->Range == match) continue;
            for (const FMX::TRectF& r : FLineObjects->GetRegionForRange(k, match.Pos, match.Length))
                Canvas.FillRect(r, 1.f);
        }
    }
}

} // namespace Zarvel
