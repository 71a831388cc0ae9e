// One ticket code of a finished purchase, in a box as wide as the screen (65 points high).
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class TicketView : public platform::View {
public:
    static constexpr double height = 65;
    static std::shared_ptr<TicketView> loadFromNib();

    std::shared_ptr<platform::Label> ticketCodeLbl;
    std::shared_ptr<platform::LayoutConstraint> viewWidthConstraint;

    void layoutSubviews() override;
    std::string className() const override { return "TicketView"; }

private:
    TicketView();
    void build();
    std::shared_ptr<platform::View> m_box;
};

} // namespace veltrox
