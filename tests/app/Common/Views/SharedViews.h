// What a test of the shared views stands on, held by its fixture: the foundations, plus a window,
// storyboard "Main" registered, the shipped region database in Documents and the bundle's images.
#pragma once

#include "tests/app/Common/Util/Foundations.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace veltrox::test {

class SharedViews : public Foundations {
public:
    SharedViews();

    // A plain root screen inside a navigation stack, shown in the key window.
    void showNavigationRoot();
    // Pushes `screen` on the root stack and lets the transition finish.
    void push(const std::shared_ptr<platform::ViewController>& screen);
    // The texts of the toasts on the window, oldest first.
    std::vector<std::string> toasts() const;
    // Lets animations and transitions finish.
    void settle(double seconds = 1.0) { env.advance(seconds); }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace veltrox::test
