// The user's orders "我的订单" in six status tabs ("全部", "待付款", "待发货", "待收货", "未消费",
// "退款"), each its own paged list side by side in a paging scroll view under a strip of tab buttons
// with a green underline. A tab loads its first page when it is first shown, and again when shown
// after its loads have all failed; only a pull reloads a tab that has loaded. A tap on an order
// opens its detail page, which tells the list what the order is once it has loaded it: the row
// shows a status changed there (OrderListRecipient) while the tabs keep their rows until a pull.
//
// The tabs' lists are SegmentedPages: every load is bound to the tab it was made for, and its reply
// fills that tab's list, table and empty view whichever tab is selected when it arrives. Tab i's
// list is "ordersTable<i>", its empty view "ordersEmpty<i>"; the pages are "ordersPages", the
// underline "ordersTabLine".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Common/Views/SegmentedPages.h"
#include "Model/OrderModal.h"
#include "Order/OrderListRecipient.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class MyOrdersController : public PushedScreen,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public OrderListRecipient {
public:
    static constexpr const char* noMore = "亲~您已看完全部内容";
    static constexpr double tabHeight = 34;
    // The status tabs, side by side across the screen: one per entry of ordersTypeText.
    static constexpr int tabCount = 6;
    static std::shared_ptr<MyOrdersController> create();

    // The tab's key, its "order_type" on the wire: "0" to "5".
    static std::string tabKey(int64_t index);
    static platform::Color getColorWithTitle(const std::string& status);

protected:
    MyOrdersController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // One server call: tab `index`'s orders after `startId` ("" for the first page).
    static void reloadDataWithIndex(int64_t index, const std::string& startId,
                                    SegmentedPages<OrderModal>::Loaded loaded,
                                    SegmentedPages<OrderModal>::Failed failed);

    void addTitleBtns();
    void addTableviews();
    void selectBtnWithIndex(int64_t index);
    void chooseType(platform::Control& sender);
    void selectLineWithIndex(int64_t index);
    void setLineWithOffDistance(double distance);
    // The pages came to rest on tab `index` after a swipe.
    void pagesDidSettle(int64_t index);
    double pageWidth() const;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void orderDidLoad(const OrderDetail& order) override;

    const std::vector<std::string> ordersTypeText = {"全部", "待付款", "待发货", "待收货", "未消费", "退款"};
    std::vector<std::shared_ptr<platform::Button>> titleBtns;
    std::shared_ptr<platform::View> line; // the green underline, "ordersTabLine"
    std::shared_ptr<platform::ScrollView> topScrollView;
    std::shared_ptr<platform::LayoutConstraint> lineHeightConstraint;
    // The tabs' pages: their tables, rows and loads; current() is the selected tab.
    std::shared_ptr<SegmentedPages<OrderModal>> m_pages;
};

} // namespace veltrox
