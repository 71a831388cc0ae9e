/*
 * Keeps the ids of played sounds in one shared list that grows until resetForTesting() empties it.
 */
#include "platform/device/SystemSound.h"

#include "platform/device/SharedKit.h"

namespace platform {

SystemSound& SystemSound::shared() {
    return sharedKit<SystemSound>();
}

void SystemSound::play(SystemSoundID sound) {
    m_played.push_back(sound);
}

void SystemSound::resetForTesting() {
    m_played.clear();
}

} // namespace platform
