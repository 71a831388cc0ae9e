// The row of the prize lottery list: the prize's title, its class and the number of people taking
// part. Lists register it under `reuseIdentifier` with loadFromNib and fill the three labels.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class LotteryCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "lotteryCell";
    static constexpr double rowHeight = 70;
    static std::shared_ptr<LotteryCell> loadFromNib();

    std::shared_ptr<platform::Label> lotteryTitle;
    std::shared_ptr<platform::Label> prizeClass;
    std::shared_ptr<platform::Label> personCount;

    void layoutSubviews() override;
    std::string className() const override { return "LotteryCell"; }

private:
    LotteryCell();
    void build();
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
