/*
 * Walks the four shop rows of the discover tab in a started app. Each row is scrolled in, matched
 * to its title and pressed, then the scene on top is compared by identifier and popped. The rows
 * share one navigation stack, so each pass has to end on the discover screen for the next to start
 * from.
 */
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Account/FindController.h"
#include "Common/Util/SQLiteUtil.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

namespace veltrox::test {
namespace {

// The discover tab's shop rows, with the shop's screens in the device zone.
class ShopEntriesTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
};

TEST_F(ShopEntriesTest, TheDiscoverTabsShopRowsOpenTheirScenes) {
    auto find = platform::Storyboard::named("Main")->instantiate<FindController>("findController");
    app.showInTab(find);
    // The rows are used only once the shared database helper reports no users left.
    ASSERT_TRUE(app.waitFor([] { return SQLiteUtil::sharedInstance().useCount() == 0; }));
    // The first visit's shake tip takes the first tap.
    ASSERT_TRUE(platform::Inspector::tapText("摇一摇手机，即可截图反馈问题"));
    app.advanceHalfSecond();
    const std::pair<const char*, const char*> rows[] = {{"Dravosine", "dravosineController"},
                                                        {"抽奖", "lotteryController"},
                                                        {"我的账户", "myAccountController"},
                                                        {"应用推荐", "shopViewController"}};
    auto list = std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("findRows"));
    ASSERT_TRUE(list);
    int row = 0;
    for (auto [title, scene] : rows) {
        SCOPED_TRACE(title);
        // The section is fixed and the row counts up, so the table above must keep the order on
        // screen: the second entry, "抽奖", is looked up at {2, 1}.
        platform::IndexPath path{2, row++};
        list->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Bottom, false);
        app.window->layoutIfNeeded();
        auto cell = list->cellForRowAtIndexPath(path);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(labelIn(*cell, title));
        ASSERT_TRUE(pressRow(*list, path));
        app.advanceHalfSecond();
        // An expectation, not an assertion: after a wrong scene the loop still pops it and goes on
        // to the remaining rows.
        EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), scene);
        app.pop();
        EXPECT_EQ(app.nav->topViewController(), find);
    }
}

} // namespace
} // namespace veltrox::test
