/*
 * Reduces two input texts to a kind and a separate lottery flag, from which the titles, the icon
 * and the scene name follow without further state.
 */
#include "Shop/BuySuccessVariant.h"

namespace veltrox {

BuySuccessVariant::BuySuccessVariant(const std::string& message, const std::string& luckDrawNumber)
    : m_kind(!message.empty()          ? Kind::TimedOut
             : !luckDrawNumber.empty() ? Kind::LotteryEntry
                                       : Kind::Purchase),
      m_lottery(!luckDrawNumber.empty()) {}

std::string BuySuccessVariant::title() const {
    switch (m_kind) {
    case Kind::TimedOut:
        return "订单超时";
    case Kind::LotteryEntry:
        return "抽奖成功";
    case Kind::Purchase:
        break;
    }
    return "购买成功";
}

std::string BuySuccessVariant::iconName() const {
    return m_kind == Kind::TimedOut ? "time_out" : "buy_success";
}

std::string BuySuccessVariant::orderButtonTitle() const {
    return m_kind == Kind::LotteryEntry ? "查看抽奖详情" : "查看订单";
}

// Goes by the flag, not the kind: with both a message and a number the kind is TimedOut, yet this
// returns "lotteryResultController".
std::string BuySuccessVariant::orderScene() const {
    return m_lottery ? "lotteryResultController" : "orderDetailController";
}

} // namespace veltrox
