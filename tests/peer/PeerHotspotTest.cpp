/*
 * Exercises the peer's portal, gateway and web ports with ordinary HTTP requests, without
 * envelopes or keys. Two switches on the running peer, admission and being inside the operator
 * network, decide what the portal and the gateway answer. Admission can be set by the test or by
 * posting the portal's login form.
 */
#include "PeerClient.h"

#include <gtest/gtest.h>

namespace {

class PeerHotspot : public testing::Test {
protected:
    peertest::PeerRig rig;

    // Opens a new connection for each call. The result tests false when no response arrived, so
    // callers assert on it before they look at a body that matters.
    httplib::Result get(int port, const std::string& path) {
        httplib::Client c("127.0.0.1", port);
        return c.Get(path.c_str());
    }
};

TEST_F(PeerHotspot, PortalProbeRedirectsUntilThePhoneIsAdmitted) {
    auto redirect = get(rig.peer.portalPort(), "/portal/probe");
    ASSERT_TRUE(redirect);
    // The redirect is a script inside a normal page, not a 3xx status. The body is compared in
    // full, down to the closing CRLF.
    EXPECT_EQ(redirect->status, 200);
    EXPECT_EQ(redirect->body,
              "<script>top.self.location.href='" + rig.peer.portalPageUrl() + "'</script>\r\n");
    EXPECT_TRUE(rig.peer.portalPageUrl().starts_with(rig.peer.portalPrefix() + "/"));

    rig.peer.setAdmitted(true);
    auto online = get(rig.peer.portalPort(), "/portal/probe");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->body, "<html><body>\nsuccess\n</body></html>");

    // Withdrawing admission must bring the redirect back, so the state is read per request and
    // does not stick after the first success.
    rig.peer.setAdmitted(false);
    EXPECT_NE(get(rig.peer.portalPort(), "/portal/probe")->body.find("top.self.location.href"),
              std::string::npos);
}

TEST_F(PeerHotspot, PortalPageCarriesTheHiddenValuesAndItsFormAdmits) {
    // The page URL is absolute but the helper wants a path, so everything before "/smp/" is cut
    // off.
    std::string path = rig.peer.portalPageUrl().substr(rig.peer.portalPageUrl().find("/smp/"));
    auto page = get(rig.peer.portalPort(), path);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The inputs are matched as exact text, so a change in attribute order or spacing in the page
    // also fails here.
    for (const char* input : {R"(<input type="hidden" name="mac" value="3c970e4a6b1f">)",
                              R"(<input type="hidden" name="nasIp" value="10.254.12.1">)",
                              R"(<input type="hidden" name="userIp" value="10.38.105.27">)"})
        EXPECT_NE(page->body.find(input), std::string::npos) << input;

    httplib::Client c("127.0.0.1", rig.peer.portalPort());
    // Sends the same three values as the hidden inputs above, as a browser submitting the form
    // would.
    auto login = c.Post("/smp/login", "mac=3c970e4a6b1f&nasIp=10.254.12.1&userIp=10.38.105.27",
                        "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    EXPECT_NE(login->body.find("认证成功"), std::string::npos);
    EXPECT_TRUE(rig.peer.admitted());
}

TEST_F(PeerHotspot, GatewayAnswersTheSuccessTextOnlyInsideTheOperatorNetwork) {
    auto inside = get(rig.peer.gatewayPort(), "/gateway");
    ASSERT_TRUE(inside);
    EXPECT_NE(inside->body.find("<body>\nsuccess\n</body>"), std::string::npos);
    rig.peer.setInsideOperatorNetwork(false);
    auto outside = get(rig.peer.gatewayPort(), "/gateway");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
    // The success text must be missing from the error page too, for a caller that looks at the
    // body alone.
    EXPECT_EQ(outside->body.find("success"), std::string::npos);
}

TEST_F(PeerHotspot, WebPagesAndImagesAreServed) {
    auto agreement = get(rig.peer.webPort(), "/app/agreement.html");
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->status, 200);
    EXPECT_EQ(agreement->get_header_value("Content-Type"), "text/html;charset=UTF-8");
    EXPECT_NE(agreement->body.find("服务协议"), std::string::npos);

    for (const char* page :
         {"/app/about.html", "/pages/weibo.html", "/pages/news/10231.html", "/pages/share-test.html", "/"})
        EXPECT_EQ(get(rig.peer.webPort(), page)->status, 200) << page;
    // Markers are filled with the running peer's addresses.
    auto share = get(rig.peer.webPort(), "/pages/share-test.html");
    EXPECT_NE(share->body.find(rig.peer.webBaseUrl() + "/images/news_10231.jpg"), std::string::npos);
    EXPECT_EQ(share->body.find("{{web}}"), std::string::npos);

    auto png = get(rig.peer.webPort(), "/images/app_3001.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    // The PNG signature contains a CRLF and a lone LF, so any line-ending conversion on the way
    // would show up here.
    EXPECT_EQ(png->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto jpg = get(rig.peer.webPort(), "/images/launch_ad.jpg");
    EXPECT_EQ(jpg->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(jpg->body.substr(0, 3), std::string("\xff\xd8\xff", 3));
}

TEST_F(PeerHotspot, MissingPagesAndPathsOutsideTheSiteAreNotFound) {
    EXPECT_EQ(get(rig.peer.webPort(), "/pages/nothing.html")->status, 404);
    // The first ".." cancels "pages" and the second steps above the site's root, towards the key
    // folder.
    EXPECT_EQ(get(rig.peer.webPort(), "/pages/../../keys/server-private.pem")->status, 404);
    // "%2e%2e" is ".." in percent-encoding, so a test on the undecoded path would not notice it.
    EXPECT_EQ(get(rig.peer.webPort(), "/%2e%2e/accounts.json")->status, 404);
}

} // namespace
