// One carrier of the carrier list: its round logo (hairline grey border) and its name.
#pragma once

#include "Model/Delivery.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class DeliveryChooseCell : public platform::TableViewCell {
public:
    static std::shared_ptr<DeliveryChooseCell>
    loadFromNib(std::string reuseIdentifier = "deliveryChooseCell");

    std::shared_ptr<platform::ImageView> logoImg;
    std::shared_ptr<platform::Label> nameLbl;

    void showDelivery(const Delivery& delivery);
    void layoutSubviews() override;
    std::string className() const override { return "DeliveryChooseCell"; }

private:
    explicit DeliveryChooseCell(std::string reuseIdentifier);
};

} // namespace veltrox
