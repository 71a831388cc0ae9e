// The goods row of an order: picture (with the flash-sale mark, "seckillMark"), the goods name
// with the prefix of its kind, the chosen variant, the amount, the count and the order's status.
// The order list shows one per order; the order detail uses it as its goods row with the status
// hidden.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <string>

namespace veltrox {

class OrderCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "orderCell";
    static constexpr double rowHeight = 100;
    static std::shared_ptr<OrderCell> loadFromNib(std::string reuseIdentifier = OrderCell::reuseIdentifier);

    // Picture, title and mark of the goods. Kind "1" (flash sale) shows the mark, "2" and "3" hide
    // it; a kind the shop does not know gets the bare name and no mark.
    void showGoods(const std::string& promotionNumber, const std::string& name, const std::string& imageUrl);

    std::shared_ptr<platform::ImageView> imgView, skillTimeImg;
    std::shared_ptr<platform::Label> titleLbl, statusLbl, speLbl, totalPriceLbl, countLbl;
    std::shared_ptr<platform::LayoutConstraint> statusLblW, BottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "OrderCell"; }

private:
    explicit OrderCell(std::string reuseIdentifier);
    std::shared_ptr<platform::Label> m_times;
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
