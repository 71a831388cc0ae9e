#include "platform/ui/Appearance.h"

namespace platform {

NavigationBarAppearance& Appearance::navigationBar() {
    static NavigationBarAppearance appearance;
    return appearance;
}

TabBarItemAppearance& Appearance::tabBarItem() {
    static TabBarItemAppearance appearance;
    return appearance;
}

void Appearance::reset() {
    navigationBar() = {};
    tabBarItem() = {};
}

} // namespace platform
