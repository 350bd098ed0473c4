// zarvel palette from the outside: the "RTL" page the plug-in fills, and what is no plug-in.
#include "TestSupport.h"

#include <gtest/gtest.h>

using ZarvelTest::RunTool;

TEST(ToolPalette, ListsTheRTLPage) {
    const auto plain = RunTool("palette");
    ASSERT_EQ(plain.Status, 0);
    // The comparison is exact: the package's description, the five classes on the RTL page in
    // order, and the demand-loading state.
    EXPECT_EQ(plain.Out,
              "package: Zarvel: right-to-left and complex-script correction for FMX (design only)\n"
              "page RTL: TZarvel TTreeViewRTL TTabControlRTL TListViewAppearanceRTL TBindingRTL\n"
              "demand loading: disabled\n");
    // With the design package passed explicitly, the JSON shows the same page and classes, and
    // demandLoadDisabled is true, matching "disabled" above.
    const auto json = RunTool(std::string("palette --json --plugin ") + ZARVEL_DESIGN_PACKAGE);
    ASSERT_EQ(json.Status, 0);
    EXPECT_EQ(json.Out,
              "{\"package\":\"Zarvel: right-to-left and complex-script correction for FMX\","
              "\"pages\":[{\"name\":\"RTL\",\"classes\":[\"TZarvel\",\"TTreeViewRTL\",\"TTabControlRTL\","
              "\"TListViewAppearanceRTL\",\"TBindingRTL\"]}],\"demandLoadDisabled\":true}\n");
}

TEST(ToolPalette, WhatIsNoPlugin) {
    EXPECT_EQ(RunTool("palette --help").Status, 0);
    EXPECT_EQ(RunTool("palette extra").Status, 2);
    // A plug-in path that is missing is bad input, status 1.
    EXPECT_EQ(RunTool("palette --plugin /nonexistent/libZarvelD280.so").Status, 1);
    // The library named by ZARVEL_LIBRARY is rejected with the same status 1, not with a usage
    // error.
    EXPECT_EQ(RunTool(std::string("palette --plugin ") + ZARVEL_LIBRARY).Status, 1);
}
