// A forced re-login met by the running app: the alert over whatever shows, then the log-on scene.
#include "tests/apphelp/AppHarness.h"

#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

constexpr const char* kElsewhere = "账号在其他地方登录，请重新登录";

std::string text(const std::string& key) {
    return platform::UserDefaults::standard().stringForKey(key).value_or("<absent>");
}

TEST(ForcedRelogin, AReloginAnswerAtStartUpShowsTheAlertThenTheLogOnScene) {
    // The start-up's favourites request, and the launch scene's automatic log-on.
    for (const char* tid : {"IF00021016", "IF00021004"}) {
        AppHarness app;
        app.storeSession();
        app.peer().script(tid, peer::Script::rawBody("03009"));
        app.launch();
        app.advance(4.0);
        ASSERT_TRUE(app.runUntil([&] { return app.screenShows(kElsewhere); })) << tid << app.screen();
        EXPECT_TRUE(app.screenShows("提示")) << tid;
        ASSERT_TRUE(app.tap("重新登录")) << tid;
        app.advance(1.0);
        EXPECT_EQ(app.rootSceneId(), "logon") << tid;
        EXPECT_EQ(text("userAccount"), "") << tid;
        EXPECT_EQ(text("rsaPubKey"), "") << tid;
        // Whatever else was under way does not bring the launch scene's road back.
        app.advance(10.0);
        app.runUntilAtRest();
        EXPECT_EQ(app.rootSceneId(), "logon") << tid;
    }
}

} // namespace
} // namespace veltrox::test
