// zarvel combo and zarvel search from the outside: usage errors, key scripts with Alt+Down, Escape and
// the wheel and what they leave, the search box's alignment by the form's direction and its button
// layouts, and the pictures: the open list drawn under the combo, over the form.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using ZarvelTest::RunTool;

// Every command line here must end with status 2, while --help alone ends with 0. The cases
// include an index past the two items (2 with a,b), the index -2, a stray word after the items,
// wheel steps that are not whole numbers (x, 1.5), and unknown --align values or key names for
// combo and search.
TEST(ToolCombo, UsageErrors) {
    EXPECT_EQ(RunTool("combo --help").Status, 0);
    for (const char* arguments :
         {"combo", "combo --items a,b --index 2", "combo --items a --index -2", "combo --items a x",
          "combo --items a --keys wheel:x", "combo --items a --keys wheel:1.5", "combo --items a --align up",
          "search --align up", "search a b", "search --keys Nope"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
}

// Each script runs on a fresh combo. Only the start of the JSON is compared, so fields after the
// listed ones are free. Down with no --index picks "a" at 0. With index 2, Alt+Down,Up,Up opens
// the list and moves its highlight to 0, but text and itemIndex stay at c and 2 while the list is
// open. Return instead commits the highlighted b at 1 and closes the list. Escape closes it and
// leaves the item untouched. From item 1, wheel:-1 lands on 2 and wheel:2 on 0.
TEST(ToolCombo, ScriptsAndWhatTheyLeave) {
    struct TCase {
        const char* Arguments;
        const char* Json;
    } cases[] = {
        {"--items a,b,c --keys Down", R"({"text":"a","itemIndex":0,"droppedDown":false,"listIndex":0,)"},
        {"--items a,b,c --index 2 --keys Alt+Down,Up,Up",
         R"({"text":"c","itemIndex":2,"droppedDown":true,"listIndex":0,)"},
        {"--items a,b,c --index 2 --keys Alt+Down,Up,Return",
         R"({"text":"b","itemIndex":1,"droppedDown":false,"listIndex":1,)"},
        {"--items a,b,c --index 0 --keys Alt+Down,Down,Down,Escape",
         R"({"text":"a","itemIndex":0,"droppedDown":false,"listIndex":0,)"},
        {"--items a,b,c --index 1 --keys wheel:-1", R"({"text":"c","itemIndex":2,"droppedDown":false,)"},
        {"--items a,b,c --index 1 --keys wheel:2", R"({"text":"a","itemIndex":0,"droppedDown":false,)"},
        {"--items 'a\\,b,c' --index 0", R"({"text":"a,b","itemIndex":0,)"},
        {"--items a,b --index 0 --read-only --keys Down", R"({"text":"a","itemIndex":0,)"},
    };
    for (const TCase& c : cases) {
        const auto r = RunTool(std::string("combo --json ") + c.Arguments);
        ASSERT_EQ(r.Status, 0) << c.Arguments << "\n" << r.Out;
        // rfind with position 0 only looks for a match starting at 0, so this is a prefix test.
        EXPECT_EQ(r.Out.rfind(c.Json, 0), 0u) << c.Arguments << "\n" << r.Out;
    }
    // On a right-to-left form with trailing alignment, a Persian item is reported as given and the
    // JSON marks rightToLeft true.
    const auto rtl = RunTool("combo --json --rtl-form --align trailing --items 'سیب,موز' --index 1");
    EXPECT_NE(rtl.Out.find(R"("text":"موز")"), std::string::npos) << rtl.Out;
    EXPECT_NE(rtl.Out.find(R"("rightToLeft":true)"), std::string::npos) << rtl.Out;
}

// The open list is drawn in a frame under the combo, its chosen row shaded, in either form direction.
TEST(ToolCombo, ThePictureShowsTheOpenListUnderTheCombo) {
    // The same file name serves both passes, and it is removed at the end of each one.
    for (const char* form : {"", "--rtl-form --align trailing "}) {
        const std::string png = ZarvelTest::TemporaryPath("combo.png");
        // The script opens the list and moves its highlight to the second row, among items that
        // mix Persian and Latin text.
        const auto r = RunTool(std::string("combo ") + form +
                               "--items 'سیب,banana,گیلاس' --index 0 --keys "
                               "Alt+Down,Down -o " +
                               png);
        ASSERT_EQ(r.Status, 0) << r.Out;
        FMX::TBitmap picture;
        picture.LoadFromPNG(png);
        // The combo stands from y 8 to 30; the list's three rows under it.
        const ZarvelTest::TInk list =
            ZarvelTest::InkIn(picture, ZarvelTest::TInk{12, 32, 200, picture.Height()});
        // The ink box starts at x 12 and y 32, just below the combo's bottom at 30, and runs to
        // the picture's bottom. More than 100 inked pixels there means the list was drawn.
        EXPECT_GT(list.Pixels, 100) << form;
        // With rows 18 units tall, ink lower than 32 + 2 × 18 = 68 shows that the third row was
        // drawn.
        EXPECT_GT(list.Bottom, 32 + 2 * 18) << form << ": three rows";
        int shaded = 0;
        // Counts pixels of the shading colour in the column at x 100. At least ten of them marks
        // the chosen row.
        for (int y = 32; y < picture.Height(); ++y) shaded += picture.Pixel(100, y) == 0xFFCCE4F7;
        EXPECT_GE(shaded, 10) << form << ": the chosen row";
        std::filesystem::remove(png);
    }
}

// The whole output line is compared, so the field order and the two-decimal widths are fixed.
// leftButtonsWidth is 20 in every case. buttonsWidth is 20 only while there is text, and back to 0
// once Backspace empties "abc". A right-to-left form gives trailing alignment, but with --align
// center it reports rightToLeft false.
TEST(ToolSearch, AlignmentByTheFormAndTheButtonLayouts) {
    struct TCase {
        const char* Arguments;
        const char* Json;
    } cases[] = {
        {"",
         R"({"text":"","alignment":"leading","rightToLeft":false,"leftButtonsWidth":20.00,"buttonsWidth":0.00})"},
        {"--keys type:ab",
         R"({"text":"ab","alignment":"leading","rightToLeft":false,"leftButtonsWidth":20.00,"buttonsWidth":20.00})"},
        {"--rtl-form 'کتاب'",
         R"({"text":"کتاب","alignment":"trailing","rightToLeft":true,"leftButtonsWidth":20.00,"buttonsWidth":20.00})"},
        {"--rtl-form --align center",
         R"({"text":"","alignment":"center","rightToLeft":false,"leftButtonsWidth":20.00,"buttonsWidth":0.00})"},
        {"abc --keys Backspace,Backspace,Backspace",
         R"({"text":"","alignment":"leading","rightToLeft":false,"leftButtonsWidth":20.00,"buttonsWidth":0.00})"},
    };
    for (const TCase& c : cases) {
        const auto r = RunTool(std::string("search --json ") + c.Arguments);
        ASSERT_EQ(r.Status, 0) << c.Arguments;
        EXPECT_EQ(r.Out, std::string(c.Json) + "\n") << c.Arguments;
    }
}
