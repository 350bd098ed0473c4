// The zarvel tool from the outside: exit statuses, plain and JSON output.
#include "Arguments.h"
#include "Commands.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <sstream>
#include <stdexcept>
#include <tuple>

using ZarvelTest::RunTool;

namespace {

// A command that ends in each of the ways a run can end.
int Fails(const std::vector<std::string>& Args) {
    const std::string how = Args.at(0);
    if (how == "usage") throw ZarvelTool::TUsageError("bad option");
    if (how == "input") throw ZarvelTool::TInputError("bad text");
    if (how == "assertion") Sys::RaiseAssertion(u"Assertion failure", "RTL.Sample", 12);
    if (how == "conversion") throw Sys::EConvertError(std::string("'x' is not a valid date"));
    if (how == "system") throw Sys::EOSError(std::string("FreeType could not start (error 1)"));
    if (how == "memory") throw std::bad_alloc();
    if (how == "index") throw std::out_of_range("vector::_M_range_check");
    return 0;
}

} // namespace

TEST(Tool, ExitStatusByHowTheCommandEnds) {
    const ZarvelTool::TCommand command{"sample", "", Fails};
    const struct {
        const char* How;
        int Status;
        const char* Message;
    } cases[] = {
        {"none", 0, ""},
        {"usage", 2, "zarvel sample: bad option (see zarvel sample --help)\n"},
        {"input", 1, "zarvel sample: bad text\n"},
        // An assertion is the library's fault, not the input's: its own status, and it says so.
        {"assertion", 3, "zarvel sample: internal error: Assertion failure (RTL.Sample, line 12)\n"},
        // The library's own error for a caller's text is the input's fault.
        {"conversion", 1, "zarvel sample: 'x' is not a valid date\n"},
        // A failing system, memory running out, an index out of range: none is the input's fault.
        {"system", 3, "zarvel sample: internal error: FreeType could not start (error 1)\n"},
        {"memory", 3, "zarvel sample: internal error: std::bad_alloc\n"},
        {"index", 3, "zarvel sample: internal error: vector::_M_range_check\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream errors;
        EXPECT_EQ(ZarvelTool::RunCommand(command, {c.How}, errors), c.Status) << c.How;
        EXPECT_EQ(errors.str(), c.Message) << c.How;
    }
}

TEST(Tool, HelpVersionAndUsageErrors) {
    EXPECT_EQ(RunTool("--help").Status, 0);
    EXPECT_EQ(RunTool("--version").Out.rfind("zarvel ", 0), 0u);
    EXPECT_EQ(RunTool("").Status, 2);
    EXPECT_EQ(RunTool("nosuchcommand").Status, 2);
    EXPECT_EQ(RunTool("classify --help").Status, 0);
    EXPECT_EQ(RunTool("classify --default up x").Status, 2);
    EXPECT_EQ(RunTool("classify --bogus").Status, 2);
    EXPECT_EQ(RunTool("classify a b").Status, 2);
}

TEST(Tool, ClassifyPlain) {
    const auto r = RunTool("classify", "\xD8\xB3"
                                       "a1");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "0\tU+0633\tLo\trtl=1\tltr=0\tarabic-digit=0\tRightToLeft\n"
                     "1\tU+0061\tLl\trtl=0\tltr=1\tarabic-digit=0\tLeftToRight\n"
                     "2\tU+0031\tNd\trtl=0\tltr=1\tarabic-digit=0\tLeftToRight\n"
                     "IsRTLText: true\n");
}

TEST(Tool, ClassifyJsonAndDefault) {
    EXPECT_EQ(
        RunTool("classify --json --default rtl ' .'").Out,
        "{\"units\":[{\"index\":0,\"unit\":\"U+0020\",\"category\":\"Zs\",\"isRTL\":false,\"isLTR\":false,"
        "\"isArabicDigit\":false,\"charDirection\":\"Undefined\"},{\"index\":1,\"unit\":\"U+002E\","
        "\"category\":\"Po\",\"isRTL\":false,\"isLTR\":false,\"isArabicDigit\":false,"
        "\"charDirection\":\"Undefined\"}],\"isRTLText\":true}\n");
    EXPECT_EQ(RunTool("classify --json", "").Out, "{\"units\":[],\"isRTLText\":false}\n");
}

// Marks stacked over tall letters and set below reach past the line's box: the pictures of the view,
// the edit and the memo hold all of them. The view's picture leaves room around its ink, and the edit
// and the memo show at least as much ink above and below the line as the view does.
TEST(Tool, PicturesHoldEveryMark) {
    const auto darkRows = [](const std::string& Png) {
        FMX::TBitmap picture;
        picture.LoadFromPNG(Png);
        int top = picture.Height(), bottom = -1;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const FMX::TAlphaColor c = picture.Pixel(x, y);
                // Text, not the red spelling marks nor the grey border.
                if (std::max({FMX::TAlphaColorRec::R(c), FMX::TAlphaColorRec::G(c),
                              FMX::TAlphaColorRec::B(c)}) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        return std::make_tuple(top, bottom, picture.Height());
    };
    const std::string png = ZarvelTest::TemporaryPath("marks.png").string();
    for (const char* font : {"'DejaVu Sans'", "'Noto Naskh Arabic'"}) {
        const std::string text = "'آمِن وَ أُمَّت إِلَى'";
        const std::string common = " --font " + std::string(font) + " --size 28 -o " + png + " " + text;
        ASSERT_EQ(RunTool("view --rtl on --margin 1" + common).Status, 0) << font;
        const auto [viewTop, viewBottom, viewHeight] = darkRows(png);
        EXPECT_GT(viewTop, 0) << font;
        EXPECT_LT(viewBottom, viewHeight - 1) << font;
        for (const char* command : {"edit --align trailing --keys End",
                                    "memo --align trailing --rtl-form --no-spelling --keys End"}) {
            ASSERT_EQ(RunTool(command + common).Status, 0) << command;
            const auto [top, bottom, height] = darkRows(png);
            // The caret may reach further than the ink of a font with a tall line.
            EXPECT_GE(bottom - top, viewBottom - viewTop - 2) << command << " " << font;
        }
    }
    std::filesystem::remove(png);
}
