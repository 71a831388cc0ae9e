// The form's remarks row: a text view of at most 999 UTF-16 units. Text that reaches the limit is
// cut to it on a character boundary, the keyboard closes and "已达到最大输入长度" is toasted.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

#include <memory>

namespace veltrox {

class RefundRemarksCell : public platform::TableViewCell, public platform::TextViewDelegate {
public:
    static constexpr size_t kMaxLength = 999;
    static std::shared_ptr<RefundRemarksCell> loadFromNib();

    std::shared_ptr<platform::TextView> remarkTextView;

    void textViewDidChange(platform::TextView& textView) override;
    void layoutSubviews() override;
    std::string className() const override { return "RefundRemarksCell"; }

private:
    RefundRemarksCell();
    std::shared_ptr<platform::Label> m_caption;
};

} // namespace veltrox
