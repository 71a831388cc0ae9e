// One delivery address of the address list: a rounded white panel ("addressCard") with the
// receiver's name, phone and address, and the default mark ("defaultMark") for the user's default
// address.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class ReceiverCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "cell";
    static constexpr double rowHeight = 206;
    static std::shared_ptr<ReceiverCell> loadFromNib();

    std::shared_ptr<platform::Label> name, phone, address;
    std::shared_ptr<platform::ImageView> defaultImg;
    std::shared_ptr<platform::View> mainView;
    // Each separator is one pixel thick.
    std::shared_ptr<platform::LayoutConstraint> spLine01Height, spLine02Height, spLine03Height;

    void layoutSubviews() override;
    std::string className() const override { return "ReceiverCell"; }

private:
    ReceiverCell();
    std::shared_ptr<platform::Label> m_nameTitle, m_phoneTitle, m_addressTitle, m_defaultText;
    std::shared_ptr<platform::View> m_line01, m_line02, m_line03;
};

} // namespace veltrox
