#include "tests/app/Shop/ShopFixture.h"

#include "Account/FindController.h"
#include "Account/FindMainCell.h"
#include "Common/Util/SQLiteUtil.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

TEST_F(ShopTest, TheDiscoverTabsShopRowsOpenTheirScenes) {
    auto find = platform::Storyboard::named("Main")->instantiate<FindController>("findController");
    showInTab(find);
    ASSERT_TRUE(waitFor([] { return SQLiteUtil::sharedInstance().useCount() == 0; }));
    // The first visit's shake tip takes the first tap.
    ASSERT_TRUE(platform::Inspector::tapText("摇一摇手机，即可截图反馈问题"));
    settle();
    const std::pair<const char*, const char*> rows[] = {{"Dravosine", "dravosineController"},
                                                        {"抽奖", "lotteryController"},
                                                        {"我的账户", "myAccountController"},
                                                        {"应用推荐", "shopViewController"}};
    int row = 0;
    for (auto [title, scene] : rows) {
        SCOPED_TRACE(title);
        platform::IndexPath path{2, row++};
        find->myTableView->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<FindMainCell>(find->myTableView->cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->iconName->text(), title);
        ASSERT_TRUE(pressRow(*find->myTableView, path));
        settle();
        EXPECT_EQ(nav->topViewController()->sceneIdentifier(), scene);
        pop();
        EXPECT_EQ(nav->topViewController(), find);
    }
}

} // namespace
} // namespace veltrox::test
