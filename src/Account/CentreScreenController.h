// The common frame of the personal centre's pushed screens: loading enables the navigation
// controller's swipe-back gesture with the screen as its delegate; the dark status bar while the
// screen is about to show, the light one when it goes (neither animated); `doBack` pops.
#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace veltrox {

class CentreScreenController : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    // Pops the screen (animated). Screens with server calls cancel them first.
    virtual void doBack();

protected:
    CentreScreenController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The progress overlay "加载中" over the screen; removed and released once it has hidden.
    std::shared_ptr<platform::ProgressHUD> showBusy();
    // A "保存" button on the right of the navigation bar that calls `save`, a method of the
    // screen's own class, while the screen lives.
    template <typename T> void addSaveItem(void (T::*save)()) {
        navigationItem()->setRightBarButtonItem(platform::BarButtonItem::create("保存", self<T>(), save));
    }
    // One device pixel in points.
    static double hairline();
};

} // namespace veltrox
