// The mirrored list view appearances: the eighteen names give their classes, options, families and
// edit-mode flags in registration order, and the four defaults; each is built with the objects the
// table shows and the glyph its variant asks for; the texts' and details' widths and places for the
// families in an item 320 wide; no object's width below 1 for any item width down to 0, and at
// ordinary widths no text reaching over its neighbours or out of the item; the group-class assertion.
#include "FMX.ListView.h"
#include "RTL.ListView.Appearances.h"
#include "RTL.ListView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

using namespace Zarvel;
using FMX::TItemObjectKind;
using K = FMX::TItemObjectKind;

// One row per registered appearance: the name it is found by, the class it builds, the registry
// option bits, the class GetGroupClass must return, the edit-mode flag and the object kinds that
// show by default.
struct TRegistration {
    const char* Name;
    FMX::TItemObjectsClass Class;
    uint8_t Options;
    // The Delete and ShowCheck variants name their base appearance here, so the variants and their
    // base report one group.
    FMX::TItemObjectsClass Group;
    bool ItemEdit;
    // Kinds missing from this set must report not visible, because every kind in AllKinds is
    // checked against it.
    std::set<K> Visible;
    // The glyph of the glyph button when it shows.
    FMX::TGlyphButtonType Glyph;
};

// The row order is the order the names are expected in the registry. Glyph is left empty in rows
// without a glyph button, since it is only read when Visible holds GlyphButton.
const TRegistration Registrations[] = {
    {"Custom-RTL",
     TCustomizeItemObjectsRTL::ClassRef(),
     0x0F,
     TCustomizeItemObjectsRTL::ClassRef(),
     false,
     {},
     {}},
    {"ListItem-RTL",
     TListItemAppearanceRTL::ClassRef(),
     0x44,
     TListItemAppearanceRTL::ClassRef(),
     false,
     {K::Text, K::Accessory},
     {}},
    {"ListItemDelete-RTL",
     TListItemDeleteAppearanceRTL::ClassRef(),
     0x08,
     TListItemAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::GlyphButton},
     FMX::TGlyphButtonType::Delete},
    {"ListItemShowCheck-RTL",
     TListItemShowCheckAppearanceRTL::ClassRef(),
     0x88,
     TListItemAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::GlyphButton},
     FMX::TGlyphButtonType::Checkbox},
    {"ListItemRightDetail-RTL",
     TListItemRightDetailAppearanceRTL::ClassRef(),
     0x04,
     TListItemRightDetailAppearanceRTL::ClassRef(),
     false,
     {K::Text, K::Detail, K::Accessory},
     {}},
    {"ListItemRightDetailDelete-RTL",
     TListItemRightDetailDeleteAppearanceRTL::ClassRef(),
     0x08,
     TListItemRightDetailAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Detail, K::GlyphButton},
     FMX::TGlyphButtonType::Delete},
    {"ListItemRightDetailShowCheck-RTL",
     TListItemRightDetailShowCheckAppearanceRTL::ClassRef(),
     0x08,
     TListItemRightDetailAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Detail, K::GlyphButton},
     FMX::TGlyphButtonType::Checkbox},
    {"ImageListItem-RTL",
     TImageListItemAppearanceRTL::ClassRef(),
     0x04,
     TImageListItemAppearanceRTL::ClassRef(),
     false,
     {K::Text, K::Image, K::Accessory},
     {}},
    {"ImageListItemDelete-RTL",
     TImageListItemDeleteAppearanceRTL::ClassRef(),
     0x08,
     TImageListItemAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Image, K::GlyphButton},
     FMX::TGlyphButtonType::Delete},
    {"ImageListItemShowCheck-RTL",
     TImageListItemShowCheckAppearanceRTL::ClassRef(),
     0x08,
     TImageListItemAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Image, K::GlyphButton},
     FMX::TGlyphButtonType::Checkbox},
    {"ImageListItemBottomDetail-RTL",
     TImageListItemBottomDetailAppearanceRTL::ClassRef(),
     0x04,
     TImageListItemBottomDetailAppearanceRTL::ClassRef(),
     false,
     {K::Text, K::Detail, K::Image, K::Accessory},
     {}},
    {"ImageListItemBottomDetailShowCheck-RTL",
     TImageListItemBottomDetailShowCheckAppearanceRTL::ClassRef(),
     0x08,
     TImageListItemBottomDetailAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Detail, K::Image, K::GlyphButton},
     FMX::TGlyphButtonType::Checkbox},
    {"ImageListItemBottomDetailRightButton-RTL",
     TImageListItemBottomDetailRightButtonAppearanceRTL::ClassRef(),
     0x04,
     TImageListItemBottomDetailRightButtonAppearanceRTL::ClassRef(),
     false,
     {K::Text, K::Detail, K::Image, K::TextButton},
     {}},
    {"ImageListItemBottomDetailRightButtonShowCheck-RTL",
     TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL::ClassRef(),
     0x08,
     TImageListItemBottomDetailRightButtonAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Detail, K::Image, K::TextButton, K::GlyphButton},
     FMX::TGlyphButtonType::Checkbox},
    {"ImageListItemRightButton-RTL",
     TImageListItemRightButtonAppearanceRTL::ClassRef(),
     0x04,
     TImageListItemRightButtonAppearanceRTL::ClassRef(),
     false,
     {K::Text, K::Image, K::TextButton},
     {}},
    {"ImageListItemRightButtonDelete-RTL",
     TImageListItemRightButtonDeleteAppearanceRTL::ClassRef(),
     0x08,
     TImageListItemRightButtonAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Image, K::TextButton, K::GlyphButton},
     FMX::TGlyphButtonType::Delete},
    {"ImageListItemRightButtonShowCheck-RTL",
     TImageListItemRightButtonShowCheckAppearanceRTL::ClassRef(),
     0x08,
     TImageListItemRightButtonAppearanceRTL::ClassRef(),
     true,
     {K::Text, K::Image, K::TextButton, K::GlyphButton},
     FMX::TGlyphButtonType::Checkbox},
    {"ListHeader-RTL",
     TListHeaderObjectsRTL::ClassRef(),
     0x33,
     TListHeaderObjectsRTL::ClassRef(),
     false,
     {K::Text},
     {}},
};

// All six object kinds an appearance owns, walked for each row so that a hidden kind is checked as
// well as a shown one.
constexpr K AllKinds[] = {K::Text, K::Detail, K::Image, K::Accessory, K::TextButton, K::GlyphButton};

// Builds an appearance by its registered name with no owner. The result is null when the name is
// not registered, or when dynamic_cast finds that the created object is not a TPresetItemObjects.
std::unique_ptr<FMX::TPresetItemObjects> Make(const char* Name) {
    const FMX::TRegisteredAppearance* found = FMX::TAppearancesRegistry::Find(Name);
    if (!found) return nullptr;
    auto made = found->Class->Create(nullptr);
    return std::unique_ptr<FMX::TPresetItemObjects>(dynamic_cast<FMX::TPresetItemObjects*>(made.release()));
}

} // namespace

// Registered once at load, in the table's order, with an empty unit name; each builds an appearance of
// its class with the family, edit-mode flag, objects shown by default and glyph the table gives.
TEST(RTLListViewAppearances, TheEighteenByName) {
    // Only names ending in "-RTL" are kept, so the framework's own appearances in the registry do
    // not disturb the order check.
    std::vector<std::string> registered;
    for (const FMX::TRegisteredAppearance& a : FMX::TAppearancesRegistry::Appearances())
        if (a.Name.ends_with("-RTL")) registered.push_back(a.Name);
    std::vector<std::string> expected;
    for (const TRegistration& r : Registrations) expected.push_back(r.Name);
    EXPECT_EQ(registered, expected) << "registered once, in order";
    // Calling the initialiser again must add nothing: the registry's size afterwards is compared
    // with the count found before the call.
    InitializeRTLListViewAppearances();
    EXPECT_EQ(FMX::TAppearancesRegistry::Appearances().size(), registered.size())
        << "a second call adds none";

    for (const TRegistration& r : Registrations) {
        SCOPED_TRACE(r.Name);
        const FMX::TRegisteredAppearance* found = FMX::TAppearancesRegistry::Find(r.Name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Class, r.Class);
        EXPECT_EQ(found->Options.ToBits(), r.Options);
        EXPECT_EQ(found->UnitName, "");
        const auto made = Make(r.Name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassType(), r.Class);
        EXPECT_TRUE(r.Class->InheritsFrom(TPresetBase::ClassRef()));
        EXPECT_EQ(made->GetGroupClass(), r.Group);
        EXPECT_EQ(made->GetIsItemEdit(), r.ItemEdit);
        // The header is 24 high and every other appearance 44, matching the item height the
        // placement cases use.
        EXPECT_EQ(made->DefaultHeight(), r.Class == TListHeaderObjectsRTL::ClassRef() ? 24 : 44);
        for (const K kind : AllKinds) {
            const FMX::TCommonObjectAppearance& o = made->Object(kind);
            EXPECT_EQ(o.Visible(), r.Visible.contains(kind)) << o.Name();
            // What shows by default is drawn; the glyph button is drawn in edit mode.
            if (r.Visible.contains(kind)) {
                EXPECT_TRUE(made->IsActive(o)) << o.Name();
            }
        }
        if (r.Visible.contains(K::GlyphButton)) {
            EXPECT_EQ(made->GlyphButton().ButtonType(), r.Glyph);
        }
        // Custom and the header have no edit mode to test. In every other appearance the glyph
        // button is drawn exactly when the appearance is the edit-mode one.
        if (r.Class != TCustomizeItemObjectsRTL::ClassRef() && r.Class != TListHeaderObjectsRTL::ClassRef()) {
            EXPECT_EQ(made->IsActive(made->GlyphButton()), r.ItemEdit);
        }
    }
    // Yields "none" when no default is registered, so a missing default fails the comparison
    // instead of dereferencing null.
    const auto defaultName = [](FMX::TAppearanceType Type) {
        const FMX::TRegisteredAppearance* d = FMX::TAppearancesRegistry::DefaultAppearance(Type);
        return d ? d->Name : std::string("none");
    };
    EXPECT_EQ(defaultName(FMX::TAppearanceType::Item), "ListItem-RTL");
    EXPECT_EQ(defaultName(FMX::TAppearanceType::ItemEdit), "ListItemShowCheck-RTL");
    EXPECT_EQ(defaultName(FMX::TAppearanceType::Header), "ListHeader-RTL");
    // The footer has no appearance of its own and shares the header's.
    EXPECT_EQ(defaultName(FMX::TAppearanceType::Footer), "ListHeader-RTL");
}

namespace {

// A case of the families' placement in an item 320 × 44, with the framework's object sizes (image 32,
// accessory 16, text button 64, glyph button 22) unless the case changes them.
struct TPlacementCase {
    const char* What;
    const char* Name;
    // A negative width hides the accessory instead of resizing it.
    float AccessoryWidth; // < 0: the accessory hidden
    bool DetailWordWrap;
    // The text's and the detail's place offset X and box (left, width); the detail's only where it shows.
    float TextOffset, TextLeft, TextWidth;
    // These stay 0 for cases whose appearance shows no detail; they are only compared when the
    // detail is visible.
    float DetailOffset = 0, DetailLeft = 0, DetailWidth = 0;
};

// Gaps traced from the numbers: 7 between the text and the accessory, 9 beside the glyph button
// and the image, 8 or 4 beside the text button, and 4 between the text and the detail. For
// example, ImageListItem has offset -41 = -(32 + 9), left 23 = 16 + 7 and width 320 - 41 - 23 =
// 256. In RightDetail the text takes 60 % of 320 = 192, so its left is 128 and the detail is 128 -
// 23 - 4 = 101 wide.
const TPlacementCase PlacementCases[] = {
    {"no accessory, no image: the whole width", "ListItem-RTL", -1, false, 0, 0, 320},
    {"an accessory 20 wide: 320 - 20 - 7", "ListItem-RTL", 20, false, 0, 27, 293},
    {"a delete glyph at the right edge: the text 9 left of it, as far as the left edge", "ListItemDelete-RTL",
     16, false, -31, 0, 289},
    {"the check box likewise", "ListItemShowCheck-RTL", 16, false, -31, 0, 289},
    {"an image 32 wide and no glyph button: the text 41 left of the image's place", "ImageListItem-RTL", 16,
     false, -41, 23, 256},
    {"the image 9 left of the glyph button, the text 9 left of the image", "ImageListItemDelete-RTL", 16,
     false, -72, 0, 248},
    {"the text button in the accessory's place, 8 from the text", "ImageListItemRightButton-RTL", 16, false,
     -41, 72, 207},
    {"with the check box", "ImageListItemRightButtonShowCheck-RTL", 16, false, -72, 72, 176},
    {"the text over 60 %, the detail beside the accessory up to 4 short of the text",
     "ListItemRightDetail-RTL", 16, false, 0, 128, 192, 23, 23, 101},
    {"no accessory in the variant: the detail 7 from the left edge", "ListItemRightDetailDelete-RTL", 16,
     false, -31, 97, 192, 7, 7, 86},
    {"the detail's word wrap on: the detail starts 4 past the text's width", "ListItemRightDetail-RTL", 16,
     true, 0, 128, 192, 196, 196, 108},
    {"two lines: the text and the detail right of the accessory", "ImageListItemBottomDetail-RTL", 16, false,
     -41, 20, 259, -41, 20, 259},
    {"with the check box, the detail further left by its width", "ImageListItemBottomDetailShowCheck-RTL", 16,
     false, -72, 0, 248, -94, 0, 226},
    {"the text button in the accessory's place", "ImageListItemBottomDetailRightButton-RTL", 16, false, -41,
     68, 211, -41, 68, 211},
    {"the header's text across the whole row", "ListHeader-RTL", 16, false, 0, 0, 320},
};

} // namespace

TEST(RTLListViewAppearances, PlacementOfEachFamily) {
    for (const TPlacementCase& c : PlacementCases) {
        SCOPED_TRACE(std::string(c.Name) + ": " + c.What);
        const auto a = Make(c.Name);
        ASSERT_NE(a, nullptr);
        // The accessory is changed before UpdateSizes so that the layout sees it. Only the first
        // two cases differ from the framework's 16.
        if (c.AccessoryWidth < 0)
            a->Accessory().SetVisible(false);
        else
            a->Accessory().SetWidth(c.AccessoryWidth);
        a->Detail().SetWordWrap(c.DetailWordWrap);
        // UpdateSizes places every object for a 320 × 44 item, and afterwards no update may be
        // left open.
        a->UpdateSizes({320, 44});
        EXPECT_FALSE(a->IsUpdating());
        const FMX::TCommonObjectAppearance& text = a->Text();
        // Every family aligns its text to the trailing side, which is what mirrors the framework's
        // leading layout.
        EXPECT_EQ(text.Align(), FMX::TListItemAlign::Trailing);
        EXPECT_EQ(text.TextAlign(), FMX::TTextAlign::Trailing);
        EXPECT_EQ(text.PlaceOffset().X, c.TextOffset);
        EXPECT_EQ(text.Place().Left, c.TextLeft);
        EXPECT_EQ(text.GetActualWidth(), c.TextWidth);
        if (a->Detail().Visible()) {
            EXPECT_EQ(a->Detail().PlaceOffset().X, c.DetailOffset);
            EXPECT_EQ(a->Detail().Place().Left, c.DetailLeft);
            EXPECT_EQ(a->Detail().GetActualWidth(), c.DetailWidth);
        }
        if (a->Image().Visible()) {
            // With a glyph button the image ends 320 - 22 - 9 = 289, that is the button's 22 plus
            // a 9 gap in from the right. Without one it ends at the edge.
            EXPECT_EQ(a->Image().Place().Right, a->GlyphButton().Visible() ? 320 - 22 - 9 : 320);
        }
        if (a->GlyphButton().Visible()) {
            EXPECT_EQ(a->GlyphButton().Place().Right, 320) << "the glyph at the right edge";
            // A glyph button takes the accessory's side of the row, so no appearance may show
            // both.
            EXPECT_FALSE(a->Accessory().Visible()) << "no accessory beside a glyph";
        }
    }
}

TEST(RTLListViewAppearances, BottomDetailStandsUnderTheText) {
    const auto a = Make("ImageListItemBottomDetail-RTL");
    a->UpdateSizes({320, 44});
    // The two-line appearance lifts the text by 9 and lowers the detail by 9 within the 44-high
    // row, and both stay trailing-aligned.
    EXPECT_EQ(a->Text().PlaceOffset().Y, -9);
    EXPECT_EQ(a->Detail().PlaceOffset().Y, 9);
    EXPECT_EQ(a->Detail().Align(), FMX::TListItemAlign::Trailing);
    EXPECT_EQ(a->Detail().TextAlign(), FMX::TTextAlign::Trailing);
}

// Every appearance at every item width from 0 to 400: no width below 1; from 200 up, every text drawn
// stays in the item and clear of the objects beside it (the detail of a two-line appearance shares
// the row with the text, under it).
TEST(RTLListViewAppearances, WidthsAtEveryItemWidth) {
    for (const TRegistration& r : Registrations) {
        SCOPED_TRACE(r.Name);
        const auto a = Make(r.Name);
        // In the BottomDetail families the detail lies under the text on the same horizontal span,
        // so the text is not treated as the detail's neighbour there.
        const bool twoLines = std::string(r.Name).starts_with("ImageListItemBottomDetail");
        // One appearance is laid out again at each width, so every UpdateSizes call must recompute
        // all sizes from the new width.
        for (int width = 0; width <= 400; ++width) {
            a->UpdateSizes({float(width), 44});
            std::ostringstream where;
            where << "width " << width;
            for (const K kind : {K::Text, K::Detail})
                if (a->Object(kind).HasInternalWidth()) {
                    EXPECT_GE(a->Object(kind).GetActualWidth(), 1) << where.str();
                }
            // Below 200 the objects cannot all fit, so only the minimum width is required.
            if (width < 200) continue;
            for (const K kind : {K::Text, K::Detail}) {
                const FMX::TCommonObjectAppearance& t = a->Object(kind);
                // A hidden or inactive text is not drawn and cannot overlap anything.
                if (!t.Visible() || !a->IsActive(t)) continue;
                const FMX::TRectF box = t.Place();
                EXPECT_GE(box.Left, 0) << t.Name() << ", " << where.str();
                EXPECT_LE(box.Right, width) << t.Name() << ", " << where.str();
                for (const K other : {K::Image, K::Accessory, K::TextButton, K::GlyphButton, K::Text}) {
                    const FMX::TCommonObjectAppearance& o = a->Object(other);
                    if (&o == &t || !o.Visible() || (other == K::Text && twoLines)) continue;
                    const FMX::TRectF ob = o.Place();
                    // Spans that share an edge count as clear, so 289 against 289 passes.
                    EXPECT_TRUE(box.Right <= ob.Left || box.Left >= ob.Right)
                        << t.Name() << " [" << box.Left << "," << box.Right << "] over " << o.Name() << " ["
                        << ob.Left << "," << ob.Right << "], " << where.str();
                }
            }
        }
    }
}

namespace {

// An appearance that leaves its family unset, which none of the unit's does.
class TNoFamily : public TPresetBase {
public:
    // An appearance built straight on TPresetBase that never sets a family, used only to reach
    // GetGroupClass's check.
    TNoFamily() : TPresetBase(nullptr, nullptr, false) {}
    FMX::TItemObjectsClass ClassType() const override { return TPresetBase::ClassRef(); }
};

} // namespace

TEST(RTLListViewAppearances, FamilyNotSetIsAnAssertion) {
    TNoFamily objects;
    // GetGroupClass must fail an assertion rather than return an empty class when no family was
    // set.
    EXPECT_ASSERTION(objects.GetGroupClass(), "Assertion failure");
}

// The library's list view is the framework's, drawing the mirrored defaults when asked for none.
TEST(RTLListView, DrawsTheMirroredDefaults) {
    Zarvel::TListView list;
    // The library's list view keeps the framework's class name while its defaults are the mirrored
    // appearances.
    EXPECT_EQ(list.ClassName(), "TListView");
    ASSERT_NE(list.Appearance(FMX::TAppearanceType::Item), nullptr);
    EXPECT_EQ(list.Appearance(FMX::TAppearanceType::Item)->ClassType(), TListItemAppearanceRTL::ClassRef());
    // The footer, like the header, defaults to the mirrored header objects.
    EXPECT_EQ(list.Appearance(FMX::TAppearanceType::Footer)->ClassType(), TListHeaderObjectsRTL::ClassRef());
    // Both class names are registered for streaming, and each creates an object of its own name.
    EXPECT_EQ(Sys::FindClass("TListViewRTL").Create()->ClassName(), "TListViewRTL");
    EXPECT_EQ(Sys::FindClass("TListView").Create()->ClassName(), "TListView");
}
