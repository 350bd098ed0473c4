// The zarvel tool from the outside: exit statuses, plain and JSON output.
#include "Arguments.h"
#include "Commands.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using ZarvelTest::RunTool;

namespace {

// A command that ends in each of the ways a run can end.
int Fails(const std::vector<std::string>& Args) {
    const std::string how = Args.at(0);
    if (how == "usage") throw ZarvelTool::TUsageError("bad option");
    if (how == "input") throw ZarvelTool::TInputError("bad text");
    if (how == "assertion") Sys::RaiseAssertion(u"Assertion failure", "RTL.Sample", 12);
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
