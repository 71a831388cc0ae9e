/*
 * Shows toasts on a window and inspects the resulting views and how long they stay. The fixture
 * makes its window the key window, without which no toast appears. A toast is a box added after
 * the root controller's view, with its label as first subview, and the tests move time on with
 * env.advance.
 */
#include "Common/Util/WiFiUtil.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using platform::Label;
using platform::View;

class ToastTest : public ::testing::Test {
protected:
    ToastTest() {
        window = platform::Window::create();
        window->setRootViewController(platform::ViewController::create());
        window->makeKeyAndVisible();
    }

    // The toast boxes on the window, oldest first.
    std::vector<std::shared_ptr<View>> boxes() const {
        auto views = window->subviews();
        if (views.empty()) return {};
        return {views.begin() + 1, views.end()}; // the first is the root controller's view
    }
    static std::shared_ptr<Label> labelOf(const std::shared_ptr<View>& box) {
        // Gives null when the first subview is not a label, which callers have to check before
        // using it.
        return std::dynamic_pointer_cast<Label>(box->subviews().at(0));
    }

    // Declared before the window, so it is built first and outlives it.
    platform::test::TestEnvironment env;
    std::shared_ptr<platform::Window> window;
};

TEST_F(ToastTest, BoxSitsAboveTheBottomCentredAndFadesAway) {
    WiFiUtil::showMessage("网络连接失败");
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    auto box = shown[0];
    auto label = labelOf(box);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "网络连接失败");
    EXPECT_EQ(label->frame().origin, (platform::Point{10, 5}));
    // The label's origin of (10, 5) returns as a margin on the far sides: 2 * 10 in width and 2 *
    // 5 in height.
    EXPECT_EQ(box->frame().size.width, label->frame().size.width + 20);
    EXPECT_EQ(box->frame().size.height, label->frame().size.height + 10);
    // Counts on a window of 375 by 667: the top edge lies at 567 and the centre at 187.5.
    EXPECT_DOUBLE_EQ(box->frame().y(), 667 - 100);
    EXPECT_DOUBLE_EQ(box->frame().midX(), 375 / 2.0);
    EXPECT_EQ(box->backgroundColor(), platform::Color::black());
    EXPECT_EQ(box->cornerRadius(), 5);
    EXPECT_TRUE(box->clipsToBounds());
    EXPECT_EQ(label->textColor(), platform::Color::white());
    env.advance(2.4);
    EXPECT_EQ(boxes().size(), 1u);
    // Brings the total to 2.5 seconds, by which the box has to be off the window, not just
    // transparent.
    env.advance(0.1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ToastTest, LongTextWrapsWithinTheBoxWidthAndGrowsInHeight) {
    WiFiUtil::showMessage("短");
    WiFiUtil::showMessage(std::string(400, 'x'));
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u) << "toasts do not queue";
    EXPECT_LE(labelOf(shown[1])->frame().width(), 290);
    EXPECT_GT(shown[1]->frame().height(), 2 * shown[0]->frame().height());
    EXPECT_EQ(labelOf(shown[1])->numberOfLines(), 0);
}

TEST_F(ToastTest, GivenTopEdge) {
    WiFiUtil::showMessage_withY("已复制", 120);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_DOUBLE_EQ(boxes()[0]->frame().y(), 120);
}

TEST_F(ToastTest, NoKeyWindowShowsNothing) {
    platform::Application::shared().resetForTesting();
    window = platform::Window::create(); // shown nowhere: not the key window
    ASSERT_FALSE(platform::Application::shared().keyWindow());
    WiFiUtil::showMessage("无窗口");
    // Looks at subviews() because boxes() drops the first entry, and in this window without a root
    // controller a toast would be that entry.
    EXPECT_TRUE(window->subviews().empty());
}

} // namespace
} // namespace veltrox::test
