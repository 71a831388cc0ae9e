/*
 * Checks view animations against a clock that moves only when a test advances it, so that ends and
 * midpoints can be hit to the millisecond. Block animations put the view in its end state at once,
 * and only the animating flag and the completion follow the clock. Keyed animations are stored on
 * the view under a name, can be sampled at the current time and drop out when they end. The last
 * test needs no clock and asks an animation directly for its value at a given time.
 */
#include "UiRig.h"

#include "platform/ui/TableViewCell.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform::test {
namespace {

class AnimationTest : public testing::Test {
protected:
    UiRig rig;
};

TEST_F(AnimationTest, EndStateAtOnceCompletionAfterDelayAndDuration) {
    auto v = View::create();
    std::vector<bool> finished;
    View::animate(
        {.duration = 0.2, .delay = 0.1, .curve = AnimationCurve::Linear}, [&] { v->setAlpha(0); },
        [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_TRUE(v->isAnimating());
    // Delay and duration add up to 0.3 seconds: at 0.299 nothing may have been reported, and the
    // next millisecond brings the completion.
    rig.env.advance(0.299);
    EXPECT_TRUE(finished.empty());
    rig.env.advance(0.001);
    // The whole vector is compared, so a completion that ran twice would fail here as well as one
    // that reported false.
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FALSE(v->isAnimating());
}

TEST_F(AnimationTest, RemovingAnimationsEndsThemUnfinished) {
    auto v = View::create();
    std::vector<bool> finished;
    View::animate(
        {.duration = 1},
        [&] {
            v->setFrame({0, 0, 10, 10});
        },
        [&](bool f) { finished.push_back(f); });
    v->removeAllAnimations();
    EXPECT_EQ(finished, std::vector<bool>{false});
    // This goes past the natural end at one second, to show that the completion already run by the
    // removal does not run again.
    rig.env.advance(2);
    EXPECT_EQ(finished, std::vector<bool>{false});
}

// A table laid out inside an animation block makes cells there, and a cell sets its colours in
// its constructor, before anything owns it.
TEST_F(AnimationTest, AViewMadeInsideAnAnimationBlockStartsInItsEndState) {
    // Held outside the block so that the cell is still there for the checks after it.
    std::shared_ptr<TableViewCell> cell;
    View::animate({.duration = 1}, [&] {
        cell = TableViewCell::create(TableViewCellStyle::Default, "cell");
        cell->setAlpha(0.5);
    });
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->alpha(), 0.5);
    EXPECT_TRUE(cell->isAnimating());
    rig.env.advance(1);
    EXPECT_FALSE(cell->isAnimating());
}

TEST_F(AnimationTest, ChainedAnimationStopsWhenItsFlagIsCleared) {
    // Each completion starts the next half-second animation, so the chain goes on until the flag
    // is cleared. The completion holds the object weakly and so does not keep it alive;
    // weak_from_this needs it to be owned by a shared_ptr, hence make_shared below.
    struct Blinker : std::enable_shared_from_this<Blinker> {
        std::shared_ptr<View> view = View::create();
        bool running = true;
        int cycles = 0;
        void step() {
            if (!running) return;
            ++cycles;
            View::animate(
                {.duration = 0.5}, [this] { view->setAlpha(view->alpha() > 0.5 ? 0 : 1); },
                [weak = weak_from_this()](bool) {
                    if (auto self = weak.lock()) self->step();
                });
        }
    };
    auto blinker = std::make_shared<Blinker>();
    blinker->step();
    rig.env.advance(1.6);
    EXPECT_EQ(blinker->cycles, 4); // started at 0, 0.5, 1.0, 1.5
    // The cycle begun at 1.5 still runs to its end at 2.0; its completion then calls step, which
    // returns before counting or animating, so no timer is left.
    blinker->running = false;
    rig.env.advance(5);
    EXPECT_EQ(blinker->cycles, 4);
    EXPECT_EQ(rig.env.loop().pendingTimerCount(), 0u);
}

TEST_F(AnimationTest, CompletionOfADeadOwnerIsDropped) {
    auto owner = std::make_shared<int>(0);
    bool called = false;
    View::animate(
        {.duration = 0.3}, [] {}, [&](bool) { called = true; }, owner);
    // The owner passed with the animation goes before the 0.3 seconds are over, and the completion
    // has to go with it.
    owner.reset();
    rig.env.advance(1);
    EXPECT_FALSE(called);
}

TEST_F(AnimationTest, KeyedAnimationIsFoundComputedAndRemovedAtItsEnd) {
    auto v = View::create();
    auto rock = LayerAnimation::basic("transform.rotation.z", -0.3, 0.3, 0.1);
    // One pass from -0.3 to 0.3 takes 0.1 seconds and the way back another 0.1, so the value
    // crosses zero at 0.05 and again at 0.15. The repeat duration limits the whole to 5 seconds.
    rock.autoreverses = true;
    rock.repeatDuration = 5.0;
    v->addAnimation(rock, "shakeImage");
    ASSERT_NE(v->animationForKey("shakeImage"), nullptr);
    EXPECT_DOUBLE_EQ(v->animatedValue("shakeImage"), -0.3);
    rig.env.advance(0.05);
    EXPECT_NEAR(v->animatedValue("shakeImage"), 0, 1e-5);
    rig.env.advance(0.05);
    EXPECT_NEAR(v->animatedValue("shakeImage"), 0.3, 1e-5);
    rig.env.advance(0.05); // on the way back
    EXPECT_NEAR(v->animatedValue("shakeImage"), 0, 1e-5);
    // The clock stands at 0.15 + 4.849 = 4.999 here, just inside the 5 seconds, and at 5.001 after
    // the next step.
    rig.env.advance(4.849);
    EXPECT_NE(v->animationForKey("shakeImage"), nullptr);
    rig.env.advance(0.002);
    EXPECT_EQ(v->animationForKey("shakeImage"), nullptr);
}

TEST_F(AnimationTest, ReplacingAKeyKeepsTheNewAnimationPastTheOldEnd) {
    auto v = View::create();
    v->addAnimation(LayerAnimation::basic("opacity", 0, 1, 1), "fade");
    rig.env.advance(0.5);
    v->addAnimation(LayerAnimation::basic("opacity", 1, 0, 1), "fade");
    // At 1.1 the first animation would have ended at 1.0, but the second, begun at 0.5, lasts
    // until 1.5. The end of the old one must not remove the key that now belongs to the new one.
    rig.env.advance(0.6); // the first one's end
    ASSERT_NE(v->animationForKey("fade"), nullptr);
    rig.env.advance(0.5);
    EXPECT_EQ(v->animationForKey("fade"), nullptr);
}

TEST_F(AnimationTest, ForeverAnimationStaysUntilRemoved) {
    auto v = View::create();
    auto spin = LayerAnimation::basic("transform.rotation.z", 0, 2 * M_PI, 1);
    spin.repeatCount = LayerAnimation::forever();
    v->addAnimation(spin, "spin");
    // After 100 full turns a quarter turn remains, and a quarter of 2π is π/2.
    rig.env.advance(100.25);
    EXPECT_NEAR(v->animatedValue("spin"), M_PI / 2, 1e-6);
    v->removeAnimationForKey("spin");
    EXPECT_TRUE(v->animationKeys().empty());
}

TEST(LayerAnimationValues, KeyFramesWithTimes) {
    auto a = LayerAnimation::keyframes("position.x", {0, 10, 0}, 1);
    // Key times are fractions of the duration. 0.1 lies halfway between 0 and 0.2, so the value is
    // halfway from 0 to 10; 0.6 lies halfway between 0.2 and 1, so it is halfway back. Past the
    // end the last value holds.
    a.keyTimes = {0, 0.2, 1};
    EXPECT_DOUBLE_EQ(a.valueAt(0.1), 5);
    EXPECT_DOUBLE_EQ(a.valueAt(0.6), 5);
    EXPECT_DOUBLE_EQ(a.valueAt(7), 0);
}

} // namespace
} // namespace platform::test
