// One voucher of the voucher list: the goods picture on the voucher's rounded background (the card,
// "voucherCard"), the goods title, the voucher code, its state in the segment ("可消费" or "已消费")
// and its last day of use.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class MyVoucherCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "cell";
    static constexpr double rowHeight = 96;
    static std::shared_ptr<MyVoucherCell> loadFromNib();

    std::shared_ptr<platform::ImageView> imgView, bgImgView;
    std::shared_ptr<platform::Label> titleLbl, codeLbl, statusLbl, outDateLbl;
    // The room the title and the code leave on the right for the state and the date: 0.3 of the
    // screen's width.
    std::shared_ptr<platform::LayoutConstraint> titleTrailing, subTitleTrailing;

    void layoutSubviews() override;
    std::string className() const override { return "MyVoucherCell"; }

private:
    MyVoucherCell();
};

} // namespace veltrox
