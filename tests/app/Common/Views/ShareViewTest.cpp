/*
 * Checks which share channels respond depending on the client apps installed, and how the panel
 * looks when they are missing. present() sets the installed URL schemes, loads the panel, lets it
 * scan them and puts it on the window; taps then travel through the real buttons to a recording
 * delegate. The pictures, label colours and enabled states are read back from the screen.
 */
#include "SharedViews.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Views/ShareView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

namespace veltrox::test {
namespace {

// Keeps the calls in the order they arrive, so a single vector comparison covers missing, extra,
// doubled and misdirected calls.
struct ShareRecorder : ShareViewDelegate {
    std::vector<std::string> calls;
    void doClose() override { calls.push_back("doClose"); }
    void doShareWeiXin() override { calls.push_back("doShareWeiXin"); }
    void doSharePYQ() override { calls.push_back("doSharePYQ"); }
    void doShareQQ() override { calls.push_back("doShareQQ"); }
    void doShareQQZ() override { calls.push_back("doShareQQZ"); }
    void doShareWB() override { calls.push_back("doShareWB"); }
};

// The text colour expected on the label of a channel that cannot be used.
const platform::Color kGrey{0.8, 0.8, 0.8, 1};

class ShareViewTest : public testing::Test {
protected:
    SharedViews ui;

    void SetUp() override { ui.showNavigationRoot(); }
    // A panel on screen, scanned with the given apps installed, taps recorded.
    std::shared_ptr<ShareView> present(bool qq, bool weixin) {
        auto& app = platform::Application::shared();
        // The schemes are set before scanShareChannel() runs, since the panel takes its channel
        // states from that scan. "mqq" governs the two QQ channels, "weixin" the two WeiXin ones.
        app.setSchemeInstalled("mqq", qq);
        app.setSchemeInstalled("weixin", weixin);
        auto panel = ShareView::loadFromNib();
        panel->delegate = recorder;
        panel->scanShareChannel();
        panel->setFrame({37.5, 196, 300, 275});
        ui.window->addSubview(panel);
        return panel;
    }
    // Taps every channel and the close button, in the panel's order.
    void tapAll() {
        // Tap results are ignored here because some channels are meant to be dead. Such a channel
        // shows up as a call absent from the recorder.
        for (const char* id : {"shareWeiXin", "sharePYQ", "shareQQ", "shareQQZ", "shareWB"})
            platform::Inspector::tap(platform::Inspector::findId(id));
        platform::Inspector::tapText("取消");
    }
    // A channel's picture and whether its button takes taps, as shown.
    static std::string imageOf(const std::string& channel) {
        auto image =
            std::dynamic_pointer_cast<platform::ImageView>(platform::Inspector::findId(channel + "Img"));
        return image ? image->imageName() : "<no " + channel + ">";
    }
    static bool enabled(const std::string& channel) {
        auto button = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId(channel));
        // A missing button is reported here, because the false returned below would otherwise look
        // just like a disabled one and satisfy EXPECT_FALSE.
        EXPECT_TRUE(button) << channel;
        return button && button->isEnabled();
    }
    // The fixture holds the owning reference. The panel's delegate does not keep the recorder
    // alive, so resetting this member is enough to simulate an opener that has gone.
    std::shared_ptr<ShareRecorder> recorder = std::make_shared<ShareRecorder>();
};

TEST_F(ShareViewTest, EveryChannelForwardsWhenBothAppsAreInstalled) {
    auto panel = present(true, true);
    tapAll();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"doShareWeiXin", "doSharePYQ", "doShareQQ",
                                                         "doShareQQZ", "doShareWB", "doClose"}));
    EXPECT_EQ(imageOf("shareQQ"), "share_qq");
    EXPECT_NE(colourOf(*panel, "QQ好友"), kGrey);
}

TEST_F(ShareViewTest, WithoutQQItsTwoChannelsAreGreyAndDead) {
    auto panel = present(false, true);
    tapAll();
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"doShareWeiXin", "doSharePYQ", "doShareWB", "doClose"}));
    EXPECT_EQ(imageOf("shareQQ"), "share_noqq");
    EXPECT_EQ(imageOf("shareQQZ"), "share_noqqzeon");
    EXPECT_EQ(colourOf(*panel, "QQ好友"), kGrey);
    EXPECT_EQ(colourOf(*panel, "QQ空间"), kGrey);
    EXPECT_FALSE(enabled("shareQQ"));
    EXPECT_TRUE(enabled("shareWeiXin"));
    // The greyed channels use picture names of their own, and this fails if one of them could not
    // be found in the bundle.
    EXPECT_TRUE(platform::Image::missingNames().empty());
}

// The microblog channel does not depend on either scheme, so it stays live along with the close
// button.
TEST_F(ShareViewTest, WithoutEitherClientOnlyMicroblogAndCloseReact) {
    auto panel = present(false, false);
    tapAll();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"doShareWB", "doClose"}));
    EXPECT_EQ(imageOf("shareWeiXin"), "share_noweixin");
    EXPECT_EQ(imageOf("sharePYQ"), "share_nopyq");
    EXPECT_EQ(colourOf(*panel, "朋友圈"), kGrey);
    EXPECT_TRUE(platform::Image::missingNames().empty());
}

TEST_F(ShareViewTest, APanelWhoseOpenerHasGoneCallsNobody) {
    auto panel = present(true, true);
    // A weak reference watches the recorder without keeping it alive, so the assertion after the
    // reset proves that the panel does not own it.
    std::weak_ptr<ShareRecorder> opener = recorder;
    recorder.reset();
    ASSERT_TRUE(opener.expired()) << "the panel keeps its opener alive";
    const std::string before = platform::Inspector::screenText();
    ASSERT_NE(before.find("取消"), std::string::npos) << before;
    // Unlike tapAll(), this requires the taps to land. Without that, a panel with dead buttons
    // would pass without ever trying the expired delegate.
    for (const char* id : {"shareWeiXin", "sharePYQ", "shareQQ", "shareQQZ", "shareWB"})
        EXPECT_TRUE(platform::Inspector::tap(platform::Inspector::findId(id))) << id;
    EXPECT_TRUE(platform::Inspector::tapText("取消"));
    // Each tap reached its control and changed nothing the user sees.
    EXPECT_EQ(platform::Inspector::screenText(), before);
}

} // namespace
} // namespace veltrox::test
