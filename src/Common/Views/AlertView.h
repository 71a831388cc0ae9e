// The full-screen confirm/cancel overlay over the key window. It fades in over 0.2 s; confirming
// tells the delegate first and then fades out like cancelling, which tells nobody. The key window
// holds the overlay until its fade-out ends.
//
//     auto alert = AlertView::showAlertView();
//     alert->delegate = weak_from_this();
#pragma once

#include "Common/Views/AlertViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <any>

namespace veltrox {

class AlertView : public platform::View {
public:
    static constexpr double fadeDuration = 0.2;

    // A new overlay on the key window (nullptr when there is none), fading in.
    static std::shared_ptr<AlertView> showAlertView();

    void doConfirm(const std::any& sender = {});
    void doCancel(const std::any& sender = {});
    void cancel(const std::any& sender = {});

    std::weak_ptr<platform::View> bgView;
    std::weak_ptr<platform::LayoutConstraint> horLineHeight;
    std::weak_ptr<platform::LayoutConstraint> verLineWidth;
    std::weak_ptr<AlertViewDelegate> delegate;

    std::string className() const override { return "AlertView"; }

private:
    AlertView();
    // The "AlertView" layout: the dimming cover, the dialog box, its message, the two buttons and
    // the separator lines.
    static std::shared_ptr<AlertView> loadFromNib();
    void awakeFromNib();
    void dismiss();
};

} // namespace veltrox
