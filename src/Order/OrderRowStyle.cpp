/*
 * Supplies the shared drawing parts of the order rows. A row calls rule() once while it is built
 * and keeps both the line and its constraint, then positions the line on each layout pass.
 */
#include "Order/OrderRowStyle.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<platform::View> OrderRowStyle::rule(platform::View& parent, const std::string& name,
                                                    std::shared_ptr<platform::LayoutConstraint>& thickness) {
    auto line = platform::View::create();
    line->setBackgroundColor(ruleColor());
    parent.addSubview(line);
    // The constraint just stores the number; the line has no frame until the row's layout reads
    // the constant and sets one.
    thickness = platform::LayoutConstraint::create(name, ScreenKit::hairline());
    parent.addConstraint(thickness);
    return line;
}

void OrderRowStyle::placeBottomRule(platform::View& rule, const platform::LayoutConstraint& thickness,
                                    double leading, platform::Rect bounds) {
    double height = thickness.constant();
    // With bounds 375 by 56, thickness 0.5 and leading 15 the frame is {15, 55.5, 360, 0.5}: inset
    // at the left, flush at the right.
    rule.setFrame({leading, bounds.size.height - height, bounds.size.width - leading, height});
}

std::shared_ptr<platform::ImageView> OrderRowStyle::arrow() {
    auto image = platform::ImageView::create({0, 0, 8, 14});
    image->setImageNamed("order_more");
    return image;
}

} // namespace veltrox
