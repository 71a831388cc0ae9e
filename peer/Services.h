// The operator's interfaces behind the envelope: one handler per interface code (Handlers.h, by
// area) over the server's data (ServerState: accounts, sessions, profiles, favourites, feedback, the
// shop). An interface without a handler answers the body in its fixture file "<tid>.json" when there
// is one. Thread-safe: every handler runs under the services' lock.
#pragma once

#include "peer/Fixtures.h"
#include "peer/Handlers.h"
#include "peer/RecordedRequest.h"
#include "peer/Regions.h"
#include "peer/ServerState.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace peer {

class Services {
public:
    // A handler gets the decrypted request and the account of its session key ("" for the built-in
    // key) and returns the whole reply object {"header", "body"}. It runs under the services' lock.
    using Handler = peer::Handler;
    using Session = ServerState::Session;
    using Upload = ServerState::Upload;

    // Throws std::runtime_error when the account fixture is missing or broken. `regions` write out the
    // area of an order's delivery address.
    explicit Services(std::shared_ptr<const Fixtures> fixtures, Regions regions = {});

    nlohmann::json answer(const RecordedRequest& request, const std::string& account);
    void setHandler(const std::string& tid, Handler handler);

    std::vector<Session> sessions() const;
    // Issues a session key to the account of a phone number as a log-on would; nothing for an
    // unknown number.
    std::optional<Session> openSession(const std::string& phoneNo);
    // Ends every session of the account (the server forgets its keys).
    void dropSessions(const std::string& userAccount);
    std::optional<Upload> upload(const std::string& name) const;
    std::string verifyCode() const;
    // The hotspot switch is flipped by the grant and stop interfaces.
    void setAdmitHook(std::function<void(bool)> hook);

private:
    mutable std::mutex mutex;
    ServerState state;
    HandlerTable handlers;
};

} // namespace peer
