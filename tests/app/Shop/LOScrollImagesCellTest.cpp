/*
 * Drives the image carousel through simulated drags and an advanced clock, then checks which
 * picture and dot it shows, its height and its automatic steps. Each test has the fixture put a
 * new carousel on the screen, acts on its scroll view, and reads the result through lookups by
 * view identifier. Time moves only when a test advances it, so an animation has to be given time
 * before its outcome is read. The swipe distances and most expected heights rest on a screen 375
 * points wide.
 */
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ZoneGuard.h"

#include "Shop/LOScrollImagesCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

class CarouselTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // The carousel made for `names` and `options`, on a screen where the user sees it.
    std::shared_ptr<LOScrollImagesCell> shown(const std::vector<std::string>& names, const json& options) {
        // GoogleTest builds a new fixture for each test, so the host screen is made on a test's
        // first call and reused by later calls in that test.
        if (!host) {
            host = platform::ViewController::create();
            app.showInTab(host);
        }
        auto cell = LOScrollImagesCell::loadXibWithImageNames(names, options);
        for (const auto& old : host->view()->subviews())
            old->removeFromSuperview();
        // Only the position changes: the cell keeps the size it was loaded with, which the height
        // test reads back.
        cell->setFrame({0, 80, cell->frame().width(), cell->frame().height()});
        host->view()->addSubview(cell);
        app.window->layoutIfNeeded();
        return cell;
    }
    // The carousel's pages as shown.
    static std::shared_ptr<platform::ScrollView> pages(const LOScrollImagesCell& cell) {
        // Null when no such view is found or it has another type, so tests assert the result
        // before using it.
        return std::dynamic_pointer_cast<platform::ScrollView>(idIn(cell, "carousel"));
    }
    // The picture the carousel shows.
    static std::shared_ptr<platform::ImageView> middle(const LOScrollImagesCell& cell) {
        return std::dynamic_pointer_cast<platform::ImageView>(idIn(cell, "carouselPicture"));
    }
    // The dots under the carousel as shown.
    static std::shared_ptr<platform::PageControl> dots(const LOScrollImagesCell& cell) {
        return std::dynamic_pointer_cast<platform::PageControl>(idIn(cell, "carouselDots"));
    }
    // The page the dots mark (-1 while they do not show).
    static int dot(const LOScrollImagesCell& cell) {
        auto shown = dots(cell);
        return shown ? shown->currentPage() : -1;
    }
    // Swipes to the next (left) or the previous (right) image and lets the carousel settle.
    void swipe(LOScrollImagesCell& cell, bool left) {
        // The pages rest at offset 375, one screen width in, so 750 is the page to the right and 0
        // the page to the left.
        platform::Inspector::drag(pages(cell), {left ? 2 * 375.0 : 0, 0}, {left ? 500.0 : -500.0, 0});
        app.env.advance(1.0);
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<platform::ViewController> host;
};

// Four bundle pictures, told apart by the images they show.
const std::vector<std::string> kFour{"empty_photo", "buy_success", "time_out", "nav_btn_back"};

TEST_F(CarouselTest, SwipesWrapAroundBothEnds) {
    auto cell = shown(kFour, json::object());
    ASSERT_TRUE(pages(*cell));
    ASSERT_TRUE(dots(*cell));
    EXPECT_EQ(dots(*cell)->numberOfPages(), 4);
    EXPECT_EQ(dot(*cell), 0);
    ASSERT_TRUE(middle(*cell));
    EXPECT_EQ(middle(*cell)->image(), platform::Image::named("empty_photo"));
    // The fourth swipe leaves the last image, index 3, and must arrive at index 0.
    for (int expected : {1, 2, 3, 0}) {
        swipe(*cell, true);
        EXPECT_EQ(dot(*cell), expected);
        ASSERT_TRUE(middle(*cell));
        EXPECT_EQ(middle(*cell)->image(), platform::Image::named(kFour[size_t(expected)]));
        EXPECT_EQ(pages(*cell)->subviews().size(), 1u); // the side images are gone
        EXPECT_EQ(pages(*cell)->contentOffset().x, 375);
    }
    // From index 0 a swipe the other way must arrive at the last image.
    swipe(*cell, false);
    EXPECT_EQ(dot(*cell), 3);
    EXPECT_EQ(middle(*cell)->image(), platform::Image::named(kFour[3]));

    // A swipe that springs back keeps the image.
    platform::Inspector::drag(pages(*cell), {400, 0});
    // The drag went to 400, only 25 points past the resting 375, so within this second the pages
    // return instead of turning.
    app.env.advance(1.0);
    EXPECT_EQ(dot(*cell), 3);
    EXPECT_EQ(middle(*cell)->image(), platform::Image::named(kFour[3]));
    EXPECT_EQ(pages(*cell)->subviews().size(), 1u);
}

TEST_F(CarouselTest, OneImageCannotBeSwipedAndNamesOutsideTheBundleShowNothing) {
    auto one = shown({"empty_photo"}, json::object());
    ASSERT_TRUE(pages(*one));
    EXPECT_FALSE(pages(*one)->isScrollEnabled());
    for (const char* name : {"../images/empty_photo", "/etc/passwd", "https://img/1.png"}) {
        auto cell = shown({name}, json::object());
        ASSERT_TRUE(middle(*cell)) << name;
        EXPECT_FALSE(middle(*cell)->image()) << name;
    }
    // With no names the scroll view still exists and holds one subview, even while a finger is
    // down.
    auto none = shown({}, json::object());
    ASSERT_TRUE(pages(*none));
    platform::Inspector::hold(pages(*none));
    EXPECT_EQ(pages(*none)->subviews().size(), 1u);
    platform::Inspector::release(pages(*none));
}

TEST_F(CarouselTest, HeightFromOptions) {
    struct Case {
        json options;
        double height;
    };
    // A usable ratio w:h gives width * h / w and wins over a height: 375 * 2 / 3 = 250. A zero on
    // either side falls back to 180 here, and a height may be a string or a number.
    const Case cases[] = {
        {json::object(), 180},
        {{{"height", "120"}}, 120},
        {{{"height", 90}}, 90},
        {{{"ratio", "3:2"}}, 250},
        {{{"ratio", "3:2"}, {"height", 100}}, 250},
        {{{"ratio", "32"}, {"height", 100}}, 100}, // no colon: the height stands
        {{{"ratio", "0:2"}}, 180},
        {{{"ratio", "3:0"}}, 180},
    };
    for (const Case& c : cases) {
        auto cell = shown(kFour, c.options);
        EXPECT_EQ(cell->frame().height(), c.height) << c.options.dump();
        ASSERT_TRUE(pages(*cell));
        EXPECT_EQ(pages(*cell)->frame().height(), c.height) << c.options.dump();
    }
    // Changed only after the loop, whose 250 needs the 375-point width; at 320 points the same
    // ratio gives 320 * 2 / 3 = 213.33.
    platform::Screen::main().setSize({320, 568}, 2);
    EXPECT_NEAR(LOScrollImagesCell::loadXibWithImageNames(kFour, {{"ratio", "3:2"}})->frame().height(),
                213.33, 0.01);
}

TEST_F(CarouselTest, TheTimerStepsFirstAfterThreeSecondsButNeverDuringADrag) {
    auto cell = shown(kFour, {{"time", "5"}});
    ASSERT_TRUE(pages(*cell));
    // Stops just short of the step at 3 s; the clock then reads 3.9 s and 5.9 s after the next two
    // advances.
    app.env.advance(2.9);
    EXPECT_EQ(dot(*cell), 0);
    EXPECT_EQ(middle(*cell)->image(), platform::Image::named(kFour[0]));
    app.env.advance(1.0); // the extra first step at 3 s, with its half-second animation
    EXPECT_EQ(dot(*cell), 1);
    EXPECT_EQ(middle(*cell)->image(), platform::Image::named(kFour[1]));
    app.env.advance(2.0); // the timer's own first step at 5 s
    EXPECT_EQ(dot(*cell), 2);
    EXPECT_EQ(middle(*cell)->image(), platform::Image::named(kFour[2]));

    platform::Inspector::hold(pages(*cell));
    // Runs from 5.9 s to 11.9 s, past the 10 s mark where a five-second timer would step again,
    // yet the dot must stay at 2.
    app.env.advance(6.0);
    EXPECT_EQ(dot(*cell), 2);
    platform::Inspector::release(pages(*cell));
    app.env.advance(1.0);
}

} // namespace
} // namespace veltrox::test
