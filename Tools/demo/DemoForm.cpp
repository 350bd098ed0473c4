/*
 * Builds the demo's right-to-left window and reports its state as JSON. CreateDemoForm sizes a
 * TDemoWindow, draws a heading and today's Jalali date, then adds one tab per entry of Pages in
 * order and calls that entry's Build function to fill the tab's content. Each builder stores
 * pointers to its controls of interest in the TDemoForm. StateJson reads those pointers, and each
 * *Json helper turns one control into a JSON fragment, or null when its pointer is null or the
 * control is hidden. When a tab is removed, ForgetPage nulls the pointers into its page, so
 * StateJson stops reading those controls.
 */
#include "DemoForm.h"

#include "Arguments.h"

#include "FMX.Canvas.h"
#include "FMX.ListBox.h"
#include "FMX.Objects.h"
#include "FMX.SearchBox.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.ComboEdit.Style.h"
#include "RTL.Date.Jalali.h"
#include "RTL.Edit.Style.h"
#include "RTL.ListView.Appearances.h"
#include "RTL.ListView.h"
#include "RTL.Memo.Style.h"
#include "RTL.SearchBox.Style.h"
#include "RTL.StdCtrls.h"
#include "RTL.TextMatch.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZarvelDemo {

namespace {

// The form's size in pixels. The tab control fills it below TabsTop, inset by Margin: for 640×480
// that is x 16..624 and y 80..464.
constexpr float FormWidth = 640;
constexpr float FormHeight = 480;
constexpr float Margin = 16;
// Where the tab control begins, under the heading.
constexpr float TabsTop = 80;
// The family given to the heading lines, edits, memo, label, combos, search box and result rows,
// and to the calendar views.
constexpr const char16_t* FontFamily = u"DejaVu Sans";

// One line of text laid out by the framework's layout for the canvas, which the library provides,
// in the direction given rather than the one the text would pick.
class TDemoLine : public FMX::TControl {
public:
    // The line takes no mouse input, so clicks reach whatever lies beneath it.
    TDemoLine(Sys::string Text, bool RightToLeft, float Size, FMX::TAlphaColor Color)
        : FText(std::move(Text)), FRightToLeft(RightToLeft), FSize(Size), FColor(Color) {
        SetHitTest(false);
    }

protected:
    // A new layout is made for each paint from the canvas given. When the manager returns none,
    // nothing is drawn.
    void Paint(FMX::TCanvas& Canvas) override {
        const std::unique_ptr<FMX::TTextLayout> layout = FMX::TTextLayoutManager::CreateTextLayout(Canvas);
        if (!layout) return;
        // The settings between BeginUpdate and EndUpdate are applied together, before DrawLayout
        // draws the text.
        layout->BeginUpdate();
        layout->SetText(FText);
        layout->Font().SetFamily(FontFamily);
        layout->Font().SetSize(FSize);
        layout->SetColor(FColor);
        layout->SetRightToLeft(FRightToLeft);
        // The library's layout keeps trailing at the right edge whatever the direction.
        layout->SetHorizontalAlign(FRightToLeft ? FMX::TTextAlign::Trailing : FMX::TTextAlign::Leading);
        layout->SetVerticalAlign(FMX::TTextAlign::Center);
        // The box is the control's own size, so alignment and vertical centring are measured
        // inside this control.
        layout->SetMaxSize({Width(), Height()});
        layout->EndUpdate();
        layout->DrawLayout(&Canvas);
    }

private:
    // Fixed at construction: there are no setters, so showing other text means making a new line.
    Sys::string FText;
    bool FRightToLeft;
    float FSize;
    FMX::TAlphaColor FColor;
};

// A line across Parent at Top, Margin from its sides.
void AddLine(FMX::TControl& Parent, float Top, float Height, Sys::string Text, bool RightToLeft, float Size,
             FMX::TAlphaColor Color = FMX::TAlphaColors::Black) {
    auto* line = Parent.AddObject(std::make_unique<TDemoLine>(std::move(Text), RightToLeft, Size, Color));
    // The rect is left, top, right, bottom. With a parent 608 wide, Top 10 and Height 24, it is
    // {16, 10, 592, 34}.
    line->SetBounds({Margin, Top, Parent.Width() - Margin, Top + Height});
}

// An edit 32 pixels tall across Page, inset by Margin on both sides. Align alone decides its
// direction, and spell checking is on.
FMX::TEdit* AddEdit(FMX::TControl& Page, float Top, FMX::TTextAlign Align) {
    auto* edit = Page.AddObject(std::make_unique<FMX::TEdit>());
    edit->SetBounds({Margin, Top, Page.Width() - Margin, Top + 32});
    FMX::TCustomEditModel& model = edit->Model();
    model.TextSettings().Font().SetFamily(FontFamily);
    model.TextSettings().Font().SetSize(16);
    // Trailing makes the edit right to left.
    model.TextSettings().SetHorzAlign(Align);
    model.SetCheckSpelling(true);
    return edit;
}

// ---- The pages. Each fills its page, which is as large as the tab control's room for pages.

struct TPageContext {
    // A reference, so the document must outlive the builders. CreateDemoForm makes this context on
    // its stack and uses it only while the pages are built.
    const Sys::string& Document;
};

// The right-to-left edit must be created here. CreateDemoForm focuses Demo.RightToLeftEdit without
// checking it for null.
void BuildEditsPage(TDemoForm& Demo, FMX::TControl& Page, const TPageContext&) {
    AddLine(Page, 10, 24,
            u"ویرایشگر راست‌به‌چپ؛ Ctrl+Shift جهتش را عوض می‌کند", true,
            13, 0xFF404040);
    Demo.RightToLeftEdit = AddEdit(Page, 36, FMX::TTextAlign::Trailing);
    AddLine(Page, 80, 24, u"Left-to-right edit (Ctrl+Shift switches its direction)", false, 13, 0xFF404040);
    Demo.LeftToRightEdit = AddEdit(Page, 106, FMX::TTextAlign::Leading);
}

// The memo fills the page from y 34 down to Margin above the page's bottom. It is right-aligned
// and starts with the document's text.
void BuildMemoPage(TDemoForm& Demo, FMX::TControl& Page, const TPageContext& Context) {
    AddLine(Page, 8, 22,
            u"یادداشت؛ Ctrl+Z برمی‌گرداند و Ctrl+S ذخیره می‌کند", true, 13,
            0xFF404040);
    Demo.Memo = Page.AddObject(std::make_unique<FMX::TMemo>());
    Demo.Memo->SetBounds({Margin, 34, Page.Width() - Margin, Page.Height() - Margin});
    FMX::TCustomMemoModel& memo = Demo.Memo->Model();
    memo.TextSettings().Font().SetFamily(FontFamily);
    memo.TextSettings().Font().SetSize(15);
    memo.TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
    memo.SetCheckSpelling(true);
    Demo.Memo->SetText(Context.Document);
}

// Persian literature with a few English titles: an outline two spaces a level.
constexpr const char16_t* TreeOutline[] = {
    u"ادبیات فارسی",
    u"  شعر",
    u"    حافظ: دیوان",
    u"    سعدی: بوستان",
    u"    مولوی: مثنوی معنوی",
    u"  نثر",
    u"    سعدی: گلستان",
    u"    بیهقی: تاریخ بیهقی",
    u"ترجمه‌ها",
    u"  شکسپیر: Hamlet",
    u"  تولستوی: War and Peace",
};

// The outline becomes a tree: two leading spaces make one level, and each item hangs under the
// last item one level up.
void BuildTreePage(TDemoForm& Demo, FMX::TControl& Page, const TPageContext&) {
    AddLine(Page, 8, 22, u"درختی که از لبهٔ راست آویخته است", true, 13, 0xFF404040);
    Demo.Tree = Page.AddObject(std::make_unique<Zarvel::TTreeView>());
    Demo.Tree->SetBounds({Margin, 34, Page.Width() - Margin, Page.Height() - Margin});
    Demo.Tree->SetItemHeight(24);
    // path[k] is the item most recently added at level k. Its size is the depth of the item last
    // added.
    std::vector<FMX::TTreeViewItem*> path; // the last item of each level
    for (const Sys::string line : TreeOutline) {
        // For "    x" (four spaces), find_first_not_of gives 4, so level is 2. A line with no
        // leading space gives level 0.
        const size_t level = line.find_first_not_of(u' ') / 2;
        auto item = std::make_unique<Zarvel::TTreeViewItem>();
        item->SetText(line.substr(level * 2));
        item->TextSettings().Font().SetSize(14);
        // Size is taken out of the styled settings, so the 14-point size set above is kept over
        // the style's.
        item->SetStyledSettings(FMX::AllStyledSettings - FMX::TStyledSettings{FMX::TStyledSetting::Size});
        // Dropping the deeper levels leaves path.back() as the parent. For a level-2 item, path
        // keeps two entries and path[1] is its parent.
        path.resize(level);
        FMX::TTreeViewItem* added =
            level == 0 ? Demo.Tree->AddObject(std::move(item)) : path.back()->AddObject(std::move(item));
        // Each parent that gets a child is expanded, so the whole tree is open at start.
        if (level > 0) path.back()->SetIsExpanded(true);
        // This item becomes the last of its level, so a deeper line that follows hangs under it.
        path.push_back(added);
    }
}

// A Persian paragraph of HTML with two links (the HTML subset knows its tags in capitals only), one to a
// Persian and one to an English page.
constexpr const char16_t* LabelMarkup =
    u"<P>برچسب، متن <B>HTML</B> و RTF را با پیوندهایش نشان می‌دهد: "
    u"<A HREF=\"https://fa.wikipedia.org/wiki/حافظ\">دیوان حافظ (قرن ۸)</A> و "
    u"<A HREF=\"https://www.unicode.org/reports/tr9/\">Unicode Bidi (UAX #9)</A>. "
    u"پیوندی را بزنید.</P>";

// A wrapping, right-aligned HTML label, with a status text under it that shows the last link
// clicked.
void BuildLabelPage(TDemoForm& Demo, FMX::TControl& Page, const TPageContext&) {
    AddLine(Page, 8, 22, u"برچسب قالب‌دار با پیوند", true, 13, 0xFF404040);
    auto* label = Page.AddObject(std::make_unique<Zarvel::TRTLFmtLabel>());
    label->SetBounds({Margin, 40, Page.Width() - Margin, 110});
    FMX::TTextSettings& settings = label->TextSettings();
    settings.Font().SetFamily(FontFamily);
    settings.Font().SetSize(16);
    settings.SetWordWrap(true);
    settings.SetHorzAlign(FMX::TTextAlign::Trailing);
    settings.SetVertAlign(FMX::TTextAlign::Leading);
    label->SetKeepFormatting(true);
    label->SetTextType(Zarvel::TTextType::HTML);
    label->SetText(LabelMarkup);
    auto* status = Page.AddObject(std::make_unique<FMX::TText>());
    status->SetBounds({Margin, 116, Page.Width() - Margin, 140});
    status->TextSettings().Font().SetFamily(FontFamily);
    status->TextSettings().Font().SetSize(13);
    status->TextSettings().SetFontColor(0xFF2050A0);
    status->TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
    // The status line takes no mouse input, so it cannot catch clicks meant for the page.
    status->SetHitTest(false);
    // Demo is captured by reference, so the TDemoForm must outlive the label. ClickedLink is what
    // StateJson reports as "link".
    label->OnHyperlinkClick = [&Demo, status](Zarvel::TRTLFmtLabel&, const Sys::string& Target) {
        Demo.ClickedLink = Target;
        status->SetText(u"پیوند: " + Target);
    };
    Demo.Label = label;
}

// Books in Persian and English in a right-to-left list view, under a header and over a footer. The combo
// chooses among the mirrored appearances for items, and those for edit mode with the list in edit mode.
void BuildListPage(TDemoForm&, FMX::TControl& Page, const TPageContext&) {
    AddLine(Page, 8, 22, u"فهرست راست‌به‌چپ با نماهای قرینه", true, 13,
            0xFF404040);
    // A combo 320 pixels wide at the page's right edge. On a page 608 wide it spans x 272..592.
    auto* chooser = Page.AddObject(std::make_unique<FMX::TComboEdit>());
    chooser->SetBounds({Page.Width() - Margin - 320, 36, Page.Width() - Margin, 62});
    chooser->Model().TextSettings().Font().SetFamily(FontFamily);
    chooser->Model().TextSettings().Font().SetSize(13);
    chooser->Model().SetItemHeight(22);
    auto* list = Page.AddObject(std::make_unique<Zarvel::TListView>());
    list->SetBounds({Margin, 70, Page.Width() - Margin, Page.Height() - Margin});

    // One 32×32 image is shared through shared_ptr by every book row: a blue square with a white
    // bar.
    auto image = std::make_shared<FMX::TBitmap>(32, 32);
    image->Clear(0xFF3A7BD5);
    // The bar is drawn only when BeginScene succeeds, and EndScene closes that scene.
    if (std::unique_ptr<FMX::TCanvas> canvas =
            FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), *image);
        canvas->BeginScene()) {
        canvas->Fill().Color = FMX::TAlphaColors::White;
        canvas->FillRect({9, 7, 23, 25}, 1);
        canvas->EndScene();
    }
    const std::pair<const char16_t*, const char16_t*> books[] = {
        {u"دیوان حافظ", u"شعر، قرن ۸"}, {u"Hamlet", u"Shakespeare, 1603"}, {u"گلستان سعدی", u"نثر و نظم"},
        {u"War and Peace", u"تولستوی"}, {u"مثنوی معنوی", u"مولوی"},
    };
    // Items are added in display order: the header, five books, then the footer.
    FMX::TListViewItem& header = list->Add();
    header.Text = u"کتاب‌ها";
    header.Purpose = FMX::TListItemPurpose::Header;
    for (size_t i = 0; i < std::size(books); ++i) {
        FMX::TListViewItem& item = list->Add();
        item.Text = books[i].first;
        item.Detail = books[i].second;
        item.ButtonText = u"خواندن";
        item.Bitmap = image;
        // Even indices are checked, so the first, third and fifth books start checked.
        item.Checked = i % 2 == 0;
    }
    FMX::TListViewItem& footer = list->Add();
    footer.Text = u"۵ کتاب";
    footer.Purpose = FMX::TListItemPurpose::Footer;

    // The mirrored appearances for items or for edit mode, in the registry's order, by name.
    std::vector<std::string> names;
    for (const FMX::TRegisteredAppearance& a : FMX::TAppearancesRegistry::Appearances())
        if (a.Name.ends_with("-RTL") &&
            (a.IsFor(FMX::TAppearanceType::Item) || a.IsFor(FMX::TAppearanceType::ItemEdit)))
            names.push_back(a.Name);
    // With no such appearances, the combo stays empty and the list keeps its default appearance.
    if (names.empty()) return;
    // names is captured by copy, so the handler below can index it after this function returns.
    // Any appearance not for Item is treated as an edit-mode one.
    const auto show = [list, names](size_t Index) {
        const std::string& name = names[Index];
        // Find cannot fail here, because name came from the same registry.
        const bool edit = !FMX::TAppearancesRegistry::Find(name)->IsFor(FMX::TAppearanceType::Item);
        list->SetEditMode(edit);
        list->SetAppearanceName(edit ? FMX::TAppearanceType::ItemEdit : FMX::TAppearanceType::Item, name);
    };
    std::vector<Sys::string> items;
    // If the bottom-detail appearance is not among the names, the first name is shown instead.
    size_t first = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        items.push_back(Sys::Utf8ToString(names[i]));
        if (names[i] == Zarvel::TRTLAppearanceNames::ImageListItemBottomDetail) first = i;
    }
    chooser->SetItems(std::move(items));
    chooser->SetItemIndex(int32_t(first));
    show(first);
    // An index of -1 (nothing chosen) or one past the names is ignored. The list then keeps its
    // current appearance.
    chooser->Model().OnChange = [chooser, show, count = names.size()](FMX::TEdit&) {
        const int32_t index = chooser->ItemIndex();
        if (index >= 0 && size_t(index) < count) show(size_t(index));
    };
}

// Persian and English items for the search page, which a query finds as a Persian reader means it.
constexpr const char16_t* SearchItems[] = {
    u"کتاب‌های فارسی",
    u"Persian books",
    u"دفتر یادداشت",
    u"Notebook",
    u"مداد رنگی",
    u"Colored pencils",
    u"کیف مدرسه",
    u"School bag",
    u"۱۲ کتاب درسی",
    u"Dictionary 2024",
    u"خودکار آبی",
    u"Blue pen",
};

// The search page's combo items; index 0 is chosen at start.
constexpr const char16_t* Languages[] = {u"فارسی", u"English", u"العربية", u"עברית"};

// The results: the items the search box's text is found in, all of them while it is empty.
void FilterResults(TDemoForm& Demo) {
    // The list is rebuilt from scratch on every call. With 12 items and an empty query, all 12
    // rows come back. Search and Results must both be set before the first call.
    FMX::TCustomListBox& list = *Demo.Results;
    const Sys::string& query = Demo.Search->Text();
    // Clearing and adding happen inside one update, so the list is laid out once, at EndUpdate.
    list.BeginUpdate();
    list.Clear();
    for (const Sys::string item : SearchItems) {
        // The match test is Zarvel::TextMatches(item, query); an empty query skips it.
        if (!query.empty() && !Zarvel::TextMatches(item, query)) continue;
        auto row = std::make_unique<FMX::TListBoxItem>();
        row->SetSize(row->Width(), 26);
        row->SetText(item);
        row->TextSettings().Font().SetFamily(FontFamily);
        row->TextSettings().Font().SetSize(14);
        row->TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
        // Only Style and FontColor come from the style. The family, size and alignment set on the
        // row are kept.
        row->SetStyledSettings(
            FMX::TStyledSettings{FMX::TStyledSetting::Style, FMX::TStyledSetting::FontColor});
        list.AddItem(std::move(row));
    }
    list.EndUpdate();
}

void BuildSearchPage(TDemoForm& Demo, FMX::TControl& Page, const TPageContext&) {
    AddLine(Page, 8, 22,
            u"جستجو با «ي» و «ك» عربی هم پیدا می‌کند؛ زبان را "
            u"برگزینید",
            true, 13, 0xFF404040);
    // The combo over the search box, so that its list opens over the results.
    auto* combo = Page.AddObject(std::make_unique<FMX::TComboEdit>());
    // A combo 220 pixels wide at the page's right edge, 28 pixels tall.
    combo->SetBounds({Page.Width() - Margin - 220, 36, Page.Width() - Margin, 64});
    combo->Model().TextSettings().Font().SetFamily(FontFamily);
    combo->Model().TextSettings().Font().SetSize(14);
    combo->Model().TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
    combo->SetItems({std::begin(Languages), std::end(Languages)});
    combo->SetItemIndex(0);
    combo->Model().SetItemHeight(24);
    Demo.Combo = combo;

    // The box sits at y 76..104, between the combo above and the results below.
    auto* search = Page.AddObject(std::make_unique<FMX::TSearchBox>());
    search->SetBounds({Margin, 76, Page.Width() - Margin, 104});
    search->Model().TextSettings().Font().SetFamily(FontFamily);
    search->Model().TextSettings().Font().SetSize(14);
    search->Model().SetTextPrompt(u"جستجو…");
    // Its style is applied again on the form, so that it takes the form's direction.
    search->Presentation()->LoadStyle();
    Demo.Search = search;
    // Results is assigned before the handler and the first filtering, both of which dereference
    // it.
    Demo.Results = Page.AddObject(std::make_unique<FMX::TCustomListBox>());
    Demo.Results->SetBounds({Margin, 112, Page.Width() - Margin, Page.Height() - Margin});
    // Filtering runs on each change while typing, not only when the edit is done. Demo is captured
    // by reference.
    search->Model().OnChangeTracking = [&Demo](FMX::TEdit&) { FilterResults(Demo); };
    // The results are filled once before any typing, with the box still empty.
    FilterResults(Demo);
}

// A Jalali date edit, whose view drops down over the page, and a month view that follows its date.
void BuildCalendarPage(TDemoForm& Demo, FMX::TControl& Page, const TPageContext&) {
    AddLine(Page, 8, 22, u"تاریخ را بنویسید یا با Alt+Down از تقویم برگزینید", true, 13, 0xFF404040);
    // The date edit, 200 pixels wide, sits at the page's right edge. The month view sits at the
    // left, at its default size.
    auto* edit = Page.AddObject(std::make_unique<Zarvel::TRTLDateEdit>());
    edit->SetBounds({Page.Width() - Margin - 200, 36, Page.Width() - Margin, 64});
    edit->Model().TextSettings().Font().SetFamily(FontFamily);
    edit->Model().TextSettings().Font().SetSize(14);
    auto* view = Page.AddObject(std::make_unique<Zarvel::TRTLCalendarView>());
    view->SetBounds({Margin, 36, Margin + Zarvel::TRTLCalendarView::DefaultWidth,
                     36 + Zarvel::TRTLCalendarView::DefaultHeight});
    view->Font()->SetFamily(FontFamily);
    edit->View().Font()->SetFamily(FontFamily);
    // Each control updates the other: a changed date moves the view, and a day chosen in the view
    // sets the edit.
    edit->OnChange = [view](Zarvel::TRTLDateEdit&, double Date) { view->SetDate(Date); };
    view->OnChoose = [edit](Zarvel::TRTLCalendarView& Sender) { edit->SetDate(Sender.Date()); };
    Demo.DateEdit = edit;
    Demo.Calendar = view;
}

// The pages in the order of their tabs; the first is active at the start.
struct TDemoPage {
    const char16_t* Caption;
    // A builder fills Page and records its controls in Demo.
    void (*Build)(TDemoForm& Demo, FMX::TControl& Page, const TPageContext& Context);
};

// The order here is the tab order. Captions must stay unique enough to tell pages apart in
// StateJson's "page".
constexpr TDemoPage Pages[] = {
    {u"ویرایشگرها", BuildEditsPage}, {u"یادداشت", BuildMemoPage}, {u"فهرست", BuildListPage},
    {u"درخت", BuildTreePage},        {u"برچسب", BuildLabelPage},  {u"جستجو", BuildSearchPage},
    {u"تقویم", BuildCalendarPage},
};

// ---- The state

// Today in the Persian calendar with the week day and the month's name: "یکشنبه 22 آذر 1405".
Sys::string JalaliToday(double Today) {
    // A calculator is made on each call. The pattern gives week day, day, month name and year.
    return Zarvel::TRTLJalaliDateCalendarCalc::Create(u"fa-Ir")->FormatDateTime(u"dddd d mmmm yyyy", Today);
}

// Null stays null. rightToLeft is false whenever the presentation is not a TRTLStyledEdit, e.g.
// {"text":"abc","rightToLeft":false}.
std::string EditJson(const FMX::TEdit* Edit) {
    if (!Edit) return "null";
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledEdit*>(Edit->Presentation());
    const bool rtl = presentation && presentation->IsRightToLeft();
    return "{\"text\":" + ZarvelTool::JsonString(Edit->Text()) +
           ",\"rightToLeft\":" + (rtl ? "true" : "false") + "}";
}

std::string MemoJson(FMX::TMemo* Memo) {
    if (!Memo) return "null";
    // The memo counts as right to left when its presentation says it is not bidi left to right.
    // Any other presentation counts as left to right.
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledMemo*>(Memo->Presentation());
    const bool rtl = presentation && !presentation->IsBidiLeftToRight();
    std::string lines;
    // The lines are written in order as a JSON array of strings.
    for (int32_t i = 0; i < Memo->Lines().Count(); ++i)
        lines += (i ? "," : "") + ZarvelTool::JsonString(Memo->Lines()[i]);
    return "{\"lines\":[" + lines + "],\"rightToLeft\":" + (rtl ? "true" : "false") + "}";
}

// The memo's caret and its find bar's query (null while the bar is closed).
std::string MemoFindJson(FMX::TMemo* Memo) {
    // Null when there is no memo or its presentation is not a TRTLStyledMemo. query is null while
    // FindBar returns none.
    const auto* presentation = Memo ? dynamic_cast<Zarvel::TRTLStyledMemo*>(Memo->Presentation()) : nullptr;
    if (!presentation) return "null";
    const FMX::TSearchBox* bar = presentation->FindBar();
    const FMX::TCaretPosition caret = presentation->CaretPosition();
    return "{\"caret\":{\"line\":" + std::to_string(caret.Line) + ",\"pos\":" + std::to_string(caret.Pos) +
           "},\"query\":" + (bar ? ZarvelTool::JsonString(bar->Text()) : std::string("null")) + "}";
}

// A control's box in the window, in whole pixels; null when it does not show.
std::string RectJson(const FMX::TControl* Control) {
    // Any hidden ancestor hides the control, so the whole parent chain is checked, not only
    // Control.
    for (const FMX::TControl* c = Control; c; c = c->Parent())
        if (!c->Visible()) return "null";
    if (!Control) return "null";
    const FMX::TPointF p = Control->LocalToAbsolute({0, 0});
    // Edges are rounded to whole pixels. Origin (16.4, 80.6) with size 100×24.5 gives
    // [16,81,116,105].
    const auto n = [](float V) { return std::to_string(int(std::lround(V))); };
    return "[" + n(p.X) + "," + n(p.Y) + "," + n(p.X + Control->Width()) + "," + n(p.Y + Control->Height()) +
           "]";
}

// Where the first piece of each of the label's links stands in the window; empty when the label does not
// show.
std::string LinksJson(Zarvel::TRTLFmtLabel* Label) {
    // RectJson serves only as the visibility check here.
    if (!Label || RectJson(Label) == "null") return "[]";
    const FMX::TPointF at = Label->LocalToAbsolute({0, 0});
    const auto n = [](float V) { return std::to_string(int(std::lround(V))); };
    std::string links;
    // A link with no rects is skipped, so a position in the array need not match the link's index
    // in HyperlinkTargets.
    for (size_t i = 0; i < Label->HyperlinkTargets().size(); ++i) {
        const std::vector<FMX::TRectF> rects = Label->HyperlinkRects(i);
        if (rects.empty()) continue;
        // Only the first rect is used, moved from the label's coordinates into the window's.
        const FMX::TRectF& r = rects.front();
        links += (links.empty() ? "[" : ",[") + n(at.X + r.Left) + "," + n(at.Y + r.Top) + "," +
                 n(at.X + r.Right) + "," + n(at.Y + r.Bottom) + "]";
    }
    return "[" + links + "]";
}

std::string ComboJson(FMX::TComboEdit* Combo) {
    if (!Combo) return "null";
    // listIndex is -1 when the presentation is not a TRTLStyledComboEdit, whose own list it reads
    // otherwise.
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledComboEdit*>(Combo->Presentation());
    const bool down = Combo->Model().DroppedDown();
    return "{\"text\":" + ZarvelTool::JsonString(Combo->Text()) +
           ",\"itemIndex\":" + std::to_string(Combo->ItemIndex()) +
           ",\"droppedDown\":" + (down ? "true" : "false") +
           ",\"listIndex\":" + std::to_string(presentation ? presentation->ListBox().ItemIndex() : -1) +
           ",\"rect\":" + RectJson(Combo) + "}";
}

std::string SearchJson(const TDemoForm& Demo) {
    // Both pointers are needed, since the object carries the box and its results.
    if (!Demo.Search || !Demo.Results) return "null";
    const auto* presentation = dynamic_cast<Zarvel::TRTLStyledSearchBox*>(Demo.Search->Presentation());
    const bool rtl = presentation && presentation->IsRightToLeft();
    std::string results;
    for (int32_t i = 0; i < Demo.Results->Count(); ++i)
        results += (i ? "," : "") + ZarvelTool::JsonString(Demo.Results->ListItems(i)->Text());
    return "{\"text\":" + ZarvelTool::JsonString(Demo.Search->Text()) +
           ",\"rightToLeft\":" + (rtl ? "true" : "false") + ",\"rect\":" + RectJson(Demo.Search) +
           ",\"results\":[" + results + "]}";
}

// A day as the Jalali calendar numbers it, "YYYY-MM-DD".
std::string JalaliDate(Zarvel::TRTLCalendarCalc& Calendar, double Date) {
    // Year 1405, month 9 and day 22 give "1405-09-22". The fields are zero-padded, and 24 bytes
    // hold any 16-bit values.
    uint16_t year, month, day;
    Calendar.DecodeDate(Date, year, month, day);
    char text[24];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(year), unsigned(month), unsigned(day));
    return text;
}

std::string DateEditJson(Zarvel::TRTLDateEdit* Edit) {
    if (!Edit) return "null";
    // date is null in the JSON when the edit holds no date.
    const std::optional<double> date = Edit->Date();
    return "{\"text\":" + ZarvelTool::JsonString(Edit->Text()) +
           ",\"valid\":" + (Edit->IsValid() ? "true" : "false") + ",\"date\":" +
           (date ? "\"" + JalaliDate(Edit->View().Calendar(), *date) + "\"" : std::string("null")) +
           ",\"droppedDown\":" + (Edit->DatePresentation().DroppedDown() ? "true" : "false") +
           ",\"rect\":" + RectJson(Edit) + "}";
}

std::string CalendarJson(Zarvel::TRTLCalendarView* View) {
    if (!View) return "null";
    const std::string date = JalaliDate(View->Calendar(), View->Date());
    char month[16];
    // The month the view shows, e.g. year 1405 and month 9 give "1405-09".
    std::snprintf(month, sizeof month, "%04u-%02u", unsigned(View->Year()), unsigned(View->Month()));
    return "{\"date\":\"" + date + "\",\"month\":\"" + month + "\",\"rect\":" + RectJson(View) + "}";
}

// Whether Control is Ancestor or lies inside it.
bool Inside(const FMX::TControl* Control, const FMX::TControl& Ancestor) {
    // A null Control never matches, so a pointer already forgotten stays null.
    for (const FMX::TControl* c = Control; c; c = c->Parent())
        if (c == &Ancestor) return true;
    return false;
}

// The controls of a page that is closing are forgotten before they go.
void ForgetPage(TDemoForm& Demo, const FMX::TTabItem& Tab) {
    // Every stored pointer is checked against the closing page, so a control on any other page is
    // kept.
    const FMX::TControl& page = Tab.Content();
    if (Inside(Demo.RightToLeftEdit, page)) Demo.RightToLeftEdit = nullptr;
    if (Inside(Demo.LeftToRightEdit, page)) Demo.LeftToRightEdit = nullptr;
    if (Inside(Demo.Memo, page)) Demo.Memo = nullptr;
    if (Inside(Demo.Tree, page)) Demo.Tree = nullptr;
    if (Inside(Demo.Label, page)) Demo.Label = nullptr;
    if (Inside(Demo.Combo, page)) Demo.Combo = nullptr;
    if (Inside(Demo.Search, page)) Demo.Search = nullptr;
    if (Inside(Demo.Results, page)) Demo.Results = nullptr;
    if (Inside(Demo.DateEdit, page)) Demo.DateEdit = nullptr;
    if (Inside(Demo.Calendar, page)) Demo.Calendar = nullptr;
}

} // namespace

// Ctrl+S with any other modifiers calls OnSave when it is set. Zeroing Key and KeyChar marks the
// key as handled, and the base form never sees it.
void TDemoWindow::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    if (Key == 'S' && Shift.Contains(FMX::TShiftStateItem::ssCtrl) && OnSave) {
        OnSave();
        Key = 0;
        KeyChar = 0;
        return;
    }
    // Any other key, or Ctrl+S with no OnSave, goes to the form's usual handling.
    TCommonCustomForm::KeyDown(Key, KeyChar, Shift);
}

std::unique_ptr<TDemoForm> CreateDemoForm(double Today, const Sys::string& Document) {
    auto demo = std::make_unique<TDemoForm>();
    // The TDemoForm owns the window, and the window owns every control below.
    demo->Form = std::make_unique<TDemoWindow>();
    TDemoWindow& form = *demo->Form;
    form.SetSize(FormWidth, FormHeight);
    form.Fill = 0xFFF4F4F0;
    // A right-to-left form: the tabs and the memo read right to left.
    form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;

    // The heading and the date line sit above TabsTop, so the tab control does not cover them.
    AddLine(form, 12, 32, u"زَروِل: متن فارسی و English در یک پنجره", true, 20);
    AddLine(form, 46, 26, u"امروز " + JalaliToday(Today), true, 15, 0xFF2050A0);

    Zarvel::TTabControl& tabs = *form.AddObject(std::make_unique<Zarvel::TTabControl>());
    // StateJson dereferences Tabs without a check, so it must be set before any state is read.
    demo->Tabs = &tabs;
    // For 640×480 this is {16, 80, 624, 464}, so each page gets the tab control's room for pages.
    tabs.SetBounds({Margin, TabsTop, FormWidth - Margin, FormHeight - Margin});
    const TPageContext context{Document};
    for (const TDemoPage& page : Pages) {
        FMX::TTabItem* tab = tabs.Add(Zarvel::TTabItem::ComponentClass());
        tab->SetText(page.Caption);
        // Each page is built right after its tab is added, into that tab's content.
        page.Build(*demo, tab->Content(), context);
    }
    tabs.SetShowButtons(true);
    // A tab added with the new-tab button becomes the active one at once.
    tabs.SetOnNewTab([](Zarvel::TTabControl& Sender, FMX::TTabItem& Tab) { Sender.SetActiveTab(&Tab); });
    // The raw pointer stays valid after the unique_ptr is returned, because the TDemoForm itself
    // does not move.
    tabs.SetOnRemoveTabItem(
        [demo = demo.get()](Zarvel::TTabControl&, FMX::TTabItem& Tab) { ForgetPage(*demo, Tab); });
    // The edits page always makes this edit, so it starts with focus.
    demo->RightToLeftEdit->SetFocus();
    return demo;
}

std::string StateJson(const TDemoForm& Demo) {
    const FMX::TControl* focused = Demo.Form->Focused();
    // The focused control is named only when it is one of these stored controls. Any other
    // control, or none, gives "".
    const char* focus = !focused                          ? ""
                        : focused == Demo.RightToLeftEdit ? "rtl"
                        : focused == Demo.LeftToRightEdit ? "ltr"
                        : focused == Demo.Memo            ? "memo"
                        : focused == Demo.Tabs            ? "tabs"
                        : focused == Demo.Combo           ? "combo"
                        : focused == Demo.Search          ? "search"
                        : focused == Demo.DateEdit        ? "dateEdit"
                        : focused == Demo.Calendar        ? "calendar"
                                                          : "";
    // With no active tab, "page" is written as an empty string.
    const FMX::TTabItem* active = Demo.Tabs->GetActiveTab();
    std::string tabs;
    for (int32_t i = 0; i < Demo.Tabs->GetTabCount(); ++i) {
        const FMX::TTabItem& tab = *Demo.Tabs->GetTabItem(i);
        // Each tab's own rect, and that of its close button, are null when hidden or when the
        // style has no such resource.
        tabs += std::string(i ? "," : "") + "{\"text\":" + ZarvelTool::JsonString(tab.Text()) +
                ",\"rect\":" + RectJson(&tab) +
                ",\"close\":" + RectJson(tab.FindStyleResource("CloseButton")) + "}";
    }
    // One object with the keys in a fixed order. Fragments for forgotten controls are written as
    // null, or [] for links.
    return "{\"rtl\":" + EditJson(Demo.RightToLeftEdit) + ",\"ltr\":" + EditJson(Demo.LeftToRightEdit) +
           ",\"memo\":" + MemoJson(Demo.Memo) + ",\"focus\":\"" + focus +
           "\",\"page\":" + ZarvelTool::JsonString(active ? active->Text() : Sys::string()) + ",\"tabs\":[" +
           tabs + "],\"newTab\":" + RectJson(Demo.Tabs->FindStyleResource("NewTabButton")) +
           ",\"links\":" + LinksJson(Demo.Label) + ",\"link\":" + ZarvelTool::JsonString(Demo.ClickedLink) +
           ",\"combo\":" + ComboJson(Demo.Combo) + ",\"search\":" + SearchJson(Demo) +
           ",\"memoFind\":" + MemoFindJson(Demo.Memo) + ",\"dateEdit\":" + DateEditJson(Demo.DateEdit) +
           ",\"calendar\":" + CalendarJson(Demo.Calendar) + "}";
}

} // namespace ZarvelDemo
