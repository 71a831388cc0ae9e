// Usage statistics: counts app uses (one per return after a 35-minute gap) and, every 300 seconds
// while a user is logged on, uploads the statistics counters and the error log. What the server
// confirms is taken away; anything counted or logged meanwhile stays for the next upload.
//
// Main thread. The timer belongs to the uploader and stops with it.
//
//     m_uploader = UsageUploader::create();
//     m_uploader->start();
#pragma once

#include "platform/foundation/Forward.h"

#include <memory>

namespace veltrox {

class UsageUploader : public std::enable_shared_from_this<UsageUploader> {
public:
    static std::shared_ptr<UsageUploader> create();
    ~UsageUploader();

    // Schedules the 300-second upload.
    void start();

    // Counts one app use when the last use is unknown or at least 35 minutes ago, and notes now.
    static void updateAppUseTimes();
    static void updateAppUseTimeOnce();
    // Uploads the counters and the error log (nothing when no user is logged on).
    static void uploadStatistics();
    // Reads the user's counters, sends them, and on success takes away exactly what was sent.
    static void uploadCounters();

protected:
    UsageUploader() = default;

private:
    void tick();

    std::shared_ptr<platform::Timer> m_timer;
};

} // namespace veltrox
