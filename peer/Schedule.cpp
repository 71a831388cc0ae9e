#include "peer/Schedule.h"

#include <utility>

namespace peer {

void Schedule::at(int64_t dueMs, Event event) {
    events.emplace(dueMs, std::move(event));
}

void Schedule::runDue(int64_t nowMs) {
    while (!events.empty() && events.begin()->first <= nowMs) {
        // Taken out first: the event may file more, which must not disturb the one running.
        Event event = std::move(events.begin()->second);
        events.erase(events.begin());
        event();
    }
}

} // namespace peer
