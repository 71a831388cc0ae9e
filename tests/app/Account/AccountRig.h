// What the account screens' fixtures share, held as a member: the service rig (virtual time,
// sandbox, the local peer) plus a fresh application, the storyboard "Main" and a shown key window
// with a scene as its root; and free helpers that set the screen's height and read the screen.
//
//     class Settings : public testing::Test {
//     protected:
//         AccountRig rig;
//     };
#pragma once

#include "tests/apphelp/ServiceHarness.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrox::test {

// A phone screen `pixelHeight` pixels high: 960, 1136, 1334 (the default) or 2208.
void setScreen(int pixelHeight);
// The front controller of the key window (the top of a navigation stack, the presented one).
std::shared_ptr<platform::ViewController> frontController();
template <typename T> std::shared_ptr<T> front() {
    return std::dynamic_pointer_cast<T>(frontController());
}
// The root controller of the key window; null without one.
std::shared_ptr<platform::ViewController> root();
std::shared_ptr<platform::TextField> field(const std::string& placeholder);
std::shared_ptr<platform::Button> button(const std::string& title);
bool shows(const std::string& text);
// The texts of the toasts on the key window (a toast fades from its first moment, so the
// inspector's visibility rule does not see it), oldest first.
std::vector<std::string> toasts();
bool toasted(const std::string& text);
// Taps the button `title` of the alert on screen.
bool tapAlertButton(const std::string& title);

class AccountRig : public ServiceRig {
public:
    AccountRig();
    ~AccountRig();

    // A new key window whose root is the scene `id` of storyboard "Main"; returns the root.
    std::shared_ptr<platform::ViewController> showScene(const std::string& id);
    // `controller` pushed on a new navigation stack that is the key window's root.
    void showPushed(const std::shared_ptr<platform::ViewController>& controller);
    // Waits (real time) until `tid` has reached the peer `count` times.
    bool waitForRequests(const std::string& tid, size_t count = 1);
    // Waits (real time) until `done`, then lets the overlay fade.
    bool settle(const std::function<bool()>& done);

    std::shared_ptr<platform::Window> window;
};

} // namespace veltrox::test
