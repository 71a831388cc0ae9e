// A row of the discover tab: icon, title, a badge (a number, or a red dot without one) and a
// separator one device pixel high.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class FindMainCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "findMainCell";
    static std::shared_ptr<FindMainCell> create();

    std::shared_ptr<platform::ImageView> iconImg;
    std::shared_ptr<platform::Label> iconName;
    std::shared_ptr<platform::View> msgNumber;
    std::shared_ptr<platform::Label> msgNumberLabel;
    std::shared_ptr<platform::View> bottomLine;
    std::shared_ptr<platform::LayoutConstraint> msgViewWidth;
    std::shared_ptr<platform::LayoutConstraint> bottomLineLeftW;
    std::shared_ptr<platform::LayoutConstraint> lineHeight;

    // The badge: a number when `text` is given, else a red dot; `visible` false hides it.
    void showBadge(bool visible, const std::string& text = {});
    void layoutSubviews() override;
    std::string className() const override { return "FindMainCell"; }

protected:
    FindMainCell();
    void build();
};

} // namespace veltrox
