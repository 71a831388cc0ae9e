// veltrox-peer: the operator side alone on loopback ports, for the demo and for trying the app by hand.
#include "peer/Peer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

// Goes to stderr both for a help request, which exits with 0, and for an unreadable command line,
// which exits with 2.
void usage() {
    std::cerr
        << "usage: veltrox-peer [--api PORT] [--file PORT] [--gateway PORT] [--portal PORT] [--web PORT]\n"
           "                    [--source DIR] [--fixtures DIR] [--key FILE] [--settings FILE]\n"
           "Ports default to 8000 8001 8002 8003 8004; 0 takes any free port.\n";
}

} // namespace

// Exits with 0 after a signal has stopped the peer or after help, 1 when the start throws, and 2
// for bad arguments.
int main(int argc, char** argv) {
    peer::PeerConfig config;
    config.apiPort = 8000;
    config.filePort = 8001;
    config.gatewayPort = 8002;
    config.portalPort = 8003;
    config.webPort = 8004;
    // Both maps point into `config`, so parsing writes straight to its members. A new port or path
    // option needs an entry here and a line in `usage`.
    std::map<std::string, int*> ports{{"--api", &config.apiPort},
                                      {"--file", &config.filePort},
                                      {"--gateway", &config.gatewayPort},
                                      {"--portal", &config.portalPort},
                                      {"--web", &config.webPort}};
    std::map<std::string, std::filesystem::path*> paths{{"--source", &config.sourceDir},
                                                        {"--fixtures", &config.fixturesDir},
                                                        {"--key", &config.privateKeyFile},
                                                        {"--settings", &config.settingsFile}};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Tested before the check for a value, because help is the one option that takes none.
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        // Steps over the value, so the loop moves on by pairs.
        std::string value = argv[++i];
        if (auto it = ports.find(arg); it != ports.end()) {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            // Trailing text as in "80x" leaves `end` short of the terminator. A number too large
            // for long comes back as its limit and fails the range test.
            if (*end != '\0' || port < 0 || port > 65535) {
                std::cerr << "veltrox-peer: bad port " << value << "\n";
                return 2;
            }
            *it->second = static_cast<int>(port);
        } else if (auto pit = paths.find(arg); pit != paths.end()) {
            *pit->second = value;
        } else {
            usage();
            return 2;
        }
    }

    // Blocking has to come before the start: a thread made earlier would keep the signals open,
    // and the default action would end the process without `peer.stop()`. It also holds a signal
    // that arrives during the start until sigwait takes it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // the server threads inherit the mask

    peer::Peer peer;
    try {
        peer.start(config);
    } catch (const std::exception& e) {
        std::cerr << "veltrox-peer: " << e.what() << "\n";
        return 1;
    }
    // The closing std::endl flushes the addresses before main goes to sleep below, even when the
    // output is piped.
    std::cout << "API server      " << peer.apiBaseUrl() << "/transferconfigif/interfaceCall\n"
              << "file server     " << peer.fileBaseUrl() << "/filerecsysif/interfaceCall.if\n"
              << "gateway probe   " << peer.gatewayProbeUrl() << "\n"
              << "portal probe    " << peer.portalProbeUrl() << "\n"
              << "portal page     " << peer.portalPageUrl() << "\n"
              << "web site        " << peer.webBaseUrl() << "/\n"
              << "verify code     " << peer.verifyCode() << "\n"
              << "Ctrl-C stops." << std::endl;
    // Waits here for SIGINT or SIGTERM. The signal is taken as an ordinary return, so the stop
    // runs in normal code, not in a signal handler.
    int received = 0;
    sigwait(&signals, &received);
    peer.stop();
    return 0;
}
