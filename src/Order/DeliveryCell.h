// One option of the delivery chooser: its name, and a tick when it is the current one.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

namespace veltrox {

class DeliveryCell : public platform::TableViewCell {
public:
    static std::shared_ptr<DeliveryCell> loadFromNib(std::string reuseIdentifier = "cell");

    std::shared_ptr<platform::Label> titleLbl;
    std::shared_ptr<platform::ImageView> selectionImg;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight, bottomLineLeading;

    void layoutSubviews() override;
    std::string className() const override { return "DeliveryCell"; }

private:
    explicit DeliveryCell(std::string reuseIdentifier);
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
