// The on-screen keyboard. It shows while a text input is the first responder and posts
// "KeyboardWillShowNotification" / "KeyboardWillHideNotification" through the default
// notification centre, with userInfo {"endFrame": [x, y, width, height], "duration": seconds}
// (the frame in screen coordinates). Its primary language tells input methods apart
// ("zh-Hans" for pinyin, which composes marked text; "en-US" by default).
#pragma once

#include "platform/graphics/Geometry.h"

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

inline constexpr const char* KeyboardWillShowNotification = "KeyboardWillShowNotification";
inline constexpr const char* KeyboardWillHideNotification = "KeyboardWillHideNotification";

class Keyboard {
public:
    static constexpr double height = 216;
    static constexpr double animationDuration = 0.25;
    static Keyboard& shared();

    // What a keyboard notification's userInfo says: the animation's duration (animationDuration
    // when it says none) and the height of the end frame (0 when it says none).
    static double durationOf(const nlohmann::json& userInfo);
    static double endFrameHeightOf(const nlohmann::json& userInfo);

    bool isVisible() const { return m_visible; }
    // The keyboard's frame (with the input accessory on top) in screen coordinates; zero height when hidden.
    Rect frame() const;
    const std::string& primaryLanguage() const { return m_language; }
    void setPrimaryLanguage(std::string language) { m_language = std::move(language); }

    // Text inputs call these when they become or stop being the first responder. A show while
    // shown posts again when the accessory height changed (another field).
    void show(double accessoryHeight);
    void hide();
    void reset();

private:
    Keyboard() = default;
    void post(const char* name) const;
    bool m_visible = false;
    double m_accessoryHeight = 0;
    std::string m_language = "en-US";
};

} // namespace platform
