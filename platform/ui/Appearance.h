// Appearance defaults that every navigation bar and tab-bar item takes when it has no value of
// its own (the app sets them once at start-up).
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace platform {

struct NavigationBarAppearance {
    Color barTintColor = Color::rgb(248, 248, 248);
    Color tintColor = Color::rgb(0, 122, 255);
    Font titleFont = Font::boldSystemFont(17);
    Color titleColor = Color::black();
    bool translucent = true;
};

struct TabBarItemAppearance {
    Font normalFont = Font::systemFont(10);
    Color normalColor = Color::rgb(146, 146, 146);
    Font selectedFont = Font::systemFont(10);
    // Unset (clear) means the tab bar's tint colour.
    Color selectedColor = Color::clear();
};

class Appearance {
public:
    static NavigationBarAppearance& navigationBar();
    static TabBarItemAppearance& tabBarItem();
    // Back to the built-in defaults (tests).
    static void resetForTesting();
};

} // namespace platform
