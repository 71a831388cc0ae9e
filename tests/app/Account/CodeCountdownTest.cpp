// The verification-code button's countdown on the manual clock.
#include "Account/CodeCountdown.h"

#include "platform/graphics/Color.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace veltrox {
namespace {

using namespace platform;

class CodeCountdownTest : public testing::Test {
protected:
    CodeCountdownTest() {
        btn->setTitle(CodeCountdown::idleTitle);
        countdown->setButton(btn);
    }
    std::string title() const { return btn->title(ControlState::Normal); }

    test::TestEnvironment env;
    std::shared_ptr<Button> btn = Button::create();
    std::shared_ptr<CodeCountdown> countdown = std::make_shared<CodeCountdown>();
};

TEST_F(CodeCountdownTest, CountsFrom120To1ThenOffersANewCode) {
    countdown->requestStarted();
    EXPECT_FALSE(btn->isEnabled());
    countdown->start(countdown);
    EXPECT_EQ(title(), "重新获取(120)");
    EXPECT_EQ(btn->titleColor(ControlState::Normal), Color::rgb(204, 204, 204));
    EXPECT_FALSE(btn->isEnabled());

    env.advance(0.999);
    EXPECT_EQ(title(), "重新获取(120)");
    env.advance(0.001);
    EXPECT_EQ(title(), "重新获取(119)");
    env.advance(118);
    EXPECT_EQ(title(), "重新获取(1)");
    EXPECT_FALSE(btn->isEnabled());
    env.advance(0.999);
    EXPECT_EQ(title(), "重新获取(1)");
    env.advance(0.001); // 120 s after the answer
    EXPECT_EQ(title(), "获取验证码");
    EXPECT_EQ(btn->titleColor(ControlState::Normal), Color::rgb(57, 180, 74));
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_FALSE(countdown->isRunning());

    env.advance(10);
    EXPECT_EQ(title(), "获取验证码");
}

// The form left open while the phone sleeps: the wake shows the seconds really left, or the
// button back at once when the two minutes have passed.
TEST_F(CodeCountdownTest, AfterASleepItShowsTheTimeReallyLeft) {
    countdown->requestStarted();
    countdown->start(countdown);
    env.leap(100);
    EXPECT_EQ(title(), "重新获取(20)");
    env.advance(1);
    EXPECT_EQ(title(), "重新获取(19)");
    // A wake half a second past a tick's second: that half second counts with the next tick.
    env.leap(10.5);
    EXPECT_EQ(title(), "重新获取(9)");
    env.advance(0.5);
    EXPECT_EQ(title(), "重新获取(8)");
    env.leap(3600);
    EXPECT_EQ(title(), "获取验证码");
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_FALSE(countdown->isRunning());
}

TEST_F(CodeCountdownTest, AFailedRequestEnablesTheButtonWithItsTitleUnchanged) {
    countdown->requestStarted();
    countdown->requestFailed();
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_EQ(title(), "获取验证码");
    EXPECT_FALSE(countdown->isRunning());
}

TEST_F(CodeCountdownTest, StopsWhenItsFormIsGone) {
    auto owner = std::make_shared<int>(0);
    countdown->start(owner);
    env.advance(1);
    EXPECT_EQ(title(), "重新获取(119)");
    owner.reset();
    env.advance(5);
    EXPECT_EQ(title(), "重新获取(119)");
}

} // namespace
} // namespace veltrox
