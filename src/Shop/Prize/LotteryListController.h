// The prize list ("我的抽奖"): the user's prize lottery records from the content server, a page at a
// time. Every opening loads the first page; pull-down loads it again, pull-up appends the page after
// the last row until the rows reach the total the last first page reported. A tap opens the prize's
// detail; the back button cancels every pending content request before it pops the screen.
//
// Each request carries its own kind (first or next page, told by its cursor), so overlapping loads
// never mix: a first page always replaces the list, and a next page is appended only while the list
// still ends at the row it was asked after. The rows and their total are PrizeList; the list
// carries the id "prizeList", the empty list's text "prizeTips".
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/LotteryInfo.h"
#include "Model/LotteryList.h"
#include "Shop/Prize/PrizeList.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class LotteryListController : public PushedScreen,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    static std::shared_ptr<LotteryListController> create();

protected:
    LotteryListController() = default;
    void viewDidLoad() override;

private:
    void doBack() override;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void headerRereshing();
    void footerRereshing();
    // One request for the page after the row `cursor` (the first page for "").
    void loadData(const std::string& cursor);
    void listDidLoad(const Paging::Ask& ask, const LotteryList& list);
    void listDidFail(const std::string& cursor, const platform::Error& error);
    void endRefreshing(const std::string& cursor);

    std::shared_ptr<platform::TableView> myTableView;
    std::shared_ptr<platform::Label> tips; // behind the table, shown while the list is empty
    PrizeList m_prizes;
};

} // namespace veltrox
