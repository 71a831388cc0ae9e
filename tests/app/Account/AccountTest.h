// The fixture of the account screens' tests: the service fixture (virtual time, sandbox, the local
// peer) plus a fresh application, the storyboard "Main", a screen of a chosen height and a shown key
// window with a scene as its root.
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

class AccountTest : public ServiceTest {
protected:
    AccountTest();
    ~AccountTest() override;

    // A phone screen `pixelHeight` pixels high: 960, 1136, 1334 (the default) or 2208.
    static void setScreen(int pixelHeight);
    // A new key window whose root is the scene `id` of storyboard "Main"; returns the root.
    std::shared_ptr<platform::ViewController> showScene(const std::string& id);
    // `controller` pushed on a new navigation stack that is the key window's root.
    void showPushed(const std::shared_ptr<platform::ViewController>& controller);
    // The front controller of the key window (the top of a navigation stack, the presented one).
    template <typename T> std::shared_ptr<T> front() const {
        return std::dynamic_pointer_cast<T>(frontController());
    }
    std::shared_ptr<platform::ViewController> frontController() const;
    std::shared_ptr<platform::ViewController> root() const;

    static std::shared_ptr<platform::TextField> field(const std::string& placeholder);
    static std::shared_ptr<platform::Button> button(const std::string& title);
    static bool shows(const std::string& text);
    // The texts of the toasts on the key window (a toast fades from its first moment, so the
    // inspector's visibility rule does not see it), oldest first.
    static std::vector<std::string> toasts();
    static bool toasted(const std::string& text);
    // Waits (real time) until `tid` has reached the peer `count` times.
    bool waitForRequests(const std::string& tid, size_t count = 1);
    // Waits (real time) until `done`, then lets the overlay fade.
    bool settle(const std::function<bool()>& done);
    // Taps the button `title` of the alert on screen.
    static bool tapAlertButton(const std::string& title);

    std::shared_ptr<platform::Window> window;
};

} // namespace veltrox::test
