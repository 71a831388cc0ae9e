// The shop's codes for a goods, as the server sends them in text: its promotion kind
// ("promotion_number") and its sale state ("status" of the goods reply). A text that holds none of
// the known numbers reads as Other; screens leave such goods as they are.
//
//     if (promotionKind(goods.promotion_number) == PromotionKind::Lottery) hideCountdown();
#pragma once

#include <cstdint>
#include <string>

namespace veltrox {

enum class PromotionKind : int64_t {
    Other = 0,
    FlashSale = 1, // 秒杀
    RushBuy = 2,   // 抢购
    Lottery = 3,   // 抽奖
};

enum class GoodsStatus : int64_t {
    Other = 0,
    OnSale = 1,
    NotStarted = 2,
    Ended = 3,
    OffShelf = 4,
};

PromotionKind promotionKind(const std::string& promotionNumber);
GoodsStatus goodsStatus(const std::string& status);

} // namespace veltrox
