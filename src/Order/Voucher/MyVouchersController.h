// The user's vouchers: two segments, "未消费" (index 0) and "已消费" (index 1), side by side in a
// paging scroll view, each a paged list of its own with pull-down and load-more. A segment loads
// when it is first shown and again on later showings until one load has succeeded. Each reply
// belongs to the segment that asked, whatever segment shows when it arrives. A tap opens the
// goods page of the voucher's goods.
#pragma once

#include "Common/Views/Paging.h"
#include "Common/Views/PushedScreen.h"
#include "Model/ShopPage.h"
#include "Model/Ticket.h"

#include "platform/foundation/Error.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class NoDataView;

class MyVouchersController : public PushedScreen,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
public:
    static std::shared_ptr<MyVouchersController> create();

    std::shared_ptr<platform::SegmentedControl> segCtrl;
    std::shared_ptr<platform::ScrollView> scrollView;
    // By segment index; the maps by segment key ("0", "1").
    std::vector<std::shared_ptr<platform::TableView>> tableViewList;
    std::map<std::string, std::vector<Ticket>> ticketsDict;
    std::map<std::string, std::string> haveNextDict;
    std::map<std::string, std::string> refreshMarkDict; // "1" once a load of the segment succeeded
    std::map<std::string, std::shared_ptr<NoDataView>> nodataViewDict;
    int64_t currentIndex = 0;

    void addTableViews();
    // Loads the shown segment unless it has loaded once.
    void autoRefresh();
    void tapSegment();
    // The shown segment's first page, and its next page.
    void headerRefreshData();
    void footerRefreshData();
    void loadDataWithIndex(int64_t index, const std::string& startId);
    // "yyyy-MM-dd" in the device's time zone of an end time in epoch milliseconds.
    static std::string getDateWithStartTime(int64_t milliseconds);

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView&, bool decelerate) override;

protected:
    MyVouchersController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    static std::string keyOf(int64_t index) { return std::to_string(index); }
    const std::vector<Ticket>& ticketsOf(int64_t index) const;
    // The pages came to rest: the segment they show becomes the current one.
    void pageDidSettle(platform::ScrollView& scrolled);
    void headerRefresh(int64_t index);
    void footerRefresh(int64_t index);
    void vouchersDidLoad(int64_t index, const Paging::Ask& ask, const ShopPage<Ticket>& page);
    void vouchersDidFail(int64_t index, const platform::Error& error);

    std::map<int64_t, Paging> m_paging; // the pages asked of each segment
};

} // namespace veltrox
