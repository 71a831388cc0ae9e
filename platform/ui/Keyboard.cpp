/*
 * Keeps the shared state of the on-screen keyboard and tells the rest of the program when it
 * changes. show and hide store the new state before they post, so the end frame sent with a
 * notification already describes the state being entered. Receivers read the payload back through
 * the two static helpers, which fall back to defaults.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace platform {

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

Rect Keyboard::frame() const {
    Rect screen = Screen::main().bounds();
    double h = height + m_accessoryHeight;
    if (!m_visible) return {0, screen.height(), screen.width(), h};
    return {0, screen.height() - h, screen.width(), h};
}

void Keyboard::show(double accessoryHeight) {
    if (m_visible && accessoryHeight == m_accessoryHeight) return;
    m_visible = true;
    m_accessoryHeight = accessoryHeight;
    post(KeyboardWillShowNotification);
}

void Keyboard::hide() {
    if (!m_visible) return;
    m_visible = false;
    post(KeyboardWillHideNotification);
}

// Changes the state silently: no hide notification goes out.
void Keyboard::reset() {
    m_visible = false;
    m_accessoryHeight = 0;
    m_language = "en-US";
}

double Keyboard::durationOf(const nlohmann::json& userInfo) {
    // Each check guards the next, because reading a missing key or a wrong type from const JSON is
    // an error.
    if (userInfo.is_object() && userInfo.contains("duration") && userInfo["duration"].is_number())
        return userInfo["duration"].get<double>();
    return animationDuration;
}

double Keyboard::endFrameHeightOf(const nlohmann::json& userInfo) {
    if (userInfo.is_object() && userInfo.contains("endFrame") && userInfo["endFrame"].is_array() &&
        userInfo["endFrame"].size() == 4 && userInfo["endFrame"][3].is_number())
        return userInfo["endFrame"][3].get<double>();
    return 0;
}

void Keyboard::post(const char* name) const {
    Rect f = frame();
    NotificationCenter::defaultCenter().post(
        name, {}, {{"endFrame", {f.x(), f.y(), f.width(), f.height()}}, {"duration", animationDuration}});
}

} // namespace platform
