// A channel with an address is a web page among the news pages.
#include "tests/app/News/NewsRig.h"

#include "platform/ui/Inspector.h"
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

class NewsWebChannelTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }

    NewsRig rig;
};

void scriptChannels(AppUnderTest& app, const std::string& webPage, bool webFirst) {
    json list = json::array();
    json lists = {{"id", "1"}, {"name", "头条"}, {"number", "1"}, {"type", 2}, {"url", ""}, {"label", "0"}};
    json web = {{"id", "8"}, {"name", "出行指南"}, {"number", "8"},
                {"type", 2}, {"url", webPage},     {"label", "1"}};
    list.push_back(webFirst ? web : lists);
    list.push_back(webFirst ? lists : web);
    app.peer.script("IF00021005", peer::Script::body({{"add", list}, {"notAdd", json::array()}}).always());
}

bool screenShowsSpinner() {
    return platform::Inspector::screenText().find("spinner: ") != std::string::npos;
}

TEST_F(NewsWebChannelTest, AWebPageChannelLoadsItsPageWhenThePassengerMovesToIt) {
    const std::string guide = rig.app.peer.webBaseUrl() + "/pages/guide.html";
    scriptChannels(rig.app, guide, false);
    rig.showNews();
    ASSERT_TRUE(rig.pages());
    ASSERT_EQ(rig.pageViews().size(), 2u);
    auto page = std::dynamic_pointer_cast<platform::WebView>(rig.pageViews()[1]);
    ASSERT_TRUE(page);
    EXPECT_FALSE(rig.table(1)) << "a web page has no news list";
    // The tab shows its first channel: the page beside it has asked for nothing.
    rig.app.env.advance(5.0);
    EXPECT_EQ(rig.app.peer.hits("/pages/guide.html"), 0);
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(page->request().url, "");

    rig.swipeTo(1);
    EXPECT_EQ(rig.selectedChannel(), "出行指南");
    EXPECT_TRUE(screenShowsSpinner()) << platform::Inspector::screenText();
    ASSERT_TRUE(rig.app.env.runUntil([&] { return !page->isLoading() && page->request().url == guide; },
                                     platform::test::TestEnvironment::kWebWait));
    EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("document.title"), "出行指南");
    ASSERT_TRUE(rig.app.env.runUntil([] { return !screenShowsSpinner(); }));
    EXPECT_EQ(rig.app.peer.hits("/pages/guide.html"), 1);

    // Back and forth again: the page stays loaded and is not asked for a second time.
    rig.swipeTo(0);
    rig.swipeTo(1);
    rig.app.env.advance(1.0);
    EXPECT_EQ(rig.app.peer.hits("/pages/guide.html"), 1);
    EXPECT_FALSE(screenShowsSpinner());
    EXPECT_EQ(rig.listRequests().size(), 1u); // a web page loads no list
}

TEST_F(NewsWebChannelTest, AWebPageChannelShownFirstLoadsAtOnce) {
    const std::string guide = rig.app.peer.webBaseUrl() + "/pages/guide.html";
    scriptChannels(rig.app, guide, true);
    rig.news = NewsController::create();
    rig.app.showInTab(rig.news); // no list to wait for: the first page is the web page
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.pages() && rig.pageViews().size() == 2; }));
    auto page = std::dynamic_pointer_cast<platform::WebView>(rig.pageViews()[0]);
    ASSERT_TRUE(page);
    ASSERT_TRUE(rig.app.env.runUntil([&] { return !page->isLoading() && page->request().url == guide; },
                                     platform::test::TestEnvironment::kWebWait));
    EXPECT_EQ(rig.app.peer.hits("/pages/guide.html"), 1);
}

} // namespace
} // namespace veltrox::test
