// The forced re-login cases: one alert per case while it is pending, the session reset, the log-on
// scene as root after the tap.
#include "Service/ReloginAlert.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

namespace veltrox {
namespace {

// Stands in for the user interface: it keeps each alert with its tap handler, so a test decides
// when the button is pressed, and it counts the log-on scenes.
class RecordingPresenter : public ReloginAlert::Presenter {
public:
    struct Alert {
        std::string title, message, button;
        std::function<void()> onTap;
    };
    void showAlert(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onTap) override {
        alerts.push_back({title, message, button, std::move(onTap)});
    }
    void showLogonScene() override { ++logonScenes; }
    std::vector<Alert> alerts;
    int logonScenes = 0;
};

class ReloginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReloginAlert::setPresenter(presenter);
        // Non-empty values, so that a reset, which leaves empty text here and "0" in wifiTimeSum,
        // can be told from no reset.
        for (const char* key : {"rsaPubKey", "userAccount", "phoneNo", "getUserInfo"})
            defaults().setString(key, "stored");
        defaults().setString("wifiTimeSum", "3600");
    }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    // As the reply queue does: from another thread.
    bool handleOffMain(ReloginCase kind) {
        bool taken = false;
        // Joining first makes it well-defined to read taken here; the loop then runs whatever was
        // posted to it, so alerts have arrived before the caller checks them.
        std::thread([&] { taken = ReloginAlert::handle(kind); }).join();
        env.loop().runUntilIdle();
        return taken;
    }
    bool sessionIsReset() const {
        for (const char* key : {"rsaPubKey", "userAccount", "phoneNo", "getUserInfo"}) {
            // An absent key also counts as not reset, since an empty optional differs from empty
            // text.
            if (defaults().stringForKey(key) != "") return false;
        }
        return defaults().stringForKey("wifiTimeSum") == "0" &&
               defaults().dateForKey("wifiTime") == env.now();
    }

    platform::test::TestEnvironment env;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

TEST_F(ReloginTest, EachCaseAlertsOnceUntilItsButtonIsTapped) {
    struct Case {
        ReloginCase kind;
        const char* message;
        bool resetBeforeTap;
    };
    // Maintenance resets the session as soon as it alerts; the other two leave it stored until the
    // tap.
    const Case cases[] = {
        {ReloginCase::LoggedInElsewhere, "账号在其他地方登录，请重新登录", false},
        {ReloginCase::ServerLostKey, "服务器异常，请重新登录", false},
        {ReloginCase::Maintenance, "服务器维护中，请重新登录", true},
    };
    for (const auto& c : cases) {
        // The tap in the previous round cleared the stored session, so it is filled again, and the
        // presenter's records are emptied to make the counts below start from zero.
        SetUp();
        presenter->alerts.clear();
        presenter->logonScenes = 0;
        EXPECT_TRUE(handleOffMain(c.kind)) << c.message;
        EXPECT_FALSE(handleOffMain(c.kind)) << "a second reply of a pending case is dropped";
        ASSERT_EQ(presenter->alerts.size(), 1u) << c.message;
        // This reference points into presenter->alerts, and the handleOffMain after the tap
        // appends to that vector, so alert must not be read once that has run.
        const auto& alert = presenter->alerts[0];
        EXPECT_EQ(alert.title, "提示");
        EXPECT_EQ(alert.message, c.message);
        EXPECT_EQ(alert.button, "重新登录");
        EXPECT_EQ(sessionIsReset(), c.resetBeforeTap) << c.message;
        EXPECT_EQ(presenter->logonScenes, 0);

        auto tap = alert.onTap;
        tap();
        EXPECT_TRUE(sessionIsReset()) << c.message;
        EXPECT_EQ(presenter->logonScenes, 1);
        EXPECT_FALSE(ReloginAlert::isPending(c.kind));
        EXPECT_TRUE(handleOffMain(c.kind)) << "after the tap the case alerts again";
        EXPECT_EQ(presenter->alerts.size(), 2u);
    }
}

TEST_F(ReloginTest, CasesArePendingIndependently) {
    EXPECT_TRUE(handleOffMain(ReloginCase::LoggedInElsewhere));
    EXPECT_TRUE(handleOffMain(ReloginCase::Maintenance));
    ASSERT_EQ(presenter->alerts.size(), 2u);
    // Index 1 is Maintenance, the second case raised. Tapping it first shows that a tap ends its
    // own case and leaves the older one pending.
    presenter->alerts[1].onTap();
    EXPECT_TRUE(ReloginAlert::isPending(ReloginCase::LoggedInElsewhere));
    EXPECT_FALSE(ReloginAlert::isPending(ReloginCase::Maintenance));
    presenter->alerts[0].onTap();
    // Each tap asks for the log-on scene, so two alerts give two.
    EXPECT_EQ(presenter->logonScenes, 2);
    EXPECT_TRUE(sessionIsReset());
}

} // namespace
} // namespace veltrox
