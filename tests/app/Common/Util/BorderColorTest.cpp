/*
 * Checks that a view can carry a kept border colour beside its actual one. One setter stores the
 * colour and paints the border, the other only paints, and the getter gives nothing until a colour
 * was stored.
 */
#include "Common/Util/BorderColor.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using platform::Color;
const Color kRed = Color::rgb(255, 0, 0);

TEST(BorderColor, TheColourGivenIsKeptAndBecomesTheBorder) {
    auto view = platform::View::create({0, 0, 20, 20});
    auto other = platform::View::create({0, 0, 20, 20});
    EXPECT_FALSE(BorderColor::borderColorFromUIColor(*view));

    BorderColor::setBorderColorFromUIColor(*view, kRed);
    EXPECT_EQ(BorderColor::borderColorFromUIColor(*view), kRed);
    EXPECT_EQ(view->borderColor(), kRed);
    // The second view shows that the colour is kept per view: it has no kept colour and its border
    // is still the default black.
    EXPECT_FALSE(BorderColor::borderColorFromUIColor(*other));
    EXPECT_EQ(other->borderColor(), Color::black());

    BorderColor::setBorderColorFromUIColor(*view, Color::rgb(222, 222, 222));
    EXPECT_EQ(BorderColor::borderColorFromUIColor(*view), Color::rgb(222, 222, 222));
    EXPECT_EQ(view->borderColor(), Color::rgb(222, 222, 222));

    // Setting the border alone leaves the kept colour as it was.
    BorderColor::setBorderColorFromUI(*view, kRed);
    EXPECT_EQ(view->borderColor(), kRed);
    EXPECT_EQ(BorderColor::borderColorFromUIColor(*view), Color::rgb(222, 222, 222));
}

TEST(BorderColor, TheColourDiesWithItsView) {
    auto view = platform::View::create();
    // Held only to be compared, never dereferenced. The allocator may hand the same address out
    // again, and a colour remembered by address alone would then turn up on a new view.
    const platform::View* address = view.get();
    BorderColor::setBorderColorFromUIColor(*view, kRed);
    view.reset();
    // A new view, wherever it is made, starts without a kept colour.
    for (int i = 0; i < 8; ++i) {
        auto fresh = platform::View::create();
        EXPECT_FALSE(BorderColor::borderColorFromUIColor(*fresh)) << (fresh.get() == address);
    }
}

} // namespace
} // namespace veltrox::test
