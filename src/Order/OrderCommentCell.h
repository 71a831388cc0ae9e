// The memo row of the order pages. As input (order confirmation) an editable text view with the
// placeholder "这里填写备注信息" over it while it is empty and not being edited; as display (order
// detail) the page puts the memo into `contentLabel` and hides the text view.
#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace platform {
class Label;
class LayoutConstraint;
} // namespace platform

namespace veltrox {

class OrderCommentCell : public platform::TableViewCell, public platform::TextViewDelegate {
public:
    static constexpr const char* placeholder = "这里填写备注信息";
    static std::shared_ptr<OrderCommentCell> loadFromNib(std::string reuseIdentifier = "orderCommentCell");

    std::shared_ptr<platform::TextView> textView;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::LayoutConstraint> BottomLineHeight, SplitLineHeight;

    void textViewDidBeginEditing(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView&) override;
    void layoutSubviews() override;
    std::string className() const override { return "OrderCommentCell"; }

private:
    explicit OrderCommentCell(std::string reuseIdentifier);
    std::shared_ptr<platform::Label> m_title;
    std::shared_ptr<platform::View> m_splitLine, m_bottomLine;
};

} // namespace veltrox
