#include "Shop/GoodsDetailController.h"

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

constexpr double kPriceRow = 60;
constexpr double kCountdownRow = 55;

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

void GoodsDetailController::viewDidLoad() {
    auto self = this->self<GoodsDetailController>();
    enableSwipeBack();
    setTitle("商品详情");
    double width = screenWidth(), height = screenHeight();

    myTableView = platform::TableView::create({0, 0, width, visibleHeight()});
    myTableView->setBackgroundColor(ScreenKit::pageBackground());
    myTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    myTableView->setHidden(true);
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    view()->addSubview(myTableView);

    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &GoodsDetailController::doBack));

    // The description page waits just below the screen. It is a plain web view: no bridge to the
    // app, nothing but the page.
    webScrollView = platform::ScrollView::create({0, height, width, visibleHeight()});
    webScrollView->setContentSize({width, visibleHeight()});
    webScrollView->setBackgroundColor(ScreenKit::green());
    webScrollView->setDelegate(self);
    webView = platform::WebView::create({0, 0, width, visibleHeight()});
    webView->setBackgroundColor(ScreenKit::green());
    webScrollView->addSubview(webView);
    view()->addSubview(webScrollView);

    titleCell = GoodsTitleCell::loadFromNib();
    priceCell = PriceTypeCell::loadWithGoodsDetail(nullptr);
    priceCell->delegate = self;
    countDownCell = CountdownStatusCell::loadFromNib();
    countDownCell->delegate = self;
    speCell = SpecificationCell::loadFromNib();
    speCell->delegate = self;
    goodsDetailMoreTips = GoodsDetailMoreTips::loadFromNib();
    goodsDetailMoreTips->setBackgroundColor(platform::Color::clear());
    goodsDetailMoreTips->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setTip("上滑加载商品详情");

    getGoodsDetail();
}

void GoodsDetailController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    m_buying = false;
    // Back from the order confirmation, the payment or any other screen: the goods may have changed.
    if (currentSpe) getGoodsDetail();
}

void GoodsDetailController::getGoodsDetail() {
    showBusy(BusyOverlay::kLoadingEllipsis);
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

void GoodsDetailController::goodsDidLoad(uint64_t load, const GoodsDetailReply& reply) {
    if (!m_loads.isCurrent(load)) return; // a later load is on its way
    goodsDetail = reply.goodsDetail;
    msg = reply.message ? ModelFill::textOf(*reply.message) : std::string();
    currentSpe =
        reply.defSpeMap && reply.defSpeMap->is_object() ? *reply.defSpeMap : nlohmann::json::object();
    showSpecifications = goodsDetail->specificationMap;
    std::string title = getTitle();
    if (isLottery()) {
        setTitle(title);
        titleCell->setHidden(true);
    } else {
        setTitle("商品详情");
        titleCell->setHidden(false);
        titleCell->titleLbl->setText(title);
    }
    updateAllViews();
    myTableView->setHidden(false);
    hideBusy(false);
}

void GoodsDetailController::goodsDidFail(uint64_t load, const platform::Error& error) {
    if (!m_loads.isCurrent(load)) return;
    hideBusy(false);
    WiFiUtil::showMessage(error.description);
}

std::string GoodsDetailController::getTitle() const {
    if (!goodsDetail) return {};
    return ShopText::goodsTitle(goodsDetail->promotion_number.value(), goodsDetail->goods_name.value());
}

bool GoodsDetailController::isLottery() const {
    return goodsDetail && promotionKind(goodsDetail->promotion_number.value()) == PromotionKind::Lottery;
}

bool GoodsDetailController::hasSpecificationRow() const {
    if (!goodsDetail) return false;
    const auto& all = goodsDetail->allSpecificationMap;
    return all.hasValue() && all.value().is_object() && !all.value().empty();
}

void GoodsDetailController::updateAllViews() {
    priceCell->updateViewsWithGoodsDetail(goodsDetail ? &*goodsDetail : nullptr);
    refreshSpecificationCell();
    reloadNotice();
    applyBuyState();
    myTableView->reloadData();
}

void GoodsDetailController::refreshSpecificationCell() {
    if (!goodsDetail || showSpecifications.isNull()) return;
    const auto& all = goodsDetail->allSpecificationMap;
    nlohmann::json dict = {{"all", all.isNull() ? nlohmann::json() : all.valueOr(nlohmann::json::object())},
                           {"def", currentSpe.value_or(nlohmann::json::object())},
                           {"showSpecifications", showSpecifications.valueOr(nlohmann::json::object())}};
    speCell->updateViewsWithDict(dict);
}

void GoodsDetailController::reloadNotice() {
    if (!goodsDetail) return;
    noticeCell = BuyNoticeCell::loadWithGoodsDetail(*goodsDetail);
    noticeHeight = noticeCell->cellHeight;
}

void GoodsDetailController::applyBuyState() {
    if (!goodsDetail) return;
    auto button = priceCell->buyBtn;
    auto status = countDownCell->statusLbl;
    PromotionKind kind = promotionKind(goodsDetail->promotion_number.value());
    const char* titles[] = {"秒杀", "抢购", "抽奖"};
    if (kind != PromotionKind::Other) button->setTitle(titles[static_cast<int>(kind) - 1]);
    auto disable = [&] {
        button->setEnabled(false);
        button->setBackgroundColor(ShopChrome::disabledGrey());
    };
    auto showMessage = [&] {
        status->setHidden(false);
        status->setText(msg);
        status->setTextColor(platform::Color::white(0.5));
    };
    // The countdown row shows a countdown only for a goods that has not started.
    countDownCell->updateViewsWithGoodsDetail(*goodsDetail);
    switch (goodsStatus(goodsDetail->status.value())) {
    case GoodsStatus::OnSale:
        if (!msg.empty()) {
            disable();
            showMessage();
        } else {
            button->setEnabled(true);
            button->setBackgroundColor(ScreenKit::pink());
            status->setHidden(false);
            status->setTextColor(platform::Color{1, 0.5, 0, 1});
            if (kind == PromotionKind::FlashSale) status->setText("秒杀正在火热进行中");
            if (kind == PromotionKind::RushBuy) status->setText("抢购正在火热进行中");
        }
        if (kind == PromotionKind::Lottery &&
            ModelFill::integerOf(goodsDetail->luck_draw_state.value()) == 1) {
            disable();
            button->setTitle("已参与", platform::ControlState::Disabled);
        }
        break;
    case GoodsStatus::NotStarted:
        disable();
        break;
    case GoodsStatus::Ended:
        disable();
        button->setTitle("已结束", platform::ControlState::Disabled);
        showMessage();
        break;
    case GoodsStatus::OffShelf:
        disable();
        button->setTitle("已下架", platform::ControlState::Disabled);
        showMessage();
        break;
    case GoodsStatus::Other:
        break;
    }
    // Lottery goods have no countdown row (it is 0 pt high): only the button shows their state, and
    // a status text would spill over the rows below.
    if (isLottery()) status->setHidden(true);
}

void GoodsDetailController::timeout() {
    getGoodsDetail();
}

void GoodsDetailController::choosedSpecification(const nlohmann::json& choice) {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<GoodsDetailController>();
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
    showSpecifications.reset();
    if (const nlohmann::json* available = ModelFill::member(reply.body, "showSpecifications")) {
        if (available->is_null())
            showSpecifications.setNull();
        else
            showSpecifications.set(*available);
    }
    if (goodsDetail) {
        if (const nlohmann::json* price = ModelFill::member(reply.body, "goods_price");
            price && !price->is_null())
            goodsDetail->price.set(ModelFill::textOf(*price));
        priceCell->updateViewsWithGoodsDetail(&*goodsDetail);
    }
    currentSpe = choice;
    refreshSpecificationCell();
    hideBusy(false);
}

void GoodsDetailController::specificationDidFail(const platform::Error& error) {
    hideBusy(false);
    WiFiUtil::showMessage(error.description);
}

void GoodsDetailController::doBuy() {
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
    limitCount = ModelFill::integerOf(ModelFill::valueOf(body, "limit_count"));
    pushToConfirmOrder();
}

std::shared_ptr<ConfirmOrder> GoodsDetailController::makeConfirmOrder() const {
    auto order = std::make_shared<ConfirmOrder>();
    if (!goodsDetail) return order;
    const GoodsDetail& goods = *goodsDetail;
    order->goods_id = goods.goods_id.value();
    order->ptId = ptId;
    order->type = isLottery() ? "2" : "1";
    order->goods_name = goods.goods_name.value();
    order->promotion_number = goods.promotion_number.value();
    order->specification = currentSpe.value_or(nlohmann::json::object());
    order->price = goods.intervalPrice.value();
    order->market_price = goods.market_price.value();
    order->goods_img_url = goods_img_url;
    if (goods.deliveryTypeList.value().is_array()) order->deliveryTypeList = goods.deliveryTypeList.value();
    order->limit_count = limitCount;
    if (goods.defaultReceiver.value().is_object()) order->defaultReceiver = goods.defaultReceiver.value();
    order->commodity_type_number = goods.commodity_type_number.value();
    return order;
}

void GoodsDetailController::pushToConfirmOrder() {
    auto navigation = navigationController();
    auto scene = ShopScenes::scene("confirmOrderController");
    if (!navigation || !scene) {
        m_buying = false;
        return;
    }
    auto order = makeConfirmOrder();
    if (auto recipient = std::dynamic_pointer_cast<ConfirmOrderRecipient>(scene))
        recipient->setConfrimOrder(order);
    navigation->pushViewController(scene, true);
}

// ---- Table

int GoodsDetailController::numberOfSectionsInTableView(platform::TableView&) {
    return goodsDetail ? 3 : 0;
}

int GoodsDetailController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    if (!goodsDetail) return 0;
    switch (section) {
    case 0:
        return hasSpecificationRow() ? 5 : 4;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

double GoodsDetailController::tableView_heightForHeaderInSection(platform::TableView&, int section) {
    return section == 0 ? 0 : 16;
}

std::shared_ptr<platform::View> GoodsDetailController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                                        int) {
    return platform::View::create();
}

double GoodsDetailController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                platform::IndexPath path) {
    double width = screenWidth();
    if (path.section == 0) {
        switch (path.row) {
        case 0:
            return width * 2 / 3;
        case 1:
            return isLottery() ? 0 : GoodsTitleCell::heightForTitle(getTitle(), width);
        case 2:
            return kPriceRow;
        case 3:
            return isLottery() ? 0 : kCountdownRow;
        default:
            return speCell->usedHeight;
        }
    }
    if (path.section == 1) {
        serverHeight = goodsDetail ? ServiceLabelCell::loadWithGoodsDetail(*goodsDetail)->usedHeight : 0;
        return serverHeight;
    }
    return path.row == 0 ? noticeHeight : GoodsDetailMoreTips::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
GoodsDetailController::tableView_cellForRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    if (!goodsDetail) return platform::TableViewCell::create();
    double line = ScreenKit::hairline();
    if (path.section == 0) {
        switch (path.row) {
        case 0: {
            auto carousel = LOScrollImagesCell::loadXibWithImageNames(
                textsOf(goodsDetail->goods_img_url_list.value()), {{"ratio", "3:2"}});
            carousel->BottomLineHeight->setConstant(line);
            return carousel;
        }
        case 1:
            return titleCell;
        case 2:
            priceCell->bottomLineHeight->setConstant(line);
            return priceCell;
        case 3:
            countDownCell->BottomLineHeight->setConstant(line);
            countDownCell->bottomLineLeading->setConstant(hasSpecificationRow() ? 15 : 0);
            countDownCell->setNeedsLayout();
            return countDownCell;
        default:
            return speCell;
        }
    }
    if (path.section == 1) {
        auto services = ServiceLabelCell::loadWithGoodsDetail(*goodsDetail);
        services->BottomLineHeight->setConstant(line);
        serverHeight = services->usedHeight;
        return services;
    }
    if (path.row == 0)
        return noticeCell ? std::static_pointer_cast<platform::TableViewCell>(noticeCell)
                          : platform::TableViewCell::create();
    return goodsDetailMoreTips;
}

// ---- The description page

void GoodsDetailController::setTip(const std::string& text) {
    goodsDetailMoreTips->msg->setText(text);
}

double GoodsDetailController::tablePull() const {
    double y = myTableView->contentOffset().y;
    double content = myTableView->contentSize().height;
    return content >= visibleHeight() ? y - (content - visibleHeight()) : y;
}

void GoodsDetailController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (&scrollView == myTableView.get()) {
        setTip(tablePull() > pullDistance ? "放开加载商品详情" : "上滑加载商品详情");
        // Section headers scroll away with the rows instead of staying pinned at the top.
        double y = scrollView.contentOffset().y;
        auto inset = scrollView.contentInset();
        if (y >= 0 && y <= ScreenKit::kNavigationBar)
            inset.top = -y;
        else if (y > ScreenKit::kNavigationBar)
            inset.top = -ScreenKit::kNavigationBar;
        scrollView.setContentInset(inset);
    } else if (&scrollView == webScrollView.get()) {
        double y = scrollView.contentOffset().y;
        if (y >= 0) return;
        if (y < -pullDistance) {
            setTip("放开加载商品简介");
            return;
        }
        setTip("下滑加载商品简介");
        double width = screenWidth();
        webScrollView->setFrame({0, -y, width, visibleHeight()});
        myTableView->setFrame({0, ScreenKit::kNavigationBar - screenHeight() - y, width, visibleHeight()});
    }
}

void GoodsDetailController::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrollView, bool) {
    if (&scrollView == myTableView.get() && tablePull() > pullDistance)
        showMoreContent();
    else if (&scrollView == webScrollView.get() && scrollView.contentOffset().y < -pullDistance)
        hideMoreContent();
}

void GoodsDetailController::showMoreContent() {
    myTableView->setBounces(false);
    if (goodsDetail)
        webView->loadRequest(platform::WebRequest::withURL(goodsDetail->goods_detail_html_path.value()));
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
            page.setTip("上滑加载商品详情");
        }));
}

} // namespace veltrox
