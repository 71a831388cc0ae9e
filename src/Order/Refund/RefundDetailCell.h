// One state of the refund timeline: a marker on the line (the green mark for the newest state, a
// grey dot for older ones), the state's name and time, and the return address where the seller
// gave one, whole: the buyer needs its last words, the consignor's phone.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace veltrox {

class RefundDetailCell : public platform::TableViewCell {
public:
    static std::shared_ptr<RefundDetailCell> loadFromNib(std::string reuseIdentifier = "refundDetailCell");
    // The height of the row showing `entry` in a table `width` wide: 60 for a state alone, 90 for
    // one with a return address, more when the address needs more than two lines.
    static double heightFor(const nlohmann::json& entry, double width);

    std::shared_ptr<platform::View> topLine, bottomLine, circleView;
    std::shared_ptr<platform::ImageView> pointsImg;
    std::shared_ptr<platform::Label> titleLbl, timeLbl, receiverLbl;

    // Shows `entry`; the newest state is drawn apart. Every property is set from the entry alone,
    // so a reused cell keeps nothing of the one it showed before.
    void showState(const nlohmann::json& entry, bool newest);
    void layoutSubviews() override;
    std::string className() const override { return "RefundDetailCell"; }

private:
    explicit RefundDetailCell(std::string reuseIdentifier);
};

} // namespace veltrox
