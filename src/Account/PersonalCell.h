// A row of the profile page: the field's title on the left, its value on the right.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class PersonalCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "personalCell";
    static std::shared_ptr<PersonalCell> create();

    std::shared_ptr<platform::Label> cellName;
    std::shared_ptr<platform::Label> cellValue;

    void layoutSubviews() override;
    std::string className() const override { return "PersonalCell"; }

protected:
    PersonalCell();
};

} // namespace veltrox
