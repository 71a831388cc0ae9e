/*
 * Draws a ticket's code under a fixed caption in a white rounded box. `build` makes the views and
 * the width constraint, and layoutSubviews sizes the box and the code from that constraint, so
 * `build` has to run before the first layout; loadFromNib sees to that.
 */
#include "Shop/TicketView.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<TicketView> TicketView::loadFromNib() {
    auto view = std::shared_ptr<TicketView>(new TicketView());
    view->build();
    return view;
}

TicketView::TicketView() : View({0, 0, 320, height}) {}

void TicketView::build() {
    m_box = platform::View::create();
    m_box->setBackgroundColor(platform::Color::white());
    m_box->setBorderWidth(ScreenKit::hairline());
    m_box->setBorderColor(ScreenKit::lineGrey());
    m_box->setCornerRadius(6);
    auto caption = platform::Label::create({12, 8, 200, 18}, "消费券号码");
    caption->setFont(platform::Font::systemFont(13));
    caption->setTextColor(platform::Color::rgb(128, 128, 128));
    // Starts without text or frame: the code is filled in later and the frame comes from
    // layoutSubviews.
    ticketCodeLbl = platform::Label::create();
    ticketCodeLbl->setFont(platform::Font::boldSystemFont(18));
    ticketCodeLbl->setTextColor(platform::Color::rgb(51, 51, 51));
    m_box->addSubview(caption);
    m_box->addSubview(ticketCodeLbl);
    addSubview(m_box);
    viewWidthConstraint = platform::LayoutConstraint::create("viewWidthConstraint", 320);
    addConstraint(viewWidthConstraint);
}

void TicketView::layoutSubviews() {
    // The width comes from the constraint and not from the bounds, so a new width has to be set
    // there; only the height follows the bounds.
    double width = viewWidthConstraint->constant();
    m_box->setFrame({15, 0, width - 30, bounds().size.height});
    // The box is 30 narrower than the view, and the code keeps 12 free on both sides of it,
    // together 54. A width of 320 gives a box of 290 and a code label of 266.
    ticketCodeLbl->setFrame({12, 30, width - 54, 26});
}

} // namespace veltrox
