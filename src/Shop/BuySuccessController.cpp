/*
 * Lays out the closing page of a purchase and steers the navigation stack away from it. loadView
 * creates the views, with four constraints that serve as adjustable numbers; viewDidLoad reads the
 * inputs, picks the variant and changes those numbers, the texts and the hidden flags; layoutPage
 * turns them into frames from top to bottom. The inputs must therefore be in place before the view
 * loads. The back button and the swipe both end in doBack, which looks through the stack instead
 * of going back one level.
 */
#include "Shop/BuySuccessController.h"
#include "Shop/BuySuccessVariant.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/PushedScreen.h"
#include "Common/Views/ScreenKit.h"
#include "Common/Views/TextHeight.h"
#include "Shop/DravosineController.h"
#include "Shop/OrderDetailRecipient.h"
#include "Shop/ShopScenes.h"
#include "Shop/TicketView.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace veltrox {

namespace {

// The least height of the goods box: the 60-point picture with 10 points above and below.
constexpr double kGoodsHeight = 80;

// Used for drawing the timed-out message and for both measurements of it, so that the measured
// height fits the drawn text.
platform::Font messageFont() {
    return platform::Font::systemFont(15);
}

} // namespace

std::shared_ptr<BuySuccessController> BuySuccessController::create() {
    return std::shared_ptr<BuySuccessController>(new BuySuccessController());
}

void BuySuccessController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(ScreenKit::pageBackground());
    // The page's view is made at the screen's size and shortened once the navigation bar holds it:
    // the scroll view follows it, so that its bottom (the buttons) can always be scrolled to.
    myScrollView = platform::ScrollView::create(root->bounds());
    myScrollView->setAccessibilityIdentifier("buySuccessScroll");
    myScrollView->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                      platform::AutoresizingMask::FlexibleHeight);
    root->addSubview(myScrollView);
    platform::Color dark = platform::Color::rgb(51, 51, 51), grey = platform::Color::rgb(128, 128, 128);
    tipImgView = platform::ImageView::create();
    tipImgView->setImageNamed("buy_success");
    tipImgView->setAccessibilityIdentifier("buySuccessIcon");
    mainTitleLbl = ScreenKit::label(20, dark, "购买成功");
    mainTitleLbl->setTextAlignment(platform::TextAlignment::Center);
    messageLbl = ScreenKit::label(15, platform::Color::rgb(110, 110, 110));
    messageLbl->setNumberOfLines(0);
    // layoutPage places the message only once it is no longer hidden, so this flag also tells it
    // which variant is on show.
    messageLbl->setHidden(true);
    messageLbl->setAccessibilityIdentifier("buySuccessMessage");
    dateTipLbl = ScreenKit::label(14, grey);
    outDateLbl = ScreenKit::label(14, dark);
    luckCodeTipsLbl = ScreenKit::label(14, grey, "抽奖号码：");
    luckCodeLbl = ScreenKit::label(14, ScreenKit::pink());
    luckCodeLbl->setNumberOfLines(0);
    // Lets a run of numbers without spaces break at any character; layoutPage then gives the label
    // the lines it needs.
    luckCodeLbl->setLineBreakMode(platform::LineBreakMode::CharWrap);
    luckCodeTipsLbl->setHidden(true);
    luckCodeLbl->setHidden(true);
    goodsView = platform::View::create();
    goodsView->setBackgroundColor(platform::Color::white());
    goodsView->setAccessibilityIdentifier("buySuccessGoods");
    imgView = platform::ImageView::create({15, 10, 60, 60});
    imgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    imgView->setClipsToBounds(true);
    titleLbl = ScreenKit::label(15, dark);
    titleLbl->setNumberOfLines(0);
    goodsView->addSubview(imgView);
    goodsView->addSubview(titleLbl);
    ticketsView = platform::View::create();
    ticketsView->setAccessibilityIdentifier("buySuccessTickets");
    lookOrderBtn = platform::Button::create();
    lookOrderBtn->setTitle("查看订单");
    lookOrderBtn->setTitleColor(dark);
    lookOrderBtn->setBackgroundColor(platform::Color::white());
    lookListBtn = platform::Button::create();
    lookListBtn->setTitle("继续逛逛");
    lookListBtn->setTitleColor(platform::Color::white());
    lookListBtn->setBackgroundColor(ScreenKit::green());
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             tipImgView, mainTitleLbl, messageLbl, dateTipLbl, outDateLbl, luckCodeTipsLbl, luckCodeLbl,
             goodsView, ticketsView, lookOrderBtn, lookListBtn})
        myScrollView->addSubview(view);
    // layoutPage reads the constants of these constraints, so a variant moves things by changing a
    // constant before the next layout. With 60 the goods box starts at 126 + 60 = 186, below two
    // text rows that end at 170.
    titleTopConstraint = platform::LayoutConstraint::create("titleTopConstraint", 60);
    goodsViewW = platform::LayoutConstraint::create("goodsViewW", root->bounds().width());
    ticketsViewH = platform::LayoutConstraint::create("ticketsViewH", 0);
    btnToGoodsH = platform::LayoutConstraint::create("btnToGoodsH", 20);
    for (const auto& constraint : {titleTopConstraint, goodsViewW, ticketsViewH, btnToGoodsH})
        root->addConstraint(constraint);
    setView(root);
}

// Applies the inputs to the views once; fields changed later are not picked up by the labels
// filled here.
void BuySuccessController::viewDidLoad() {
    auto self = this->self<BuySuccessController>();
    PushedScreen::enableSwipeBack(*this, self);
    double hairline = ScreenKit::hairline();
    lookOrderBtn->setBorderWidth(hairline);
    lookOrderBtn->setBorderColor(platform::Color::rgb(128, 128, 128));
    lookOrderBtn->setCornerRadius(6);
    lookListBtn->setCornerRadius(6);
    goodsView->setCornerRadius(6);
    imgView->setBorderWidth(hairline);
    imgView->setBorderColor(ScreenKit::lineGrey());
    lookOrderBtn->addTarget(self, platform::ControlEvent::TouchUpInside,
                            &BuySuccessController::lookOrderDetail);
    lookListBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &BuySuccessController::goToList);
    navigationItem()->setLeftBarButtonItem(
        BackBarItem::create(self, &BuySuccessController::doBack, platform::Color::white()));

    platform::RemoteImageViews::setImage(imgView, imgUrl, platform::Image::named("empty_photo"));
    titleLbl->setText(titleString);
    double width = platform::Screen::main().bounds().width();
    goodsViewW->setConstant(width);

    BuySuccessVariant variant(message, luck_draw_number);
    switch (variant.kind()) {
    case BuySuccessVariant::Kind::TimedOut: {
        setTitle(variant.title());
        mainTitleLbl->setText(variant.title());
        tipImgView->setImageNamed(variant.iconName());
        messageLbl->setHidden(false);
        platform::AttributedString text(message);
        text.addFont({0, platform::utf16Length(message)}, messageFont()).setLineSpacing(6);
        messageLbl->setAttributedText(text);
        double h = platform::TextMeasurer::current().measure(message, messageFont(), width - 34, 0, 6).height;
        // layoutPage counts the buttons' place from the bottom of the goods box even while that is
        // hidden, so this constant may be negative. With a box of 80 points and a message 42 high
        // it is -28: the buttons land at 186 + 80 - 28 = 238, 70 points below the message, which
        // ends at 168.
        btnToGoodsH->setConstant(h + 25 - 95);
        goodsView->setHidden(true);
        ticketsViewH->setConstant(0);
        break;
    }
    case BuySuccessVariant::Kind::LotteryEntry:
        setTitle(variant.title());
        mainTitleLbl->setText(variant.title());
        luckCodeTipsLbl->setHidden(false);
        luckCodeLbl->setHidden(false);
        luckCodeLbl->setText(luck_draw_number);
        dateTipLbl->setText("开奖日期：");
        outDateLbl->setText(open_time);
        ticketsViewH->setConstant(0);
        // Only the lottery entry changes this title; the other variants keep the one from
        // loadView.
        lookOrderBtn->setTitle(variant.orderButtonTitle());
        break;
    // The heading stays as loadView set it, since it already says the same as the variant's title.
    case BuySuccessVariant::Kind::Purchase:
        setTitle(variant.title());
        if (!ticketList.empty()) {
            showTicketMsg();
        } else {
            dateTipLbl->setHidden(true);
            outDateLbl->setHidden(true);
            ticketsViewH->setConstant(0);
            // With no date row to show, the goods box moves up by 25 points, from 186 to 161.
            titleTopConstraint->setConstant(35);
        }
        break;
    }
    layoutPage();
}

// Stacks one ticket per code below the goods box and pushes the buttons down to clear them. Two
// codes give 2 * 75 + 20 = 170: the tickets start 10 points below the box and their slots end at
// 160, which leaves 10 points before the buttons. Call it once per page, as a second call would
// add the tickets again.
void BuySuccessController::showTicketMsg() {
    double width = platform::Screen::main().bounds().width();
    btnToGoodsH->setConstant(double(ticketList.size()) * ticketPitch + 20);
    for (size_t i = 0; i < ticketList.size(); ++i) {
        auto ticket = TicketView::loadFromNib();
        ticket->viewWidthConstraint->setConstant(width);
        ticket->setFrame({0, double(i) * ticketPitch, width, TicketView::height});
        ticket->ticketCodeLbl->setText(ticketList[i]);
        ticketsView->addSubview(ticket);
    }
}

// The view's size can change after viewDidLoad, so the frames are worked out again from the
// current width. layoutPage changes no constants, so repeating it does not shift anything.
void BuySuccessController::viewDidLayoutSubviews() {
    layoutPage();
}

void BuySuccessController::layoutPage() {
    double width = view()->bounds().width();
    tipImgView->setFrame({(width - 60) / 2, 24, 60, 60});
    mainTitleLbl->setFrame({0, 92, width, 26});
    double y = 126;
    if (!messageLbl->isHidden()) {
        double h = platform::TextMeasurer::current().measure(message, messageFont(), width - 34, 0, 6).height;
        messageLbl->setFrame({17, y, width - 34, h});
    }
    // The date row starts at the same height as the message. They do not collide, because the
    // timed-out variant gives the date labels no text.
    dateTipLbl->setFrame({15, y, 90, 20});
    outDateLbl->setFrame({105, y, width - 120, 20});
    luckCodeTipsLbl->setFrame({15, y + 24, 90, 20});
    // The lottery numbers take the lines they need; the goods box moves down by what they add.
    double codesHeight = luckCodeLbl->isHidden() ? 20 : textHeight(*luckCodeLbl, width - 120, 20);
    luckCodeLbl->setFrame({105, y + 24, width - 120, codesHeight});
    // Only the height beyond one 20-point line counts: numbers that need 58 points move the box
    // down by 38.
    double goodsTop = y + titleTopConstraint->constant() + (codesHeight - 20);
    // The goods title takes the lines it needs beside the picture; the box grows with it and what
    // lies below moves down.
    double titleHeight = textHeight(*titleLbl, goodsViewW->constant() - 100, 60);
    double goodsHeight = std::max(kGoodsHeight, titleHeight + 20);
    goodsView->setFrame({0, goodsTop, goodsViewW->constant(), goodsHeight});
    titleLbl->setFrame({85, 10, goodsViewW->constant() - 100, titleHeight});
    double ticketsTop = goodsTop + goodsHeight + 10;
    ticketsView->setFrame({0, ticketsTop, width, ticketsViewH->constant()});
    // The buttons sit btnToGoodsH below the goods box (lower for ticket codes, higher when the box
    // is hidden for a timed-out order).
    double buttons = goodsTop + goodsHeight + btnToGoodsH->constant();
    // Two equal buttons with 15 points at each side and between them: at a width of 375 each is
    // 165 wide, from 15 to 180 and from 195 to 360.
    double half = (width - 45) / 2;
    lookOrderBtn->setFrame({15, buttons, half, 40});
    lookListBtn->setFrame({30 + half, buttons, half, 40});
    // The buttons are 40 points high, so the content ends 20 points below them.
    myScrollView->setContentSize({width, buttons + 60});
}

void BuySuccessController::viewWillAppear(bool) {
    // The gesture's delegate is the screen that loaded last: coming back from the order detail,
    // this page claims it again, or the swipe would pop one level to the paid payment page.
    PushedScreen::enableSwipeBack(*this, self<BuySuccessController>());
    auto navigation = navigationController();
    if (navigation) {
        navigation->setNavigationBarHidden(false, false);
        auto bar = navigation->navigationBar();
        bar->setBarTintColor(ScreenKit::green());
        bar->setTitleFont(platform::Font::systemFont(18));
        bar->setTitleColor(platform::Color::white());
    }
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
}

// Runs also when another screen is pushed over this page, not only when the page is left for good;
// viewWillAppear therefore sets the green bar and the light status bar again on each return.
void BuySuccessController::viewWillDisappear(bool) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
    ScreenKit::standardBars(navigationController().get());
}

void BuySuccessController::lookOrderDetail() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto next = ShopScenes::scene(BuySuccessVariant(message, luck_draw_number).orderScene());
    if (!next) return;
    // The order number is handed over before the push, and only to a scene that accepts one;
    // another scene opens without it.
    if (auto detail = std::dynamic_pointer_cast<OrderDetailRecipient>(next)) detail->setOrderSn(order_sn);
    navigation->pushViewController(next, true);
}

// With a lottery number the lottery goods go on top of this page, which stays in the stack;
// without one the button acts as back.
void BuySuccessController::goToList() {
    if (!BuySuccessVariant(message, luck_draw_number).listOpensLottery()) {
        doBack();
        return;
    }
    if (auto navigation = navigationController()) ShopScenes::push(*navigation, "lotteryController");
}

void BuySuccessController::doBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    // Takes the first match from the root upwards and returns at once, so the loop does not go on
    // over a stack that the pop has changed.
    for (const auto& screen : navigation->viewControllers())
        if (std::dynamic_pointer_cast<DravosineController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
    // None below: a new one takes the place of this page and of the road that led here, over the
    // stack's root. Going back from it then leads to the root; were this page left under it, the
    // back there would come here again and this page's back would open another flash sale.
    auto sale = ShopScenes::scene("dravosineController");
    if (!sale) return;
    // The navigation controller holds at least this page, so the stack has a front to keep.
    auto stack = navigation->viewControllers();
    navigation->setViewControllers({stack.front(), sale}, true);
}

// Returning false keeps the gesture's own one-level pop from starting; doBack does the navigation
// in its place.
bool BuySuccessController::gestureRecognizerShouldBegin(platform::GestureRecognizer&) {
    doBack();
    return false;
}

} // namespace veltrox
