// zarvel listview: the library's list view on a right-to-left form, its rows drawn with one of the
// mirrored appearances, and where each object of every row stands; or the registered appearances with
// their options and the defaults, and a picture of a row of each.
#include "Arguments.h"
#include "Commands.h"

#include "FMX.Canvas.h"
#include "FMX.Forms.h"
#include "RTL.ListView.h"
#include "System.Character.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace ZarvelTool {

namespace {

// This is printed unchanged for --help. It describes the options accepted in ListView and the
// formats written by PrintRow and PrintAppearances, so a change in any of them must be carried
// over here.
constexpr const char* Help =
    R"(usage: zarvel listview [--appearance NAME] [--edit-mode] [--width W] [--items FILE] [--json] [-o FILE.png]
       zarvel listview --list [--json] [-o FILE.png]

Puts the library's list view, W pixels wide (default 320), on a right-to-left form and fills it with
the items of FILE, one item a line (UTF-8): its text, a tab and its detail (without a tab the whole
line is the text; blank lines are passed over), or with three items in Persian and English when there
is no FILE. Every item has a 32 x 32 image and a text button captioned "ویرایش". Each row is laid out
by its appearance, then every row's six objects are printed, in the coordinates of the row.
  --appearance NAME  the appearance of the rows: one for items (for items in edit mode with
                     --edit-mode) draws items; one only for headers or footers makes the rows headers,
                     respectively footers. Default: the registry's default for items (in edit mode)
  --edit-mode        the list is in edit mode: items are drawn with the edit-mode appearance
  --list             the registered appearances in registration order, each with its class and options
                     (bits 0-3: for headers, footers, items, items in edit mode; bits 4-7: the default
                     for each), then the default appearance of each kind of row; with -o a picture of a
                     row of every one, one under another
  --json             {"items":[{"objects":{"text":{"visible":B,"x":X,"y":Y,"width":W,"height":H},
                     "detail":{...},"image":{...},"accessory":{...},"textButton":{...},
                     "glyphButton":{...}}},...]}; with --list {"appearances":[{"name":N,"class":C,
                     "options":O},...],"defaults":{"item":N,"itemEdit":N,"header":N,"footer":N}}
  -o FILE.png        the form with the list
Plain output: for each row its number and text, then a line for each object: whether it is visible and
drawn, its alignment in the row and of its text, its place offset, its place (x,y width x height) and
its width when visible.
Unknown appearance names and appearances that serve no row of the list are bad usage (status 2); a file
that cannot be read, or a line with more than one tab, is bad input (status 1).
)";

// These are the pixels left around the list on every side of the form. They are also the x of each
// list when every appearance is drawn.
constexpr float Margin = 8;
// More rows are refused: each is laid out and printed, and the picture grows with them.
constexpr size_t MaxItems = 2000;

// One line of the items file, already converted from UTF-8; Detail is empty when the line has no
// tab.
struct TItemLine {
    Sys::string Text, Detail;
};

std::vector<TItemLine> ReadItems(const std::string& Name) {
    // The file is opened in binary mode, so CRLF lines arrive with their '\r', which is stripped
    // below.
    std::ifstream in(Name, std::ios::binary);
    if (!in) throw TInputError("cannot read " + Name);
    std::vector<TItemLine> items;
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines of only spaces and tabs are skipped but still counted, so error messages give the
        // file's own line numbers.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const size_t tab = line.find('\t');
        // "a\tb" gives text a and detail b, "a" gives text a alone, and "\tb" gives an empty text.
        // "a\tb\tc" is refused.
        if (tab != std::string::npos && line.find('\t', tab + 1) != std::string::npos)
            throw TInputError("line " + std::to_string(number) + ": more than one tab");
        // The check runs before each push, so the 2001st item is the one that fails; blank lines
        // are not counted.
        if (items.size() == MaxItems) throw TInputError("more than " + std::to_string(MaxItems) + " items");
        items.push_back({Sys::Utf8ToString(line.substr(0, tab)),
                         tab == std::string::npos ? Sys::string() : Sys::Utf8ToString(line.substr(tab + 1))});
    }
    return items;
}

std::vector<TItemLine> SampleItems() {
    // The texts mix Persian and English, with Persian digits in the third item, so the rows carry
    // both directions.
    return {{Sys::Utf8ToString("سلام دنیا"), u"Hello world"},
            {u"An English item", Sys::Utf8ToString("جزئیات")},
            {Sys::Utf8ToString("فهرست ۱۲ items"), Sys::Utf8ToString("۳ مورد")}};
}

// The image every item shows: a blue tile with a white bar.
std::shared_ptr<const FMX::TBitmap> SampleImage() {
    auto image = std::make_shared<FMX::TBitmap>(32, 32);
    image->Clear(0xFF3A7BD5);
    std::unique_ptr<FMX::TCanvas> canvas =
        FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), *image);
    if (canvas->BeginScene()) {
        canvas->Fill().Color = FMX::TAlphaColors::White;
        // Left 8, top 13, right 24 and bottom 19 make a 16 x 6 bar, with 8 pixels on either side
        // and 13 above and below.
        canvas->FillRect({8, 13, 24, 19}, 1);
        canvas->EndScene();
    }
    return image;
}

void Fill(FMX::TListView& List, const std::vector<TItemLine>& Lines, FMX::TListItemPurpose Purpose) {
    // The shared_ptr lets one bitmap serve every item instead of building one per row.
    const std::shared_ptr<const FMX::TBitmap> image = SampleImage();
    for (size_t i = 0; i < Lines.size(); ++i) {
        FMX::TListViewItem& item = List.Add();
        item.Text = Lines[i].Text;
        item.Detail = Lines[i].Detail;
        item.ButtonText = Sys::Utf8ToString("ویرایش");
        item.Purpose = Purpose;
        item.Bitmap = image;
        // Rows 1, 3, 5 and so on are checked and the others are not, so both check states appear.
        item.Checked = i % 2 == 0;
    }
}

// Whole values print without a fraction, so 12.0 becomes "12"; all other values go through Fixed.
std::string Number(float V) {
    return V == std::round(V) ? std::to_string(int64_t(V)) : Fixed(V);
}

const char* AlignName(FMX::TListItemAlign A) {
    switch (A) {
    case FMX::TListItemAlign::Leading: return "leading";
    case FMX::TListItemAlign::Center: return "center";
    // Trailing falls out of the switch, so any other value also reads as trailing and every path
    // returns a name.
    case FMX::TListItemAlign::Trailing: break;
    }
    return "trailing";
}

const char* TextAlignName(FMX::TTextAlign A) {
    switch (A) {
    case FMX::TTextAlign::Leading: return "leading";
    case FMX::TTextAlign::Center: return "center";
    case FMX::TTextAlign::Trailing: break;
    }
    return "trailing";
}

// The objects under their property names in lower camel case, in the order of the framework's.
constexpr std::pair<FMX::TItemObjectKind, const char*> ObjectNames[] = {
    {FMX::TItemObjectKind::Text, "text"},
    {FMX::TItemObjectKind::Detail, "detail"},
    {FMX::TItemObjectKind::Image, "image"},
    {FMX::TItemObjectKind::Accessory, "accessory"},
    {FMX::TItemObjectKind::TextButton, "textButton"},
    {FMX::TItemObjectKind::GlyphButton, "glyphButton"}};

void PrintRow(FMX::TListView& List, int32_t Index, bool Json) {
    // LayoutItem lays the row out by its appearance and returns its objects. It returns null when
    // no appearance serves the row, which is reported with the 1-based row number.
    const FMX::TCustomItemObjects* objects = List.LayoutItem(Index);
    if (!objects) throw TInputError("no appearance for row " + std::to_string(Index + 1));
    // Rows must be printed in order from 0, because the comma goes before every row except the
    // first.
    if (Json)
        std::cout << (Index ? "," : "") << "{\"objects\":{";
    else
        std::cout << "row " << Index + 1 << ": " << Utf8(List.Items(Index).Text) << "\n";
    bool first = true;
    // Objects come in ObjectNames order, and their place is in the row's coordinates.
    for (const auto& [kind, name] : ObjectNames) {
        const FMX::TCommonObjectAppearance& o = objects->Object(kind);
        const FMX::TRectF place = o.Place();
        if (Json) {
            std::cout << (first ? "" : ",") << "\"" << name
                      << "\":{\"visible\":" << (o.Visible() ? "true" : "false")
                      << ",\"x\":" << Number(place.Left) << ",\"y\":" << Number(place.Top)
                      << ",\"width\":" << Number(place.Width()) << ",\"height\":" << Number(place.Height())
                      << "}";
        } else {
            // "drawn" is added only when the row's objects report the object as active. The width
            // shown is GetActualWidth, with GetWidthWhenVisible in parentheses.
            std::cout << "  " << name << ": " << (o.Visible() ? "visible" : "hidden")
                      << (objects->IsActive(o) ? ", drawn" : "") << ", align " << AlignName(o.Align())
                      << ", text align " << TextAlignName(o.TextAlign()) << ", offset "
                      << Number(o.PlaceOffset().X) << "," << Number(o.PlaceOffset().Y) << ", place "
                      << Number(place.Left) << "," << Number(place.Top) << " " << Number(place.Width()) << "x"
                      << Number(place.Height()) << ", width " << Number(o.GetActualWidth()) << " ("
                      << Number(o.GetWidthWhenVisible()) << " when visible)\n";
        }
        first = false;
    }
    if (Json) std::cout << "}}";
}

void SaveForm(FMX::TCommonCustomForm& Form, const std::string& Path) {
    // The size is rounded up so the picture covers the whole form: a form 336.4 wide gives 337
    // pixels.
    FMX::TBitmap picture(int(std::ceil(Form.Width())), int(std::ceil(Form.Height())));
    Form.PaintTo(picture);
    SavePicture(picture, Path);
}

// One row of every registered appearance, in a list of its own, one list under another.
void DrawEveryAppearance(float Width, const std::string& Path) {
    FMX::TCommonCustomForm form;
    form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
    float top = Margin;
    // One list per appearance, each holding a single item, stacked in registration order.
    for (const FMX::TRegisteredAppearance& a : FMX::TAppearancesRegistry::Appearances()) {
        auto& list = *form.AddObject(std::make_unique<Zarvel::TListView>());
        FMX::TListItemPurpose purpose = FMX::TListItemPurpose::None;
        // An item appearance is used for items, and otherwise an edit-mode one is used in an
        // edit-mode list. Every other appearance is set as the header appearance, and its row is
        // given the Header purpose.
        if (a.IsFor(FMX::TAppearanceType::Item)) {
            list.SetAppearanceName(FMX::TAppearanceType::Item, a.Name);
        } else if (a.IsFor(FMX::TAppearanceType::ItemEdit)) {
            list.SetEditMode(true);
            list.SetAppearanceName(FMX::TAppearanceType::ItemEdit, a.Name);
        } else {
            purpose = FMX::TListItemPurpose::Header;
            list.SetAppearanceName(FMX::TAppearanceType::Header, a.Name);
        }
        Fill(list, {{Sys::Utf8ToString("نمونهٔ ") + Sys::Utf8ToString(a.Name), Sys::Utf8ToString("جزئیات")}},
             purpose);
        // Bounds are set after Fill because the content height depends on the row. top then moves
        // down by the list's height, so the lists touch with no gap.
        list.SetBounds({Margin, top, Margin + Width, top + list.ContentHeight()});
        top += list.Height();
    }
    // There is a margin on every side: with width 320 the form is 336 wide and Margin taller than
    // the stacked lists.
    form.SetSize(Width + 2 * Margin, top + Margin);
    SaveForm(form, Path);
}

void PrintAppearances(bool Json) {
    const auto& appearances = FMX::TAppearancesRegistry::Appearances();
    if (Json) std::cout << "{\"appearances\":[";
    for (size_t i = 0; i < appearances.size(); ++i) {
        const FMX::TRegisteredAppearance& a = appearances[i];
        char options[8];
        // Plain output shows the option bits as two hex digits, for example 0x04 when only bit 2
        // is set; JSON gives the same bits in decimal.
        std::snprintf(options, sizeof options, "0x%02X", unsigned(a.Options.ToBits()));
        if (Json)
            std::cout << (i ? "," : "") << "{\"name\":" << JsonString(Sys::Utf8ToString(a.Name))
                      << ",\"class\":" << JsonString(Sys::Utf8ToString(a.Class->ClassName))
                      << ",\"options\":" << unsigned(a.Options.ToBits()) << "}";
        else
            std::cout << a.Name << ": " << a.Class->ClassName << ", options " << options << "\n";
    }
    constexpr std::pair<FMX::TAppearanceType, const char*> Kinds[] = {
        {FMX::TAppearanceType::Item, "item"},
        {FMX::TAppearanceType::ItemEdit, "itemEdit"},
        {FMX::TAppearanceType::Header, "header"},
        {FMX::TAppearanceType::Footer, "footer"}};
    std::cout << (Json ? "],\"defaults\":{" : "defaults:");
    bool first = true;
    for (const auto& [type, name] : Kinds) {
        // A kind of row with no default gives null in JSON and none in plain output.
        const FMX::TRegisteredAppearance* d = FMX::TAppearancesRegistry::DefaultAppearance(type);
        if (Json)
            std::cout << (first ? "" : ",") << "\"" << name
                      << "\":" << (d ? JsonString(Sys::Utf8ToString(d->Name)) : std::string("null"));
        else
            std::cout << " " << name << " " << (d ? d->Name : std::string("none"));
        first = false;
    }
    std::cout << (Json ? "}}\n" : "\n");
}

} // namespace

int ListView(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments,
                          {{"appearance", true},
                           {"edit-mode"},
                           {"width", true},
                           {"items", true},
                           {"list"},
                           {"json"},
                           {"o", true}},
                          0);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // The width lies between 0 and 4000 pixels and is 320 when absent.
    const float width = float(Number(args, "width", "320", 0, 4000));
    const bool json = args.Has("json");
    if (args.Has("list")) {
        // --list rejects the options that describe rows. With -o, the picture is saved before the
        // listing is printed.
        if (args.Has("appearance") || args.Has("edit-mode") || args.Has("items"))
            throw TUsageError("--list takes only --width, --json and -o");
        if (args.Has("o")) DrawEveryAppearance(width, args.Value("o", ""));
        PrintAppearances(json);
        return 0;
    }

    const bool editMode = args.Has("edit-mode");
    const FMX::TAppearanceType itemType =
        editMode ? FMX::TAppearanceType::ItemEdit : FMX::TAppearanceType::Item;
    FMX::TAppearanceType rowType = itemType;
    // An appearance that serves items in the current mode leaves rowType as the item type.
    // Otherwise header is tried before footer, so an appearance for both makes header rows. For
    // example, a header-only appearance without --edit-mode turns every row into a header.
    const std::string name = args.Value("appearance", "");
    if (!name.empty()) {
        const FMX::TRegisteredAppearance* found = FMX::TAppearancesRegistry::Find(name);
        if (!found)
            throw TUsageError("no appearance is named " + name + " (zarvel listview --list names them)");
        if (!found->IsFor(itemType)) {
            if (found->IsFor(FMX::TAppearanceType::Header))
                rowType = FMX::TAppearanceType::Header;
            else if (found->IsFor(FMX::TAppearanceType::Footer))
                rowType = FMX::TAppearanceType::Footer;
            else if (editMode)
                throw TUsageError(name +
                                  " is an appearance for items out of edit mode: leave out --edit-mode");
            else
                throw TUsageError(name + " is an appearance for items in edit mode: add --edit-mode");
        }
    }
    // The file is read only after the appearance is accepted, so a usage error is reported before
    // any input error.
    const std::vector<TItemLine> lines =
        args.Has("items") ? ReadItems(args.Value("items", "")) : SampleItems();

    FMX::TCommonCustomForm form;
    form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
    // The form owns the list through AddObject, so the reference stays valid for as long as form
    // lives.
    auto& list = *form.AddObject(std::make_unique<Zarvel::TListView>());
    list.SetEditMode(editMode);
    // Without --appearance, the list keeps the registry's default for each kind of row.
    if (!name.empty()) list.SetAppearanceName(rowType, name);
    Fill(list, lines,
         rowType == FMX::TAppearanceType::Header   ? FMX::TListItemPurpose::Header
         : rowType == FMX::TAppearanceType::Footer ? FMX::TListItemPurpose::Footer
                                                   : FMX::TListItemPurpose::None);
    // This comes after Fill because ContentHeight depends on the rows. The form is then the list's
    // height plus a margin above and below.
    list.SetBounds({Margin, Margin, Margin + width, Margin + list.ContentHeight()});
    form.SetSize(width + 2 * Margin, list.Height() + 2 * Margin);
    // The picture is saved before any row is printed.
    if (args.Has("o")) SaveForm(form, args.Value("o", ""));
    if (json) std::cout << "{\"items\":[";
    for (int32_t i = 0; i < list.Count(); ++i) PrintRow(list, i, json);
    if (json) std::cout << "]}\n";
    return 0;
}

} // namespace ZarvelTool
