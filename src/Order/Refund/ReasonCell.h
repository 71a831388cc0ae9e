// One row of the reason chooser: a tick ("check_true" on the chosen reason, "check_false" on the
// others) and the reason's text.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class ReasonCell : public platform::TableViewCell {
public:
    static std::shared_ptr<ReasonCell> loadFromNib(std::string reuseIdentifier = "reasonCell");

    std::shared_ptr<platform::ImageView> checkImg;
    std::shared_ptr<platform::Label> reasonLbl;

    void setChecked(bool checked);
    void layoutSubviews() override;
    std::string className() const override { return "ReasonCell"; }

private:
    explicit ReasonCell(std::string reuseIdentifier);
};

} // namespace veltrox
