// The phone's short system sounds (the shake tone, the "sent" chime), played by id.
//
// The simulated phone has no speaker: each played id is recorded, in order, for tests and the
// simulator. Main thread.
//
//     SystemSound::shared().play(1109);
//     SystemSound::shared().playedSounds();        // {1109}
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

using SystemSoundID = uint32_t;

class SystemSound {
public:
    static SystemSound& shared();

    void play(SystemSoundID sound);
    const std::vector<SystemSoundID>& playedSounds() const { return m_played; }

    void resetForTesting();

private:
    template <typename T> friend T& sharedKit();
    SystemSound() = default;
    std::vector<SystemSoundID> m_played;
};

} // namespace platform
