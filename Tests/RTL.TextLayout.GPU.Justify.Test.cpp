// Justified lines: where kashidas may go in a word, and paragraphs of news, prose and a letter wrapped
// at many widths, every line but a paragraph's last filling the box exactly.
#include "LayoutTestSupport.h"
#include "System.Character.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zarvel;
using namespace ZarvelTest;
using J = Zarvel::TTextJustification;

namespace {

// Paragraphs as they are set justified: Persian news, Arabic prose with harakat, a Persian letter with
// numbers, a date and English names, and a line that ends in a forced break.
const std::vector<const char16_t*>& Paragraphs() {
    // Built once on first call and handed out by reference; the third paragraph holds a "\n", so
    // its first part ends in a forced break and its second part is a short paragraph of its own.
    static const std::vector<const char16_t*> paragraphs = {
        u"به گزارش خبرگزاری‌ها، نشست سالانهٔ انجمن زبان‌شناسی ایران امروز در دانشگاه تهران آغاز "
        u"شد "
        u"و "
        u"پژوهشگرانی از دانشگاه‌های کشور دربارهٔ آموزش خط فارسی، نگارش رایانه‌ای و ویرایش متن "
        u"سخن "
        u"گفتند.",
        u"بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ. قَالَ الحَكِيمُ: العِلْمُ فِي الصِّغَرِ كَالنَّقْشِ عَلَى "
        u"الحَجَرِ، وَالكِتَابُ خَيْرُ جَلِيسٍ فِي الزَّمَانِ، فَاقْرَأْ كُلَّ يَوْمٍ صَفْحَةً وَاكْتُبْ سَطْرًا.",
        u"جناب آقای دکتر احمدی، با سلام و احترام؛ به استحضار می‌رساند نسخهٔ 3.2 نرم‌افزار Zarvel "
        u"در "
        u"تاریخ "
        u"1403/01/15 برای دانشکدهٔ مهندسی نصب شد و گزارش کامل آن به پیوست تقدیم "
        u"می‌گردد.\n"
        u"با تشکر، مسعود رضایی",
    };
    return paragraphs;
}

// True for the joining types that connect to the letter after them: dual-joining, left-joining and
// join-causing.
bool JoinsNext(Sys::TJoiningType T) {
    return T == Sys::TJoiningType::DualJoining || T == Sys::TJoiningType::LeftJoining ||
           T == Sys::TJoiningType::JoinCausing;
}

// True for the joining types that connect to the letter before them: dual-joining, right-joining
// and join-causing.
bool JoinsPrevious(Sys::TJoiningType T) {
    return T == Sys::TJoiningType::DualJoining || T == Sys::TJoiningType::RightJoining ||
           T == Sys::TJoiningType::JoinCausing;
}

// The letter after Index in Text, its marks passed over; Text's length when there is none.
size_t NextLetter(const Sys::string& Text, size_t Index) {
    // Starts past Index and skips every Transparent character, the marks; in "بِسْمِ",
    // NextLetter(0) passes the kasra at 1 and returns 2, the seen.
    size_t k = Index + 1;
    while (k < Text.size() && Sys::TCharacter::GetJoiningType(Text[k]) == Sys::TJoiningType::Transparent) ++k;
    // Equals Text.size() when only marks, or nothing, follow Index.
    return k;
}

} // namespace

// Each word is searched whole and must give exactly the expected point, or none when Letter is
// negative.
TEST(KashidaPoints, OneAWordWhereTypesettingPutsIt) {
    struct TCase {
        const char* Name;
        const char16_t* Word;
        int32_t Letter; // −1: no point
        int Priority;
    };
    const TCase cases[] = {
        {"after an initial seen", u"سلام", 0, 1},
        {"after a medial seen rather than before a final heh", u"مدرسه", 3, 1},
        {"before a final heh", u"خانه", 2, 2},
        {"before a final alef rather than a medial beh-like letter", u"کتاب", 1, 3},
        {"before a final dal", u"بند", 1, 2},
        {"before a medial beh-like letter", u"منبر", 1, 4},
        {"before a final waw", u"نحو", 1, 5},
        {"after an initial sad rather than before a final reh", u"صبر", 0, 1},
        {"before a final reh", u"پری", 0, 6},
        {"before a final yeh", u"می", 0, 6},
        {"a tatweel the writer typed first", u"کـتاب", 1, 0},
        {"after seen and the marks on it", u"بِسْمِ", 2, 1},
        {"never inside lam-alef", u"لا", -1, 0},
        {"never after a letter that joins nothing after it", u"دور", -1, 0},
        {"a word of one letter", u"و", -1, 0},
        {"Latin", u"text", -1, 0},
    };
    for (const TCase& c : cases) {
        const Sys::string word = c.Word;
        std::vector<TKashidaPoint> points;
        // Points are appended for the range from 0 to the word's length.
        FindKashidaPoints(word, 0, int32_t(word.size()), points);
        if (c.Letter < 0) {
            EXPECT_TRUE(points.empty()) << c.Name;
            continue;
        }
        ASSERT_EQ(points.size(), 1u) << c.Name;
        EXPECT_EQ(points[0].Letter, c.Letter) << c.Name;
        // Priority is compared as a plain number, so an enum value that moves breaks these cases.
        EXPECT_EQ(int(points[0].Priority), c.Priority) << c.Name;
        // After is the letter's last mark, or the letter itself.
        EXPECT_EQ(size_t(points[0].After) + 1, NextLetter(word, size_t(c.Letter))) << c.Name;
    }
    // Two words give two points; ZWNJ keeps one word one.
    std::vector<TKashidaPoint> points;
    // Three words give three points; the ZWNJ inside the last word does not split it into two.
    const Sys::string two = u"سلام دنیا می‌خواهم";
    FindKashidaPoints(two, 0, int32_t(two.size()), points);
    EXPECT_EQ(points.size(), 3u);
    // A range outside the text finds nothing and reads nothing outside it.
    points.clear();
    // A start past the end of the text and a range that ends at 0 before it begins must both
    // append nothing, which is why points was cleared just before.
    FindKashidaPoints(two, 40, 90, points);
    FindKashidaPoints(two, -5, 0, points);
    EXPECT_TRUE(points.empty());
}

// Covers 2 fonts, 2 modes, 3 paragraphs and 7 widths from 150 to 600 in steps of 75, so 84 layouts
// in all.
TEST(Justification, WrappedLinesSpanTheBoxAndKashidasStandWhereLettersJoin) {
    for (const char16_t* family : {u"DejaVu Sans", u"Noto Naskh Arabic"})
        for (const J mode : {J::Words, J::Kashida})
            for (const char16_t* text : Paragraphs())
                for (float width = 150; width <= 600; width += 75) {
                    const Sys::string s = text;
                    auto layout = Lay(
                        s,
                        {.Width = width, .Wrap = true, .RightToLeft = 1, .Justify = mode, .Family = family});
                    // Label for failure messages: font, mode, width and the opening bytes of the
                    // paragraph.
                    const std::string what =
                        Sys::StringToUtf8(family) + (mode == J::Words ? " words " : " kashida ") +
                        std::to_string(int(width)) + ": " + Sys::StringToUtf8(s).substr(0, 40);
                    const TGPUFrame& frame = layout->Frame();
                    int32_t kashidas = 0;
                    for (int32_t l = 0; l < frame.Count(); ++l) {
                        const TGPULine& line = frame[l];
                        float runs = 0;
                        for (int32_t r = 0; r < line.Count(); ++r) runs += line[r].GetWidth();
                        // Justification must widen the runs themselves, so their widths still add
                        // up to the line's width.
                        EXPECT_NEAR(runs, line.FWidth, 0.05f) << what << " line " << l;
                        // Only a line ended by wrapping is stretched to the box, within half a
                        // pixel; a paragraph's last line and a line before a forced break stay
                        // narrower than the box.
                        if (line.FWrapped)
                            EXPECT_NEAR(line.FWidth, width, 0.5f) << what << " line " << l;
                        else
                            EXPECT_LT(line.FWidth, width + 0.01f) << what << " line " << l;
                        for (int32_t r = 0; r < line.Count(); ++r) {
                            const TGPURun& run = line[r];
                            const auto found = layout->Kashidas(run);
                            kashidas += int32_t(found.size());
                            // Kashidas may appear only in Kashida mode, in right-to-left runs, on
                            // lines that wrapped; any other run must report none.
                            if (mode == J::Words || !run.FRightToLeft || !line.FWrapped) {
                                EXPECT_TRUE(found.empty()) << what << " line " << l;
                                continue;
                            }
                            for (const auto& k : found) {
                                // After is the last unit of the letter the kashida follows; the
                                // joined letter is found by passing its marks, and it must exist
                                // in the text.
                                const size_t letter = size_t(k.After), next = NextLetter(s, letter);
                                ASSERT_LT(next, s.size()) << what;
                                EXPECT_GT(k.Width, 0) << what;
                                EXPECT_TRUE(Sys::TCharacter::IsLetter(s[letter]) &&
                                            Sys::TCharacter::IsLetter(s[next]))
                                    << what << " at " << letter;
                                // The kashida stands only between two letters that actually join:
                                // the first must connect forward and the second backward.
                                EXPECT_TRUE(JoinsNext(Sys::TCharacter::GetJoiningType(s[letter])) &&
                                            JoinsPrevious(Sys::TCharacter::GetJoiningType(s[next])))
                                    << what << " at " << letter;
                                // Lam followed by alef forms one ligature, so no kashida may be
                                // put between them.
                                EXPECT_FALSE(
                                    Sys::TCharacter::GetJoiningGroup(s[letter]) == Sys::TJoiningGroup::Lam &&
                                    Sys::TCharacter::GetJoiningGroup(s[next]) == Sys::TJoiningGroup::Alef)
                                    << what << " at " << letter;
                                // The joined letter must lie inside the same run, so a kashida
                                // never bridges two runs.
                                EXPECT_LT(int32_t(next), run.FStartIndex + run.FLength) << what;
                            }
                        }
                    }
                    // Widths 150, 225, 300 and 375 are narrow enough that Kashida mode must use at
                    // least one kashida somewhere.
                    if (mode == J::Kashida && width < 400) {
                        EXPECT_GT(kashidas, 0) << what;
                    }
                }
}

TEST(Justification, LeavesLastLinesTrimmedLinesAndUnjustifiedLayoutsAlone) {
    // The paragraph with a forced break, so it has a last line both before and after the break.
    const Sys::string text = Paragraphs()[2];
    // Reference layout with the same box and wrap but no justification.
    const auto plain = Lay(text, {.Width = 260, .Wrap = true, .RightToLeft = 1});
    for (const J mode : {J::Words, J::Kashida}) {
        const auto justified = Lay(text, {.Width = 260, .Wrap = true, .RightToLeft = 1, .Justify = mode});
        // The same lines, broken at the same places.
        EXPECT_EQ(Describe(*justified), Describe(*plain));
        const TGPUFrame &a = plain->Frame(), &b = justified->Frame();
        ASSERT_EQ(a.Count(), b.Count());
        // Lines that did not wrap keep exactly their natural width.
        for (int32_t l = 0; l < a.Count(); ++l)
            if (!a[l].FWrapped) {
                EXPECT_FLOAT_EQ(b[l].FWidth, a[l].FWidth) << "line " << l;
            }
        // Without word wrap nothing is stretched, trimmed or not.
        for (const auto trim : {FMX::TTextTrimming::None, FMX::TTextTrimming::Word}) {
            // Without wrap there is nothing to fill: the line is either left as it is or trimmed
            // with an ellipsis.
            const auto one = Lay(text, {.Width = 260, .Trim = trim, .RightToLeft = 1});
            const auto oneJustified =
                Lay(text, {.Width = 260, .Trim = trim, .RightToLeft = 1, .Justify = mode});
            // With or without justification the unwrapped layout must describe the same and be
            // just as wide.
            EXPECT_EQ(Describe(*oneJustified), Describe(*one));
            EXPECT_FLOAT_EQ(oneJustified->Frame().FWidth, one->Frame().FWidth);
        }
    }
}
