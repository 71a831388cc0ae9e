// The dialog that asks whether to extend an order's receipt time. Its owner fills the question
// into `titleLbl`, sets the delegate, and shows it centred on a dimming cover; the two buttons
// report to the delegate.
#pragma once

#include "Order/OrderRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class ExtendTimeView : public platform::View {
public:
    static constexpr const char* sureTitle = "确定";
    static constexpr const char* cancelTitle = "取消";
    static std::shared_ptr<ExtendTimeView> loadFromNib();

    std::shared_ptr<platform::Label> titleLbl;
    std::shared_ptr<platform::Button> sureBtn, cancelBtn;
    std::shared_ptr<platform::LayoutConstraint> line01Height, line02Height;
    std::weak_ptr<ExtendTimeDelegate> delegate;

    void sure();
    void cancel();
    void layoutSubviews() override;
    std::string className() const override { return "ExtendTimeView"; }

private:
    ExtendTimeView();
    std::shared_ptr<platform::View> m_line01, m_line02;
};

} // namespace veltrox
