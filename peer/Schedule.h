// Deadlines by time: what the shop's clock changes when it passes a moment (an unpaid order closing,
// a voucher's end, a receipt deadline, a shipment or a refund finishing). Whoever holds the state
// files an event at its moment; when a request comes, the holder runs the events due by then, so a
// request costs what changed since the last one, never a walk over everything held.
//
// Guarantees: due events run earliest first, and events of one moment in the order they were filed.
// An event may file more; one due by the same `now` runs in the same call. An event is a closure that
// checks the state it finds (an order paid meanwhile is no longer closed by its payment deadline).
//
//     schedule.at(placedMs + kTimeToPayMs, [this, account, id] { closeIfUnpaid(account, id); });
//     schedule.runDue(clock.nowMs());
//
// Not thread-safe: its holder calls it under the services' lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace peer {

class Schedule {
public:
    using Event = std::function<void()>;

    void at(int64_t dueMs, Event event);
    // Runs every event due at or before `nowMs`, earliest first.
    void runDue(int64_t nowMs);
    size_t pending() const { return events.size(); }

private:
    std::multimap<int64_t, Event> events; // equal keys keep the order they were filed in
};

} // namespace peer
