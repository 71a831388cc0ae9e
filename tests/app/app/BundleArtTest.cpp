// The bundle's drawn pictures, as the passenger sees them: the tab bar's icons, and every picture
// with a glyph or words present at its size.
#include "tests/apphelp/AppHarness.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using platform::Color;

TEST(BundleArt, EachTabShowsItsIconGreyAndTheSelectedOneGreen) {
    AppHarness app;
    // The first-run guides would cover the tab bar.
    for (const char* shown : {"first_start1", "first_start2"})
        platform::UserDefaults::standard().setString(shown, "1");
    // Stored before launch(), because the stored session is what lets the automatic log-on lead to
    // "main"; without one the launch ends on the log-on scene, which has no tabs.
    app.storeSession();
    app.launch();
    app.advance(4.0);
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
    const auto screen = platform::Screen::main().bounds();
    // The bar is the bottom strip of the screen, cut into three equal segments: on a 375-point
    // screen each is 125 wide, and tab 2 covers x from 250 to 375.
    const double barTop = screen.height() - platform::TabBar::height, third = screen.width() / 3;
    const Color iconGrey = Color::rgb(146, 146, 146), green = Color::rgb(57, 180, 74);
    const char* titles[] = {"上网", "资讯", "发现"};
    for (int selected = 0; selected < 3; ++selected) {
        ASSERT_TRUE(app.tap(titles[selected])) << titles[selected];
        app.advance(1.0);
        // Taken anew for each selection, after the second that lets the tap's change settle, and
        // then used for all three segments.
        platform::test::ScreenPixels shot;
        for (int tab = 0; tab < 3; ++tab) {
            platform::Rect segment{tab * third, barTop, third, platform::TabBar::height};
            SCOPED_TRACE(std::string(titles[tab]) + (tab == selected ? " selected" : ""));
            if (tab == selected) {
                // No pixel of the exact grey may remain under the selected tab. The lower bound on
                // green only asks for a visible shape, not for an exact count.
                EXPECT_EQ(shot.count(segment, iconGrey), 0);
                EXPECT_GT(shot.count(segment, green), 40);
            } else {
                EXPECT_GT(shot.count(segment, iconGrey), 20) << "the grey icon";
            }
        }
    }
    // Passes when the list is empty. Otherwise each name fails by itself, so one run reports every
    // lookup that found no picture.
    for (const auto& name : platform::Image::missingNames())
        EXPECT_EQ(name, "") << "missing image " << name;
}

TEST(BundleArt, EveryPictureWithAGlyphOrWordsIsInTheBundleAtItsSize) {
    AppHarness app;
    struct Case {
        const char* name;
        double width, height; // points
    };
    const Case cases[] = {
        {"TabBar_WiFi.png", 25, 25},     {"TabBar_WiFi_Selected", 25, 25},
        {"TabBar_News.png", 25, 25},     {"TabBar_News_Selected.png", 25, 25},
        {"TabBar_Find.png", 25, 25},     {"TabBar_Find_Selected.png", 25, 25},
        {"introduction_img2", 320, 568}, {"introduction_img960_2", 320, 480},
        {"first_start_1", 375, 667},     {"first_start_2", 375, 667},
        {"goods_seckill", 30, 15},       {"btn_close", 24, 24},
        {"nodata_img", 100, 100},        {"share_weixin", 50, 50},
        {"share_noqq", 50, 50},          {"find_img_set", 20, 20},
        {"find_shop_apps", 20, 20},      {"my_xiaofeiquan", 22, 22},
        {"about_logo", 80, 80},          {"default_launch", 375, 667},
    };
    for (const Case& c : cases) {
        auto image = platform::Image::named(c.name);
        // Fatal, since the next line dereferences the image; the pictures after a missing one are
        // not checked.
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->size(), (platform::Size{c.width, c.height})) << c.name;
    }
    // The flash-sale mark carries its words: white strokes on the pink pill.
    auto mark = platform::Image::named("goods_seckill");
    // Only the green channel is tested, because it separates the two colours: white has it near 1,
    // while pink, though as strong in red, stays lower. The loops run over pixels, not the 30 by
    // 15 points.
    int white = 0;
    for (int y = 0; y < mark->pixelHeight(); ++y)
        for (int x = 0; x < mark->pixelWidth(); ++x)
            white += mark->pixelAt(x, y).green > 0.9 ? 1 : 0;
    EXPECT_GT(white, 40);
}

} // namespace
} // namespace veltrox::test
