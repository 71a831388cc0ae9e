// The goods page's last row (54 points high): a hint between two hairlines telling how to reach
// the goods' description page ("上滑加载商品详情", "放开加载商品详情", ...). The page sets the text.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class GoodsDetailMoreTips : public platform::TableViewCell {
public:
    static constexpr double rowHeight = 54;
    static std::shared_ptr<GoodsDetailMoreTips> loadFromNib();

    std::shared_ptr<platform::Label> msg;
    std::shared_ptr<platform::LayoutConstraint> leftLineH;
    std::shared_ptr<platform::LayoutConstraint> rightLineH;

    void layoutSubviews() override;
    std::string className() const override { return "GoodsDetailMoreTips"; }

private:
    GoodsDetailMoreTips();
    void build();
    std::shared_ptr<platform::View> m_leftLine, m_rightLine;
};

} // namespace veltrox
