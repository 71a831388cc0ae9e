/*
 * Keeps the shared appearance values in function-local statics, built on first use, and registers
 * their reset once.
 */
#include "platform/ui/Appearance.h"

#include "platform/foundation/ProcessState.h"

namespace platform {

namespace {
void registerReset() {
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting(&Appearance::resetForTesting);
}
} // namespace

NavigationBarAppearance& Appearance::navigationBar() {
    static NavigationBarAppearance appearance;
    registerReset();
    return appearance;
}

TabBarItemAppearance& Appearance::tabBarItem() {
    static TabBarItemAppearance appearance;
    registerReset();
    return appearance;
}

void Appearance::resetForTesting() {
    // Assigns over the existing objects, so references handed out earlier stay valid and see the
    // defaults.
    navigationBar() = {};
    tabBarItem() = {};
}

} // namespace platform
