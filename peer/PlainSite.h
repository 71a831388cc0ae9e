// The peer's plain HTTP servers: the gateway's probe page (its success text only inside the
// operator's network), the captive portal (the probe, which sends a phone not admitted to the portal
// page by a script redirect; the page with its hidden inputs; the log-on that admits the phone) and
// the service's web site (its pages and pictures, the files uploaded to the file server, the forms).
// Each hit is counted, waits while its path is held and follows its path's script.
// Thread-safe: the servers' threads call it at once.
#pragma once

#include "peer/Fixtures.h"
#include "peer/Gate.h"
#include "peer/PeerConfig.h"
#include "peer/Recorder.h"
#include "peer/Services.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace peer {

// The bytes of a file. Throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& file);

class PlainSite {
public:
    // Where the phone stands: admitted by the captive portal, inside the operator's network.
    struct Hotspot {
        std::atomic<bool> admitted{false};
        std::atomic<bool> inside{true};
    };

    // `portalPage` is the address the probe sends a phone not admitted to.
    PlainSite(PeerConfig config, std::string portalPage, std::shared_ptr<const Fixtures> fixtures,
              Services& services, Gate& gate, Recorder& recorder, Hotspot& hotspot);

    void routeHotspot(httplib::Server& gateway, httplib::Server& portal);
    void routeWeb(httplib::Server& web);

private:
    // Counts the hit, waits while the path is held, and applies a script of the path; runs `usual`
    // unless the script replaces it.
    void serve(const httplib::Request& req, httplib::Response& res,
               const std::function<void(httplib::Response&)>& usual);

    PeerConfig config;
    std::string portalPage;
    std::shared_ptr<const Fixtures> fixtures;
    Services& services;
    Gate& gate;
    Recorder& recorder;
    Hotspot& hotspot;
};

} // namespace peer
