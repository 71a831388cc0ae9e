// A row of a level list of the area picker: the region's name and the check mark of the current
// choice.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class CityCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "cityCell";

    // The "CityCell" layout, 50 points high.
    static std::shared_ptr<CityCell> loadFromNib();

    std::weak_ptr<platform::Label> cityName;
    std::weak_ptr<platform::ImageView> selectedImg;

    std::string className() const override { return "CityCell"; }

private:
    CityCell();
};

} // namespace veltrox
