// The payment page's rows: the order's info (title, unit price, count, total), the head of the
// payment-method list, and one payment method with its logo and check mark.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class PayInfoCell : public platform::TableViewCell {
public:
    static std::shared_ptr<PayInfoCell> loadFromNib(std::string reuseIdentifier = "infoCell");

    std::shared_ptr<platform::Label> titleLbl, priceLbl, countLbl, totalCountLbl;
    // Beside the total, the delivery it holds ("含运费 10.00"); empty when it holds none.
    std::shared_ptr<platform::Label> carriageLbl;
    std::shared_ptr<platform::LayoutConstraint> spLine01Height, spLine02Height, bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "PayInfoCell"; }

private:
    explicit PayInfoCell(std::string reuseIdentifier);
    std::shared_ptr<platform::Label> m_priceTitle, m_countTitle, m_totalTitle;
    std::shared_ptr<platform::View> m_line01, m_line02, m_bottomLine;
};

class PaymentHeadCell : public platform::TableViewCell {
public:
    static std::shared_ptr<PaymentHeadCell> loadFromNib(std::string reuseIdentifier = "paymentHeadCell");

    std::shared_ptr<platform::LayoutConstraint> bottomLineLeading, bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "PaymentHeadCell"; }

private:
    explicit PaymentHeadCell(std::string reuseIdentifier);
    std::shared_ptr<platform::Label> m_title;
    std::shared_ptr<platform::View> m_bottomLine;
};

class PaymentCell : public platform::TableViewCell {
public:
    static std::shared_ptr<PaymentCell> loadFromNib(std::string reuseIdentifier = "paymentCell");

    std::shared_ptr<platform::ImageView> imgView, checkImg;
    std::shared_ptr<platform::Label> titleLbl, subTitleLbl;
    std::shared_ptr<platform::LayoutConstraint> bottomLineLeading, bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "PaymentCell"; }

private:
    explicit PaymentCell(std::string reuseIdentifier);
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
