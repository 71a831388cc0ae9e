// Where the peer listens and where it finds its data. Empty paths and texts take the defaults
// below; port 0 takes any free port.
#pragma once

#include "peer/Clock.h"

#include <filesystem>
#include <string>

namespace peer {

struct PeerConfig {
    std::string host = "127.0.0.1";
    int apiPort = 0;     // "/transferconfigif/interfaceCall"
    int filePort = 0;    // "/filerecsysif/interfaceCall.if"
    int gatewayPort = 0; // the operator network's probe page "/gateway"
    int portalPort = 0;  // the hotspot's probe "/portal/probe" and the portal pages under "/smp/"
    int webPort = 0;     // the service's web pages and images

    std::filesystem::path sourceDir;      // default: the source tree this peer was built from
    std::filesystem::path fixturesDir;    // default: <sourceDir>/peer/fixtures
    std::filesystem::path privateKeyFile; // default: <sourceDir>/peer/keys/server-private.pem
    std::filesystem::path settingsFile;   // default: <sourceDir>/resources/settings.json
    std::string desVector;                // default: "desVector" of the settings file

    // The time the peer's dates follow (the fixtures' date markers, new orders, feedback): the
    // system clock when empty.
    Clock::Source clock;

    // The hidden values of the portal page.
    std::string mac = "3c970e4a6b1f";
    std::string nasIp = "10.254.12.1";
    std::string userIp = "10.38.105.27";
};

} // namespace peer
