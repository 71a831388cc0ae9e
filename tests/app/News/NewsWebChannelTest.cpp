// A channel with an address is a web page among the news pages.
#include "tests/app/News/NewsFixture.h"

#include "platform/web/WebView.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

TEST_F(NewsTest, AWebPageChannelShowsItsPageAmongTheLists) {
    const std::string guide = app.peer.webBaseUrl() + "/pages/guide.html";
    json add = json::array();
    add.push_back({{"id", "1"}, {"name", "头条"}, {"number", "1"}, {"type", 2}, {"url", ""}, {"label", "0"}});
    add.push_back(
        {{"id", "8"}, {"name", "出行指南"}, {"number", "8"}, {"type", 2}, {"url", guide}, {"label", "1"}});
    app.peer.script("IF00021005", peer::Script::body({{"add", add}, {"notAdd", json::array()}}).always());
    showNews();
    ASSERT_TRUE(pages());
    ASSERT_EQ(pages()->mainViewArray.size(), 2u);
    auto page = std::dynamic_pointer_cast<platform::WebView>(pages()->mainViewArray[1]);
    ASSERT_TRUE(page);
    EXPECT_FALSE(news->channel(1));
    ASSERT_TRUE(app.waitFor([&] { return !page->isLoading() && page->request().url == guide; }));
    EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("document.title"), "出行指南");

    swipeTo(1);
    EXPECT_EQ(news->currentIndex(), 1);
    EXPECT_EQ(listRequests().size(), 1u); // a web page loads no list
}

} // namespace
} // namespace veltrox::test
