// The order confirmation's goods row: picture, the goods name with the prefix of its kind (and the
// flash-sale mark for flash-sale goods), unit price, market price and the chosen specification.
#pragma once

#include "Model/ConfirmOrder.h"

#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

namespace veltrox {

class OrderGoodsCell : public platform::TableViewCell {
public:
    // A fresh row filled from `order`.
    static std::shared_ptr<OrderGoodsCell> loadWithConfirmOrder(const ConfirmOrder& order);
    // "name:value " for each entry, in the dictionary's key order (byte order of the names), the
    // trailing space kept; the empty text for null or an empty dictionary. Values that are not text
    // stand as their JSON text.
    static std::string specStringFromDict(const nlohmann::json& dict);

    std::shared_ptr<platform::ImageView> imgView, skillTimeImg;
    std::shared_ptr<platform::Label> title, price, market_price, speLbl;
    std::shared_ptr<platform::LayoutConstraint> sepLine01Height, bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "OrderGoodsCell"; }

private:
    OrderGoodsCell();
    std::shared_ptr<platform::View> m_sepLine, m_bottomLine;
};

} // namespace veltrox
