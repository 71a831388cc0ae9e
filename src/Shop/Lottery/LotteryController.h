// The shop's lottery goods list ("抽奖"): goods a user can enter a draw for, each with its prize
// quantity and the people taking part so far; a tap opens the goods page. Pages follow the last
// row's goods and sale period, and only a "haveNext" of exactly 1 promises another. The list
// carries the id "lotteryGoodsList".
#pragma once

#include "Model/Lottery.h"
#include "Model/ShopPage.h"
#include "Shop/GoodsPagesController.h"

#include <vector>

namespace veltrox {

class LotteryController : public GoodsPagesController {
public:
    static std::shared_ptr<LotteryController> create();

protected:
    LotteryController() = default;
    void viewDidLoad() override;
    void headerRefreshData() override;
    void footerRefreshData() override;

private:
    // Back to the root of the stack.
    void doBack() override;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void loadLotteryListWithStart(const std::string& start, const std::string& ptId);

    std::vector<Lottery> m_rows;
};

} // namespace veltrox
