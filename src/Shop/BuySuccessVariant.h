// What the page that closes a purchase shows and where its buttons lead, from the inputs it was
// pushed with, without a screen. The variant is fixed in this order of precedence: a timed-out
// order (a message is set), an accepted lottery entry (a lottery number is set), a purchase. The
// buttons follow the lottery number alone: with one, the order button opens the draw result and
// the list button the lottery goods, even for a timed-out order.
//
//     BuySuccessVariant variant(message, luck_draw_number);
//     variant.title();        // "订单超时", "抽奖成功" or "购买成功"
#pragma once

#include <string>

namespace veltrox {

class BuySuccessVariant {
public:
    enum class Kind { TimedOut, LotteryEntry, Purchase };

    BuySuccessVariant(const std::string& message, const std::string& luckDrawNumber);

    Kind kind() const { return m_kind; }
    // The bar's title and the page's heading.
    std::string title() const;
    // The picture above the heading.
    std::string iconName() const;
    // The order button's title: "查看抽奖详情" for a lottery entry, else "查看订单".
    std::string orderButtonTitle() const;
    // The scene the order button opens.
    std::string orderScene() const;
    // Whether the list button opens the lottery goods (else it does what back does).
    bool listOpensLottery() const { return m_lottery; }

private:
    Kind m_kind;
    bool m_lottery;
};

} // namespace veltrox
