// The usage history, opened from the Wi-Fi tab: the user's accumulated free minutes and saved
// traffic over a list of daily rows, paged by date as the server reports them. A pull on the list
// loads the first page again in place of every row; the load-more footer appends the next page (the
// one after the last row's date) until the rows reach the server's count.
//
// Only one load runs at a time: a load-more while the first page is on its way is dropped, and a
// pull while a load-more is on its way ends the load-more and drops its answer. So the rows are
// never appended twice or behind the wrong page, and every refresh that starts also ends.
#pragma once

#include "Common/Views/Paging.h"
#include "Common/Views/PushedScreen.h"
#include "Model/UsageInfo.h"
#include "Model/UsageInfoList.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <vector>

namespace veltrox {

class WiFiHistoryController : public PushedScreen,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    static std::shared_ptr<WiFiHistoryController> create();

protected:
    WiFiHistoryController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void doBack() override;
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView&,
                                                                     int section) override;
    double tableView_heightForHeaderInSection(platform::TableView&, int section) override;

    void headerRereshing();
    void footerRereshing();
    // Asks the first page, or the page after the date of the row `ask` follows.
    void loadWiFiInfo(const Paging::Ask& ask);
    // Whether the answer to `ask` still belongs to the rows shown (the paging rule).
    bool isCurrent(const Paging::Ask& ask) const;
    void infoDidLoad(const Paging::Ask& ask, const UsageInfoList& reply);
    void infoDidFail(const Paging::Ask& ask, const platform::Error& error);
    void endRefreshing();
    void showSummary();

    std::shared_ptr<platform::Label> historyLabel;
    std::shared_ptr<platform::TableView> myTableView;
    std::vector<UsageInfo> usageList; // the days listed, newest first
    UsageInfoList usageInfoList;      // the last reply
    bool isHeaderRereshing = false;
    bool m_loading = false; // the current load has not answered yet
    Paging m_paging;        // pages by the rows' dates; answers of overtaken loads are dropped
};

} // namespace veltrox
