// The RTF reader: documents of the rich-edit kind and of word processors as text and ranges, the
// header's tables, escaped bytes in the code page of their language, "\u" with its fallbacks, every
// error with its message, a Persian document written for the tests that must give exactly the text a
// reader of it sees, and documents saved by LibreOffice and written as Word writes them.
#include "RTL.StdCtrls.h"

#include "System.Character.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Zarvel;

namespace {

using TRange = TRTFText::TRTFTextRange;
using Sys::TFontStyle;

// The header a rich edit control writes for a Persian document.
const Sys::string RichEditHeader = u"{\\rtf1\\ansi\\ansicpg1256\\deff0\\nouicompat\\deflang1065{\\fonttbl{"
                                   u"\\f0\\fnil\\fcharset178 Tahoma;}}\r\n"
                                   u"{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";

// "POS+LENGTH" and the fields that are not zero: B I U for the styles, size, font, color, rtl, the
// alignment when not centred, lang=ID/CODEPAGE, rtlch, li.
std::string Describe(const TRange& R) {
    // Fields are appended after "POS+LENGTH" in a fixed order, so every expected string below must
    // list them in this same order; a range at 0 of length 3 that is bold, with FontSize 10,
    // prints "0+3 B size=10".
    std::string s = std::to_string(R.Range.Pos) + "+" + std::to_string(R.Range.Length);
    if (R.FontStyle.Contains(TFontStyle::fsBold)) s += " B";
    if (R.FontStyle.Contains(TFontStyle::fsItalic)) s += " I";
    if (R.FontStyle.Contains(TFontStyle::fsUnderline)) s += " U";
    // The cases show FontSize holding half the \fs parameter: "\fs20" yields size=10 and "\fs22"
    // yields size=11.
    if (R.FontSize) s += " size=" + std::to_string(R.FontSize);
    if (R.FontIndex) s += " font=" + std::to_string(R.FontIndex);
    if (R.ColorIndex) s += " color=" + std::to_string(R.ColorIndex);
    if (R.RTL) s += " rtl";
    // Only Trailing and Leading are printed and any other Align value adds nothing, so an
    // expectation checks alignment only where it names one.
    if (R.Align == FMX::TTextAlign::Trailing) s += " trailing";
    if (R.Align == FMX::TTextAlign::Leading) s += " leading";
    // The second number is the code page the range's language selects. The cases expect 0 for a
    // language that has none, such as "lang=2052/0", and escaped bytes in that range are then read
    // in the document's code page.
    if (R.LangID) s += " lang=" + std::to_string(R.LangID) + "/" + std::to_string(R.AnsiToUnicodeLocaleKey);
    if (R.RTLCh) s += " rtlch";
    if (R.ListIndent) s += " li=" + std::to_string(R.ListIndent);
    return s;
}

// Produces one description per range, in the order of D.Ranges, so comparing against an expected
// list checks the count, the order and the boundaries of the ranges at once.
std::vector<std::string> Describe(const TRTFText::TRTFData& D) {
    std::vector<std::string> out;
    for (const TRange& r : D.Ranges) out.push_back(Describe(r));
    return out;
}

// Both the kind of exception and its message take part in the defaulted comparison, so a case
// fails if the right message comes from the wrong kind of exception.
struct TError {
    bool Parse; // EParseError, or else the general exception
    std::string Message;
    bool operator==(const TError&) const = default;
};

// Lets gtest print a TError readably when an EXPECT_EQ on it fails.
std::ostream& operator<<(std::ostream& Out, const TError& E) {
    return Out << (E.Parse ? "EParseError " : "Exception ") << E.Message;
}

// EParseError is caught before Sys::Exception, so it is told apart even if it derives from it. Any
// other exception type escapes and fails the test.
TError ErrorOf(const Sys::string& Rtf) {
    try {
        TRTFText::ParseRTF(Rtf);
    } catch (const EParseError& e) {
        return {true, Sys::StringToUtf8(e.Message())};
    } catch (const Sys::Exception& e) {
        return {false, Sys::StringToUtf8(e.Message())};
    }
    // A parse that throws nothing reports {true, "no error"}, a message no case expects, so a
    // missing error fails with a readable value.
    return {true, "no error"};
}

} // namespace

// Each document is checked four ways: the text from Text(), the stored FText, the ranges, and the
// text from RTFToText, which must agree with ParseRTF.
TEST(RTFText, Documents) {
    const struct {
        const char* Why;
        Sys::string Rtf;
        Sys::string Text;
        // Ranges holds one Describe string per expected range, in order; an empty list means the
        // document yields no ranges.
        std::vector<std::string> Ranges;
    } cases[] = {
        {"code page 1256, Persian, one font: the byte E1 is lam",
         RichEditHeader + u"\\pard\\rtlpar\\f0\\fs20\\lang1065 \\'e1\\par\r\n}\r\n",
         u"\u0644\n\r",
         {"0+3 size=10 rtl lang=1065/1256"}},
        {"styles on and off; a space after a control word is its delimiter",
         u"{\\rtf1 \\b bold\\b0  \\i it\\i0 \\ul u\\ulnone  n}",
         u"bold itu n",
         {"0+4 B", "4+1", "5+2 I", "7+1 U", "8+2"}},
        {"a style word's parameter: 0 is off, others on",
         u"{\\rtf1 \\b1 a\\ul\\ul0 b\\i2 c}",
         u"abc",
         {"0+1 B", "1+1 B", "2+1 B I"}},
        {"only whole control words count: \\blue is not bold, \\pararsid no paragraph",
         u"{\\rtf1 \\blue255 \\insrsid1 \\field x\\pararsid2 y}",
         u"xy",
         {"0+1", "1+1"}},
        {"a hyperlink field gives its shown text; a space after a group is text",
         RichEditHeader +
             u"\\pard see {\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{\\ul\\cf1 link}}} here}",
         u"see link here",
         {"0+4", "4+4 U color=1", "8+5"}},
        {"groups save and restore the state", u"{\\rtf1 a{\\b b} c}", u"ab c", {"0+1", "1+1 B", "2+2"}},
        {"colours by index",
         u"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\\cf1 red\\cf2 blue}",
         u"redblue",
         {"0+3 color=1", "3+4 color=2"}},
        {"fonts by index",
         u"{\\rtf1{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Calibri;}\r\n{\\f1\\froman Times;}}\\f1 x}",
         u"x",
         {"0+1 font=1"}},
        {"\\f needs a digit to be a font",
         u"{\\rtf1 \\f1 a\\f-1 b\\f c}",
         u"abc",
         {"0+1 font=1", "1+1 font=1", "2+1 font=1"}},
        {"Unicode escapes: signed 16-bit, and the unsigned form",
         RichEditHeader + u"\\pard\\u1604?\\u-1?\\u-1568?\\u65535?x}",
         u"\u0644\uFFFF\uF9E0\uFFFFx",
         {"0+5"}},
        {"\\tab and \\par; up to two line breaks after \\par, one at the start of a plain run",
         u"{\\rtf1 a\\tab b\\par\r\n\r\n\r\n\r\nc}",
         u"a\tb\n\r\r\nc",
         {"0+8"}},
        {"line feeds alone count as line breaks", u"{\\rtf1 a\\par\nb\\par\n}", u"a\n\rb\n\r", {"0+6"}},
        {"escaped backslash and braces", u"{\\rtf1 a\\\\b\\{c\\}}", u"a\\b{c}", {"0+6"}},
        {"a {\\* group is skipped with its nested groups and escaped braces",
         u"{\\rtf1 a{\\*\\x {b}\\}{c}}d}",
         u"ad",
         {"0+1", "1+1"}},
        {"paragraph words in their order after \\pard; \\rtlch only there",
         RichEditHeader + u"\\pard\\ltrpar\\sa200\\sl276\\slmult1\\qr\\cf1\\f0\\fs22\\rtlch\\lang1025 x\\par"
                          u"\\pard\\rtlpar\\sa0\\sl-240\\qc\\cf2\\f0\\fs24\\rtlch\\lang1037 y}",
         u"x\n\ry",
         {"0+3 size=11 color=1 trailing lang=1025/1256", "3+1 size=12 color=2 rtl lang=1037/1255 rtlch"}},
        {"indents: \\li is kept, \\fi read and dropped",
         u"{\\rtf1 \\fi-360\\li720 a\\li-10 b}",
         u"ab",
         {"0+1 li=720", "1+1 li=-10"}},
        {"control symbols and unknown words are passed over",
         u"{\\rtf1 a\\~b\\-c\\*d\\highlight1\\kerning-2  e}",
         u"abcd e",
         {"0+1", "1+1", "2+1", "3+1", "4+2"}},
        {"each language's code page; a neutral one's; one without: the document's",
         u"{\\rtf1\\ansi\\ansicpg1252 "
         u"\\lang1049\\'e1\\lang1037\\'e9\\lang1033\\'e9\\lang9\\'e9\\lang2052\\'e9}",
         u"\u0431\u05D9\u00E9\u00E9\u00E9",
         {"0+1 lang=1049/1251", "1+1 lang=1037/1255", "2+1 lang=1033/1252", "3+1 lang=9/1252",
          "4+1 lang=2052/0"}},
        {"before any \\lang, the document's code page",
         u"{\\rtf1\\ansi\\ansicpg1256 \\'e1}",
         u"\u0644",
         {"0+1"}},
        {"a language without an ANSI code page: the document's",
         u"{\\rtf1\\ansi\\ansicpg1256 \\lang1081\\'e1}",
         u"\u0644",
         {"0+1 lang=1081/0"}},
        {"no code page anywhere: 1252", u"{\\rtf1 \\'e1}", u"\u00E1", {"0+1"}},
        {"a document code page ICU does not know: 1252",
         u"{\\rtf1\\ansi\\ansicpg12345 \\'e1}",
         u"\u00E1",
         {"0+1"}},
        {"the final brace ends the document", u"{\\rtf1 a}b", u"a", {"0+1"}},
        {"a document without its final brace", u"{\\rtf1 a", u"a", {"0+1"}},
        {"nothing but the opening brace", u"{", u"", {}},
        {"a group straight after the header is a header group", u"{\\rtf1 {\\b x}y}", u"y", {"0+1"}},
        // As word processors write documents.
        {"header items in another order; the document's code page",
         u"{\\rtf1\\deflang1065\\adeflang1025\\ansicpg1256\\deff0\\ansi \\'e1}",
         u"\u0644",
         {"0+1"}},
        {"the tables after a header word the reader does not know",
         u"{\\rtf1\\ansi\\uc1\\stshfdbch0{\\fonttbl{\\f0\\fswiss Arial;}{\\f7\\fnil B;}}"
         u"{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\f7 x}",
         u"x",
         {"0+1 font=1 color=1"}},
        {"destinations without \\* never reach the text",
         u"{\\rtf1 a{\\stylesheet{\\s0 Normal;}{\\s1 Heading;}}{\\info{\\title T}{\\author A}}"
         u"{\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u-3913 ?;}}}}{\\header H}{\\footer F}"
         u"{\\footnote N}{\\pict\\wmetafile8 0100}{\\object{\\objdata 01}}{\\mmathPr\\mbrkBin0}b}",
         u"ab",
         {"0+1", "1+1"}},
        {"a table in the body ends where it ends in the header, an escaped brace in a font's name",
         u"{\\rtf1 a{\\fonttbl{\\f0 A\\{x;}}b}",
         u"ab",
         {"0+1", "1+1"}},
        {"destinations marked \\* at any depth, unknown ones included",
         u"{\\rtf1 a{\\*\\pgdsctbl{\\pgdsc0 Default Page Style;}}{\\*\\unknown{\\deeper{x}}y}b}",
         u"ab",
         {"0+1", "1+1"}},
        {"a field's instruction without \\*: its result is the text",
         u"{\\rtf1 see {\\field{\\fldinst HYPERLINK \"u\"}{\\fldrslt \\ul link}}}",
         u"see link",
         {"0+4", "4+4 U"}},
        {"\\bin data holds braces and backslashes, in a skipped group and in the text",
         u"{\\rtf1 a{\\pict\\bin4 }{{\\}b\\bin3 {}\\c}",
         u"abc",
         {"0+1", "1+1", "2+1"}},
        {"\\plain: the character formatting as a document starts",
         u"{\\rtf1 \\b\\i\\ul\\fs32\\f1\\cf1\\lang1037 a\\par\\pard\\plain \\fs20 b\\plain\\'e1}",
         u"a\n\rb\u00E1",
         {"0+3 B I U size=16 font=1 color=1 lang=1037/1255", "3+1 size=10", "4+1"}},
        {"the direction among the paragraph's other words",
         u"{\\rtf1 \\pard\\plain \\s0\\rtlpar\\ql x\\par\\pard\\plain \\ltrpar y}",
         u"x\n\ry",
         {"0+3 rtl", "3+1"}},
    };
    for (const auto& c : cases) {
        const TRTFText::TRTFData d = TRTFText::ParseRTF(c.Rtf);
        EXPECT_EQ(d.Text(), c.Text) << c.Why;
        // Expecting FText to equal Text() means these documents' ranges cover their whole text
        // with no gap, because the Header test shows that Text() follows the ranges.
        EXPECT_EQ(d.FText, c.Text) << c.Why;
        EXPECT_EQ(Describe(d), c.Ranges) << c.Why;
        // RTFToText takes the raw string and must reach the same text as ParseRTF without the
        // caller holding a TRTFData.
        EXPECT_EQ(TRTFText::RTFToText(c.Rtf), c.Text) << c.Why;
    }
}

TEST(RTFText, Header) {
    // The header alone, closed by its brace. \ansicpg1256 gives OriginalCodePage, \deflang1065
    // gives LangID and \deff0 gives DefaultFontIndex. The one font entry is stored by its name
    // only, without its family words or the ';' that ends it.
    TRTFText::TRTFData d = TRTFText::ParseRTF(RichEditHeader + u"}");
    EXPECT_EQ(d.OriginalCodePage, 1256u);
    EXPECT_EQ(d.LangID, 1065u);
    EXPECT_EQ(d.Locale, 0u);
    EXPECT_EQ(d.DefaultFontIndex, 0);
    EXPECT_EQ(d.FontTable, std::vector<Sys::string>{u"Tahoma"});
    EXPECT_TRUE(d.ColorTable.empty());

    // \ansi without \ansicpg; empty tables; a component beyond 255 is full intensity.
    d = TRTFText::ParseRTF(u"{\\rtf1\\fbidis\\ansi\\deff1\\deflang1025{\\fonttbl}\r\n"
                           u"{\\colortbl ;\\red300\\blue16 ;\\green1;}{\\stylesheet{\\s0 Normal;}}x}");
    // \ansi without \ansicpg leaves OriginalCodePage at 0; the Documents cases show that escaped
    // bytes are then read as 1252.
    EXPECT_EQ(d.OriginalCodePage, 0u);
    EXPECT_EQ(d.DefaultFontIndex, 1);
    EXPECT_EQ(d.LangID, 1025u);
    // "{\fonttbl}" with no entries leaves FontTable empty rather than failing.
    EXPECT_TRUE(d.FontTable.empty());
    // Colours are opaque 0xAARRGGBB values. The empty entry before the first ';' is 0xFF000000,
    // "\red300\blue16" gives 0xFFFF0010 (red FF, blue 0x10) and "\green1" gives 0xFF000100. A
    // component that is not given is 0.
    EXPECT_EQ(d.ColorTable, (std::vector<Sys::TAlphaColor>{0xFF000000, 0xFFFF0010, 0xFF000100}));
    EXPECT_EQ(d.Text(), u"x");

    // Reading from a reader that stands inside a longer text.
    const auto reader = TMarkupText::TMarkupTextReader::CreateReader(Sys::string(u"xx{\\rtf1 a}"));
    reader->Skip(2);
    EXPECT_EQ(TRTFText::ParseRTF(*reader).Text(), u"a");

    // A range a caller moved outside the text gives what of it lies inside.
    d.Ranges.front().Range = {0, 5};
    EXPECT_EQ(d.Text(), u"x");
    d.Ranges.front().Range = {9, 1};
    EXPECT_EQ(d.Text(), u"");
}

// Two kinds of error are expected. EParseError covers a wrong or missing token, with the message
// "'X' expected but 'Y' found", and also "RTF Format is not supported." for a bad start or some
// truncated font tables. The general Exception carries "Unexpected end of RTF string." when a
// skipped group never closes.
TEST(RTFText, Errors) {
    const struct {
        Sys::string Rtf;
        // The kind and the message ErrorOf must report for the whole document in Rtf.
        TError Error;
    } cases[] = {
        {u"", {true, "RTF Format is not supported."}},
        {u"\\rtf1", {true, "RTF Format is not supported."}},
        {u" {\\rtf1}", {true, "RTF Format is not supported."}},
        {u"{\\rtf1{\\fonttbl{\\f0\\fnil;}}}", {true, "' ' expected but ';' found"}},
        {u"{\\rtf1{\\fonttbl{\\f0\\fnil X}}}", {true, "';' expected but '}' found"}},
        {u"{\\rtf1{\\fonttbl{\\f0\\fnil X;", {true, "RTF Format is not supported."}},
        {u"{\\rtf1{\\fonttbl{\\f0\\fnil X;}", {true, "'}' expected but '' found"}},
        {u"{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset X;}}}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1{\\colortbl;\\red1 x;}}", {true, "';' expected but 'x' found"}},
        {u"{\\rtf1{\\colortbl;\\red;}}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1{\\colortbl;", {true, "';' expected but '' found"}},
        {u"{\\rtf1\\ansi\\ansicpg x}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1 a{\\*\\x {b}", {false, "Unexpected end of RTF string."}},
        {u"{\\rtf1 a{\\*\\x \\}", {false, "Unexpected end of RTF string."}},
        {u"{\\rtf1{\\fonttbl}{\\stylesheet{x}", {false, "Unexpected end of RTF string."}},
        {u"{\\rtf1 \\u1604", {true, "'?' expected but '' found"}},
        {u"{\\rtf1 \\uc2\\u1604?", {true, "'?' expected but '' found"}}, // the second fallback missing
        {u"{\\rtf1 \\u1604\\'zz}", {true, "'Character code' expected but 'zz' found"}},
        {u"{\\rtf1{\\fonttbl{\\f0\\fnil X{\\*\\falt Y", {false, "Unexpected end of RTF string."}},
        {u"{\\rtf1 a{\\info{\\title T}", {false, "Unexpected end of RTF string."}},
        {u"{\\rtf1 a{\\fonttbl{\\f0\\fnil X}}}", {true, "';' expected but '}' found"}}, // a table in the body
        {u"{\\rtf1{\\colortbl;\\ctint255\\red1 x;}}", {true, "';' expected but 'x' found"}},
        {u"{\\rtf1 \\u ?}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1 \\u70000?}", {true, "'Character code' expected but '' found"}},
        {u"{\\rtf1 \\u-32769?}", {true, "'Character code' expected but '' found"}},
        {u"{\\rtf1 \\'zz}", {true, "'Character code' expected but 'zz' found"}},
        {u"{\\rtf1 \\fs x}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1 \\fs99999999999 x}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1 \\cf-1 x}", {true, "'an Integer' expected but '' found"}},
        {u"{\\rtf1 \\pard\\f x}", {true, "'an Integer' expected but '' found"}},
    };
    // The failing RTF is printed as UTF-8 to identify the case, since these cases carry no
    // description.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.Rtf), c.Error) << Sys::StringToUtf8(c.Rtf);
}

// The file is opened in binary mode so its line breaks reach the parser as written, then decoded
// from UTF-8; a missing file stops the test here.
TEST(RTFText, PersianRichEditDocument) {
    std::ifstream in(std::string(ZARVEL_TEST_DATA) + "/persian-richedit.rtf", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TRTFText::TRTFData d = TRTFText::ParseRTF(Sys::Utf8ToString(bytes));
    EXPECT_EQ(d.Text(), u"زبان فارسی\n\r"
                        u"این متن را کاربر در یک ویرایشگر نوشته است.\n\r"
                        u"نسخه ۱۴۰۳ برنامه Zarvel را می\u200Cخواهم.\n\r"
                        u"نام:\tعلی\n\r"
                        u"\n\r");
    EXPECT_EQ(d.FontTable, (std::vector<Sys::string>{u"Tahoma", u"Calibri"}));
    EXPECT_EQ(d.ColorTable, (std::vector<Sys::TAlphaColor>{0xFF000000, 0xFF0000FF}));
    // Each range starts where the previous one ends. 0+10 is the title's ten characters and its
    // space; 10+2 is the break, which is not bold. 12+61 joins the 44 characters of the second
    // line and its break with the 17 of "نسخه ۱۴۰۳ برنامه ", because their formatting matches, and
    // reaches Zarvel at 73.
    EXPECT_EQ(Describe(d), (std::vector<std::string>{
                               "0+10 B size=14 rtl lang=1065/1256",         // the title, bold and centred
                               "10+2 size=14 rtl lang=1065/1256",           // its paragraph break
                               "12+61 size=10 rtl trailing lang=1065/1256", // right-aligned text
                               "73+6 size=10 font=1 rtl trailing lang=1033/1252", // Zarvel, in English
                               "79+20 size=10 rtl trailing lang=1065/1256",
                               "99+3 size=10 color=1 rtl trailing lang=1065/1256", // the name in blue
                               "102+4 size=10 rtl trailing lang=1065/1256",
                           }));
}

TEST(RTFText, UnicodeFallbacks) {
    const struct {
        // Why names each case in a failure message; Text is the whole expected output.
        const char* Why;
        Sys::string Rtf;
        Sys::string Text;
    } cases[] = {
        {"an escaped byte as the fallback", u"{\\rtf1\\ansi\\ansicpg1256 \\u1587\\'d3\\u1740\\'ed}", u"سی"},
        {"a '?', another character, a control symbol or a control word with its delimiter",
         u"{\\rtf1 \\u1587?\\u1587x\\u1587\\~\\u1587\\emdash y}", u"سسسسy"},
        {"a space after the number is its delimiter", u"{\\rtf1 \\u1587 ?x}", u"سx"},
        {"\\uc2: two fallback characters", u"{\\rtf1 \\uc2\\u20013\\'d6\\'d0x}", u"中x"},
        {"\\uc0: none", u"{\\rtf1 \\uc0\\u1587 \\u1740?}", u"سی?"},
        {"groups keep their own \\uc", u"{\\rtf1 x{\\uc2\\u20013??}\\u1587?a{\\uc0 \\u1587}\\u1587?}",
         u"x中سaسس"},
        {"a brace ends the fallback early", u"{\\rtf1 \\uc3\\u1587?{\\b x}}", u"سx"},
        {"line breaks inside the fallback are no characters", u"{\\rtf1 \\u1587\r\n\\'d3x}", u"سx"},
        {"the document's \\uc before its text", u"{\\rtf1\\ansi\\uc0 \\u1587 x}", u"سx"},
    };
    // Only the text from RTFToText is compared here; ranges are not checked.
    for (const auto& c : cases) EXPECT_EQ(TRTFText::RTFToText(c.Rtf), c.Text) << c.Why;
}

// FontTable holds names in table order, while \f and \deff name the \fN numbers of its entries and
// are turned into positions, which DefaultFont and the ranges show.
TEST(RTFText, FontAndColorTables) {
    const struct {
        const char* Why;
        Sys::string Rtf;
        std::vector<Sys::string> Fonts;
        // DefaultFont is the position \deff selects, 0 when \deff is absent.
        int32_t DefaultFont;
        std::vector<std::string> Ranges;
    } cases[] = {
        {"every family word names a family",
         u"{\\rtf1{\\fonttbl{\\f0\\fdecor X;}{\\f1\\fmodern Courier New;}{\\f2\\fscript S;}{\\f3\\ftech T;}"
         u"{\\f4\\fbidi \\froman R;}}\\f1 x}",
         {u"X", u"Courier New", u"S", u"T", u"R"},
         0,
         {"0+1 font=1"}},
        {"a table may start at any number", u"{\\rtf1{\\fonttbl{\\f1\\fnil X;}}\\f1 x}", {u"X"}, 0, {"0+1"}},
        {"sparse numbers: \\f and \\deff give positions, a number not in the table stays",
         u"{\\rtf1\\deff31506{\\fonttbl{\\f0\\froman A;}{\\f39\\fnil B;}{\\flomajor\\f31506\\fswiss C;}}"
         u"\\f39 a\\pard\\f31506 b\\f7 c}",
         {u"A", u"B", u"C"},
         2,
         {"0+1 font=1", "1+1 font=2", "2+1 font=7"}},
        {"groups in an entry: PANOSE before the name, an alternative name after it",
         u"{\\rtf1{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times "
         u"New "
         u"Roman;}{\\f1\\fnil Liberation Serif{\\*\\falt Times New Roman};}}x}",
         {u"Times New Roman", u"Liberation Serif"},
         0,
         {"0+1"}},
        {"escapes in a name stay as they stand; an escaped brace opens no group",
         u"{\\rtf1{\\fonttbl{\\f0 A\\{x;}{\\f1 B\\\\{\\*\\falt C};}}y}",
         {u"A\\{x", u"B\\\\"},
         0,
         {"0+1"}},
        {"entries without their braces",
         u"{\\rtf1{\\fonttbl\\f0\\froman Tms Rmn;\\f1\\fdecor Symbol;}\\f1 x}",
         {u"Tms Rmn", u"Symbol"},
         0,
         {"0+1 font=1"}},
    };
    for (const auto& c : cases) {
        const TRTFText::TRTFData d = TRTFText::ParseRTF(c.Rtf);
        // The names appear alone: family words, \fcharset, PANOSE and \falt groups do not show in
        // them.
        EXPECT_EQ(d.FontTable, c.Fonts) << c.Why;
        EXPECT_EQ(d.DefaultFontIndex, c.DefaultFont) << c.Why;
        // In the sparse case \deff31506 becomes position 2 and \f39 becomes font=1, while \f7,
        // which is not in the table, stays 7. In "any number", \f1 maps to position 0, which
        // Describe omits.
        EXPECT_EQ(Describe(d), c.Ranges) << c.Why;
    }

    // Theme words beside the components, in any order.
    const TRTFText::TRTFData d =
        TRTFText::ParseRTF(u"{\\rtf1{\\colortbl;\\ctextone\\ctint255\\cshade255\\red1\\green2\\blue3;"
                           u"\\cshade191 \\blue6\\red4;}x}");
    // The theme words have no effect on the values: "\cshade191 \blue6\red4" still gives
    // 0xFF040006, with green 0 because it is not given.
    EXPECT_EQ(d.ColorTable, (std::vector<Sys::TAlphaColor>{0xFF000000, 0xFF010203, 0xFF040006}));
}

namespace {

// Uses EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
// a value. A missing file adds a failure, and the function returns an empty string for the caller
// to go on with.
std::string ReadFixture(const std::string& Name) {
    std::ifstream in(std::string(ZARVEL_TEST_DATA) + "/" + Name, std::ios::binary);
    EXPECT_TRUE(in) << Name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs of white space as one space, none at the ends.
Sys::string Words(const Sys::string& Text) {
    Sys::string out;
    for (const char16_t c : Text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            if (!out.empty() && out.back() != u' ') out += u' ';
        } else if (c != u'\uFEFF') {
            out += c;
        }
    }
    // At most one trailing space can be left, since runs were already collapsed to one.
    if (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

// The first range whose text is Text.
const TRange* RangeOf(const TRTFText::TRTFData& D, const Sys::string& Text) {
    // A match needs a whole range: a word inside a longer range is not found, so each lookup also
    // checks where the formatting changes.
    for (const TRange& r : D.Ranges)
        if (D.FText.compare(size_t(r.Range.Pos), size_t(r.Range.Length), Text) == 0) return &r;
    // With no match, a failure is recorded and a pointer to a static default range is returned, so
    // the caller's Describe or ->RTL still runs without dereferencing null.
    ADD_FAILURE() << "no range " << Sys::StringToUtf8(Text);
    static const TRange none;
    return &none;
}

} // namespace

// Documents written in LibreOffice (the .fodt beside each) and saved by it as RTF and as plain text:
// the RTF reads to the plain text, white space aside.
TEST(RTFText, LibreOfficeDocuments) {
    // Texts are compared through Words, so line-break and spacing differences between the word
    // processor's plain text export and the parsed "\n\r" breaks do not count. Each file is
    // expected to hold 8 fonts and 19 colours.
    for (const std::string name : {"persian", "mixed", "styles"}) {
        const TRTFText::TRTFData d =
            TRTFText::ParseRTF(Sys::Utf8ToString(ReadFixture("libreoffice/" + name + ".rtf")));
        EXPECT_EQ(Words(d.Text()), Words(Sys::Utf8ToString(ReadFixture("libreoffice/" + name + ".txt"))))
            << name;
        EXPECT_EQ(d.FontTable.size(), 8u) << name;
        EXPECT_EQ(d.ColorTable.size(), 19u) << name;
    }

    // mixed.rtf is parsed again for the detailed checks; indices 3 and 17 are positions in its
    // tables.
    const TRTFText::TRTFData d = TRTFText::ParseRTF(Sys::Utf8ToString(ReadFixture("libreoffice/mixed.rtf")));
    EXPECT_EQ(d.FontTable[3], u"DejaVu Serif");
    EXPECT_EQ(d.ColorTable[17], 0xFFC9211Eu);
    // Each word looked up must be a range of its own. "English" sits at 3 for 7 characters, bold
    // and in font 3; "a link" carries underline and color=9 from the link's result.
    EXPECT_EQ(Describe(*RangeOf(d, u"English")), "3+7 B size=12 font=3 lang=1033/1252");
    EXPECT_EQ(Describe(*RangeOf(d, u"red")), "40+3 size=12 font=3 color=17 lang=1033/1252");
    EXPECT_EQ(Describe(*RangeOf(d, u"a link")), "64+6 U size=12 font=3 color=9 lang=1033/1252");
    // The Hebrew and Arabic words lie in right-to-left paragraphs, while "in one line." does not.
    EXPECT_TRUE(RangeOf(d, u"טקסט")->RTL);
    EXPECT_TRUE(RangeOf(d, u"رابط")->RTL);
    EXPECT_FALSE(RangeOf(d, u"in one line.")->RTL);
}

// A document as Word writes one, by hand: its header's order, sparse font numbers with PANOSE and
// alternative names, theme colours, the style sheet, document information, page header and footer,
// a hyperlink field with its data, bookmarks, "\u" with escaped bytes under "\uc1", "\uc2" and
// "\uc0", and the theme's data after the text.
TEST(RTFText, WordStyleDocument) {
    const TRTFText::TRTFData d = TRTFText::ParseRTF(Sys::Utf8ToString(ReadFixture("word-style.rtf")));
    EXPECT_EQ(d.Text(), u"Zarvel sample\n\r"
                        u"An English line with bold, red and a link.\n\r"
                        u"این متن فارسی\u200Cاست.\n\r"
                        u"中文\u200Fییی\n\r"
                        u"שלום");
    EXPECT_EQ(d.OriginalCodePage, 1256u);
    EXPECT_EQ(d.LangID, 1033u);
    EXPECT_EQ(d.DefaultFontIndex, 0);
    // There are twelve names in table order, with "Times New Roman" three times, so entries that
    // share a name are kept apart.
    EXPECT_EQ(d.FontTable,
              (std::vector<Sys::string>{u"Times New Roman", u"Arial", u"Courier New", u"Symbol",
                                        u"Cambria Math", u"B Nazanin", u"Segoe Script", u"Old English",
                                        u"Wingdings", u"Times New Roman", u"Calibri", u"Times New Roman"}));
    EXPECT_EQ(d.ColorTable, (std::vector<Sys::TAlphaColor>{0xFF000000, 0xFF000000, 0xFF0000FF, 0xFF00FFFF,
                                                           0xFFC00000, 0xFF000000, 0xFF0563C1}));
    // Positions check all the text before them. "Zarvel sample\n\r" is 15 characters and "An
    // English line with " is 21 more, so bold starts at 36, red at 42 and link at 52; "link.\n\r"
    // brings the next paragraph to 59.
    EXPECT_EQ(Describe(*RangeOf(d, u"Zarvel sample")), "0+13 B size=16 lang=1033/1252");
    EXPECT_EQ(Describe(*RangeOf(d, u"bold")), "36+4 B size=11 font=10 lang=1033/1252");
    EXPECT_EQ(Describe(*RangeOf(d, u"red")), "42+3 size=11 font=10 color=4 lang=1033/1252");
    EXPECT_EQ(Describe(*RangeOf(d, u"link")), "52+4 U size=11 font=10 color=6 lang=1033/1252");
    EXPECT_EQ(Describe(*RangeOf(d, u"این متن فارسی\u200Cاست.")),
              "59+18 size=11 font=5 rtl trailing lang=1065/1256");
    EXPECT_EQ(Describe(*RangeOf(d, u"שלום")), "87+4 rtl lang=1037/1255");
}

namespace {

// Each link as its text and where it leads.
std::vector<std::pair<Sys::string, Sys::string>> Links(const TRTFText::TRTFData& D) {
    // FText is cut with each link's range, so a link's text is exactly what its range covers; the
    // pairs keep the order of D.Hyperlinks.
    std::vector<std::pair<Sys::string, Sys::string>> links;
    for (const auto& link : D.Hyperlinks)
        links.emplace_back(D.FText.substr(size_t(link.Range.Pos), size_t(link.Range.Length)), link.Target);
    return links;
}

} // namespace

// HYPERLINK fields as word processors write them: the result's text is the link, the instruction says
// where it leads; other fields are no links.
TEST(RTFText, Hyperlinks) {
    using TLinks = std::vector<std::pair<Sys::string, Sys::string>>;
    // The expected links of each fixture, as text and target, in document order.
    const struct {
        const char* Fixture;
        TLinks Expected;
    } fixtures[] = {
        {"libreoffice/persian.rtf", {{u"این پیوند", u"https://example.org/fa"}}},
        {"libreoffice/mixed.rtf",
         {{u"a link", u"https://example.org/en?a=1&b=2"}, {u"رابط", u"https://example.org/ar"}}},
        {"libreoffice/styles.rtf", {{u"نامه به علی", u"mailto:ali@example.org"}}},
        // The instruction inside a group of its own, with data after it.
        {"word-style.rtf", {{u"link", u"https://example.org/word"}}},
    };
    // A fixture's whole list must match, so an extra link made from another field also fails.
    for (const auto& f : fixtures)
        EXPECT_EQ(Links(TRTFText::ParseRTF(Sys::Utf8ToString(ReadFixture(f.Fixture)))), f.Expected)
            << f.Fixture;

    // Body is the document's content after "\pard"; Expected lists its links in order.
    const struct {
        const char16_t* Body;
        TLinks Expected;
    } cases[] = {
        {u"a {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt b}} c", {{u"b", u"u"}}},
        // A place in the document after the address, other switches passed over, letters in any case.
        {u"{\\field{\\*\\fldinst hyperlink \\\\o \"tip\" \"u\" \\\\l \"top\"}{\\fldrslt b}}",
         {{u"b", u"u#top"}}},
        {u"{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt b}}", {{u"b", u"#top"}}},
        // An address without quotes, written in escapes.
        {u"{\\field{\\fldinst HYPERLINK http://\\u1587?.ir}{\\fldrslt {\\b b}c}}",
         {{u"bc", u"http://\u0633.ir"}}},
        // Not a link: another field, an empty result, a field without an address.
        {u"{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}", {}},
        {u"{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt }}", {}},
        {u"{\\field{\\*\\fldinst HYPERLINKS \"u\"}{\\fldrslt b}}", {}},
        // Two links, the second's result across paragraphs.
        {u"{\\field{\\*\\fldinst HYPERLINK \"1\"}{\\fldrslt a}}{\\field{\\*\\fldinst HYPERLINK "
         u"\"2\"}{\\fldrslt "
         u"b\\par c}}",
         {{u"a", u"1"}, {u"b\n\rc", u"2"}}},
    };
    // In these C++ literals, "\\\\o" and "\\\\l" are the RTF "\\o" and "\\l", an escaped backslash
    // before the letter, so the instruction reads the switches \o and \l. "u" followed by \l "top"
    // makes the target "u#top".
    for (const auto& c : cases) {
        // The header's groups end at the first paragraph word.
        const Sys::string document = u"{\\rtf1\\pard " + Sys::string(c.Body) + u"}";
        // A failing case prints the full wrapped document.
        EXPECT_EQ(Links(TRTFText::ParseRTF(document)), c.Expected) << Sys::StringToUtf8(document);
    }
    // A field cut off inside its instruction must throw; the check accepts Sys::Exception or any
    // type derived from it.
    EXPECT_THROW(TRTFText::ParseRTF(u"{\\rtf1\\pard {\\field{\\*\\fldinst HYPERLINK \"u\""), Sys::Exception);
}

// The formatting a label keeps: bold, italic, underline and colours of the table, not the automatic one.
TEST(RTFText, FormatRanges) {
    // The colour table has two entries: the empty automatic one at 0 and red at 1. \cf1 gives
    // 0xFFFF0000, while \cf0 and \cf9, the latter outside the table, give no colour.
    const TRTFText::TRTFData d = TRTFText::ParseRTF(u"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\b a\\b0 "
                                                    u"b\\cf1 c\\cf0\\i d\\i0\\ul e\\ulnone\\cf9 f}");
    using TFormat = TMarkupText::TFormatRange;
    EXPECT_EQ(d.Text(), u"abcdef");
    // Only formatted characters get a range. "b", with nothing set, and "f", coloured \cf9 beyond
    // the table, have none; each range holds its style set and an optional colour.
    EXPECT_EQ(d.FormatRanges(), (std::vector<TFormat>{{{0, 1}, {TFontStyle::fsBold}, std::nullopt},
                                                      {{2, 1}, {}, 0xFFFF0000u},
                                                      {{3, 1}, {TFontStyle::fsItalic}, std::nullopt},
                                                      {{4, 1}, {TFontStyle::fsUnderline}, std::nullopt}}));
}
