// The component that carries the process-wide settings on a form, copying parts of a font, the
// application font table, and sizing a control so that an object inside it gets a wanted size.
#include "RTL.Controls.h"
#include "RTL.FontGlyphs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using Zarvel::TRTLGlobalOption;
using Zarvel::TRTLGlobalSettings;
using Zarvel::TZarvel;
using TArabicDigitType = TRTLGlobalSettings::TArabicDigitType;
using TMathOrder = TRTLGlobalSettings::TMathOrder;

// ---- TZarvel

TEST(RTLControlsZarvel, ArabicDigitsFollowsDigitTypesAndIgnoresWrites) {
    const ZarvelTest::TSettingsGuard guard;
    // Each case sets the digit type, checks what ArabicDigits reports for it, then writes the
    // opposite flag and checks that the type did not move.
    const struct {
        TArabicDigitType DigitTypes;
        bool ArabicDigits;
    } cases[] = {
        {TArabicDigitType::ArabicDigitType1, true},
        {TArabicDigitType::ArabicDigitType2, true},
        {TArabicDigitType::Latin, false},
    };
    // One component serves every case, because the values it reports are read from
    // TRTLGlobalSettings rather than kept in the component.
    TZarvel zarvel;
    for (const auto& c : cases) {
        // SetDigitTypes writes straight through to the process-wide
        // TRTLGlobalSettings::ArabicDigitType, as the next check shows.
        zarvel.SetDigitTypes(c.DigitTypes);
        EXPECT_EQ(TRTLGlobalSettings::ArabicDigitType, c.DigitTypes);
        // ArabicDigits is derived from the digit type: true for ArabicDigitType1 and
        // ArabicDigitType2, false for Latin. The enum's number labels a failing case.
        EXPECT_EQ(zarvel.ArabicDigits(), c.ArabicDigits) << int(c.DigitTypes);
        // Writing the negation of what was just reported is the write most likely to change
        // something, so an unchanged type afterwards shows the setter has no effect.
        zarvel.SetArabicDigits(!c.ArabicDigits);
        EXPECT_EQ(TRTLGlobalSettings::ArabicDigitType, c.DigitTypes) << int(c.DigitTypes);
    }
}

// All four properties are written, in order, even when they hold the values a new process has.
TEST(RTLControlsZarvel, FormTextHoldsAllFourProperties) {
    const ZarvelTest::TSettingsGuard guard;
    TZarvel zarvel;
    // The name becomes the identifier on the "object" line of the written text.
    zarvel.Name = u"Zarvel1";
    TRTLGlobalSettings::ArabicDigitType = TArabicDigitType::ArabicDigitType1;
    TRTLGlobalSettings::EquationOrder = TMathOrder::LeftToRight;
    TRTLGlobalSettings::Options = {};
    // The component holds no copies, so the text is built from the globals at the moment of
    // writing. ArabicDigits is written although writes to it are ignored, and it reads True here
    // because the type is ArabicDigitType1.
    EXPECT_EQ(Sys::WriteComponentText(zarvel), "object Zarvel1: TZarvel\n"
                                               "  ArabicDigits = True\n"
                                               "  DigitTypes = ArabicDigitType1\n"
                                               "  EquationOrder = LeftToRight\n"
                                               "  Options = []\n"
                                               "end\n");
    // Only the globals change between the two writes; the same component then writes different
    // text.
    TRTLGlobalSettings::ArabicDigitType = TArabicDigitType::Latin;
    TRTLGlobalSettings::EquationOrder = TMathOrder::ArabicRightToLeft;
    TRTLGlobalSettings::Options = {TRTLGlobalOption::ReplaceQuoteWithPrimeInMeasures,
                                   TRTLGlobalOption::RTLDate, TRTLGlobalOption::WeakFollowLineDirection};
    EXPECT_EQ(Sys::WriteComponentText(zarvel),
              "object Zarvel1: TZarvel\n"
              "  ArabicDigits = False\n"
              "  DigitTypes = Latin\n"
              "  EquationOrder = ArabicRightToLeft\n"
              "  Options = [ReplaceQuoteWithPrimeInMeasures, RTLDate, WeakFollowLineDirection]\n"
              "end\n");
}

// TZarvel is known to form files from load on; reading one sets the settings, and ArabicDigits in the
// text changes nothing.
TEST(RTLControlsZarvel, ReadingAFormSetsTheSettings) {
    const ZarvelTest::TSettingsGuard guard;
    // Latin is set first so that the read visibly has to replace it with ArabicDigitType2.
    TRTLGlobalSettings::ArabicDigitType = TArabicDigitType::Latin;
    // The text's ArabicDigits = False contradicts ArabicDigitType2. Since the type still ends up
    // ArabicDigitType2, that property is read and dropped.
    auto form =
        Sys::ReadComponentText("object Zarvel1: TZarvel\n"
                               "  ArabicDigits = False\n"
                               "  DigitTypes = ArabicDigitType2\n"
                               "  EquationOrder = ArabicRightToLeft\n"
                               "  Options = [MeasureSignsInRightSideOfDigits, PercentInRightSideOfDigits]\n"
                               "end\n");
    // ASSERT stops the test here if the wrong class came back, before any of the checks below rely
    // on the read.
    ASSERT_EQ(form->ClassName(), "TZarvel");
    EXPECT_EQ(TRTLGlobalSettings::ArabicDigitType, TArabicDigitType::ArabicDigitType2);
    EXPECT_EQ(TRTLGlobalSettings::EquationOrder, TMathOrder::ArabicRightToLeft);
    EXPECT_EQ(TRTLGlobalSettings::Options,
              Zarvel::TRTLGlobalOptions({TRTLGlobalOption::MeasureSignsInRightSideOfDigits,
                                         TRTLGlobalOption::PercentInRightSideOfDigits}));
    // RTLMath reports true with EquationOrder at ArabicRightToLeft.
    EXPECT_TRUE(TRTLGlobalSettings::RTLMath());
    // Destroying the component leaves the settings as they are.
    const auto before = TRTLGlobalSettings::Options;
    // reset on the returned owner destroys the component.
    form.reset();
    EXPECT_EQ(TRTLGlobalSettings::Options, before);
}

// Second is nested in First, so its properties are read after First's. Second names no Options,
// which shows that a property missing from the text leaves its setting as it was.
TEST(RTLControlsZarvel, TheLastOneLoadedWins) {
    const ZarvelTest::TSettingsGuard guard;
    // The returned component is dropped at once. As the previous test shows, destroying it leaves
    // the settings in place.
    Sys::ReadComponentText("object First: TZarvel\n"
                           "  DigitTypes = Latin\n"
                           "  Options = [RTLDate]\n"
                           "  object Second: TZarvel\n"
                           "    DigitTypes = ArabicDigitType1\n"
                           "  end\n"
                           "end\n");
    EXPECT_EQ(TRTLGlobalSettings::ArabicDigitType, TArabicDigitType::ArabicDigitType1);
    // RTLDate comes from First and survives, because Second wrote DigitTypes only.
    EXPECT_EQ(TRTLGlobalSettings::Options, Zarvel::TRTLGlobalOptions{TRTLGlobalOption::RTLDate});
}

// Each option's identifier stands for its own bit, in both directions.
TEST(RTLControlsZarvel, EveryOptionByItsIdentifier) {
    // Each case reads a form with one option, then writes a new TZarvel. The write is taken from
    // the globals, so both directions of the identifier-to-bit mapping are checked.
    const ZarvelTest::TSettingsGuard guard;
    const struct {
        const char* Name;
        TRTLGlobalOption Option;
    } cases[] = {
        {"ReplaceQuoteWithPrimeInMeasures", TRTLGlobalOption::ReplaceQuoteWithPrimeInMeasures},
        {"MeasureSignsInRightSideOfDigits", TRTLGlobalOption::MeasureSignsInRightSideOfDigits},
        {"PrimeInRightSideOfDigits", TRTLGlobalOption::PrimeInRightSideOfDigits},
        {"PercentInRightSideOfDigits", TRTLGlobalOption::PercentInRightSideOfDigits},
        {"DigitsBeforeLatinAreLatin", TRTLGlobalOption::DigitsBeforeLatinAreLatin},
        {"EquationBeforeLatinIsLatin", TRTLGlobalOption::EquationBeforeLatinIsLatin},
        {"NeutralsFollowStickedStrongDirections", TRTLGlobalOption::NeutralsFollowStickedStrongDirections},
        {"RTLLineIndexOrder", TRTLGlobalOption::RTLLineIndexOrder},
        {"RTLDate", TRTLGlobalOption::RTLDate},
        {"AcceptsLineFeedAsParagraphSeparator", TRTLGlobalOption::AcceptsLineFeedAsParagraphSeparator},
        {"WeakFollowLineDirection", TRTLGlobalOption::WeakFollowLineDirection},
    };
    for (const auto& c : cases) {
        // The brackets and the indent make the later find match only a line that holds exactly
        // this one option.
        const std::string options = std::string("  Options = [") + c.Name + "]\n";
        Sys::ReadComponentText("object Z: TZarvel\n" + options + "end\n");
        // Equality with a one-element set also catches an identifier that sets extra bits.
        EXPECT_EQ(TRTLGlobalSettings::Options, Zarvel::TRTLGlobalOptions{c.Option}) << c.Name;
        EXPECT_NE(Sys::WriteComponentText(TZarvel()).find(options), std::string::npos) << c.Name;
    }
}

// ---- AssignFont

namespace {

using Zarvel::TRTLFontFilterOption;
using Zarvel::TRTLFontSettingsFilter;
using enum TRTLFontFilterOption;

// Arguments go in the order of TFontStyleExt's fields: weight, slant, stretch, then the simple
// styles. constexpr lets the style constants below be built at compile time.
constexpr FMX::TFontStyleExt Style(FMX::TFontWeight Weight, FMX::TFontSlant Slant, FMX::TFontStretch Stretch,
                                   FMX::TFontStyles Simple) {
    return {Weight, Slant, Stretch, Simple};
}

// Source is bold, italic, condensed and underlined; the destination is plain and struck out.
constexpr FMX::TFontStyleExt SourceStyle =
    Style(FMX::TFontWeight::Bold, FMX::TFontSlant::Italic, FMX::TFontStretch::Condensed,
          {FMX::TFontStyle::fsUnderline});
constexpr FMX::TFontStyleExt DestStyle = Style(FMX::TFontWeight::Regular, FMX::TFontSlant::Regular,
                                               FMX::TFontStretch::Regular, {FMX::TFontStyle::fsStrikeOut});

// Flattens every part that AssignFont can copy into one string. One EXPECT_EQ then compares them
// all, and a failure prints them. Enums are printed as integers and the simple styles as their bit
// mask.
std::string Describe(const FMX::TFont& Font) {
    std::ostringstream out;
    const FMX::TFontStyleExt& s = Font.StyleExt();
    out << Sys::StringToUtf8(Font.Family()) << " " << Font.Size() << " weight " << int(s.Weight) << " slant "
        << int(s.Slant) << " stretch " << int(s.Stretch) << " simple " << int(s.SimpleStyle.ToBits());
    return out.str();
}

} // namespace

// Every case is copied from the same source into a fresh destination that is plain but struck out.
// A destination TFont that is otherwise untouched has family DejaVu Sans and size 12, which is
// what the cases expect wherever the filter leaves family or size out.
TEST(RTLControlsAssignFont, CopiesWhatTheFilterNamesAndNotifiesOnce) {
    using FMX::TFontStyle;
    // Underline is a separate simple-style bit from strike-out. In the cases that follow, copying
    // one of them leaves the destination's other bit as it was, except where weight and italic are
    // copied along with strike-out.
    const FMX::TFontStyles underlineAndStrikeOut{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
    const struct {
        const char* What;
        TRTLFontSettingsFilter Filter;
        const char16_t* Family;
        float Size;
        FMX::TFontStyleExt Style;
        int Notifications;
    } cases[] = {
        {"empty filter: nothing, no notification", {}, u"DejaVu Sans", 12, DestStyle, 0},
        {"all six: the platform's full copy",
         {ffoFamily, ffoSize, ffoWeight, ffoItalic, ffoUnderline, ffoStrikeOut},
         u"Noto Naskh Arabic",
         20,
         SourceStyle,
         1},
        {"size only", {ffoSize}, u"DejaVu Sans", 20, DestStyle, 1},
        {"family only", {ffoFamily}, u"Noto Naskh Arabic", 12, DestStyle, 1},
        {"weight only",
         {ffoWeight},
         u"DejaVu Sans",
         12,
         Style(FMX::TFontWeight::Bold, FMX::TFontSlant::Regular, FMX::TFontStretch::Regular,
               {TFontStyle::fsStrikeOut}),
         1},
        {"italic only",
         {ffoItalic},
         u"DejaVu Sans",
         12,
         Style(FMX::TFontWeight::Regular, FMX::TFontSlant::Italic, FMX::TFontStretch::Regular,
               {TFontStyle::fsStrikeOut}),
         1},
        {"underline only: the destination's strike-out stays",
         {ffoUnderline},
         u"DejaVu Sans",
         12,
         Style(FMX::TFontWeight::Regular, FMX::TFontSlant::Regular, FMX::TFontStretch::Regular,
               underlineAndStrikeOut),
         1},
        {"strike-out only: taken away as the source has none",
         {ffoStrikeOut},
         u"DejaVu Sans",
         12,
         Style(FMX::TFontWeight::Regular, FMX::TFontSlant::Regular, FMX::TFontStretch::Regular, {}),
         1},
        {"weight, italic and strike-out: the whole style, underline and stretch included",
         {ffoWeight, ffoItalic, ffoStrikeOut},
         u"DejaVu Sans",
         12,
         SourceStyle,
         1},
        {"weight, italic and underline: the destination's strike-out and stretch stay",
         {ffoWeight, ffoItalic, ffoUnderline},
         u"DejaVu Sans",
         12,
         Style(FMX::TFontWeight::Bold, FMX::TFontSlant::Italic, FMX::TFontStretch::Regular,
               underlineAndStrikeOut),
         1},
        {"family, size and both lines",
         {ffoFamily, ffoSize, ffoUnderline, ffoStrikeOut},
         u"Noto Naskh Arabic",
         20,
         Style(FMX::TFontWeight::Regular, FMX::TFontSlant::Regular, FMX::TFontStretch::Regular,
               {TFontStyle::fsUnderline}),
         1},
    };
    FMX::TFont source;
    source.SetFamily(u"Noto Naskh Arabic");
    source.SetSize(20);
    source.SetStyleExt(SourceStyle);
    for (const auto& c : cases) {
        FMX::TFont expected;
        expected.SetFamily(c.Family);
        expected.SetSize(c.Size);
        expected.SetStyleExt(c.Style);
        // Each case runs with a change handler and without one. The copy must give the same font
        // either way, and with no handler nothing can count notifications.
        for (const bool withHandler : {true, false}) {
            FMX::TFont dest;
            dest.SetStyleExt(DestStyle);
            int notifications = 0;
            std::string seen;
            if (withHandler)
                dest.OnChanged = [&](FMX::TFont& Sender) {
                    ++notifications;
                    EXPECT_EQ(&Sender, &dest) << c.What;
                    // Called once every part is copied.
                    seen = Describe(Sender);
                };
            // In the "all six" case the filter names every part, so the destination takes the
            // source's whole style, stretch included.
            Zarvel::AssignFont(dest, source, c.Filter);
            EXPECT_EQ(Describe(dest), Describe(expected)) << c.What;
            // An empty filter changes nothing and gives no notification even with a handler. Every
            // other case gives exactly one.
            EXPECT_EQ(notifications, withHandler ? c.Notifications : 0) << c.What;
            // seen is only filled in by the handler, so it is compared only when the handler ran.
            if (notifications) {
                EXPECT_EQ(seen, Describe(expected)) << c.What;
            }
            // The handler is back in place afterwards.
            EXPECT_EQ(bool(dest.OnChanged), withHandler) << c.What;
        }
    }
}

// ---- RegisterFont

namespace {

// Restores the font table and the variables that name the documents folder.
class RTLControlsRegisterFont : public testing::Test {
protected:
    using TRTLFontResInfo = Zarvel::TFontGlyphManagerRTL::TRTLFontResInfo;

    // The destructor body runs before the members are destroyed, so the table is put back from
    // FSaved while FSaved still exists. Families registered by a test therefore do not leak into
    // later tests.
    ~RTLControlsRegisterFont() override { *Zarvel::TFontGlyphManagerRTL::FFontsList = FSaved; }

    // Looks a family up in the live table, giving nullptr when it is absent. The pointer goes into
    // the map, so it is only good until the table is next changed.
    static const TRTLFontResInfo* Entry(const Sys::string& Family) {
        const auto& fonts = *Zarvel::TFontGlyphManagerRTL::FFontsList;
        const auto found = fonts.find(Family);
        return found == fonts.end() ? nullptr : &found->second;
    }

    // FSaved is initialised when the fixture is constructed, before the test body, so it holds the
    // table as it was before any registration.
    const ZarvelTest::TEnvironmentGuard FEnvironment{{"XDG_DOCUMENTS_DIR", "HOME"}};
    const std::unordered_map<Sys::string, TRTLFontResInfo> FSaved = *Zarvel::TFontGlyphManagerRTL::FFontsList;
};

} // namespace

// Each case sets both variables and then registers a file. A bare name, with no "/", is joined to
// XDG_DOCUMENTS_DIR. With that variable given as null, the name is joined to HOME plus
// "/Documents", as the Sahel case expects.
TEST_F(RTLControlsRegisterFont, BareNamesGoToTheDocumentsFolder) {
    const struct {
        const char16_t* Family;
        const char* Documents;
        const char* Home;
        const char16_t* FileName;
        bool RequireFontRenderer;
        const char16_t* Path;
    } cases[] = {
        {u"Test Vazir", "/data/Papers", "/home/u", u"Vazir.ttf", false, u"/data/Papers/Vazir.ttf"},
        {u"Test Sahel", nullptr, "/home/u", u"Sahel.ttf", true, u"/home/u/Documents/Sahel.ttf"},
        // A name with a "/" is a path already, relative or not.
        {u"Test Nahid", "/data/Papers", "/home/u", u"fonts/Nahid.ttf", false, u"fonts/Nahid.ttf"},
        {u"Test Shabnam", "/data/Papers", "/home/u", u"/usr/share/Shabnam.ttf", true,
         u"/usr/share/Shabnam.ttf"},
    };
    for (const auto& c : cases) {
        // The variables are set again for every case, so no case depends on what the one before it
        // left behind.
        ZarvelTest::TEnvironmentGuard::Set("XDG_DOCUMENTS_DIR", c.Documents);
        ZarvelTest::TEnvironmentGuard::Set("HOME", c.Home);
        Zarvel::RegisterFont(c.Family, c.FileName, c.RequireFontRenderer);
        const TRTLFontResInfo* entry = Entry(c.Family);
        // ASSERT keeps a missing entry from being dereferenced below.
        ASSERT_NE(entry, nullptr) << Sys::StringToUtf8(c.Family);
        // Every case gives a File resource; only the path string differs.
        EXPECT_EQ(entry->ResourceType, Zarvel::TRTLResourceType::File);
        EXPECT_EQ(entry->ResString, c.Path);
        // The flag is stored exactly as it was passed, whichever way the path was resolved.
        EXPECT_EQ(entry->RequireFontRenderer, c.RequireFontRenderer);
    }
}

// The second call uses a different file and the opposite flag, so that checks on the entry can
// tell which registration survived.
TEST_F(RTLControlsRegisterFont, ADuplicateRaisesAndKeepsTheFirst) {
    Zarvel::RegisterFont(u"Test Vazir", u"/fonts/Vazir.ttf", false);
    try {
        Zarvel::RegisterFont(u"Test Vazir", u"/fonts/Other.ttf", true);
        // Reached only if the duplicate did not throw. An exception of another type escapes the
        // catch and fails the test on its own.
        ADD_FAILURE() << "no error for a duplicate family";
    } catch (const Sys::EListError& e) {
        EXPECT_EQ(e.Message(), u"Duplicates not allowed");
    }
    const TRTLFontResInfo* entry = Entry(u"Test Vazir");
    ASSERT_NE(entry, nullptr);
    // Path and flag both still come from the first call, so a duplicate is refused before anything
    // is stored.
    EXPECT_EQ(entry->ResString, u"/fonts/Vazir.ttf");
    EXPECT_FALSE(entry->RequireFontRenderer);
    // Family names are keys as written: another letter case is another family.
    EXPECT_NO_THROW(Zarvel::RegisterFont(u"TEST VAZIR", u"/fonts/Other.ttf", true));
}

// ---- Controls

namespace {

// A control that shows text, and so has a font.
class TTextSample : public FMX::TStyledControl {
public:
    // Gives the control a font that it owns for its whole life. In the test below, plain TControl
    // objects stand for controls that have none.
    FMX::TFont* Font() const override { return FFont.get(); }

private:
    std::unique_ptr<FMX::TFont> FFont = std::make_unique<FMX::TFont>();
};

} // namespace

// The font a control inherits comes from its nearest ancestor that has a font. If no ancestor has
// one, it is the control's own font, and it is nullptr when the control has no font either.
TEST(RTLControlsHelper, ParentFont) {
    FMX::TControl bare;
    EXPECT_EQ(Zarvel::TControlHelper::GetParentFont(bare), nullptr);
    TTextSample lone;
    EXPECT_EQ(Zarvel::TControlHelper::GetParentFont(lone), lone.Font());

    TTextSample form;
    auto* label = form.AddObject(std::make_unique<TTextSample>());
    // AddObject hands ownership of the child to the parent and returns a plain pointer, which
    // stays valid for as long as the parent lives.
    auto* layout = form.AddObject(std::make_unique<FMX::TControl>());
    auto* inner = layout->AddObject(std::make_unique<TTextSample>());
    EXPECT_EQ(Zarvel::TControlHelper::GetParentFont(*label), form.Font());
    // A parent without a font passes on what it would inherit itself.
    EXPECT_EQ(Zarvel::TControlHelper::GetParentFont(*inner), form.Font());

    FMX::TControl plain;
    auto* text = plain.AddObject(std::make_unique<TTextSample>());
    // plain has no font and no parent, so text falls back to its own font.
    EXPECT_EQ(Zarvel::TControlHelper::GetParentFont(*text), text->Font());
}

TEST(RTLControlsHelper, ControlsStayLeftToRight) {
    FMX::TStyledControl first, second;
    // The null entry sits between two controls, so the call has to pass over it and still reach
    // the second one.
    FMX::TStyledControl* controls[] = {&first, nullptr, &second};
    Zarvel::SetBidiMode(controls, FMX::TBiDiMode::bdRightToLeft);
    for (const FMX::TStyledControl* control : {&first, &second}) {
        // Asking for right to left leaves both controls left to right, by both of the helper's
        // queries.
        EXPECT_FALSE(Zarvel::TControlHelper::IsRightToLeft(*control));
        EXPECT_EQ(Zarvel::TControlHelper::GetBidiMode(*control), FMX::TBiDiMode::bdLeftToRight);
    }
}

namespace {

using FMX::TAlignLayout;
using FMX::TSizeF;
using enum FMX::TAnchorKind;

// An object inside a panel: the object has margins 1, 2, 3, 4 (left, top, right, bottom), sits at
// (10, 20) and is 30 x 40; the panel has padding 10, 20, 30, 40.
class RTLControlsSizeOfObject : public testing::Test {
protected:
    // The values are chosen so that each edge and offset can be recognised in the expected sizes.
    RTLControlsSizeOfObject() {
        FObj->SetMargins({1, 2, 3, 4});
        FObj->SetPosition({10, 20});
        FObj->SetSize(30, 40);
        FPanel.SetPadding({10, 20, 30, 40});
    }

    FMX::TControl FPanel;
    // Declared after FPanel, because its initialiser adds the child to a panel that must already
    // be constructed. The panel owns the child.
    FMX::TControl* FObj = FPanel.AddObject(std::make_unique<FMX::TControl>());
};

// Comparing sizes as text prints both of them readably when a float case fails.
std::string Show(TSizeF Size) {
    std::ostringstream out;
    out << Size.Width << " x " << Size.Height;
    return out.str();
}

} // namespace

// With margins 5 on every side and no padding, a client-aligned object makes its panel 10 wider and
// 10 taller than the wanted size.
TEST(RTLControlsSizeOfObjectEdges, ClientWithMarginsFive) {
    // Client alignment adds the margins to both sides: 120 + 5 + 5 = 130 across and 80 + 10 = 90
    // down.
    FMX::TControl panel;
    auto* obj = panel.AddObject(std::make_unique<FMX::TControl>());
    obj->SetAlign(TAlignLayout::Client);
    obj->SetMargins({5, 5, 5, 5});
    Zarvel::TControlHelper::SetSizeOfObject(panel, *obj, 120, 80);
    EXPECT_EQ(panel.Size(), (TSizeF{130, 90}));
    // The object keeps its size, so only the containing control is resized.
    EXPECT_EQ(obj->Size(), (TSizeF{0, 0}));
}

// Wanted 100 x 50, margins adding 4 across and 6 down, padding 40 across and 60 down.
TEST_F(RTLControlsSizeOfObject, ByAlignmentAndAnchors) {
    // Worked example, Client: 100 + 4 + 40 = 144 across and 50 + 6 + 60 = 116 down. Right anchor:
    // the gap is 300 - (10 + 30) = 260, so 100 + 260 = 360. Center takes the larger of each pair,
    // max(144, 300) and max(116, 80). The large Fit case uses the ratios 144/288 = 0.5 and 116/464
    // = 0.25; the larger one, 0.5, times 288 x 464 gives 144 x 232.
    const struct {
        TAlignLayout Align;
        FMX::TAnchors Anchors;
        TSizeF Panel;
        TSizeF Expected;
        const char* Why;
    } cases[] = {
        {TAlignLayout::None, {akLeft, akTop}, {300, 80}, {110, 70}, "left and top: the position added"},
        {TAlignLayout::None, {}, {300, 80}, {100, 50}, "no anchors: the wanted size"},
        {TAlignLayout::None, {akRight}, {300, 80}, {360, 50}, "right: the gap to the right edge added"},
        {TAlignLayout::None, {akBottom}, {300, 80}, {100, 70}, "bottom: the gap to the bottom edge added"},
        {TAlignLayout::None, {akLeft, akTop, akRight, akBottom}, {300, 80}, {370, 90}, "all four"},
        {TAlignLayout::Top, {}, {300, 80}, {100, 116}, "top: height grows, the panel's width is not kept"},
        {TAlignLayout::Left, {}, {300, 80}, {300, 50}, "left: the wider panel's width is kept"},
        {TAlignLayout::Right, {}, {300, 80}, {300, 50}, "right: as left"},
        {TAlignLayout::Bottom, {}, {300, 80}, {100, 116}, "bottom: as top"},
        {TAlignLayout::MostTop, {}, {300, 80}, {100, 116}, "most top: as top"},
        {TAlignLayout::MostBottom, {}, {300, 80}, {300, 50}, "most bottom: as left"},
        {TAlignLayout::MostLeft, {}, {300, 80}, {300, 50}, "most left: as left"},
        {TAlignLayout::MostRight, {}, {300, 80}, {100, 116}, "most right: as top"},
        {TAlignLayout::Client, {}, {300, 80}, {144, 116}, "client: both grow, nothing kept"},
        {TAlignLayout::Contents, {}, {300, 80}, {104, 56}, "contents: margins only"},
        {TAlignLayout::Center, {}, {300, 80}, {300, 116}, "center: both grow, larger sides kept"},
        {TAlignLayout::Center, {}, {100, 200}, {144, 200}, "center in a tall panel"},
        {TAlignLayout::VertCenter, {}, {300, 80}, {100, 116}, "vertical center: as top"},
        {TAlignLayout::HorzCenter, {}, {300, 80}, {300, 50}, "horizontal center: as left"},
        {TAlignLayout::Horizontal, {}, {300, 80}, {144, 50}, "horizontal: width grows"},
        {TAlignLayout::Vertical, {}, {300, 80}, {100, 116}, "vertical: height grows"},
        {TAlignLayout::Scale, {}, {300, 80}, {300, 80}, "scale, one level: the panel keeps its size"},
        {TAlignLayout::Fit, {}, {100, 400}, {144, 400}, "fit, panel too narrow: width grows"},
        {TAlignLayout::Fit, {}, {300, 80}, {300, 116}, "fit, panel too low: height grows"},
        {TAlignLayout::Fit, {}, {288, 464}, {144, 232}, "fit, panel large: scaled by the larger ratio"},
        {TAlignLayout::FitLeft, {}, {300, 80}, {300, 116}, "fit left: as fit"},
        {TAlignLayout::FitRight, {}, {100, 400}, {144, 400}, "fit right: as fit"},
    };
    for (const auto& c : cases) {
        FObj->SetAlign(c.Align);
        FObj->SetAnchors(c.Anchors);
        // The panel is reset on every pass, because the helper writes the panel's size.
        FPanel.SetSize(c.Panel);
        Zarvel::TControlHelper::SetSizeOfObject(FPanel, *FObj, 100, 50);
        EXPECT_EQ(Show(FPanel.Size()), Show(c.Expected)) << c.Why;
        // The object keeps its 30 x 40 in every case; only the panel is resized.
        EXPECT_EQ(FObj->Size(), (TSizeF{30, 40})) << c.Why;
    }
}

// Each level grows the size by its own alignment; Scale divides by the size first wanted.
TEST(RTLControlsSizeOfObjectEdges, ThroughSeveralLevels) {
    // The size is worked out level by level, from the object up to the control being sized, and
    // each level adds its own margins, padding or scaling.
    FMX::TControl form;
    form.SetSize(400, 300);
    form.SetPadding({1, 1, 1, 1});
    auto* panel = form.AddObject(std::make_unique<FMX::TControl>());
    panel->SetMargins({5, 5, 5, 5});
    panel->SetSize(50, 50);
    auto* obj = panel->AddObject(std::make_unique<FMX::TControl>());
    obj->SetAlign(TAlignLayout::Client);
    obj->SetMargins({5, 5, 5, 5});

    panel->SetAlign(TAlignLayout::Client);
    Zarvel::TControlHelper::SetSizeOfObject(form, *obj, 100, 50);
    // The object needs a panel of 110 x 60 to be 100 x 50 inside its margins. The form then adds
    // the panel's margins of 10 and its padding of 2: 110 + 12 = 122 across and 60 + 12 = 72 down.
    EXPECT_EQ(Show(form.Size()), Show({122, 72}));
    EXPECT_EQ(panel->Size(), (TSizeF{50, 50})) << "only the control asked is sized";

    // The first call resized the form, so it is set back before the Scale run.
    form.SetSize(400, 300);
    panel->SetAlign(TAlignLayout::Scale);
    Zarvel::TControlHelper::SetSizeOfObject(form, *obj, 100, 50);
    // The Scale level multiplies the form's own size by the panel's need over the size first asked
    // for: 400 × 110/100 = 440 and 300 × 60/50 = 360.
    EXPECT_EQ(Show(form.Size()), Show({440, 360}));
}

// A zero wanted side has no scale; the panel keeps that side instead of an undefined one.
TEST_F(RTLControlsSizeOfObject, ScaleOfAZeroSize) {
    FObj->SetAlign(TAlignLayout::Scale);
    FPanel.SetSize(300, 80);
    // With a wanted size of 0, the ratio for Scale would be 0/0; the panel keeps 300 x 80 instead
    // of taking a NaN side.
    Zarvel::TControlHelper::SetSizeOfObject(FPanel, *FObj, 0, 0);
    EXPECT_EQ(Show(FPanel.Size()), Show({300, 80}));
    EXPECT_FALSE(std::isnan(FPanel.Width()) || std::isnan(FPanel.Height()));
}

// Each case passes an object that is not a descendant of Self, and no control in either tree may
// change size.
TEST_F(RTLControlsSizeOfObject, AnObjectOutsideChangesNothing) {
    FObj->SetAlign(TAlignLayout::Client);
    FPanel.SetSize(300, 80);
    FMX::TControl other;
    other.SetSize(7, 7);
    auto* stranger = other.AddObject(std::make_unique<FMX::TControl>());
    const struct {
        FMX::TControl& Self;
        const FMX::TControl& Obj;
        const char* Why;
    } cases[] = {
        {FPanel, *stranger, "another tree"},
        {FPanel, FPanel, "the control itself"},
        {*FObj, FPanel, "an ancestor"},
        {other, *FObj, "a control of another tree as Self"},
    };
    for (const auto& c : cases) {
        Zarvel::TControlHelper::SetSizeOfObject(c.Self, c.Obj, 100, 50);
        // All three controls are checked on every pass, so a case that resized the wrong tree
        // shows up, not just the control that was passed as Self.
        EXPECT_EQ(FPanel.Size(), (TSizeF{300, 80})) << c.Why;
        EXPECT_EQ(FObj->Size(), (TSizeF{30, 40})) << c.Why;
        EXPECT_EQ(other.Size(), (TSizeF{7, 7})) << c.Why;
    }
}
