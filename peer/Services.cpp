/*
 * Puts one mutex in front of the server state and the handler table, and each public method holds
 * it while it works. The constructor fills the table area by area; a request is then answered by
 * the handler of its code or, without one, from fixture data. Results are returned by value, so
 * they stay usable after the lock is released.
 */
#include "peer/Services.h"

#include "peer/Reply.h"

namespace peer {

Services::Services(std::shared_ptr<const Fixtures> fixtures, Regions regions)
    : state(std::move(fixtures), std::move(regions)) {
    addAccountHandlers(handlers, state);
    addProfileHandlers(handlers, state);
    addWiFiHandlers(handlers, state);
    addContentHandlers(handlers, state);
    addShopHandlers(handlers, state);
    addOrderHandlers(handlers, state);
}

void Services::setHandler(const std::string& tid, Handler handler) {
    std::lock_guard lock(mutex);
    // Replaces any handler the constructor registered for the same code.
    handlers[tid] = std::move(handler);
}

void Services::setAdmitHook(std::function<void(bool)> hook) {
    std::lock_guard lock(mutex);
    state.admitHook = std::move(hook);
}

std::vector<Services::Session> Services::sessions() const {
    std::lock_guard lock(mutex);
    return state.issued;
}

std::optional<Services::Session> Services::openSession(const std::string& phoneNo) {
    std::lock_guard lock(mutex);
    ServerState::Account* a = state.byPhone(phoneNo);
    if (!a) return std::nullopt;
    return state.issue(*a);
}

void Services::dropSessions(const std::string& userAccount) {
    std::lock_guard lock(mutex);
    std::erase_if(state.issued, [&](const Session& s) { return s.userAccount == userAccount; });
}

std::optional<Services::Upload> Services::upload(const std::string& name) const {
    std::lock_guard lock(mutex);
    auto it = state.uploads.find(name);
    if (it == state.uploads.end()) return std::nullopt;
    return it->second;
}

std::string Services::verifyCode() const {
    std::lock_guard lock(mutex);
    return state.code;
}

nlohmann::json Services::answer(const RecordedRequest& r, const std::string& account) {
    std::lock_guard lock(mutex);
    // A handler comes first, then the bodies kept from startup, then a fixture read for this
    // request. The handler runs with the mutex held, and the mutex is not recursive, so a handler
    // must not call back into Services.
    if (auto it = handlers.find(r.tid); it != handlers.end()) return it->second(r, account);
    if (auto it = state.readOnce.find(r.tid); it != state.readOnce.end()) return reply::ok(it->second);
    if (auto body = state.fixtures->json(r.tid + ".json")) return reply::ok(*body);
    return reply::rejection("01004", "接口暂未开放");
}

} // namespace peer
