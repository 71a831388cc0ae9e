// A row of the address editor: a title, then either a borderless text field or (the area row) a
// value label with the disclosure arrow.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class AddReceiverCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "cell";
    static constexpr double rowHeight = 44;
    static std::shared_ptr<AddReceiverCell> loadFromNib();

    std::shared_ptr<platform::Label> title, subTitle;
    std::shared_ptr<platform::TextField> textField;
    std::shared_ptr<platform::Button> moreBtn;

    void layoutSubviews() override;
    std::string className() const override { return "AddReceiverCell"; }

private:
    AddReceiverCell();
    std::shared_ptr<platform::LayoutConstraint> m_lineHeight;
    std::shared_ptr<platform::View> m_line;
};

} // namespace veltrox
