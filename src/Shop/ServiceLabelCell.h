// The goods page's service row: the goods' service promises as icon and caption pairs that flow
// across lines, then (unless the goods has not started) how many people bought or joined.
// Built anew, filled, for every use; `usedHeight` is the row height: 66 for one line and 28 more
// for each further line.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <string>

namespace veltrox {

struct GoodsDetail;

class ServiceLabelCell : public platform::TableViewCell {
public:
    static std::shared_ptr<ServiceLabelCell> loadWithGoodsDetail(const GoodsDetail& goods);

    double usedHeight = 0;
    std::shared_ptr<platform::LayoutConstraint> BottomLineHeight;

    // The width of `text` in the 14-pt system font with 5-pt line spacing, at most the screen
    // width less 16.
    static double getWidthWithString(const std::string& text);
    // The join count: "已有N人购买" for rush-buy goods, "已有N人参与" for the others (a null count
    // shows 0).
    static std::string joinCountText(const GoodsDetail& goods);

    void layoutSubviews() override;
    std::string className() const override { return "ServiceLabelCell"; }

private:
    ServiceLabelCell();
    void build();
    // Places an icon and a label `width` wide, wrapping first when the line has no room.
    void place(const std::string& icon, const std::string& text, double width);
    double usedWidth = 0;
    std::shared_ptr<platform::LayoutConstraint> bottomLineH;
    std::shared_ptr<platform::LayoutConstraint> bottomLineLeading;
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
