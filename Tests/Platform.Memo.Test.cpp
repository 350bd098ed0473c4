// The memo model of the framework stand-in: flat offsets and places, text put in and taken out across
// lines, the lines' messages, and the platform's timers on a clock moved by hand.
#include "TestSupport.h"

#include "FMX.Memo.h"
#include "System.SysUtils.h"

#include <gtest/gtest.h>

using FMX::TCaretPosition;
using ZarvelTest::U;

TEST(MemoModel, OffsetsAndPlacesRoundTrip) {
    FMX::TMemo memo;
    memo.SetText(u"ab\r\n\ncde\rf");
    FMX::TCustomMemoModel& model = memo.Model();
    ASSERT_EQ(model.Lines().Count(), 4);
    EXPECT_EQ(memo.Text(), u"ab\n\ncde\nf");
    const struct {
        TCaretPosition Pos;
        int32_t Offset;
    } cases[] = {{{0, 0}, 0}, {{0, 2}, 2}, {{1, 0}, 3}, {{2, 3}, 7}, {{3, 1}, 9}, {{0, 99}, 2}, {{99, 0}, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.PosToTextPos(c.Pos), c.Offset) << c.Pos.Line << ":" << c.Pos.Pos;
        if (c.Pos.Line < 4 && c.Pos.Pos <= 3) {
            EXPECT_EQ(model.TextPosToPos(c.Offset), c.Pos);
        }
    }
    EXPECT_EQ(model.TextPosToPos(-5), (TCaretPosition{0, 0}));
    EXPECT_EQ(model.TextPosToPos(1000), (TCaretPosition{3, 1}));
    EXPECT_THROW(model.Lines()[4], Sys::EListError);
    EXPECT_THROW(model.Lines().Delete(-1), Sys::EListError);
    // A line break at the end ends the last line.
    memo.SetText(u"one\r\n");
    EXPECT_EQ(model.Lines().Count(), 1);
    memo.SetText(u"one\n\n");
    EXPECT_EQ(model.Lines().Count(), 2);
}

TEST(MemoModel, InsertAfterAndDeleteFromWorkAcrossLines) {
    FMX::TMemo memo;
    FMX::TCustomMemoModel& model = memo.Model();
    memo.SetText(u"hello\nworld");
    // A CR LF in the fragment becomes the model's line break: five units put in.
    EXPECT_EQ(model.InsertAfter({0, 2}, u"X\nY\r\nZ", {}), 5);
    EXPECT_EQ(memo.Text(), u"heX\nY\nZllo\nworld");
    model.DeleteFrom({0, 3}, 4, {});
    EXPECT_EQ(memo.Text(), u"heXllo\nworld");
    // Past the text's end only what is there goes.
    model.DeleteFrom({1, 2}, 100, {});
    EXPECT_EQ(memo.Text(), u"heXllo\nwo");
    model.DeleteFrom({0, 6}, 1, {});
    EXPECT_EQ(memo.Text(), u"heXllowo");
    // Into an empty memo.
    memo.SetText(u"");
    model.InsertAfter({5, 5}, u"x", {});
    EXPECT_EQ(memo.Text(), u"x");
}

TEST(MemoModel, MaxLengthCutsWhatIsPutInWithoutSplittingAPair) {
    FMX::TMemo memo;
    FMX::TCustomMemoModel& model = memo.Model();
    model.SetMaxLength(4);
    memo.SetText(u"ab");
    EXPECT_EQ(model.InsertAfter({0, 2}, U("c😀"), {}), 1);
    EXPECT_EQ(memo.Text(), u"abc");
}

TEST(PlatformTimer, TimersFireInTheOrderTheyFallDue) {
    std::vector<std::string> fired;
    FMX::TTimer fast, slow;
    fast.SetInterval(100);
    slow.SetInterval(250);
    fast.OnTimer = [&](FMX::TTimer&) { fired.push_back("fast"); };
    slow.OnTimer = [&](FMX::TTimer& Self) {
        fired.push_back("slow");
        Self.SetEnabled(false);
        fast.SetEnabled(false);
    };
    fast.SetEnabled(true);
    slow.SetEnabled(true);
    FMX::TTimer::AdvanceClock(99);
    EXPECT_TRUE(fired.empty());
    FMX::TTimer::AdvanceClock(1000);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "fast", "slow"}));
    {
        FMX::TTimer gone;
        gone.SetEnabled(true);
    }
    FMX::TTimer::AdvanceClock(5000);
    EXPECT_EQ(fired.size(), 3u);
}
