/*
 * Drives the shared ShareKit against simulated installed apps and a simulated share service,
 * checking which shares get through and which are refused, and with what code. A case registers
 * credentials, marks app schemes as installed, then sends one fixed piece of content through the
 * fixture's share(), which runs the loop until the result has come. The answer is checked twice:
 * in the result handed to the callback, and in the list of shares the service recorded. The kit
 * and the application are shared state, so set-up carries over from one share to the next until it
 * is reset.
 */
#include "platform/device/ShareKit.h"
#include "platform/ui/Application.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

struct ShareKitTest : ::testing::Test {
    test::TestEnvironment env;
    ShareKit& kit = ShareKit::shared();

    static void install(const char* scheme) { Application::shared().setSchemeInstalled(scheme, true); }

    void registerAll() {
        kit.registerApp("0123456789abcdef01234567");
        kit.setWeChat("wx0123456789abcdef", "0123456789abcdef0123456789abcdef", "http://share.invalid/app");
        kit.setQQ("1104123456", "AbCdEf0123456789", "http://share.invalid/app");
    }

    // Shares and runs the loop; returns the result.
    std::optional<ShareResult> share(const std::string& platform) {
        // The callback writes to this local by reference, so it has to run before the helper
        // returns; runUntilIdle() below gives it the chance. If no result comes, the optional
        // stays empty and the caller can tell.
        std::optional<ShareResult> result;
        kit.share(platform, {"看看这条新闻", nullptr, "标题", "http://news.invalid/1"},
                  [&](const ShareResult& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "a result must never arrive inside share()";
        env.loop().runUntilIdle();
        return result;
    }
};

} // namespace

TEST_F(ShareKitTest, ShareToAnInstalledPlatformSucceedsAndCarriesTheContent) {
    registerAll();
    install("weixin");
    auto result = share("wxtimeline");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, ShareStatus::Success);
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(SimulatedShareService::shares().size(), 1u);
    const auto& shared = SimulatedShareService::shares()[0];
    EXPECT_EQ(shared.platform, "wxtimeline");
    EXPECT_EQ(shared.content.text, "看看这条新闻");
    EXPECT_EQ(shared.content.title, "标题");
    EXPECT_EQ(shared.content.url, "http://news.invalid/1");
}

TEST_F(ShareKitTest, RefusedSharesFailWithTheirReasonAndReachNoPlatform) {
    // Each row leaves one thing wrong. "qq" with only "weixin" installed shows that another
    // platform's app does not count, and the last row shows that an installed app does not make up
    // for missing registration.
    struct Case {
        const char* platform;
        bool registered;
        const char* installed; // scheme or ""
        int code;
    } cases[] = {
        {"qq", true, "weixin", ShareKit::AppNotInstalled},
        {"qzone", true, "", ShareKit::AppNotInstalled},
        {"wxsession", true, "mqq", ShareKit::AppNotInstalled},
        {"facebook", true, "weixin", ShareKit::UnknownPlatform},
        {"sina", false, "", ShareKit::NotRegistered},
        {"wxsession", false, "weixin", ShareKit::NotRegistered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // Registrations and installed schemes outlast a row: without these resets the "sina" row
        // would still be registered by the rows before it and would not fail.
        kit.resetForTesting();
        Application::shared().resetForTesting();
        if (c.registered) registerAll();
        if (*c.installed) install(c.installed);
        auto result = share(c.platform);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, ShareStatus::Failed);
        EXPECT_EQ(result->error.domain, ShareKit::kErrorDomain);
        EXPECT_EQ(result->error.code, c.code);
        EXPECT_TRUE(SimulatedShareService::shares().empty());
    }
}

TEST_F(ShareKitTest, WeiboNeedsNoAppButWeChatCredentialsAreNeededForWeChat) {
    kit.registerApp("0123456789abcdef01234567");
    EXPECT_EQ(share("sina")->status, ShareStatus::Success);
    // With the app installed, the missing setWeChat() call is the only thing left that can refuse
    // the share.
    install("weixin");
    EXPECT_EQ(share("wxsession")->error.code, ShareKit::NotRegistered);
}

TEST_F(ShareKitTest, TheSimulatedUserCancelsOrThePlatformFails) {
    registerAll();
    install("mqq");
    SimulatedShareService::setOutcome(ShareStatus::Cancelled);
    auto cancelled = share("qq");
    EXPECT_EQ(cancelled->status, ShareStatus::Cancelled);
    EXPECT_TRUE(cancelled->error.description.empty());

    SimulatedShareService::setOutcome(ShareStatus::Failed);
    // "qzone" goes through the same "mqq" app as "qq", so the one install above serves both
    // shares.
    auto failed = share("qzone");
    EXPECT_EQ(failed->status, ShareStatus::Failed);
    EXPECT_EQ(failed->error.code, ShareKit::PlatformFailed);
    // Cancelled and failed shares did reach the platform, so both are recorded, unlike the refused
    // ones above, which leave the list empty.
    EXPECT_EQ(SimulatedShareService::shares().size(), 2u);
}

TEST_F(ShareKitTest, RequiredAppsMatchTheSharePanelsChecks) {
    EXPECT_EQ(ShareKit::requiredAppURL("wxsession"), "weixin://");
    EXPECT_EQ(ShareKit::requiredAppURL("wxtimeline"), "weixin://");
    EXPECT_EQ(ShareKit::requiredAppURL("qq"), "mqq://");
    EXPECT_EQ(ShareKit::requiredAppURL("qzone"), "mqq://");
    // An empty URL means that no app is needed, which agrees with "sina" succeeding above with
    // nothing installed.
    EXPECT_EQ(ShareKit::requiredAppURL("sina"), "");
}
