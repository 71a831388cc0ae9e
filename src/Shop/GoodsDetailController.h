// The page of one shop goods: pictures, title, price and buy button, a status or countdown row,
// the specification chooser, the service promises, the purchase notice and a tip row. Pulling
// past the end of the page slides the goods' description page in (a plain web view); pulling it
// down at its top slides it out again.
//
// The page loads the goods when it is made and again on every later appearance once a load has
// succeeded (which also puts the choice back to the server's default), and when a not-started
// goods' countdown runs out. Loads are numbered: only the reply to the latest one is applied. A
// choice of variant (colour, size) asks the server what can be chosen with it and at what price; buying
// checks the purchase limit and pushes the order confirmation with a fresh ConfirmOrder, one at a
// time: taps while a purchase is on its way are ignored.
//
// What it shows for which goods is GoodsDetailLayout. The table carries the id "goodsTable", the
// description page's scroll view "goodsDescription", the buy button "buyBtn".
//
//     ShopScenes::pushGoodsDetail(*navigation, {goods_id, ptId, "1", goods_img_url});
#pragma once

#include "Common/Views/Generation.h"
#include "Common/Views/PushedScreen.h"
#include "Model/ConfirmOrder.h"
#include "Model/GoodsDetail.h"
#include "Model/GoodsDetailReply.h"
#include "Model/ShopField.h"
#include "Shop/GoodsRowDelegates.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/web/Forward.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class BuyNoticeCell;
class CountdownStatusCell;
class GoodsDetailMoreTips;
class GoodsTitleCell;
class PriceTypeCell;
class SpecificationCell;

class GoodsDetailController : public PushedScreen,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public PriceTypeCellDelegate,
                              public CountdownStatusCellDelegate,
                              public SpecificationCellDelegate {
public:
    // How far past an edge the page must be pulled (strictly more) to switch pages.
    static constexpr double pullDistance = 54;
    static std::shared_ptr<GoodsDetailController> create();

    // Inputs, set before the push.
    std::string goods_id;
    std::string ptId;
    std::string flag;
    std::string goods_img_url;

protected:
    GoodsDetailController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void getGoodsDetail();
    void updateAllViews();
    void refreshSpecificationCell();
    void reloadNotice();
    void pushToConfirmOrder();
    void showMoreContent();
    void hideMoreContent();
    // The purchase handed to the order confirmation, made from the goods and the current choice.
    std::shared_ptr<ConfirmOrder> makeConfirmOrder() const;

    void doBuy() override;
    void timeout() override;
    void choosedSpecification(const nlohmann::json& choice) override;

    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    double tableView_heightForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView&,
                                                                     int section) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView&, bool decelerate) override;

    void goodsDidLoad(uint64_t load, const GoodsDetailReply& reply);
    void goodsDidFail(uint64_t load, const platform::Error& error);
    void specificationDidLoad(const nlohmann::json& choice, const GoodsDetailReply& reply);
    void specificationDidFail(const platform::Error& error);
    void purchaseCheckDidPass(const nlohmann::json& body);
    void applyBuyState();
    // The pull-up distance past the end of the table.
    double tablePull() const;
    void setTip(const std::string& text);

    std::optional<GoodsDetail> goodsDetail;
    std::string msg;
    std::optional<nlohmann::json> currentSpe;
    ShopField<nlohmann::json> showSpecifications;
    int64_t limitCount = 0;
    double serverHeight = 0;
    double noticeHeight = 0;

    std::shared_ptr<GoodsTitleCell> titleCell;
    std::shared_ptr<PriceTypeCell> priceCell;
    std::shared_ptr<CountdownStatusCell> countDownCell;
    std::shared_ptr<SpecificationCell> speCell;
    std::shared_ptr<GoodsDetailMoreTips> goodsDetailMoreTips;
    std::shared_ptr<BuyNoticeCell> noticeCell;
    std::shared_ptr<platform::TableView> myTableView;
    std::shared_ptr<platform::WebView> webView;
    // The scroll view the description page is pulled in.
    std::shared_ptr<platform::ScrollView> webScrollView;

    Generation m_loads; // goods loads sent; the reply of the latest one alone is applied
    // A purchase is on its way: from the buy tap until its check fails, or until this page shows
    // again after the confirmation it pushed. Further taps push no second confirmation.
    bool m_buying = false;
};

} // namespace veltrox
