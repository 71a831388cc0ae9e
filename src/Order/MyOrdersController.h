// The user's orders "我的订单" in six status tabs ("全部", "待付款", "待发货", "待收货", "未消费",
// "退款"), each its own paged list side by side in a paging scroll view under a strip of tab buttons
// with a green underline. A tab loads its first page when it is first shown, and again when shown
// after its loads have all failed; only a pull reloads a tab that has loaded. A tap on an order
// opens its detail page.
//
// Every load is bound to the tab it was made for: its reply fills that tab's list, table and empty
// view whichever tab is selected when it arrives.
#pragma once

#include "Common/Views/Paging.h"
#include "Common/Views/PushedScreen.h"
#include "Model/OrderModal.h"
#include "Model/ShopPage.h"

#include "platform/foundation/Error.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class NoDataView;

class MyOrdersController : public PushedScreen,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
public:
    static constexpr const char* noMore = "亲~您已看完全部内容";
    static constexpr double tabHeight = 34;
    // The status tabs, side by side across the screen: one per entry of ordersTypeText/ordersTypeCode.
    static constexpr int tabCount = 6;
    static std::shared_ptr<MyOrdersController> create();

    const std::vector<std::string> ordersTypeText = {"全部", "待付款", "待发货", "待收货", "未消费", "退款"};
    const std::vector<std::string> ordersTypeCode = {"0", "1", "2", "3", "4", "5"};
    std::vector<std::shared_ptr<platform::Button>> titleBtns;
    std::vector<std::shared_ptr<platform::TableView>> tableViews;
    std::vector<std::shared_ptr<NoDataView>> noDataViews;
    std::shared_ptr<platform::View> line;
    int64_t currentIndex = 0;
    // By tab key ("0" to "5"): the orders shown, the last reply's "haveNext", "1" once a load succeeded.
    std::map<std::string, std::vector<OrderModal>> ordersDict;
    std::map<std::string, std::string> haveNextDict;
    std::map<std::string, std::string> refreshMarkDict;
    std::shared_ptr<platform::ScrollView> topScrollView, mainScrollView;
    std::shared_ptr<platform::LayoutConstraint> lineHeightConstraint;

    static std::string tabKey(int64_t index);
    static platform::Color getColorWithTitle(const std::string& status);

    void selectBtnWithIndex(int64_t index);
    void chooseType(platform::Control& sender);
    void selectLineWithIndex(int64_t index);
    void setLineWithOffDistance(double distance);
    // The pull and the load-more of tab `index`'s table.
    void headerRefresh(int64_t index);
    void footerRefresh(int64_t index);
    void reloadDataWithIndex(int64_t index, const std::string& startId);

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView&, bool decelerate) override;

protected:
    MyOrdersController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void addTitleBtns();
    void addTableviews();
    void ordersDidLoad(int64_t index, const Paging::Ask& ask, const ShopPage<OrderModal>& page);
    void ordersDidFail(int64_t index, const platform::Error& error);
    double pageWidth() const;

    std::map<int64_t, Paging> m_paging; // the pages asked of each tab
};

} // namespace veltrox
