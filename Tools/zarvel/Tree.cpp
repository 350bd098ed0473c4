// zarvel tree: a tree view filled from an indented outline, some of its items collapsed, and where each
// item stands: the library's tree, whose items hang from the right edge, on a right-to-left form, or
// the framework's own, indented from the left, to compare.
#include "Arguments.h"
#include "Commands.h"

#include "FMX.Forms.h"
#include "RTL.TreeView.h"
#include "System.Character.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

namespace ZarvelTool {

namespace {

// Printed on --help before any input is read.
constexpr const char* Help =
    R"(usage: zarvel tree [--rtl-form] [--width W] [--indent N] [--collapse PATH]... [--json] [-o FILE.png]
                  [FILE]

Fills a tree view W pixels wide (default 300) with the items of an outline read from FILE, or from
standard input: one item a line (UTF-8), indented by two spaces for each level below the top; blank
lines are passed over. Every item with children is expanded, except those --collapse names. Last it
prints each item, in the tree's order, collapsed children included, with its level and its rectangle in
the coordinates of the tree's content, whose width is the room the items are placed in.
  --rtl-form       a right-to-left form with the library's tree view: an item stands at
                   X = content width - width - (level - 1) x indent (0 when below), its caption at the
                   right. Without it, the framework's tree view: X = (level - 1) x indent
  --indent N       the indent step of every level (default 19)
  --collapse PATH  collapses the item PATH names: the captions from the top level down, joined by "/"
  --json           {"contentWidth":W,"items":[{"text":T,"level":L,"rect":[l,t,r,b],"shown":B},...]};
                   the children of a collapsed item are not shown and keep the framework's rectangles
  -o FILE.png      the form with the tree
Plain output: the content's width, then a line for each item, indented by its level: its caption,
level, rectangle, and "hidden" for an item that does not show.
An outline line indented by an odd number of spaces or by a tab, or deeper than the line before allows,
is bad input (exit status 1).
)";

// Room around the tree on every side of the form.
constexpr float Margin = 8;
// Deeper outlines are refused: every level adds a step to each of its items' placement.
constexpr size_t MaxLevels = 200;

// One non-blank outline line: its caption without the leading spaces, and its depth at two spaces
// per level.
struct TOutlineItem {
    Sys::string Text;
    size_t Level; // from 0
};

// Blank and space-only lines are skipped but still counted, so each error names the line as it
// stands in the input. The level may drop any number of steps but rise by at most one. After a
// level 1 line, level 2 is allowed and level 3 is not, and the first line must be level 0.
std::vector<TOutlineItem> ReadOutline(const std::string& Text) {
    std::vector<TOutlineItem> items;
    std::istringstream in(Text);
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
        // A CR before the newline is dropped, so CRLF input reads like LF input and no CR ends up
        // in a caption.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Only spaces count as indentation, so a tab right after them is refused. Example: "  \tX"
        // stops at the tab. A tab after the first character stays in the caption.
        if (line[start] == '\t')
            throw TInputError(where + "indented with a tab; indent by two spaces a level");
        if (start % 2) throw TInputError(where + "indented by an odd number of spaces");
        // Example: four spaces give level 2.
        const size_t level = start / 2;
        if (level > (items.empty() ? 0 : items.back().Level + 1))
            throw TInputError(where + "indented more than one level below the line before");
        if (level >= MaxLevels)
            throw TInputError(where + "deeper than " + std::to_string(MaxLevels) + " levels");
        // The caption keeps everything after the indentation, trailing spaces included.
        items.push_back({Sys::Utf8ToString(line.substr(start)), level});
    }
    return items;
}

// Only the first positional argument is read. The file is opened in binary, so CR bytes reach
// ReadOutline, which drops them.
std::string ReadInput(const TArguments& Args) {
    if (Args.Positionals().empty()) return std::string(std::istreambuf_iterator<char>(std::cin), {});
    const std::string& name = Args.Positionals().front();
    std::ifstream in(name, std::ios::binary);
    if (!in) throw TInputError("cannot read " + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The items of the outline, made with NewItem, in a tree; every item with children expanded.
void Fill(FMX::TTreeView& Tree, const std::vector<TOutlineItem>& Outline,
          const std::function<std::unique_ptr<FMX::TTreeViewItem>()>& NewItem) {
    std::vector<FMX::TTreeViewItem*> path; // the last item of each level
    for (const TOutlineItem& entry : Outline) {
        std::unique_ptr<FMX::TTreeViewItem> item = NewItem();
        item->SetText(entry.Text);
        // path is cut to the item's level, so path.back() is its parent. For a level 2 item, path
        // keeps the last items of levels 0 and 1. ReadOutline's one-step rule ensures path is
        // never shorter than that.
        path.resize(entry.Level);
        FMX::TTreeViewItem* added =
            entry.Level == 0 ? Tree.AddObject(std::move(item)) : path.back()->AddObject(std::move(item));
        // A parent is expanded whenever it gains a child, so an item without children is never
        // expanded here.
        if (entry.Level > 0) path.back()->SetIsExpanded(true);
        // The new item becomes the last of its level for the lines after it.
        path.push_back(added);
    }
}

// Matches one caption per level and takes the first child whose text equals it, so of two siblings
// with the same caption only the first can be reached. A step with no match throws TInputError. An
// empty path looks for a top-level item with an empty caption, and "a/" looks for an empty caption
// under "a".
FMX::TTreeViewItem* FindPath(const FMX::TTreeView& Tree, const std::string& Path) {
    FMX::TTreeViewItem* found = nullptr;
    size_t start = 0;
    for (;;) {
        const size_t slash = std::min(Path.find('/', start), Path.size());
        const Sys::string caption = Sys::Utf8ToString(Path.substr(start, slash - start));
        const int32_t count = found ? found->Count() : Tree.Count();
        FMX::TTreeViewItem* next = nullptr;
        for (int32_t i = 0; i < count && !next; ++i) {
            FMX::TTreeViewItem* item = found ? found->ItemByIndex(i) : Tree.ItemByIndex(i);
            if (item->Text() == caption) next = item;
        }
        if (!next) throw TInputError("no item at " + Path);
        found = next;
        if (slash == Path.size()) return found;
        start = slash + 1;
    }
}

// A whole value prints without decimals, so 8.0 prints as "8"; fractions go through Fixed.
std::string Coordinate(float V) {
    return V == std::round(V) ? std::to_string(int64_t(V)) : Fixed(V);
}

// The width printed is that of the tree's content area, which the item rectangles are measured in.
// Items are walked by global index, and Visible tells the ones that do not show.
void Print(const FMX::TTreeView& Tree, bool Json) {
    const float contentWidth = Tree.Content()->LocalRect().Width();
    if (Json)
        std::cout << "{\"contentWidth\":" << Coordinate(contentWidth) << ",\"items\":[";
    else
        std::cout << "content width: " << Coordinate(contentWidth) << "\n";
    // The global index runs over every item depth-first, so the output follows the outline's
    // order.
    for (int32_t i = 0; i < Tree.GlobalCount(); ++i) {
        const FMX::TTreeViewItem& item = *Tree.ItemByGlobalIndex(i);
        const FMX::TRectF r = item.BoundsRect();
        const std::string rect = "[" + Coordinate(r.Left) + "," + Coordinate(r.Top) + "," +
                                 Coordinate(r.Right) + "," + Coordinate(r.Bottom) + "]";
        if (Json)
            std::cout << (i ? "," : "") << "{\"text\":" << JsonString(item.Text())
                      << ",\"level\":" << item.Level() << ",\"rect\":" << rect
                      << ",\"shown\":" << (item.Visible() ? "true" : "false") << "}";
        else
            std::cout << std::string(size_t(item.Level() - 1) * 2, ' ') << Utf8(item.Text()) << ": level "
                      << item.Level() << ", " << rect << (item.Visible() ? "" : ", hidden") << "\n";
    }
    if (Json) std::cout << "]}\n";
}

} // namespace

int Tree(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(
        arguments,
        {{"rtl-form"}, {"width", true}, {"indent", true}, {"collapse", true}, {"json"}, {"o", true}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    const float width = float(Number(args, "width", "300", 20, 4000));
    // The indent step is taken within 0 and 1000, with 19 as the default.
    const float indent = float(Number(args, "indent", "19", 0, 1000));
    const bool rtl = args.Has("rtl-form");
    const std::vector<TOutlineItem> outline = ReadOutline(ReadInput(args));

    FMX::TCommonCustomForm form;
    form.BiDiMode = rtl ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // A right-to-left form gets the library's tree and items, and any other form gets the
    // framework's own. This lets the two be compared on the same outline.
    std::unique_ptr<FMX::TTreeView> made;
    if (rtl)
        made = std::make_unique<Zarvel::TTreeView>();
    else
        made = std::make_unique<FMX::TTreeView>();
    FMX::TTreeView& tree = *form.AddObject(std::move(made));
    // The height of 40 holds only until the items are in, when the content's real height is known.
    tree.SetBounds({Margin, Margin, Margin + width, Margin + 40});
    tree.SetIndentStep(indent);
    // Filling and collapsing both happen between BeginUpdate and EndUpdate.
    tree.BeginUpdate();
    Fill(tree, outline, [rtl]() -> std::unique_ptr<FMX::TTreeViewItem> {
        if (rtl) return std::make_unique<Zarvel::TTreeViewItem>();
        return std::make_unique<FMX::TTreeViewItem>();
    });
    // Collapsing after Fill undoes the expansion that Fill set. An unknown path throws before
    // anything is drawn.
    for (const std::string& path : args.Values("collapse")) FindPath(tree, path)->SetIsExpanded(false);
    tree.EndUpdate();
    // As tall as the items that show need.
    const float height =
        std::max(40.f, tree.Content()->Height() + tree.Padding().Top + tree.Padding().Bottom);
    tree.SetBounds({Margin, Margin, Margin + width, Margin + height});
    // The form is the tree plus Margin on every side.
    form.SetSize(width + 2 * Margin, height + 2 * Margin);
    if (args.Has("o")) {
        // The form is painted only when -o asks for a picture.
        FMX::TBitmap picture(int(form.Width()), int(form.Height()));
        form.PaintTo(picture);
        SavePicture(picture, args.Value("o", ""));
    }
    Print(tree, args.Has("json"));
    return 0;
}

} // namespace ZarvelTool
