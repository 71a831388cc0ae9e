/*
 * Runs the order confirmation page: it shows the goods, lets the user set count, delivery,
 * receiver or contact phone and memo, and submits the order. The choices live in m_form, while the
 * goods and the count live in confrimOrder. Sub-pages report back through delegate methods, which
 * update the form and redraw what changed. A count change recalculates the total and, from it, the
 * delivery options. After a successful submit the page replaces itself on the navigation stack
 * with the lottery result or the payment page.
 */
#include "Order/ConfirmOrderController.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/ModelFill.h"
#include "Order/ChangeOrderMobilController.h"
#include "Order/ChooseDeliveryController.h"
#include "Order/DeliveryTypeFilter.h"
#include "Order/OrderCommentCell.h"
#include "Order/OrderGoodsCell.h"
#include "Order/OrderInfoCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/OrderReceiverCell.h"
#include "Order/PayOrderController.h"
#include "Order/SubmitCell.h"
#include "Service/EBusinessServer.h"
#include "Shop/BuySuccessController.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

namespace veltrox {

namespace {

// The values are the table's section numbers, so their order is the order on screen. kSubmit is
// not named in the switches below; it takes their default branch.
enum Section { kGoods, kInfo, kDelivery, kReceiver, kMemo, kSubmit };

std::string twoDecimals(float value) {
    return platform::Text::format("%.2f", static_cast<double>(value));
}

} // namespace

std::shared_ptr<ConfirmOrderController> ConfirmOrderController::create() {
    return std::shared_ptr<ConfirmOrderController>(new ConfirmOrderController());
}

// Also answers false while no order is set.
bool ConfirmOrderController::isLotteryGoods() const {
    return confrimOrder && promotionKind(confrimOrder->promotion_number) == PromotionKind::Lottery;
}

void ConfirmOrderController::viewDidLoad() {
    auto self = this->self<ConfirmOrderController>();
    // Later methods dereference confrimOrder without a check, so an empty order stands in when the
    // opener gave none.
    if (!confrimOrder) confrimOrder = std::make_shared<ConfirmOrder>();
    enableSwipeBack();
    setTitle("确认订单");
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("confirmOrderTable");
    // The keyboard lifts the table by its height: the page clips it under the navigation bar, so it
    // never slides over the bar or the status bar.
    view()->setClipsToBounds(true);
    myTableView->registerCell("submitCell", [] { return SubmitCell::loadFromNib("submitCell"); });
    myTableView->registerCell("orderInfoCell", [] { return OrderInfoCell::loadFromNib("orderInfoCell"); });
    myTableView->registerCell("orderNormalCell",
                              [] { return OrderNormalCell::loadFromNib("orderNormalCell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &ConfirmOrderController::doBack));

    // Any type number other than "1", an empty one included, makes the order virtual, and the
    // receiver section then shows a contact phone instead of an address.
    m_form.setVirtual(confrimOrder->commodity_type_number != "1");
    // Starts from the price of a single item, matching the count of 1 that the info row is first
    // built with.
    updateDeliveryTypeListByPrice(ShopText::priceValue(confrimOrder->price));
}

// Runs on the first showing and on each return from a sub-page. The phone is read from the
// defaults again each time. With a picked address a redraw is enough; otherwise the addresses are
// fetched again, so that one added or changed meanwhile can appear.
void ConfirmOrderController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    registeKeyboardNotifications();
    m_form.setUserPhone(
        platform::UserDefaults::standard().stringForKey(DefaultsKey::phoneNumber).value_or(""));
    m_form.setVirtual(confrimOrder->commodity_type_number != "1");
    if (m_form.hasPicked())
        myTableView->reloadData();
    else
        getReceiverList();
}

// Pairs with the registration in viewWillAppear, so a keyboard opened on a sub-page does not move
// this table.
void ConfirmOrderController::viewWillDisappear(bool animated) {
    PushedScreen::viewWillDisappear(animated);
    unregisteKeyboardNotification();
}

// ---- Receivers and contact phone

void ConfirmOrderController::getReceiverList() {
    auto self = this->self<ConfirmOrderController>();
    // Only a successful reply reaches the form and redraws the table. A failure shows its message
    // and leaves the rows as they are.
    EBusinessServer::getReceiverList(
        {{"start", ""}},
        platform::bindWeak(self, [](ConfirmOrderController& page,
                                    const ShopPage<Receiver>& reply) { page.receiversDidLoad(reply.list); }),
        platform::bindWeak(self, [](ConfirmOrderController&, const platform::Error& error) {
            WiFiUtil::showMessage(error.description);
        }));
}

void ConfirmOrderController::receiversDidLoad(const std::vector<Receiver>& receivers) {
    m_form.receiversLoaded(receivers);
    myTableView->reloadData();
}

// Does not redraw: the picker still covers this page, and viewWillAppear refreshes the table on
// return.
void ConfirmOrderController::updateReceiver(const Receiver& receiver) {
    m_form.pick(receiver);
}

// Redraws at once, as the editor calls this just before it closes.
void ConfirmOrderController::updateVirtualOrderPhoneNo(const std::string& phone) {
    m_form.setEnteredPhone(phone);
    myTableView->reloadData();
}

// ---- Count and delivery

void ConfirmOrderController::addCount() {
    // The label's text is the running count, so the info row must exist; it does, since the tap
    // comes from its button.
    int64_t count = platform::Text::longLongValue(orderInfoCell->count->text()) + 1;
    countDidChange(count);
    orderInfoCell->reduceBtn->setEnabled(true);
    // With limit_count 3, a tap at "2" gives 3: the add button goes off and the toast appears. The
    // test is for equality and relies on the count moving one step at a time.
    if (count == confrimOrder->limit_count) {
        orderInfoCell->addBtn->setEnabled(false);
        orderInfoCell->reduceBtn->setEnabled(true);
        WiFiUtil::showMessage("已达到最大限购数量");
    }
    // The info row was updated in place, so only the delivery row, whose options depend on the
    // total, needs a reload.
    myTableView->reloadRowsAtIndexPaths({{kDelivery, 0}}, platform::TableViewRowAnimation::Automatic);
}

void ConfirmOrderController::reduceCount() {
    int64_t count = platform::Text::longLongValue(orderInfoCell->count->text()) - 1;
    countDidChange(count);
    orderInfoCell->addBtn->setEnabled(true);
    // At 1 the reduce button goes off, which keeps the count from reaching 0. Adding is possible
    // again only if the limit allows a second item: with limit_count 3, going from 2 to 1 leaves
    // add on and reduce off.
    if (count == 1) {
        orderInfoCell->addBtn->setEnabled(confrimOrder->limit_count >= 2);
        orderInfoCell->reduceBtn->setEnabled(false);
    }
    myTableView->reloadRowsAtIndexPaths({{kDelivery, 0}}, platform::TableViewRowAnimation::Automatic);
}

// The one place that carries a new count to everything that depends on it: the label, the total,
// the order and the delivery options. At a price of 12.5, a count of 3 shows "37.50". The label
// and confrimOrder->count must stay equal, because doSubmit sends the order's count while the
// payment page is given the label's.
void ConfirmOrderController::countDidChange(int64_t count) {
    float total = static_cast<float>(count) * ShopText::priceValue(confrimOrder->price);
    orderInfoCell->count->setText(platform::Text::format("%ld", static_cast<long>(count)));
    orderInfoCell->totalPrice->setText(twoDecimals(total));
    confrimOrder->count = count;
    updateDeliveryTypeListByPrice(total);
}

// Passes the order's own option list each time, not the one currently shown, so an option dropped
// at one total can come back at another.
void ConfirmOrderController::updateDeliveryTypeListByPrice(float total) {
    m_form.showDeliveryFor(confrimOrder->deliveryTypeList, total);
}

// The index counts within the form's delivery list, the same list the chooser was given, not
// within the order's full list.
void ConfirmOrderController::chooseWithIndex(int64_t index) {
    m_form.chooseDelivery(index);
    myTableView->reloadRowsAtIndexPaths({{kDelivery, 0}}, platform::TableViewRowAnimation::Automatic);
}

// The "orderNormalCell" identifier is shared with the phone row and the empty address row. A
// reused cell may hold their values, so line inset, texts, selection style and arrow are all set
// again.
void ConfirmOrderController::updateDeliveryCell() {
    deliveryCell = std::static_pointer_cast<OrderNormalCell>(
        myTableView->dequeueReusableCellWithIdentifier_forIndexPath("orderNormalCell", {kDelivery, 0}));
    size_t options = m_form.deliveryList().size();
    deliveryCell->BottomLineLeading->setConstant(0);
    deliveryCell->title->setText("配送方式");
    deliveryCell->subTitle->setText(m_form.deliveryName());
    deliveryCell->setSelectionStyle(options == 1 ? platform::TableViewCellSelectionStyle::None
                                                 : platform::TableViewCellSelectionStyle::Default);
    // The arrow shows only from two options on, the same bound that
    // tableView_didSelectRowAtIndexPath uses before it opens the chooser.
    deliveryCell->moreImgW->setConstant(options < 2 ? 0 : OrderNormalCell::arrowWidth);
}

// ---- Rows

std::shared_ptr<platform::TableViewCell>
ConfirmOrderController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                        platform::IndexPath path) {
    auto self = this->self<ConfirmOrderController>();
    switch (path.section) {
    case kGoods:
        return OrderGoodsCell::loadWithConfirmOrder(*confrimOrder);
    case kInfo:
        // Built once and then kept, because its label holds the running count; filling it anew on
        // each reload would put the count back to 1.
        if (!orderInfoCell) {
            orderInfoCell = std::static_pointer_cast<OrderInfoCell>(
                table.dequeueReusableCellWithIdentifier_forIndexPath("orderInfoCell", path));
            orderInfoCell->delegete = self;
            std::string price = twoDecimals(ShopText::priceValue(confrimOrder->price));
            orderInfoCell->price->setText(price);
            orderInfoCell->count->setText("1");
            // Keeps the order in step with the "1" just shown, whatever count the order came with.
            confrimOrder->count = 1;
            orderInfoCell->totalPrice->setText(price);
            if (confrimOrder->limit_count >= 2) orderInfoCell->addBtn->setEnabled(true);
        }
        return orderInfoCell;
    case kDelivery:
        updateDeliveryCell();
        return deliveryCell;
    case kReceiver:
        // A virtual order needs no address, so this section holds the contact phone. Its values
        // are set on each pass because the cell type is shared with the delivery row.
        if (m_form.isVirtual()) {
            virtualOrderPhoneNoCell = std::static_pointer_cast<OrderNormalCell>(
                table.dequeueReusableCellWithIdentifier_forIndexPath("orderNormalCell", path));
            virtualOrderPhoneNoCell->BottomLineLeading->setConstant(15);
            virtualOrderPhoneNoCell->moreImgW->setConstant(OrderNormalCell::arrowWidth);
            virtualOrderPhoneNoCell->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
            virtualOrderPhoneNoCell->title->setText("联系手机号");
            virtualOrderPhoneNoCell->subTitle->setText(m_form.contactPhone());
            return virtualOrderPhoneNoCell;
        }
        return receiverCell();
    case kMemo:
        // Kept across reloads so that the typed memo survives them and doSubmit can read it.
        if (!orderCommentCell) orderCommentCell = OrderCommentCell::loadFromNib();
        return orderCommentCell;
    default: {
        auto cell = std::static_pointer_cast<SubmitCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("submitCell", path));
        cell->submitBtn->setTitle(isLotteryGoods() ? "确认抽奖" : SubmitCell::standardTitle);
        cell->delegate = self;
        return cell;
    }
    }
}

// Gives the address section one of two rows: a plain prompt while the form has no receiver to
// show, or the full address row. Both lead to the address list when tapped.
std::shared_ptr<platform::TableViewCell> ConfirmOrderController::receiverCell() {
    const auto& selectedReceiver = m_form.shownReceiver();
    if (!selectedReceiver) {
        auto cell = std::static_pointer_cast<OrderNormalCell>(
            myTableView->dequeueReusableCellWithIdentifier_forIndexPath("orderNormalCell", {kReceiver, 0}));
        cell->BottomLineLeading->setConstant(15);
        cell->moreImgW->setConstant(OrderNormalCell::arrowWidth);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
        cell->title->setText("收货地址");
        cell->subTitle->setText("设置收货地址");
        return cell;
    }
    auto cell = OrderReceiverCell::loadXib();
    // The tip takes 24 for lottery goods, the difference between the row heights 94 and 70 in
    // tableView_heightForRowAtIndexPath; change them together.
    cell->tipsViewH->setConstant(isLotteryGoods() ? 24 : 0);
    cell->userName->setText(selectedReceiver->ship_name);
    cell->addr->setText(selectedReceiver->address);
    cell->phoneNo->setText(selectedReceiver->mobile);
    for (const auto& label : {cell->userName, cell->addr, cell->phoneNo})
        label->sizeToFit();
    return cell;
}

// Must agree with the row that tableView_cellForRowAtIndexPath picks: 44 fits the phone row, 70
// the address, and 70 + 24 = 94 the address with the lottery tip. The default serves both memo and
// submit.
double ConfirmOrderController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                 platform::IndexPath path) {
    switch (path.section) {
    case kGoods:
        return 117;
    case kInfo:
        return 170;
    case kDelivery:
        return 50;
    case kReceiver:
        if (m_form.isVirtual()) return 44;
        return isLotteryGoods() ? 94 : 70;
    default:
        return 100;
    }
}

std::shared_ptr<platform::View> ConfirmOrderController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                                         int) {
    auto strip = platform::View::create({0, 0, platform::Screen::main().bounds().width(), 16});
    strip->setBackgroundColor(ScreenKit::pageBackground());
    return strip;
}

std::shared_ptr<platform::View> ConfirmOrderController::tableView_viewForFooterInSection(platform::TableView&,
                                                                                         int) {
    auto footer = platform::View::create({0, 0, platform::Screen::main().bounds().width(), 1});
    footer->setBackgroundColor(platform::Color::clear());
    return footer;
}

// Ends editing first, so the keyboard is gone before another page is pushed. Delivery with fewer
// than two options and the sections without a branch below do nothing more. A scene that is
// missing or of another type also ends the tap quietly.
void ConfirmOrderController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(path, true);
    auto navigation = navigationController();
    if (!navigation) return;
    auto self = this->self<ConfirmOrderController>();
    if (path.section == kDelivery && m_form.deliveryList().size() >= 2) {
        auto chooser = std::dynamic_pointer_cast<ChooseDeliveryController>(
            ShopScenes::scene("chooseDeliveryController"));
        if (!chooser) return;
        // The chooser's inputs are set before the push, since its table reads them once it is
        // shown. It gets the form's list and index, so the reported row fits chooseWithIndex.
        chooser->delegate = self;
        chooser->deliveryTypeList = m_form.deliveryList();
        chooser->deliveryIndex = m_form.deliveryIndex();
        navigation->pushViewController(chooser, true);
    } else if (path.section == kReceiver && m_form.isVirtual()) {
        auto editor = std::dynamic_pointer_cast<ChangeOrderMobilController>(
            ShopScenes::scene("changeOrderMobilController"));
        if (!editor) return;
        // Set before the push, because the editor copies the number into its field when its view
        // loads.
        editor->mobileNo = m_form.contactPhone();
        editor->updateVirtualOrderPhoneNoDelegate = self;
        navigation->pushViewController(editor, true);
    } else if (path.section == kReceiver) {
        auto picker = ShopScenes::scene("receiverListController");
        if (!picker) return;
        // Setting the delegate makes the list act as a picker; without it a tap there would open
        // the address editor. The interface cast spares this page from knowing the list's concrete
        // class.
        if (auto receivers = std::dynamic_pointer_cast<ConfirmOrderReceiverPicker>(picker))
            receivers->setConfirmOrderReceiverDelegate(self);
        navigation->pushViewController(picker, true);
    }
}

// ---- Submitting

std::string ConfirmOrderController::titleText() const {
    return ShopText::goodsTitle(confrimOrder->promotion_number, confrimOrder->goods_name);
}

// Checks the form, builds the request and sends it, with m_submitting set from just before the
// request until a failure. A refused form returns before the flag is set, so the user can correct
// it and tap again.
void ConfirmOrderController::doSubmit() {
    if (m_submitting) return; // one order per tap, however fast the taps come
    // The memo cell is created only when the table first asks for its row, so it may not exist
    // yet; the memo is then empty.
    std::string memo = orderCommentCell ? orderCommentCell->textView->text() : std::string();
    if (auto toast = m_form.refusal(memo)) {
        WiFiUtil::showMessage(*toast);
        return;
    }
    std::string receiverId = m_form.sentReceiverId();
    std::string phone = m_form.sentPhone();
    const auto delivery = m_form.chosenDelivery();
    // Count and delivery number travel as decimal text, a count of 2 as "2". A specification that
    // is not a JSON object is sent as an empty object, so the field keeps one type.
    nlohmann::json body = {
        {"goods_id", confrimOrder->goods_id},
        {"ptId", confrimOrder->ptId},
        {"specification",
         confrimOrder->specification.is_object() ? confrimOrder->specification : nlohmann::json::object()},
        {"receiver_id", receiverId},
        {"phone_num", phone},
        {"memo", memo},
        {"count", platform::Text::format("%ld", static_cast<long>(confrimOrder->count))},
        {"delivery_number",
         platform::Text::format("%ld", static_cast<long>(DeliveryTypeFilter::numberOf(delivery)))},
        {"type", confrimOrder->type}};
    m_submitting = true;
    auto self = this->self<ConfirmOrderController>();
    EBusinessServer::submitOrders(
        body, platform::bindWeak(self, &ConfirmOrderController::orderDidSubmit),
        platform::bindWeak(self, [](ConfirmOrderController& page, const platform::Error& error) {
            // Only a failed request opens the page for another try.
            page.m_submitting = false;
            WiFiUtil::showMessage(error.description);
        }));
}

void ConfirmOrderController::orderDidSubmit(const nlohmann::json& body) {
    // The order is placed: the page stays refusing (m_submitting is never reset) and gives its
    // place on the stack to the next page.
    auto navigation = navigationController();
    if (!navigation) return;
    auto text = [&body](const char* key) { return ModelFill::textOf(ModelFill::valueOf(body, key)); };
    // A lottery entry goes straight to the result page with its draw number and opening time;
    // other goods go on to payment.
    if (isLotteryGoods()) {
        auto success =
            std::dynamic_pointer_cast<BuySuccessController>(ShopScenes::scene("buySuccessController"));
        if (!success) return;
        success->order_sn = text("order_sn");
        success->luck_draw_number = text("luck_draw_number");
        success->open_time = text("open_time");
        success->titleString = titleText();
        success->imgUrl = confrimOrder->goods_img_url;
        return replaceWith(*navigation, success);
    }
    auto payment = std::dynamic_pointer_cast<PayOrderController>(ShopScenes::scene("payOrderController"));
    if (!payment) return;
    payment->type = confrimOrder->type;
    // The payment page receives the server's whole reply, not selected fields as the lottery page
    // does.
    payment->orderDict = body;
    payment->titleStr = titleText();
    payment->imgUrl = confrimOrder->goods_img_url;
    payment->price = confrimOrder->price;
    // Guards against an empty list or an index outside it; a negative index turns into a huge
    // size_t and fails the test too. The carriage then keeps the payment page's own initial value.
    if (static_cast<size_t>(m_form.deliveryIndex()) < m_form.deliveryList().size())
        payment->carriage = DeliveryTypeFilter::carriageOf(m_form.chosenDelivery());
    // Reads the count from the info row, or from the order if that row was never built.
    payment->count =
        orderInfoCell ? platform::Text::longLongValue(orderInfoCell->count->text()) : confrimOrder->count;
    replaceWith(*navigation, payment);
}

// Swaps this page for the next in one step: a stack of list, goods, confirmation becomes list,
// goods, next. Going back from the next page therefore skips the confirmation, whose order is
// already placed. The work is done on a copy of the stack, which takes effect only with
// setViewControllers.
void ConfirmOrderController::replaceWith(platform::NavigationController& navigation,
                                         const std::shared_ptr<platform::ViewController>& next) {
    auto stack = navigation.viewControllers();
    std::erase(stack, std::shared_ptr<platform::ViewController>(self<ConfirmOrderController>()));
    stack.push_back(next);
    navigation.setViewControllers(std::move(stack), true);
}

// ---- Keyboard

void ConfirmOrderController::registeKeyboardNotifications() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto self = this->self<ConfirmOrderController>();
    unregisteKeyboardNotification(); // a second appearance must not observe twice
    center.addObserver(self, platform::KeyboardWillShowNotification,
                       &ConfirmOrderController::keyboardWasShown);
    center.addObserver(self, platform::KeyboardWillHideNotification,
                       &ConfirmOrderController::keyboardWillBeHidden);
}

// Removes just the two keyboard observers. It also runs before each registration, so it has to
// work when nothing is registered yet.
void ConfirmOrderController::unregisteKeyboardNotification() {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<const void> owner = weak_from_this();
    center.removeObserver(owner, platform::KeyboardWillShowNotification);
    center.removeObserver(owner, platform::KeyboardWillHideNotification);
}

// Lifts the table by the keyboard's final height: 300 gives a y of -300.
void ConfirmOrderController::keyboardWasShown(const platform::Notification& notification) {
    moveTable(-platform::Keyboard::endFrameHeightOf(notification.userInfo), notification);
}

void ConfirmOrderController::keyboardWillBeHidden(const platform::Notification& notification) {
    moveTable(0, notification);
}

// Sets an absolute position instead of adding to the current one, so repeated show notifications
// with different heights do not add up. It counts on the table resting at y 0, where hiding
// returns it.
void ConfirmOrderController::moveTable(double y, const platform::Notification& notification) {
    platform::AnimationOptions options;
    options.duration = platform::Keyboard::durationOf(notification.userInfo);
    // The animation block holds the table itself and so does not need the page.
    auto table = myTableView;
    platform::View::animate(options, [table, y] {
        auto frame = table->frame();
        frame.origin.y = y;
        table->setFrame(frame);
    });
}

} // namespace veltrox
