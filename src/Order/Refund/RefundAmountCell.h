// The form's amount row: a field for the amount asked for, placeholder "不大于<price>元". Every
// keystroke is judged before it is applied (see RefundAmount); a refused one is toasted and leaves
// the field as it was.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>

namespace veltrox {

class RefundAmountCell : public platform::TableViewCell, public platform::TextFieldDelegate {
public:
    // `totalPrice` is the largest amount that may be asked for, as decimal text.
    static std::shared_ptr<RefundAmountCell> loadFromNib(const std::string& totalPrice);

    std::shared_ptr<platform::TextField> amountField;
    float maxMoney = 0;

    bool textField_shouldChangeCharactersInRange_replacementString(platform::TextField& field,
                                                                   platform::TextRange range,
                                                                   const std::string& replacement) override;
    void layoutSubviews() override;
    std::string className() const override { return "RefundAmountCell"; }

private:
    RefundAmountCell();
    std::shared_ptr<platform::Label> m_caption;
};

} // namespace veltrox
