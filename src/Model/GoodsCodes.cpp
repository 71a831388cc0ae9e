/*
 * Turns the server's text codes into enum values, checking the range before each cast.
 */
#include "Model/GoodsCodes.h"

#include "Model/ModelFill.h"

namespace veltrox {

PromotionKind promotionKind(const std::string& promotionNumber) {
    int64_t kind = ModelFill::integerOf(promotionNumber);
    // The bounds must follow the enumerators: 3 gives Lottery, 4 gives Other.
    return kind >= 1 && kind <= 3 ? static_cast<PromotionKind>(kind) : PromotionKind::Other;
}

GoodsStatus goodsStatus(const std::string& status) {
    int64_t number = ModelFill::integerOf(status);
    return number >= 1 && number <= 4 ? static_cast<GoodsStatus>(number) : GoodsStatus::Other;
}

} // namespace veltrox
