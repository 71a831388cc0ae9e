// The row with one wide button that the order forms end with (order confirmation, payment,
// refund application). The page gives the button its title and takes the tap as its delegate.
#pragma once

#include "Order/OrderRowDelegates.h"

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
}

namespace veltrox {

class SubmitCell : public platform::TableViewCell {
public:
    static constexpr const char* standardTitle = "提交订单";
    static std::shared_ptr<SubmitCell> loadFromNib(std::string reuseIdentifier = "submitCell");

    std::shared_ptr<platform::Button> submitBtn;
    std::weak_ptr<SubmitCellDelegate> delegate;

    void doSubmit();
    void layoutSubviews() override;
    std::string className() const override { return "SubmitCell"; }

private:
    explicit SubmitCell(std::string reuseIdentifier);
};

} // namespace veltrox
