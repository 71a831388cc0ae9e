/*
 * Finds the app's state, window and root scene through the shared application, and checks network
 * names against the settings. Nothing is cached here, so each call reflects the current delegate
 * and windows.
 */
#include "Common/Util/AppState.h"

#include "Common/Util/AppSettings.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

namespace veltrox {

std::shared_ptr<AppState> AppState::shared() {
    // The cast gives null both for no delegate and for one that is not an AppState.
    return std::dynamic_pointer_cast<AppState>(platform::Application::shared().delegate());
}

std::shared_ptr<platform::Window> AppState::mainWindow() {
    auto delegate = platform::Application::shared().delegate();
    return delegate ? delegate->window() : nullptr;
}

std::shared_ptr<platform::ViewController> AppState::activityViewController() {
    auto window = platform::Window::keyWindow();
    if (!window || window->windowLevel() != 0) {
        // A key window at another level is passed over for the first one at level 0.
        window = nullptr;
        for (auto& w : platform::Application::shared().windows())
            if (w->windowLevel() == 0) {
                window = w;
                break;
            }
    }
    if (!window || window->subviews().empty()) return nullptr;
    return window->rootViewController();
}

bool AppState::isOperatorSSID(const std::string& ssid) {
    const auto names = AppSettings::shared().value("operatorSSIDs");
    // An empty name is refused before the list is searched, so an empty entry there cannot match
    // it.
    if (ssid.empty() || !names.is_array()) return false;
    for (const auto& name : names)
        if (name.is_string() && name.get<std::string>() == ssid) return true;
    return false;
}

} // namespace veltrox
