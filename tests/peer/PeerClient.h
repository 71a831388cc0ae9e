#pragma once

// A small client of the peer for its own tests: builds envelopes the way the wire rules say and posts
// them with cpp-httplib. (The test that checks the peer against an independent implementation builds
// its envelope with the openssl command-line tool instead.)

#include "peer/Codec.h"
#include "peer/DesCipher.h"
#include "peer/Envelope.h"
#include "peer/Peer.h"
#include "peer/RsaKey.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace peertest {

std::filesystem::path sourceDir();
nlohmann::json deviceHeader();
// The body of a submission (IF00171018) as the order confirmation sends it: `type` "1" a purchase,
// "2" a lottery entry.
nlohmann::json submission(const std::string& goods, const std::string& ptId, const std::string& type,
                          const std::string& count, const std::string& receiver, const std::string& delivery,
                          const std::string& phone = "13800138000");

struct Call {
    Call(std::string tid, nlohmann::json body = nlohmann::json::object(), std::string useraccount = {},
         std::string publicKey = {})
        : tid(std::move(tid)), body(std::move(body)), useraccount(std::move(useraccount)),
          publicKey(std::move(publicKey)) {}
    std::string tid;
    nlohmann::json body;
    std::string useraccount;
    std::string publicKey; // Base64 DER; empty: the built-in server key
};

struct Answer {
    int status = 0;
    std::string contentType;
    std::string raw;
    nlohmann::json reply; // decrypted and parsed; null when it did not decrypt to JSON
};

class PeerClient {
public:
    explicit PeerClient(peer::Peer& peer);

    // The envelope of a call, every member filled as the app fills it.
    nlohmann::json envelope(const Call& call) const;
    Answer post(const Call& call);
    Answer postEnvelope(const nlohmann::json& envelope);
    Answer postRaw(const std::string& body, const std::string& contentType);
    Answer upload(const Call& call, const std::vector<peer::MultipartPart>& images);
    // Logs on with the fixture account's password; returns the session key and account.
    std::pair<std::string, std::string> logOn(const std::string& phone, const std::string& password);
    Answer decrypt(const httplib::Result& result) const;

    std::string desKey = "Qx7+bT2/";
    peer::DesCipher des{"12345678"};

private:
    peer::Peer& peer;
    httplib::Client api;
    httplib::Client file;
};

// What the peer's tests stand on, held by each fixture: a started peer and a client of it. The peer's clock
// stands at `now` (2026-12-14 09:00:00 UTC) until a test moves it.
class PeerRig {
public:
    PeerRig() {
        peer::PeerConfig config;
        config.clock = [this] { return now.load(); };
        peer.start(config);
        client = std::make_unique<PeerClient>(peer);
    }
    PeerRig(const PeerRig&) = delete;
    PeerRig& operator=(const PeerRig&) = delete;

    // Read by the peer's threads while a test moves it.
    std::atomic<std::chrono::system_clock::time_point> now{
        std::chrono::system_clock::from_time_t(1797238800)};
    peer::Peer peer;
    std::unique_ptr<PeerClient> client;
};

} // namespace peertest
