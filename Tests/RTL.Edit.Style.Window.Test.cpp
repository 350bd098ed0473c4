// The right-to-left edit in a real window under Xvfb: an input method's composition shows underlined,
// as the method marks it, on the picture the window shows.
#include "FMX.Graphics.h"
#include "XvfbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZarvelTest;

TEST(EditWindow, TheCompositionIsUnderlined) {
    ASSERT_TRUE(OnPath("Xvfb")) << "Xvfb is not installed";
    const TXvfb x;
    ASSERT_FALSE(x.Display.empty()) << "Xvfb did not start";
    const TTemporaryFolder dir("zarvel-edit-window");
    const std::string composing = (dir.Path / "composing.png").string(),
                      committed = (dir.Path / "committed.png").string(),
                      log = (dir.Path / "probe.log").string();
    TChild probe({ZARVEL_WINDOW_PROBE, composing, committed},
                 {"DISPLAY=" + x.Display, "LC_ALL=C.UTF-8", LeakSuppressions}, log);
    ASSERT_TRUE(probe.Started());
    ASSERT_EQ(probe.Wait(60), 0) << ReadFile(log);

    // The same text composing and committed: what only the composing window shows is the underline, a
    // line under the composition's four letters as thick as the selected clause asks for, and the caret.
    FMX::TBitmap with, without;
    with.LoadFromPNG(composing);
    without.LoadFromPNG(committed);
    ASSERT_EQ(with.Width(), without.Width());
    ASSERT_EQ(with.Height(), without.Height());
    const auto dark = [](const FMX::TBitmap& B, int X, int Y) {
        return FMX::TAlphaColorRec::G(B.Pixel(X, Y)) < 100;
    };
    int rows = 0;
    for (int y = 0; y < with.Height(); ++y) {
        int only = 0;
        for (int px = 0; px < with.Width(); ++px) only += dark(with, px, y) && !dark(without, px, y);
        rows += only >= 24;
    }
    EXPECT_GE(rows, 2) << "no line under the composition";
}
