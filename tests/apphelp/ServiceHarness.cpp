/*
 * Builds the world a service call runs in and takes it down again. The constructor starts the
 * peer, then points the settings and both shared clients at the addresses and key it reports. The
 * destructor cancels outstanding work, checks that nothing is left running and only then stops the
 * peer.
 */
#include "tests/apphelp/ServiceHarness.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/Common.h"
#include "Service/FileAppClient.h"
#include "Service/ServiceRequest.h"
#include "Service/UserService.h"
#include "Service/WiFiAppClient.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"

namespace veltrox::test {

ServiceRig::ServiceRig() {
    // The peer dates what it hands out by the virtual clock.
    peer::PeerConfig config;
    // The peer reads this clock through a pointer into env, which is declared before peer and so
    // is destroyed after it.
    config.clock = peer::Clock::fromSeconds([clock = &env.clock()] { return clock->now(); });
    peer.start(config);
    AppSettings& settings = AppSettings::shared();
    settings.overrideValue("apiBaseUrl", peer.apiBaseUrl());
    settings.overrideValue("fileBaseUrl", peer.fileBaseUrl());
    settings.overrideValue("serverPublicKey", peer.serverPublicKey());
    // The clients are shared across tests, so each rig gives them its own peer's address.
    WiFiAppClient::sharedClient().resetBaseURL(peer.apiBaseUrl());
    FileAppClient::sharedClient().resetBaseURL(peer.fileBaseUrl());

    platform::PlistValue::Dictionary header{
        {"osType", "iOS"},           {"osVer", "8.4"},
        {"phoneModel", "iPhone 6"},  {"brand", "Apple"},
        {"channelId", "app store"},  {"imei", "6F1C0C7E-4B7A-4D2B-9E0C-0D3E2A1B5C4D"},
        {"imsi", "111111111111111"}, {"mac", "11:11:11:11:11:11"},
        {"resolution", "750*1334"}};
    platform::UserDefaults::standard().setObject("pubHeader", header);
    ServiceContext::install(context);
}

ServiceRig::~ServiceRig() {
    // Cancelled first, so that requests a test left open do not count as unfinished work in the
    // idle check below.
    ServiceRequest::cancelAPIRequests();
    ServiceRequest::cancelUploads();
    // Checked before the peer goes: its held answers would end with it.
    env.expectLeftIdle();
    peer.stop();
}

void ServiceRig::logOn() {
    auto answer = call<nlohmann::json>([](auto success, auto failed) {
        UserService::longon({{"phoneNo", "13800138000"}, {"password", "abc123456"}}, success, failed);
    });
    // ASSERT_TRUE leaves only logOn, not the calling test, which runs on after the recorded
    // failure.
    ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "no answer");
    // Dropping the log-on's own requests lets a test look at just what it sent itself.
    peer.clearRequests();
}

nlohmann::json ServiceRig::lastBody(const std::string& tid) const {
    auto requests = peer.requests(tid);
    return requests.empty() ? nlohmann::json() : requests.back().body;
}

std::string ServiceRig::errorLog() const {
    return Common::readErrorLogFromFile();
}

void ServiceRig::failTransport(const std::string& tid) {
    peer.script(tid, peer::Script::usual().withStatus(500).always());
}

} // namespace veltrox::test
