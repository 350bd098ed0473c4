// The framework's list view and its appearance objects: an object's defaults holder and reset, its
// widths and offsets shown and hidden, its place for each alignment; adding objects; the registry's
// refusals; the list's appearances by name and type, its rows' heights and rectangles; and what a row
// draws: the delete and check-box glyphs at the right edge, the chevron at the left.
#include "FMX.Forms.h"
#include "FMX.ListView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// An appearance of the framework's objects alone.
class TPlainObjects : public FMX::TCustomItemObjects {
public:
    TPlainObjects() : FMX::TCustomItemObjects(nullptr) {}
    FMX::TItemObjectsClass ClassType() const override { return nullptr; }
};

} // namespace

TEST(PlatformListViewObjects, DefaultsWidthsAndOffsets) {
    TPlainObjects objects;
    FMX::TCommonObjectAppearance& image = objects.Image();
    EXPECT_FALSE(image.Visible()) << "hidden by default";
    // The defaults holder is changed, but the current values stay as they were until
    // RestoreDefaults copies the defaults over them.
    image.GetDefaultValues().SetVisible(true);
    image.GetDefaultValues().SetAlign(FMX::TListItemAlign::Trailing);
    EXPECT_FALSE(image.Visible()) << "until reset";
    image.RestoreDefaults();
    EXPECT_TRUE(image.Visible());
    EXPECT_EQ(image.Align(), FMX::TListItemAlign::Trailing);
    // A defaults holder has no defaults holder of its own, so asking it for one raises an
    // assertion.
    EXPECT_ASSERTION(image.GetDefaultValues().GetDefaultValues(), "Assertion failure");

    // Worked place for a 200x44 item: the image is 32 wide and trailing, so its left edge is
    // 200-32-5=163 and its right edge 195. Vertically it is centred, (44-32)/2=6, then moved down
    // by 2 to give 8..40.
    objects.UpdateSizes({200, 44});
    image.SetPlaceOffset({-5, 2});
    EXPECT_EQ(image.GetActualWidth(), 32);
    EXPECT_EQ(image.GetActualPlaceOffset(), (FMX::TPointF{-5, 2}));
    EXPECT_EQ(image.Place(), (FMX::TRectF{163, 8, 195, 40}));
    // Hiding the image zeroes its actual width and offset, but GetWidthWhenVisible still reports
    // 32.
    image.SetVisible(false);
    EXPECT_EQ(image.GetActualWidth(), 0) << "a hidden object takes no room";
    EXPECT_EQ(image.GetWidthWhenVisible(), 32);
    EXPECT_EQ(image.GetActualPlaceOffset(), (FMX::TPointF{}));

    // A text is as wide as the item until the appearance gives it a width, which the next size forgets.
    FMX::TCommonObjectAppearance& text = objects.Text();
    EXPECT_EQ(text.GetWidthWhenVisible(), 200);
    text.SetInternalWidth(120);
    EXPECT_EQ(text.GetWidthWhenVisible(), 120);
    // UpdateSizes drops the internal width of 120, and the text width follows the new item width
    // of 300.
    objects.UpdateSizes({300, 44});
    EXPECT_EQ(text.GetWidthWhenVisible(), 300);
}

TEST(PlatformListViewObjects, PlaceForEachAlignment) {
    struct TCase {
        FMX::TListItemAlign Align, VertAlign;
        FMX::TRectF Place;
    };
    using A = FMX::TListItemAlign;
    // Each place is for a 16x16 accessory in a 200x44 item. Centred: (200-16)/2=92 and
    // (44-16)/2=14. Trailing: 200-16=184 and 44-16=28.
    const TCase cases[] = {
        {A::Leading, A::Leading, {0, 0, 16, 16}},
        {A::Center, A::Center, {92, 14, 108, 30}},
        {A::Trailing, A::Trailing, {184, 28, 200, 44}},
        {A::Trailing, A::Leading, {184, 0, 200, 16}},
    };
    TPlainObjects objects;
    objects.UpdateSizes({200, 44});
    // Each case sets both alignments, so no case depends on the one before it on the shared
    // objects.
    for (const TCase& c : cases) {
        objects.Accessory().SetAlign(c.Align);
        objects.Accessory().SetVertAlign(c.VertAlign);
        EXPECT_EQ(objects.Accessory().Place(), c.Place) << int(c.Align) << "," << int(c.VertAlign);
    }
}

TEST(PlatformListViewObjects, AddingObjects) {
    TPlainObjects objects, other;
    // Text is added active, then added again inactive. The list keeps 2 entries, and only Text's
    // flag changes.
    objects.AddObject(objects.Text(), true);
    objects.AddObject(objects.GlyphButton(), false);
    objects.AddObject(objects.Text(), false);
    ASSERT_EQ(objects.Objects().size(), 2u) << "adding again changes only the flag";
    EXPECT_FALSE(objects.IsActive(objects.Text()));
    EXPECT_FALSE(objects.IsActive(objects.Detail())) << "never added";
    // Adding an object that belongs to another objects instance raises an assertion.
    EXPECT_ASSERTION(objects.AddObject(other.Text(), true), "Assertion failure");
    int changes = 0;
    objects.OnChange = [&](FMX::TCustomItemObjects&) { ++changes; };
    // Updates nest: OnChange waits until the count returns to zero, which is the second EndUpdate.
    objects.BeginUpdate();
    objects.BeginUpdate();
    objects.EndUpdate();
    EXPECT_EQ(changes, 0);
    objects.EndUpdate();
    objects.EndUpdate();
    EXPECT_EQ(changes, 1) << "one change for the outer bracket; an EndUpdate too many does nothing";
}

TEST(PlatformListViewRegistry, Refusals) {
    // Every refused registration must leave the count as it was; this is checked after the four
    // throws.
    const auto count = FMX::TAppearancesRegistry::Appearances().size();
    const FMX::TItemObjectsClass some = FMX::TAppearancesRegistry::Appearances().at(0).Class;
    EXPECT_THROW(FMX::TAppearancesRegistry::RegisterAppearance(nullptr, "None", {}, ""),
                 Sys::EArgumentException);
    // A class record whose two other fields are null is refused, like a null class.
    static constexpr FMX::TItemObjectsClassRec Abstract{"TAbstract", nullptr, nullptr};
    EXPECT_THROW(FMX::TAppearancesRegistry::RegisterAppearance(&Abstract, "Abstract", {}, ""),
                 Sys::EArgumentException);
    EXPECT_THROW(FMX::TAppearancesRegistry::RegisterAppearance(some, "", {}, ""), Sys::EArgumentException);
    // This name is already taken, so registering it again throws.
    EXPECT_THROW(FMX::TAppearancesRegistry::RegisterAppearance(some, "ListItem-RTL", {}, ""),
                 Sys::EArgumentException);
    EXPECT_EQ(FMX::TAppearancesRegistry::Appearances().size(), count);
    EXPECT_EQ(FMX::TAppearancesRegistry::Find("listitem-rtl"), nullptr) << "names match with their case";
}

TEST(PlatformListView, AppearancesAndRows) {
    FMX::TListView list;
    list.SetSize(320, 400);
    // An unknown name, an edit-mode appearance for Item, and an item appearance for Header are
    // each refused, and the Item appearance stays at its default.
    EXPECT_THROW(list.SetAppearanceName(FMX::TAppearanceType::Item, "Nothing"), Sys::EArgumentException);
    EXPECT_THROW(list.SetAppearanceName(FMX::TAppearanceType::Item, "ListItemDelete-RTL"),
                 Sys::EArgumentException)
        << "an edit-mode appearance";
    EXPECT_THROW(list.SetAppearanceName(FMX::TAppearanceType::Header, "ListItem-RTL"),
                 Sys::EArgumentException);
    EXPECT_EQ(list.AppearanceName(FMX::TAppearanceType::Item), "") << "the default stays";
    list.SetAppearanceName(FMX::TAppearanceType::Item, "ImageListItem-RTL");
    list.SetAppearanceName(FMX::TAppearanceType::ItemEdit, "ImageListItemDelete-RTL");

    // With the default sizes, the header is 24 high, the item 44 and the footer 24, giving a
    // content height of 24+44+24=92.
    list.Add().Purpose = FMX::TListItemPurpose::Header;
    list.Add().Text = u"one";
    list.Add().Purpose = FMX::TListItemPurpose::Footer;
    EXPECT_EQ(list.ItemRect(0), (FMX::TRectF{0, 0, 320, 24})) << "the header's own height";
    EXPECT_EQ(list.ItemRect(1), (FMX::TRectF{0, 24, 320, 68}));
    EXPECT_EQ(list.ContentHeight(), 92);
    list.SetItemHeight(60);
    list.SetPadding({4, 0, 4, 0});
    // After the item height of 60 and 4 of padding on each side, the footer starts at 24+60=84 and
    // spans 4..316. The item is 320-8=312 wide.
    EXPECT_EQ(list.ItemRect(2), (FMX::TRectF{4, 84, 316, 108}));
    EXPECT_EQ(list.LayoutItem(1)->ItemSize(), (FMX::TSizeF{312, 60}));
    // LayoutItem picks the Item appearance, or the ItemEdit appearance once edit mode is on.
    EXPECT_EQ(list.LayoutItem(1), list.Appearance(FMX::TAppearanceType::Item));
    list.SetEditMode(true);
    EXPECT_EQ(list.LayoutItem(1), list.Appearance(FMX::TAppearanceType::ItemEdit));
    EXPECT_TRUE(list.LayoutItem(1)->GlyphButton().Visible());
    // With 3 rows only indices 0..2 are valid. After Delete(0) the remaining rows shift down by
    // one.
    EXPECT_THROW(list.Items(3), Sys::EArgumentOutOfRangeException);
    EXPECT_THROW(list.Delete(-1), Sys::EArgumentOutOfRangeException);
    list.Delete(0);
    EXPECT_EQ(list.Items(0).Text, u"one");
}

// A row in edit mode draws its glyph at the right edge; out of edit mode the chevron at the left.
TEST(PlatformListView, GlyphsAndAccessory) {
    struct TCase {
        const char* Appearance;
        bool EditMode, Checked;
        // This is half-open: Left and Top are inside, Right and Bottom are not.
        ZarvelTest::TInk Area; // where the mark is drawn, in the picture
        FMX::TAlphaColor Colour;
    };
    // The glyph area is 22 high, centred as (44-22)/2=11. The chevron's is 16 high, at
    // (44-16)/2=14.
    const TCase cases[] = {
        {"ListItemDelete-RTL", true, false, {298, 11, 320, 33}, 0xFFE0352B},
        {"ListItemShowCheck-RTL", true, true, {298, 11, 320, 33}, 0xFF1060C0},
        {"ListItem-RTL", false, false, {0, 14, 16, 30}, 0xFF8E8E93},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Appearance);
        // Each case gets a fresh right-to-left form and list, so no appearance or edit mode
        // carries over between cases.
        FMX::TCommonCustomForm form;
        form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
        form.SetSize(320, 44);
        auto& list = *form.AddObject(std::make_unique<FMX::TListView>());
        list.SetBounds({0, 0, 320, 44});
        list.SetEditMode(c.EditMode);
        list.SetAppearanceName(c.EditMode ? FMX::TAppearanceType::ItemEdit : FMX::TAppearanceType::Item,
                               c.Appearance);
        list.Add().Checked = c.Checked;
        FMX::TBitmap picture(320, 44);
        form.PaintTo(picture);
        // Pixels count only on an exact colour match. More than 10 inside the area and none
        // outside shows the mark is drawn there and nowhere else.
        int found = 0, outside = 0;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 320; ++x) {
                if (picture.Pixel(x, y) != c.Colour) continue;
                const bool in = x >= c.Area.Left && x < c.Area.Right && y >= c.Area.Top && y < c.Area.Bottom;
                ++(in ? found : outside);
            }
        EXPECT_GT(found, 10);
        EXPECT_EQ(outside, 0);
    }
}
