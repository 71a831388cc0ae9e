// The process-wide instance of an outside kit, put back by SimulatedDevice::resetForTesting().
//
// Kits are made on first use and live as long as the process; each registers its
// resetForTesting() with the simulated device then, so a test environment (which resets the
// simulated device) starts every test with fresh kits.
//
//     ShareKit& ShareKit::shared() { return sharedKit<ShareKit>(); }
//     // in the class: template <typename T> friend T& sharedKit();   (for a private constructor)
#pragma once

#include "platform/foundation/SimulatedDevice.h"

namespace platform {

template <typename Kit> Kit& sharedKit() {
    static Kit* instance = [] {
        auto* kit = new Kit();
        SimulatedDevice::addResetHandler([kit] { kit->resetForTesting(); });
        return kit;
    }();
    return *instance;
}

} // namespace platform
