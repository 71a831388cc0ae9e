/*
 * Shows one goods as a table with a web description parked below the screen, and leads from there
 * to the order confirmation. A full load fills goodsDetail, currentSpe and showSpecifications, and
 * updateAllViews spreads them over cells that live as long as the page. Choosing a specification
 * sends a smaller request that updates the choice and the price without reloading the table.
 * Buying first asks the server for a check, then builds an order from the same state and pushes
 * the next screen. Pulling the table past its end, or the description past its top, swaps the two
 * by moving their frames.
 */
#include "Shop/GoodsDetailController.h"
#include "Shop/GoodsDetailLayout.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/ModelFill.h"
#include "Service/EBusinessServer.h"
#include "Shop/BuyNoticeCell.h"
#include "Shop/ConfirmOrderRecipient.h"
#include "Shop/CountdownStatusCell.h"
#include "Shop/GoodsDetailMoreTips.h"
#include "Shop/GoodsTitleCell.h"
#include "Shop/LOScrollImagesCell.h"
#include "Shop/PriceTypeCell.h"
#include "Shop/ServiceLabelCell.h"
#include "Shop/ShopChrome.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"
#include "Shop/SpecificationCell.h"

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"

namespace veltrox {

namespace {

double screenWidth() {
    return platform::Screen::main().bounds().width();
}
double screenHeight() {
    return platform::Screen::main().bounds().height();
}
// The height visible under the navigation bar.
double visibleHeight() {
    return ScreenKit::belowNavigationBar(screenHeight());
}

// Anything but a JSON array gives an empty list, so a goods without pictures needs no special
// case.
std::vector<std::string> textsOf(const nlohmann::json& list) {
    std::vector<std::string> texts;
    if (list.is_array())
        for (const auto& item : list)
            texts.push_back(ModelFill::textOf(item));
    return texts;
}

} // namespace

std::shared_ptr<GoodsDetailController> GoodsDetailController::create() {
    return std::shared_ptr<GoodsDetailController>(new GoodsDetailController());
}

// Builds all views and the long-lived cells before the first request, because the reply handlers
// write into those cells without checking that they exist.
void GoodsDetailController::viewDidLoad() {
    auto self = this->self<GoodsDetailController>();
    enableSwipeBack();
    setTitle("商品详情");
    double width = screenWidth(), height = screenHeight();
    // The page lies under the navigation bar; the goods list, slid up over it while the description
    // shows, is drawn only where it comes back into the page as the description is pulled down.
    view()->setClipsToBounds(true);

    myTableView = platform::TableView::create({0, 0, width, visibleHeight()});
    myTableView->setAccessibilityIdentifier("goodsTable");
    myTableView->setBackgroundColor(ScreenKit::pageBackground());
    myTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // Stays hidden until goodsDidLoad has filled the cells; a failed first load leaves it hidden.
    myTableView->setHidden(true);
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    view()->addSubview(myTableView);

    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &GoodsDetailController::doBack));

    // The description page waits just below the screen. It is a plain web view: no bridge to the
    // app, nothing but the page.
    webScrollView = platform::ScrollView::create({0, height, width, visibleHeight()});
    webScrollView->setAccessibilityIdentifier("goodsDescription");
    // The content is exactly as large as the frame, so there is nothing to scroll through. What
    // counts is the pull past the top, which scrollViewDidScroll sees as a negative offset.
    webScrollView->setContentSize({width, visibleHeight()});
    webScrollView->setBackgroundColor(ScreenKit::green());
    webScrollView->setDelegate(self);
    webView = platform::WebView::create({0, 0, width, visibleHeight()});
    webView->setBackgroundColor(ScreenKit::green());
    webScrollView->addSubview(webView);
    view()->addSubview(webScrollView);

    // These cells are created once and returned for every request of their row. They are updated
    // outside the table callbacks, so a recycled cell would lose what was written to it.
    titleCell = GoodsTitleCell::loadFromNib();
    // No goods is known yet; updateAllViews hands the real one over after the load.
    priceCell = PriceTypeCell::loadWithGoodsDetail(nullptr);
    priceCell->delegate = self;
    countDownCell = CountdownStatusCell::loadFromNib();
    countDownCell->delegate = self;
    speCell = SpecificationCell::loadFromNib();
    speCell->delegate = self;
    goodsDetailMoreTips = GoodsDetailMoreTips::loadFromNib();
    goodsDetailMoreTips->setBackgroundColor(platform::Color::clear());
    goodsDetailMoreTips->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Writes into goodsDetailMoreTips, so it must come after that cell is created.
    setTip("上滑加载商品详情");

    getGoodsDetail();
}

void GoodsDetailController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    // A successful purchase check leaves m_buying set while the next screen opens; coming back
    // releases the buy button here.
    m_buying = false;
    // Back from the order confirmation, the payment or any other screen: the goods may have changed.
    if (currentSpe) getGoodsDetail();
}

// Loads the whole goods with its default specification, unlike choosedSpecification, which sends a
// choice and other flags.
void GoodsDetailController::getGoodsDetail() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    // Each load gets its own number, and both callbacks carry it. If a second load starts before
    // the first has answered, the first answer no longer matches and is dropped, whatever order
    // the replies arrive in.
    uint64_t load = m_loads.open();
    auto self = this->self<GoodsDetailController>();
    EBusinessServer::getGoodsDetail(
        {{"type", ""}, {"goods_id", goods_id}, {"ptId", ptId}, {"flag", flag}, {"init_flag", "0"}},
        platform::bindWeak(self, [load](GoodsDetailController& page,
                                        const GoodsDetailReply& reply) { page.goodsDidLoad(load, reply); }),
        platform::bindWeak(self, [load](GoodsDetailController& page, const platform::Error& error) {
            page.goodsDidFail(load, error);
        }));
}

// Replaces the page's whole state with the reply. Values are stored first, then the title and
// cells are written, and the table is shown last, so it does not appear with unfilled rows.
void GoodsDetailController::goodsDidLoad(uint64_t load, const GoodsDetailReply& reply) {
    if (!m_loads.isCurrent(load)) return; // a later load is on its way
    goodsDetail = reply.goodsDetail;
    msg = reply.message ? ModelFill::textOf(*reply.message) : std::string();
    // A missing or malformed default becomes an empty object, not an empty optional:
    // viewWillAppear takes a set currentSpe as the sign that a load has succeeded. A full load
    // also drops the buyer's earlier choice in favour of the server's default.
    currentSpe =
        reply.defSpeMap && reply.defSpeMap->is_object() ? *reply.defSpeMap : nlohmann::json::object();
    showSpecifications = goodsDetail->specificationMap;
    const GoodsDetail* goods = &*goodsDetail;
    setTitle(GoodsDetailLayout::barTitle(goods));
    // The title cell is shared by all loads, so its visibility is set in both branches; a lottery
    // goods hides it, and any other one must bring it back.
    if (GoodsDetailLayout::isLottery(goods)) {
        titleCell->setHidden(true);
    } else {
        titleCell->setHidden(false);
        titleCell->titleLbl->setText(GoodsDetailLayout::goodsTitle(goods));
    }
    updateAllViews();
    myTableView->setHidden(false);
    hideBusy(false);
}

void GoodsDetailController::goodsDidFail(uint64_t load, const platform::Error& error) {
    // An outdated failure shows no message and leaves the busy overlay to the load that is still
    // running. A current one keeps the goods shown before.
    if (!m_loads.isCurrent(load)) return;
    hideBusy(false);
    WiFiUtil::showMessage(error.description);
}

// The order matters. The specification and notice cells must know their heights before reloadData,
// since the row heights are read from them. The buy state comes after the price cell's own update
// because it writes that cell's button.
void GoodsDetailController::updateAllViews() {
    priceCell->updateViewsWithGoodsDetail(goodsDetail ? &*goodsDetail : nullptr);
    refreshSpecificationCell();
    reloadNotice();
    applyBuyState();
    myTableView->reloadData();
}

void GoodsDetailController::refreshSpecificationCell() {
    // Without a goods, or with a null specification map, the cell keeps what it shows.
    if (!goodsDetail || showSpecifications.isNull()) return;
    const auto& all = goodsDetail->allSpecificationMap;
    // A null list of all specifications is passed on as JSON null, whereas a missing choice
    // becomes an empty object, so the cell can tell the two apart.
    nlohmann::json dict = {{"all", all.isNull() ? nlohmann::json() : all.valueOr(nlohmann::json::object())},
                           {"def", currentSpe.value_or(nlohmann::json::object())},
                           {"showSpecifications", showSpecifications.valueOr(nlohmann::json::object())}};
    speCell->updateViewsWithDict(dict);
}

void GoodsDetailController::reloadNotice() {
    if (!goodsDetail) return;
    // A new notice cell is built from each loaded goods, and its height is kept for heightForRow,
    // which runs apart from the cell callback.
    noticeCell = BuyNoticeCell::loadWithGoodsDetail(*goodsDetail);
    noticeHeight = noticeCell->cellHeight;
}

// Applies the look worked out by GoodsDetailLayout. Its optional fields have three states: a value
// is written, while an unset one leaves the button or label as it was.
void GoodsDetailController::applyBuyState() {
    if (!goodsDetail) return;
    auto button = priceCell->buyBtn;
    auto status = countDownCell->statusLbl;
    GoodsDetailLayout::BuyLook look = GoodsDetailLayout::buyLook(*goodsDetail, msg);
    if (look.title) button->setTitle(*look.title);
    // The countdown row shows a countdown only for a goods that has not started.
    countDownCell->updateViewsWithGoodsDetail(*goodsDetail);
    // Tests whether a value is present, not whether it is true: an unset field changes neither the
    // enabled state nor the colour.
    if (look.enabled) {
        button->setEnabled(*look.enabled);
        button->setBackgroundColor(*look.enabled ? ScreenKit::pink() : ShopChrome::disabledGrey());
    }
    if (look.disabledTitle) button->setTitle(*look.disabledTitle, platform::ControlState::Disabled);
    // The countdown cell has already updated itself at this point, so the tone and text written
    // here are the ones that stay.
    if (look.tone != GoodsDetailLayout::BuyLook::Tone::AsItWas) {
        status->setHidden(false);
        if (look.statusText) status->setText(*look.statusText);
        status->setTextColor(look.tone == GoodsDetailLayout::BuyLook::Tone::Hot
                                 ? platform::Color{1, 0.5, 0, 1}
                                 : platform::Color::white(0.5));
    }
    // Comes last so that it wins over the branch above, which makes the label visible.
    if (look.hideStatus) status->setHidden(true);
}

// Does a full reload instead of adjusting the button locally, so the button, countdown and notice
// all follow the server's new state.
void GoodsDetailController::timeout() {
    getGoodsDetail();
}

void GoodsDetailController::choosedSpecification(const nlohmann::json& choice) {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<GoodsDetailController>();
    // The choice is copied because the reply comes after this call has returned, when the caller's
    // object may be gone. currentSpe changes only on success, so a failed request leaves the
    // former choice in force.
    nlohmann::json sent = choice;
    EBusinessServer::getGoodsDetail(
        {{"type", platform::Json::write(sent)},
         {"goods_id", goods_id},
         {"ptId", ptId},
         {"flag", "1"},
         {"init_flag", "1"}},
        platform::bindWeak(self,
                           [sent](GoodsDetailController& page, const GoodsDetailReply& reply) {
                               page.specificationDidLoad(sent, reply);
                           }),
        platform::bindWeak(self, &GoodsDetailController::specificationDidFail));
}

void GoodsDetailController::specificationDidLoad(const nlohmann::json& choice,
                                                 const GoodsDetailReply& reply) {
    // Merges the reply into the shown specifications and, if there is one, the goods. The price
    // cell reads the goods and refreshSpecificationCell reads both showSpecifications and
    // currentSpe, so all of them must be up to date before those calls.
    GoodsDetailLayout::applyChoiceReply(reply.body, showSpecifications,
                                        goodsDetail ? &*goodsDetail : nullptr);
    if (goodsDetail) priceCell->updateViewsWithGoodsDetail(&*goodsDetail);
    currentSpe = choice;
    refreshSpecificationCell();
    hideBusy(false);
}

void GoodsDetailController::specificationDidFail(const platform::Error& error) {
    hideBusy(false);
    WiFiUtil::showMessage(error.description);
}

void GoodsDetailController::doBuy() {
    // A second tap while a check is running, or while the next screen opens, is ignored. The flag
    // is cleared on failure, when no screen can be pushed, and when this page appears again.
    if (m_buying) return;
    m_buying = true;
    auto self = this->self<GoodsDetailController>();
    EBusinessServer::getOrdersFilter(
        {{"goods_id", goods_id},
         {"ptId", ptId},
         {"specification", currentSpe.value_or(nlohmann::json::object())}},
        platform::bindWeak(self, &GoodsDetailController::purchaseCheckDidPass),
        platform::bindWeak(self, [](GoodsDetailController& page, const platform::Error& error) {
            page.m_buying = false;
            WiFiUtil::showMessage(error.description);
        }));
}

void GoodsDetailController::purchaseCheckDidPass(const nlohmann::json& body) {
    // Stored before the push because makeConfirmOrder copies limitCount into the order.
    limitCount = ModelFill::integerOf(ModelFill::valueOf(body, "limit_count"));
    pushToConfirmOrder();
}

// Collects the order from the loaded goods, the page's own fields and the current choice. Without
// a goods it returns an order with its initial values, not null.
std::shared_ptr<ConfirmOrder> GoodsDetailController::makeConfirmOrder() const {
    auto order = std::make_shared<ConfirmOrder>();
    if (!goodsDetail) return order;
    const GoodsDetail& goods = *goodsDetail;
    order->goods_id = goods.goods_id.value();
    order->ptId = ptId;
    // Built as a string: GCC 12 at -O2 warns falsely (-Wrestrict) on assigning the literal.
    order->type = std::string(GoodsDetailLayout::isLottery(&goods) ? "2" : "1");
    order->goods_name = goods.goods_name.value();
    order->promotion_number = goods.promotion_number.value();
    // Takes the buyer's current choice, which may differ from the default that came with the
    // goods.
    order->specification = currentSpe.value_or(nlohmann::json::object());
    order->price = goods.intervalPrice.value();
    order->market_price = goods.market_price.value();
    order->goods_img_url = goods_img_url;
    // The list is copied only if it is an array, and the receiver below only if it is an object;
    // otherwise the order keeps its initial value there.
    if (goods.deliveryTypeList.value().is_array()) order->deliveryTypeList = goods.deliveryTypeList.value();
    order->limit_count = limitCount;
    if (goods.defaultReceiver.value().is_object()) order->defaultReceiver = goods.defaultReceiver.value();
    order->commodity_type_number = goods.commodity_type_number.value();
    return order;
}

void GoodsDetailController::pushToConfirmOrder() {
    auto navigation = navigationController();
    auto scene = ShopScenes::scene("confirmOrderController");
    // Nothing will be pushed, so viewWillAppear will not run to clear the flag. Clearing it here
    // keeps the buy button usable.
    if (!navigation || !scene) {
        m_buying = false;
        return;
    }
    auto order = makeConfirmOrder();
    // The order is handed over through the interface before the push, so the next screen has it
    // when it loads. A scene without that interface is still pushed, but gets no order.
    if (auto recipient = std::dynamic_pointer_cast<ConfirmOrderRecipient>(scene))
        recipient->setConfrimOrder(order);
    navigation->pushViewController(scene, true);
}

// ---- Table

int GoodsDetailController::numberOfSectionsInTableView(platform::TableView&) {
    // A null goods is passed through to GoodsDetailLayout, which decides what the table looks like
    // before the first load.
    return GoodsDetailLayout::sectionCount(goodsDetail ? &*goodsDetail : nullptr);
}

int GoodsDetailController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    return GoodsDetailLayout::rowCount(goodsDetail ? &*goodsDetail : nullptr, section);
}

double GoodsDetailController::tableView_heightForHeaderInSection(platform::TableView&, int section) {
    return GoodsDetailLayout::headerHeight(section);
}

std::shared_ptr<platform::View> GoodsDetailController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                                        int) {
    return platform::View::create();
}

// Turns the index path into a kind of row, then takes the fixed height if that kind has one. Only
// rows whose height depends on their content reach the switch. A path that matches no row gets
// height 0.
double GoodsDetailController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                platform::IndexPath path) {
    const GoodsDetail* goods = goodsDetail ? &*goodsDetail : nullptr;
    auto row = GoodsDetailLayout::row(goods, path);
    if (!row) return 0;
    if (auto height = GoodsDetailLayout::fixedRowHeight(goods, *row, screenWidth())) return *height;
    switch (*row) {
    case GoodsDetailLayout::Row::Specification:
        return speCell->usedHeight;
    case GoodsDetailLayout::Row::Services:
        // Builds a services cell just to measure it, because the table may ask for the height
        // before it asks for the cell.
        serverHeight = ServiceLabelCell::loadWithGoodsDetail(*goods)->usedHeight;
        return serverHeight;
    default:
        return noticeHeight;
    }
}

std::shared_ptr<platform::TableViewCell>
GoodsDetailController::tableView_cellForRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    // Before the first load, and for a path that matches no row, the table gets a blank cell,
    // since it needs some cell for each request.
    if (!goodsDetail) return platform::TableViewCell::create();
    double line = ScreenKit::hairline();
    auto row = GoodsDetailLayout::row(&*goodsDetail, path);
    if (!row) return platform::TableViewCell::create();
    switch (*row) {
    case GoodsDetailLayout::Row::Pictures: {
        // The carousel and the services cell are built anew on each request, unlike the kept
        // cells; all they show comes from goodsDetail.
        auto carousel = LOScrollImagesCell::loadXibWithImageNames(
            textsOf(goodsDetail->goods_img_url_list.value()), {{"ratio", "3:2"}});
        carousel->BottomLineHeight->setConstant(line);
        return carousel;
    }
    case GoodsDetailLayout::Row::Title:
        return titleCell;
    case GoodsDetailLayout::Row::Price:
        priceCell->bottomLineHeight->setConstant(line);
        return priceCell;
    case GoodsDetailLayout::Row::Countdown:
        countDownCell->BottomLineHeight->setConstant(line);
        countDownCell->bottomLineLeading->setConstant(GoodsDetailLayout::countdownLineLeading(&*goodsDetail));
        countDownCell->setNeedsLayout();
        return countDownCell;
    case GoodsDetailLayout::Row::Specification:
        return speCell;
    case GoodsDetailLayout::Row::Services: {
        auto services = ServiceLabelCell::loadWithGoodsDetail(*goodsDetail);
        services->BottomLineHeight->setConstant(line);
        serverHeight = services->usedHeight;
        return services;
    }
    case GoodsDetailLayout::Row::Notice:
        // The cast gives both branches of the conditional the same type; without it the expression
        // would not have the common type that the return needs.
        return noticeCell ? std::static_pointer_cast<platform::TableViewCell>(noticeCell)
                          : platform::TableViewCell::create();
    case GoodsDetailLayout::Row::MoreTips:
        return goodsDetailMoreTips;
    }
    return platform::TableViewCell::create();
}

// ---- The description page

void GoodsDetailController::setTip(const std::string& text) {
    goodsDetailMoreTips->msg->setText(text);
}

// Tells how far the table is pulled past its end. With content 1000 high, 600 visible and an
// offset of 450, the end is reached at 400, so the result is 50. Content shorter than the visible
// height has no end to reach, and the offset itself counts.
double GoodsDetailController::tablePull() const {
    double y = myTableView->contentOffset().y;
    double content = myTableView->contentSize().height;
    return content >= visibleHeight() ? y - (content - visibleHeight()) : y;
}

void GoodsDetailController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (&scrollView == myTableView.get()) {
        // Uses the same test as the release in scrollViewDidEndDragging_willDecelerate, so the tip
        // promises just what letting go will do.
        setTip(tablePull() > pullDistance ? "放开加载商品详情" : "上滑加载商品详情");
        // Section headers scroll away with the rows instead of staying pinned at the top.
        double y = scrollView.contentOffset().y;
        // The top inset follows the offset upwards: an offset of 10 gives -10, and from the height
        // of the navigation bar on it stays at minus that height. A pull below zero leaves the
        // inset as it was.
        auto inset = scrollView.contentInset();
        if (y >= 0 && y <= ScreenKit::kNavigationBar)
            inset.top = -y;
        else if (y > ScreenKit::kNavigationBar)
            inset.top = -ScreenKit::kNavigationBar;
        scrollView.setContentInset(inset);
    } else if (&scrollView == webScrollView.get()) {
        double y = scrollView.contentOffset().y;
        // Only a pull past the top moves the two views; ordinary offsets have no effect here.
        if (y >= 0) return;
        // Beyond the threshold only the tip changes. The frames stay where the last shorter pull
        // left them, until the release decides.
        if (y < -pullDistance) {
            setTip("放开加载商品简介");
            return;
        }
        setTip("下滑加载商品简介");
        double width = screenWidth();
        // Moves both views down by the pulled distance. At an offset of -30 the description starts
        // at 30 and the table sits 30 lower than its parked place, so the table's end comes into
        // view above the description. With an offset of 0 these are the final frames of
        // showMoreContent.
        webScrollView->setFrame({0, -y, width, visibleHeight()});
        myTableView->setFrame({0, ScreenKit::kNavigationBar - screenHeight() - y, width, visibleHeight()});
    }
}

// The swap is decided when the finger lifts, not during the drag, so pulling back before letting
// go cancels it.
void GoodsDetailController::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrollView, bool) {
    if (&scrollView == myTableView.get() && tablePull() > pullDistance)
        showMoreContent();
    else if (&scrollView == webScrollView.get() && scrollView.contentOffset().y < -pullDistance)
        hideMoreContent();
}

// Slides the table up and the description in. Bouncing is off while the frames move, so that the
// table's overscroll does not work against the animation, and the completion turns it on again.
void GoodsDetailController::showMoreContent() {
    myTableView->setBounces(false);
    // The address comes from the loaded goods, and the page is requested anew at each showing.
    // Without a goods the views still move, but nothing is loaded.
    if (goodsDetail)
        webView->loadRequest(platform::WebRequest::withURL(goodsDetail->goods_detail_html_path.value()));
    // The animation block captures this local by reference, so it has to run within the animate
    // call. The completion comes later and therefore reaches the page through bindWeak.
    double width = screenWidth();
    platform::View::animate(
        {.duration = 0.5, .curve = platform::AnimationCurve::EaseOut},
        [&] {
            myTableView->setFrame({0, ScreenKit::kNavigationBar - screenHeight(), width, visibleHeight()});
            webScrollView->setFrame({0, 0, width, visibleHeight()});
        },
        platform::bindWeak(self<GoodsDetailController>(), [](GoodsDetailController& page, bool) {
            page.myTableView->setBounces(true);
            page.setTip("下滑加载商品简介");
        }));
}

// Reverses showMoreContent and puts both views back on the frames set in viewDidLoad. The outer
// scroll view and the web view inside it can each bounce, so both are stopped and both are
// released afterwards.
void GoodsDetailController::hideMoreContent() {
    webScrollView->setBounces(false);
    webView->setBounces(false);
    double width = screenWidth();
    platform::View::animate(
        {.duration = 0.5, .curve = platform::AnimationCurve::EaseOut},
        [&] {
            myTableView->setFrame({0, 0, width, visibleHeight()});
            webScrollView->setFrame({0, screenHeight(), width, visibleHeight()});
        },
        platform::bindWeak(self<GoodsDetailController>(), [](GoodsDetailController& page, bool) {
            page.webScrollView->setBounces(true);
            page.webView->setBounces(true);
            // The tip row is seen from the table again, so it returns to the text for pulling up.
            page.setTip("上滑加载商品详情");
        }));
}

} // namespace veltrox
