// zarvel listview from the outside: bad usage and input, the registered appearances and defaults, where
// the objects of a row stand, and the picture of a row of every appearance in a right-to-left list.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ZarvelTest::RunTool;

TEST(ToolListView, BadUsageAndInput) {
    EXPECT_EQ(RunTool("listview --help").Status, 0);
    // Each of these is a usage error and must end with status 2; streaming the arguments names the
    // one that failed.
    for (const char* arguments :
         {"listview --width x", "listview --width -1", "listview extra", "listview --appearance Nothing",
          "listview --appearance ListItemDelete-RTL", "listview --edit-mode --appearance ListItem-RTL",
          "listview --list --edit-mode"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
    // A file that cannot be read is the input's fault, so status 1 rather than the usage status 2.
    EXPECT_EQ(RunTool("listview --items /nonexistent/items.txt").Status, 1);
    const std::filesystem::path items = ZarvelTest::TemporaryPath("listview-items.txt");
    // The unnamed ofstream is destroyed at the end of this statement, so the line is flushed and
    // the file closed before the tool reads it.
    std::ofstream(items) << "one\ttwo\tthree\n";
    // One tab splits a line into its parts; a second tab makes the line bad input, status 1.
    EXPECT_EQ(RunTool("listview --items " + items.string()).Status, 1) << "a line with two tabs";
    std::filesystem::remove(items);
}

TEST(ToolListView, AppearancesAndDefaults) {
    // The JSON listing gives every registered appearance in order, followed by the defaults.
    const auto r = RunTool("listview --list --json");
    ASSERT_EQ(r.Status, 0);
    // The comparison is exact, so renaming, reordering or adding any of the eighteen appearances,
    // or changing a default, breaks it; the footer shares the header's default.
    EXPECT_EQ(
        r.Out,
        "{\"appearances\":["
        "{\"name\":\"Custom-RTL\",\"class\":\"TCustomizeItemObjectsRTL\",\"options\":15},"
        "{\"name\":\"ListItem-RTL\",\"class\":\"TListItemAppearanceRTL\",\"options\":68},"
        "{\"name\":\"ListItemDelete-RTL\",\"class\":\"TListItemDeleteAppearanceRTL\",\"options\":8},"
        "{\"name\":\"ListItemShowCheck-RTL\",\"class\":\"TListItemShowCheckAppearanceRTL\",\"options\":136},"
        "{\"name\":\"ListItemRightDetail-RTL\",\"class\":\"TListItemRightDetailAppearanceRTL\",\"options\":4}"
        ","
        "{\"name\":\"ListItemRightDetailDelete-RTL\",\"class\":\"TListItemRightDetailDeleteAppearanceRTL\","
        "\"options\":8},"
        "{\"name\":\"ListItemRightDetailShowCheck-RTL\",\"class\":"
        "\"TListItemRightDetailShowCheckAppearanceRTL\",\"options\":8},"
        "{\"name\":\"ImageListItem-RTL\",\"class\":\"TImageListItemAppearanceRTL\",\"options\":4},"
        "{\"name\":\"ImageListItemDelete-RTL\",\"class\":\"TImageListItemDeleteAppearanceRTL\",\"options\":8}"
        ","
        "{\"name\":\"ImageListItemShowCheck-RTL\",\"class\":\"TImageListItemShowCheckAppearanceRTL\","
        "\"options\":8},"
        "{\"name\":\"ImageListItemBottomDetail-RTL\",\"class\":\"TImageListItemBottomDetailAppearanceRTL\","
        "\"options\":4},"
        "{\"name\":\"ImageListItemBottomDetailShowCheck-RTL\",\"class\":"
        "\"TImageListItemBottomDetailShowCheckAppearanceRTL\",\"options\":8},"
        "{\"name\":\"ImageListItemBottomDetailRightButton-RTL\",\"class\":"
        "\"TImageListItemBottomDetailRightButtonAppearanceRTL\",\"options\":4},"
        "{\"name\":\"ImageListItemBottomDetailRightButtonShowCheck-RTL\",\"class\":"
        "\"TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL\",\"options\":8},"
        "{\"name\":\"ImageListItemRightButton-RTL\",\"class\":\"TImageListItemRightButtonAppearanceRTL\","
        "\"options\":4},"
        "{\"name\":\"ImageListItemRightButtonDelete-RTL\",\"class\":"
        "\"TImageListItemRightButtonDeleteAppearanceRTL\",\"options\":8},"
        "{\"name\":\"ImageListItemRightButtonShowCheck-RTL\",\"class\":"
        "\"TImageListItemRightButtonShowCheckAppearanceRTL\",\"options\":8},"
        "{\"name\":\"ListHeader-RTL\",\"class\":\"TListHeaderObjectsRTL\",\"options\":51}],"
        "\"defaults\":{\"item\":\"ListItem-RTL\",\"itemEdit\":\"ListItemShowCheck-RTL\","
        "\"header\":\"ListHeader-RTL\",\"footer\":\"ListHeader-RTL\"}}\n");
    // Without --json the same options are printed in hexadecimal.
    const auto plain = RunTool("listview --list");
    // The JSON's 136 appears here as 0x88 (8 × 16 + 8); find is used so the other lines may change
    // freely.
    EXPECT_NE(plain.Out.find("ListItemShowCheck-RTL: TListItemShowCheckAppearanceRTL, options 0x88\n"),
              std::string::npos)
        << plain.Out;
    EXPECT_NE(
        plain.Out.find("defaults: item ListItem-RTL itemEdit ListItemShowCheck-RTL header ListHeader-RTL "
                       "footer ListHeader-RTL\n"),
        std::string::npos)
        << plain.Out;
}

// An image item 320 wide: the image at the right edge, the text 41 left of its place, the accessory at
// the left, the text's box from 7 past the accessory; the objects the appearance hides keep their places.
TEST(ToolListView, ObjectsOfARow) {
    // The blank second line adds no item: the JSON below holds only one.
    const std::filesystem::path items = ZarvelTest::TemporaryPath("listview-row.txt");
    std::ofstream(items) << "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\tdetail\n\n";
    const auto r = RunTool("listview --json --appearance ImageListItem-RTL --items " + items.string());
    ASSERT_EQ(r.Status, 0);
    // Worked numbers: the text runs from 23 (accessory width 16 plus 7) to 23 + 256 = 279 = 320 −
    // 41. The image ends at 288 + 32 = 320. The image (6 + 32 + 6), the accessory (14 + 16 + 14)
    // and the text button (9 + 26 + 9) are each centred in the 44-high row. The hidden glyph
    // button ends at 298 + 22 = 320.
    EXPECT_EQ(r.Out,
              "{\"items\":[{\"objects\":{"
              "\"text\":{\"visible\":true,\"x\":23,\"y\":0,\"width\":256,\"height\":44},"
              "\"detail\":{\"visible\":false,\"x\":0,\"y\":0,\"width\":320,\"height\":44},"
              "\"image\":{\"visible\":true,\"x\":288,\"y\":6,\"width\":32,\"height\":32},"
              "\"accessory\":{\"visible\":true,\"x\":0,\"y\":14,\"width\":16,\"height\":16},"
              "\"textButton\":{\"visible\":false,\"x\":0,\"y\":9,\"width\":64,\"height\":26},"
              "\"glyphButton\":{\"visible\":false,\"x\":298,\"y\":11,\"width\":22,\"height\":22}}}]}\n");
    // In plain output a header row is 24 high; at width 0 its text is placed at x −1 and still
    // gets width 1.
    const auto header = RunTool("listview --appearance ListHeader-RTL --width 0 --items " + items.string());
    ASSERT_EQ(header.Status, 0);
    EXPECT_NE(
        header.Out.find("  text: visible, drawn, align trailing, text align trailing, offset 0,0, place -1,0 "
                        "1x24, width 1 (1 when visible)\n"),
        std::string::npos)
        << "a row 0 wide still gives its text 1\n"
        << header.Out;
    std::filesystem::remove(items);
}

// A row of each of the eighteen, one under another: every row's text stands in the right half.
TEST(ToolListView, PictureOfEveryAppearance) {
    const std::filesystem::path png = ZarvelTest::TemporaryPath("listview-all.png");
    // Run with --list and -o, the tool draws one row of every appearance into a single picture.
    const auto r = RunTool("listview --list -o " + png.string());
    ASSERT_EQ(r.Status, 0);
    FMX::TBitmap picture;
    picture.LoadFromPNG(png.string());
    // The rows are 320 wide with an 8-pixel margin on each side: 8 + 320 + 8 = 336.
    ASSERT_EQ(picture.Width(), 336);
    // Seventeen item rows of 44, then the header's 24, plus 8 above and 8 below.
    ASSERT_EQ(picture.Height(), 17 * 44 + 24 + 16);
    // The first row starts below the 8-pixel top margin.
    int top = 8;
    for (int row = 0; row < 18; ++row) {
        // Row 17, the last, is the header appearance and is 24 high.
        const int height = row == 17 ? 24 : 44;
        // The ink is measured inside the row's own band, from x 8 to 328, so the margins are not
        // counted.
        const ZarvelTest::TInk ink = ZarvelTest::InkIn(picture, ZarvelTest::TInk{8, top, 328, top + height});
        if (row > 0) { // the customisable appearance shows nothing by default
            EXPECT_GT(ink.Pixels, 30) << "row " << row;
            // 168 is the picture's middle (336 / 2); the row's ink must reach past it.
            EXPECT_GT(ink.Right, 168) << "row " << row;
        }
        top += height;
    }
    std::filesystem::remove(png);
}
