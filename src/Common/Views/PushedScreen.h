// What every pushed screen on a light background does: it lets the swipe-back gesture of its
// navigation controller work with itself as the gesture's delegate, and shows the dark status bar
// while it is on screen (the light one once it goes), never animated.
#pragma once

#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class PushedScreen {
public:
    PushedScreen() = delete;
    static void enableSwipeBack(platform::ViewController& screen,
                                std::weak_ptr<platform::GestureRecognizerDelegate> delegate);
    static void willAppear();
    static void willDisappear();
};

} // namespace veltrox
