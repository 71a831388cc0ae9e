/*
 * Drives a scroll view by code and by simulated drags, and checks both where it comes to rest and
 * which delegate calls it makes on the way. A recording delegate turns the calls into a list of
 * strings, so their order can be compared. Time moves when the rig advances it, which lets a test
 * look at the offset at the moment of release and again after the settle. The last two tests use
 * the same fixture for gesture recognisers and for an image view without an image.
 */
#include "UiRig.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Writes each delegate call down as a short string, with the vertical offset cut to a whole
// number. A scroll is logged before onScroll runs, so a scroll caused inside the hook comes after
// the one that caused it. An empty hook is skipped.
class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> log;
    std::function<void(ScrollView&)> onScroll;
    void scrollViewDidScroll(ScrollView& s) override {
        log.push_back("scroll " + std::to_string(int(s.contentOffset().y)));
        if (onScroll) onScroll(s);
    }
    void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("begin"); }
    void scrollViewDidEndDragging_willDecelerate(ScrollView&, bool decelerate) override {
        log.push_back(decelerate ? "end decelerating" : "end");
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { log.push_back("stopped"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { log.push_back("animated"); }
};

// The content is 1200 high in a 400 high view, so the vertical offset at rest runs from 0 to 1200
// - 400 = 800.
class ScrollViewTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<ScrollView> scroll = ScrollView::create({0, 0, 300, 400});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    void SetUp() override {
        scroll->setContentSize({300, 1200});
        scroll->setDelegate(recorder);
        auto screen = ViewController::create();
        screen->view()->addSubview(scroll);
        rig.show(screen);
    }
};

TEST_F(ScrollViewTest, OffsetSetInsideDidScrollIsDeliveredReentrantly) {
    recorder->onScroll = [](ScrollView& s) {
        // Setting 700 logs "scroll 700" and then sets 500 from inside the callback, which logs
        // "scroll 500". The strict comparison ends the recursion there, since 500 > 500 is false.
        if (s.contentOffset().y > 500) s.setContentOffset({0, 500});
    };
    scroll->setContentOffset({0, 700});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"scroll 700", "scroll 500"}));
    EXPECT_EQ(scroll->contentOffset().y, 500);
}

TEST_F(ScrollViewTest, BouncingDragSpringsBackAfterRelease) {
    Inspector::drag(scroll, {0, -60});
    // The release itself doesn't move the list: it is still at -60 and marked as decelerating
    // until the clock advances.
    EXPECT_EQ(scroll->contentOffset().y, -60);
    EXPECT_TRUE(scroll->isDecelerating());
    rig.env.advance(0.3);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(recorder->log.front(), "begin");
    EXPECT_EQ(recorder->log.back(), "stopped");
    EXPECT_NE(std::find(recorder->log.begin(), recorder->log.end(), "end decelerating"), recorder->log.end());
}

TEST_F(ScrollViewTest, WithoutBouncingTheDragStopsAtTheEdge) {
    scroll->setBounces(false);
    Inspector::drag(scroll, {0, 2000});
    // The drag asks for 2000 and is held at the greatest offset, 800. With nothing to spring back
    // from, the log closes with "end" instead of "end decelerating".
    EXPECT_EQ(scroll->contentOffset().y, 800);
    EXPECT_EQ(recorder->log.back(), "end");
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollViewTest, PagingSnapsToWholePages) {
    scroll->setPagingEnabled(true);
    // Pages are 400 high, the height of the view. Released at rest at 250, more than half a page,
    // the list goes on to 400.
    Inspector::drag(scroll, {0, 250});
    rig.env.advance(0.3);
    EXPECT_EQ(scroll->contentOffset().y, 400);
    // The velocity outweighs the distance. At 450 the nearest page is 400, yet the forward flick
    // leads to 800; at 750 the nearest is 800, yet the backward flick leads to 400.
    Inspector::drag(scroll, {0, 450}, {0, 1000}); // a short flick forward
    rig.env.advance(0.3);
    EXPECT_EQ(scroll->contentOffset().y, 800);
    Inspector::drag(scroll, {0, 750}, {0, -1000}); // and back
    rig.env.advance(0.3);
    EXPECT_EQ(scroll->contentOffset().y, 400);
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresTheFinger) {
    scroll->setScrollEnabled(false);
    Inspector::drag(scroll, {0, 300});
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // Not even "begin" is logged, so the drag never starts.
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsWithItsCompletionUnlessReleased) {
    bool done = false;
    scroll->setContentOffset({0, 300}, true, [&] { done = true; });
    // An animated change leaves the offset alone until the clock advances.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    rig.env.advance(0.3);
    EXPECT_EQ(scroll->contentOffset().y, 300);
    EXPECT_TRUE(done);
    EXPECT_EQ(recorder->log.back(), "animated");

    bool late = false;
    scroll->setContentOffset({0, 0}, true, [&] { late = true; });
    // The view tree and the fixture each hold a reference. Both are dropped while the animation is
    // under way, and its completion must then not run.
    scroll->removeFromSuperview();
    scroll.reset();
    rig.env.advance(1);
    EXPECT_FALSE(late);
}

TEST_F(ScrollViewTest, SwipeAndLongPressRecognisers) {
    auto card = View::create({0, 0, 300, 100});
    scroll->addSubview(card);
    std::vector<std::string> log;
    auto left = SwipeGestureRecognizer::create({}, [&](GestureRecognizer&) { log.push_back("left"); });
    left->setDirection(SwipeDirection::Left);
    auto press = LongPressGestureRecognizer::create({}, [&](GestureRecognizer& g) {
        // Any state other than Began is logged as "press ended", so an additional call between the
        // two would show up as an extra entry.
        log.push_back(g.state() == GestureState::Began ? "press began" : "press ended");
    });
    card->addGestureRecognizer(left);
    card->addGestureRecognizer(press);
    EXPECT_FALSE(Inspector::swipe(card, uint8_t(SwipeDirection::Right)));
    EXPECT_TRUE(Inspector::swipe(card, uint8_t(SwipeDirection::Left)));
    EXPECT_TRUE(Inspector::longPress(card));
    EXPECT_EQ(log, (std::vector<std::string>{"left", "press began", "press ended"}));
}

TEST_F(ScrollViewTest, ImageViewByBundleName) {
    auto missing = ImageView::create();
    missing->setImageNamed("no_such_image_in_the_bundle");
    // An unknown name gives no image and a zero size, but the name itself can still be read back.
    EXPECT_EQ(missing->image(), nullptr);
    EXPECT_EQ(missing->imageName(), "no_such_image_in_the_bundle");
    EXPECT_EQ(missing->sizeThatFits({}), (Size{}));
    Image::resetForTesting();
}

} // namespace
} // namespace platform::test
