// The user's lottery entries ("我的抽奖"): the goods of each entry with the people taking part, the
// user's lottery number and whether it has been drawn, won or lost; a tap opens the draw result.
// Pages follow the last entry's `pk_id` while "haveNext" is not 0. The list carries the id
// "myLotteryList".
#pragma once

#include "Model/MyLuckDraw.h"
#include "Model/ShopPage.h"
#include "Shop/GoodsPagesController.h"

#include <vector>

namespace veltrox {

class MyLotteryController : public GoodsPagesController {
public:
    static std::shared_ptr<MyLotteryController> create();

protected:
    MyLotteryController() = default;
    void viewDidLoad() override;
    void headerRefreshData() override;
    void footerRefreshData() override;

private:
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void loadMyLuckDrawListWithStart(const std::string& start);

    std::vector<MyLuckDraw> m_entries;
};

} // namespace veltrox
