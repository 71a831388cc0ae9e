// A row of the profession and life-stage pickers: an optional icon, the text and a check mark on
// the current choice.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class ChoiceCell : public platform::TableViewCell {
public:
    static std::shared_ptr<ChoiceCell> create(std::string reuseIdentifier);

    std::shared_ptr<platform::ImageView> typeImg; // icon; empty for the life stages
    std::shared_ptr<platform::Label> typeLabel;
    std::shared_ptr<platform::ImageView> selectedImg;

    void showChoice(const std::string& text, const std::string& icon, bool chosen);
    std::string className() const override { return "ChoiceCell"; }
    void layoutSubviews() override;

protected:
    explicit ChoiceCell(std::string reuseIdentifier);
};

} // namespace veltrox
