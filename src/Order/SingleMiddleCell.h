// A row of one centred line of text that acts as a link ("查看更多消费券"); a tap on it goes to
// the delegate.
#pragma once

#include "Order/OrderRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class SingleMiddleCell : public platform::TableViewCell {
public:
    static std::shared_ptr<SingleMiddleCell> loadFromNib(std::string reuseIdentifier = "singleMiddleCell");

    std::shared_ptr<platform::Label> titleLbl;
    std::weak_ptr<SingleMiddleCellDelegate> delegate;

    void tapCell();
    void layoutSubviews() override;
    std::string className() const override { return "SingleMiddleCell"; }

private:
    explicit SingleMiddleCell(std::string reuseIdentifier);
    std::shared_ptr<platform::Button> m_tapArea;
};

} // namespace veltrox
