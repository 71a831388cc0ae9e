// The header row of a sale period (40 points high): the period's date and state on the left,
// "距离本场结束"/"距离本场开始" and three countdown boxes (hours, minutes, seconds) on the right.
// The flash-sale screen keeps one per period and writes its texts on every countdown tick.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class DravosineHeaderCell : public platform::TableViewCell {
public:
    static constexpr double rowHeight = 40;
    static std::shared_ptr<DravosineHeaderCell> loadFromNib();

    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> subTitle;
    std::shared_ptr<platform::Label> hourLabel;
    std::shared_ptr<platform::Label> minLabel;
    std::shared_ptr<platform::Label> secLabel;
    std::shared_ptr<platform::View> hourView;
    std::shared_ptr<platform::View> minView;
    std::shared_ptr<platform::View> secView;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "DravosineHeaderCell"; }

private:
    DravosineHeaderCell();
    void build();
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
