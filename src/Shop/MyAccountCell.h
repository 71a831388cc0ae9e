// A row of the shop account hub: icon, title, a count at the row's end, and a bottom line whose
// leading inset and height the hub sets.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class MyAccountCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "myAccountCell";
    static constexpr double rowHeight = 50;
    // A new row; its count starts hidden and its bottom line 16 points in.
    static std::shared_ptr<MyAccountCell> loadFromNib();

    std::shared_ptr<platform::ImageView> imgView;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> count;
    // The bottom line (accessibility id "accountRowLine"): its leading inset and height.
    std::shared_ptr<platform::LayoutConstraint> bottemLineLead;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "MyAccountCell"; }

private:
    MyAccountCell();
    void build();
    std::shared_ptr<platform::View> bottemLine;
};

} // namespace veltrox
