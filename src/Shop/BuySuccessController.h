// The page that closes a purchase, in one of three variants fixed when it loads, in this order of
// precedence: the order timed out ("订单超时", when `message` is set), the lottery entry was
// accepted ("抽奖成功", with the lottery number and the draw date), or the purchase succeeded
// ("购买成功", with one ticket box per code). It makes no server call. Its order button opens the
// draw result (lottery) or the order detail; its list button opens the lottery goods (lottery) or
// does what back does: return to the flash-sale screen in the stack, or push a new one. A swipe
// back goes the same way: it never uncovers the paid order's payment page or the confirmation.
// BuySuccessVariant decides the variant and where the buttons lead. The scroll view, the state
// picture, the goods box and the ticket codes carry the ids "buySuccessScroll", "buySuccessIcon",
// "buySuccessGoods" and "buySuccessTickets"; the timed-out message "buySuccessMessage".
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <string>
#include <vector>

namespace veltrox {

class BuySuccessController : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    static constexpr double ticketPitch = 75;
    static std::shared_ptr<BuySuccessController> create();

    // Inputs, set before the push; an unset text counts as empty.
    std::string order_sn;
    std::string luck_draw_number;
    std::string open_time;
    std::string titleString;
    std::string imgUrl;
    std::vector<std::string> ticketList;
    std::string message;
    std::string end_time; // kept with the page, not shown

protected:
    BuySuccessController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The swipe back is taken over by the back button's road.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& gesture) override;
    void lookOrderDetail();
    void goToList();
    void doBack();
    void showTicketMsg();
    void layoutPage();

    std::shared_ptr<platform::ScrollView> myScrollView;
    std::shared_ptr<platform::ImageView> tipImgView, imgView;
    std::shared_ptr<platform::Label> mainTitleLbl, messageLbl, titleLbl, dateTipLbl, outDateLbl,
        luckCodeTipsLbl, luckCodeLbl;
    std::shared_ptr<platform::View> goodsView, ticketsView;
    std::shared_ptr<platform::Button> lookOrderBtn, lookListBtn;
    std::shared_ptr<platform::LayoutConstraint> titleTopConstraint, goodsViewW, ticketsViewH, btnToGoodsH;
};

} // namespace veltrox
