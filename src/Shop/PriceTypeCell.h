// The goods page's price row (60 points high): the sale price (the goods' `intervalPrice`), the
// list price and the buy button, whose titles, colours and state the page sets. A tap on the
// button tells the delegate (doBuy).
#pragma once

#include "Shop/GoodsRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

struct GoodsDetail;

class PriceTypeCell : public platform::TableViewCell {
public:
    static std::shared_ptr<PriceTypeCell> loadWithGoodsDetail(const GoodsDetail* goods);

    std::shared_ptr<platform::Button> buyBtn;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight;
    std::weak_ptr<PriceTypeCellDelegate> delegate;

    // Fills both prices; nothing without goods.
    void updateViewsWithGoodsDetail(const GoodsDetail* goods);

    void layoutSubviews() override;
    std::string className() const override { return "PriceTypeCell"; }

private:
    PriceTypeCell();
    void build();
    void buy();
    std::shared_ptr<platform::Label> price;
    std::shared_ptr<platform::Label> market_price;
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
