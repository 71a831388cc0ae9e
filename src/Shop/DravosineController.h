// The flash-sale screen ("Dravosine"): the goods of the current and coming sale periods, grouped
// by period in first-appearance order, each period under a header row that counts down to its end
// (running) or start (coming). Pull-down loads the first page, the footer the next one; a tap on a
// goods row opens its goods page.
//
// One repeating 1-second timer in the common run-loop modes counts every period down, also while
// the list scrolls or another screen covers it. A period reaching zero asks for one first-page
// reload: while one is running no other starts, while the screen is covered it waits until the
// list shows again, and a period the server sends again still at zero asks no more.
//
// The periods, their countdown and what their rows show are FlashSalePeriods; the list carries the
// id "flashSaleList".
#pragma once

#include "Common/Util/CountdownTicks.h"
#include "Model/GoodsOnSale.h"
#include "Model/ShopPage.h"
#include "Shop/FlashSalePeriods.h"
#include "Shop/GoodsPagesController.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class DravosineHeaderCell;

class DravosineController : public GoodsPagesController {
public:
    static std::shared_ptr<DravosineController> create();
    ~DravosineController() override;

protected:
    DravosineController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void headerRefreshData() override;
    void footerRefreshData() override;

private:
    void doBack() override;

    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void getDataWithStart(const std::string& start, const std::string& ptId);
    void listDidLoad(const std::string& start, const ShopPage<GoodsOnSale>& page);
    void listDidFail(const platform::Error& error);
    void reloadTimer();
    void updateCountdown(int64_t seconds);
    void writeHeader(DravosineHeaderCell& cell, const Promotion& period) const;
    void askForReload();

    FlashSalePeriods m_periods;
    std::vector<std::shared_ptr<DravosineHeaderCell>> m_headers; // one per period, written each tick
    CountdownTicks m_ticks;
    bool m_reloadWhenShown = false; // a period reached zero while the screen was covered
};

} // namespace veltrox
