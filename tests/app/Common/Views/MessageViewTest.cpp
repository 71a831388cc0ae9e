/*
 * Checks the banner shown for a push that arrives in the foreground: its timing, its text and what
 * a tap on it does. receive() acts as the push handler, showing the alert text and leaving the
 * payload in pushDict; the rig's clock then slides the banner in and, once the display time has
 * passed, out again. A tap dismisses it, passes a suitable payload to the router and clears
 * pushDict. The banner is one shared object that stays in the window, so the tests tell shown from
 * hidden by its frame.
 */
#include "SharedViews.h"

#include "Common/Views/MessageView.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

class MessageViewTest : public testing::Test {
protected:
    SharedViews ui;

    void SetUp() override {
        // Stands in for real navigation: the router writes down the payload and the tab bar it was
        // given and opens nothing. It captures this, so each test installs its own.
        MessageView::setRouter(
            [this](const json& payload, const std::shared_ptr<platform::TabBarController>& bar) {
                routed.push_back(payload);
                routedBars.push_back(bar);
            });
    }
    // The main tab bar of three navigation stacks as the window's root, the banner on top.
    void showMainTabBar() {
        tabBar = platform::TabBarController::create();
        std::vector<std::shared_ptr<platform::ViewController>> tabs;
        for (int i = 0; i < 3; ++i)
            tabs.push_back(platform::NavigationController::create(platform::ViewController::create()));
        tabBar->setViewControllers(tabs);
        tabBar->setSelectedIndex(1);
        ui.window->setRootViewController(tabBar);
        ui.window->makeKeyAndVisible();
        addBanner();
    }
    // Called after the root controller is set, so the banner is added above the root's view.
    void addBanner() {
        banner = MessageView::sharedInstance();
        ui.window->addSubview(banner);
        ui.settle();
    }
    // What the push handler does for a push received in the foreground.
    void receive(const json& payload) {
        ui.window->bringSubviewToFront(banner);
        // The payload is const, and nlohmann's operator[] on a const object needs the key to
        // exist, so a test payload must carry "aps". A missing "alert" is allowed and shows as
        // empty text.
        banner->show(payload["aps"].value("alert", ""));
        banner->pushDict = payload;
    }
    double bannerY() const { return banner->frame().y(); }
    static json push(const std::string& type, const std::string& alert = "新消息") {
        return {
            {"aps",
             {{"alert", alert}, {"detailType", type}, {"id", "8812"}, {"url", "http://127.0.0.1/n/1.html"}}}};
    }

    std::shared_ptr<platform::TabBarController> tabBar;
    std::shared_ptr<MessageView> banner;
    // Filled together with routedBars, so equal indexes belong to the same tap.
    std::vector<json> routed;
    std::vector<std::shared_ptr<platform::TabBarController>> routedBars;
};

TEST_F(MessageViewTest, FirstUseStoresThreeSecondsAsTextAndBuildsTheBlackBanner) {
    auto b = MessageView::sharedInstance();
    // The default is written on first use, as text with six decimals, and displayTime() has to
    // read that text back as a number.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("PointOutShowTime"), "3.000000");
    EXPECT_FLOAT_EQ(MessageView::displayTime(), 3.0f);
    EXPECT_EQ(b->frame(), (platform::Rect{0, -50, 375, 50}));
    EXPECT_EQ(b->backgroundColor(), platform::Color::black());
    EXPECT_TRUE(platform::Image::named("message_icon"));
    // The shared banner is never replaced; another direction changes nothing.
    EXPECT_EQ(MessageView::sharedInstanceWithDirection(1), b);
    EXPECT_EQ(b->direction, 0);
    EXPECT_EQ(b->frame(), MessageView::defaultMsgInitFrameFromTop());
    EXPECT_EQ(MessageView::defaultMsgShowFrameToTop(), (platform::Rect{0, 0, 375, 50}));
    EXPECT_EQ(MessageView::defaultMsgInitFrameFromBottom(), (platform::Rect{0, 677, 375, 50}));
    // At the foot, the shown frame ends at 617 + 50 = 667 and the hidden one starts at 677, ten
    // points below. At the top, the hidden frame ends exactly at 0.
    EXPECT_EQ(MessageView::defaultMsgShowFrameToBottom(), (platform::Rect{0, 617, 375, 50}));
}

// The display time counts from the show, not from the end of the slide. The banner slides in until
// 1.25 s, rests until 3 s and has left by 4.25 s, so a message rests for 1.75 s. The waits below
// add up to those moments.
TEST_F(MessageViewTest, SlidesInOverOneAndAQuarterSecondsAndLeavesAtTheDisplayTime) {
    showMainTabBar();
    receive(push("1", "今日头条"));
    EXPECT_FALSE(platform::Inspector::findText("今日头条")); // still above the screen
    EXPECT_TRUE(banner->isAnimating());
    EXPECT_EQ(bannerY(), 0); // the model value: where it slides to
    ui.settle(1.0);
    auto text = std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findText("今日头条"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->frame(), (platform::Rect{50, 5, 200, 40})); // right of the icon
    EXPECT_EQ(text->textColor(), platform::Color::white());
    EXPECT_TRUE(banner->isAnimating());
    ui.settle(0.25);
    EXPECT_FALSE(banner->isAnimating());
    ui.settle(1.5); // 2.75 s after the show: still resting
    EXPECT_EQ(bannerY(), 0);
    ui.settle(0.25); // 3 s: sliding out
    EXPECT_EQ(bannerY(), -50);
    EXPECT_TRUE(banner->isAnimating());
    ui.settle(1.25);
    EXPECT_FALSE(banner->isAnimating());
    EXPECT_EQ(banner->superview(), ui.window); // off screen, still in the window
}

// The banner keeps its frame for every message: a text longer than its 200 by 40 pt label is cut
// at the label's end, and the banner still leaves wholly out of sight.
TEST_F(MessageViewTest, TheBannerKeepsItsFrameAndALongMessageIsCutAtTheLabelsEnd) {
    showMainTabBar();
    struct Case {
        const char* name;
        std::string alert;
        bool cut;
    };
    const Case cases[] = {
        {"one line", "早高峰列车加密", false},
        {"two lines", "三号线今晚二十点起加开夜班列车，末班车延至零点三十分", false},
        {"more than the label holds",
         "站台夜景图集上线：今晚二十点起，三号线沿线十二座车站的夜景照片在资讯频道陆续上线，欢迎乘客朋友们欣"
         "赏并分享",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receive(push("1", c.alert));
        ui.settle(1.25);
        auto text = std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findText(c.alert));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->frame(), (platform::Rect{50, 5, 200, 40}));
        EXPECT_EQ(banner->frame(), MessageView::defaultMsgShowFrameToTop());
        // How many marks a cut text leaves is not fixed here; the test asks only whether there are
        // any.
        std::vector<std::string> cuts;
        for (const auto& mark : platform::Inspector::marks())
            if (mark.kind == platform::Inspector::Mark::Kind::Cut) cuts.push_back(mark.line());
        EXPECT_EQ(!cuts.empty(), c.cut) << testing::PrintToString(cuts);
        // 1.25 s and 3 s make 4.25 s, the end of the slide out, so the next message starts with
        // the banner hidden and no dismissal pending.
        ui.settle(3);
        EXPECT_EQ(banner->frame(), MessageView::defaultMsgInitFrameFromTop()) << "wholly out of sight";
        EXPECT_FALSE(platform::Inspector::findText(c.alert));
    }
}

TEST_F(MessageViewTest, AStoredDisplayTimeOfFiveSecondsIsUsed) {
    // Stored before the banner is first used, so the default of three seconds must not replace it.
    // The text has no decimals, unlike the stored default, and still has to be read as a number.
    platform::UserDefaults::standard().setString("PointOutShowTime", "5");
    showMainTabBar();
    EXPECT_FLOAT_EQ(MessageView::displayTime(), 5.0f);
    receive(push("2"));
    ui.settle(4.75);
    EXPECT_EQ(bannerY(), 0);
    ui.settle(0.25);
    EXPECT_EQ(bannerY(), -50);
}

// The second push comes at 2 s, but the first one's dismissal still fires at 3 s, so the second
// text has about one second. Its own dismissal falls due at 5 s, when the banner is already
// hidden, and must not bring it back or move it.
TEST_F(MessageViewTest, ASecondPushReplacesTheTextAndTheFirstDismissalStillRuns) {
    showMainTabBar();
    receive(push("1", "第一条"));
    ui.settle(2);
    receive(push("2", "第二条"));
    EXPECT_TRUE(platform::Inspector::findText("第二条"));
    EXPECT_FALSE(platform::Inspector::findText("第一条"));
    ui.settle(1); // 3 s after the first show
    EXPECT_EQ(bannerY(), -50);
    ui.settle(1.25);
    // 3 + 1.25 + 0.75 is 5 s, the moment the second dismissal falls due.
    ui.settle(0.75); // 3 s after the second: already hidden, stays hidden
    EXPECT_EQ(bannerY(), -50);
    ui.settle(2);
    EXPECT_EQ(bannerY(), -50);
    EXPECT_EQ(banner->pushDict, push("2", "第二条")); // the later payload is the one kept
}

TEST_F(MessageViewTest, ATapRoutesTheContentPushOnceAndForgetsIt) {
    showMainTabBar();
    for (const char* type : {"0", "1", "2", "3"}) {
        routed.clear();
        routedBars.clear();
        receive(push(type));
        ui.settle(1.25);
        ASSERT_TRUE(platform::Inspector::tap(banner)) << type;
        EXPECT_EQ(bannerY(), -50) << type; // sliding out
        ASSERT_EQ(routed.size(), 1u) << type;
        EXPECT_EQ(routed[0], push(type));
        EXPECT_EQ(routedBars[0], tabBar);
        EXPECT_TRUE(banner->pushDict.is_null());
        ui.settle(1.25);
        // Called directly, because the banner is off the screen by now and a tap could not land on
        // it. With pushDict cleared there is nothing left to route.
        banner->msgViewTapGesture(); // a second tap only dismisses
        EXPECT_EQ(routed.size(), 1u) << type;
        // Lets the dismissal set by this show run out; otherwise it could hide the next type's
        // banner early.
        ui.settle(3);
    }
}

TEST_F(MessageViewTest, FeedbackReplyAndPayloadsWithoutATypeOpenNothing) {
    showMainTabBar();
    // Three payloads that must not be routed: type "6", no type at all, and a type given as a
    // number where the others use text. Each is still forgotten, and the banner still leaves.
    const json payloads[] = {push("6"), json{{"aps", {{"alert", "无类型"}}}},
                             json{{"aps", {{"alert", "x"}, {"detailType", 6}}}}};
    for (const auto& payload : payloads) {
        receive(payload);
        ui.settle(1.25);
        banner->msgViewTapGesture();
        EXPECT_TRUE(banner->pushDict.is_null()) << payload.dump();
        EXPECT_EQ(bannerY(), -50);
        ui.settle(3);
    }
    EXPECT_TRUE(routed.empty());
}

TEST_F(MessageViewTest, ATapWhileTheLogOnSceneIsRootOpensNothingAndForgetsThePayload) {
    // The payload has type "0", which is routed when the main tab bar is the root, so the
    // different root is what stops it here.
    ui.showNavigationRoot(); // the log-on stack, not the main tab bar
    addBanner();
    receive(push("0"));
    ui.settle(1.25);
    ASSERT_TRUE(platform::Inspector::tap(banner));
    EXPECT_TRUE(routed.empty());
    EXPECT_TRUE(banner->pushDict.is_null());
    EXPECT_EQ(bannerY(), -50);
}

TEST_F(MessageViewTest, TopControllerIsTheMainTabBarWhenItIsTheRoot) {
    // Without a window there is no root controller to return, and the call must give null.
    EXPECT_FALSE(MessageView::activityViewController()); // no window yet
    showMainTabBar();
    EXPECT_EQ(MessageView::activityViewController(), tabBar);
}

} // namespace
} // namespace veltrox::test
