/*
 * Starts, stops and steers a set of five HTTP listeners (api, file, gateway, portal, web) that
 * share one host and one state object. A start completes the configuration, loads the cipher and
 * key, binds the ports, builds the fixtures and services from the bound ports, then the desk and
 * the site, installs the routes, and only then lets the listeners run. Calls to the api and file
 * listeners go through the desk, while the site answers the other three. The remaining methods
 * pass through to the gate, recorder, hotspot flags or services, and those that need the services
 * check for a started peer first.
 */
#include "peer/Peer.h"

#include "peer/ApiDesk.h"
#include "peer/DesCipher.h"
#include "peer/Fixtures.h"
#include "peer/Gate.h"
#include "peer/Listener.h"
#include "peer/PlainSite.h"
#include "peer/Recorder.h"
#include "peer/RsaKey.h"

#include <httplib.h>

#include <atomic>
#include <map>
#include <stdexcept>

#ifndef VELTROX_PEER_SOURCE_DIR
// When the build defines no source directory, the default paths are relative to the process's
// working directory, so the peer must then be run from the root of the source tree.
#define VELTROX_PEER_SOURCE_DIR "."
#endif

namespace peer {

namespace {

using json = nlohmann::json;

constexpr const char* kApiPath = "/transferconfigif/interfaceCall";
constexpr const char* kFilePath = "/filerecsysif/interfaceCall.if";
// Carries the Content-Type the client sent, because keepBodiesWhole overwrites the real header.
constexpr const char* kOriginalContentType = "X-Peer-Original-Content-Type";

// The configuration with its defaults filled in: the source tree's keys, fixtures and settings, and
// the DES vector of the settings. `homePage` gets the service's home page.
PeerConfig completed(PeerConfig c, std::string& homePage) {
    // The source directory comes first because the three paths below are built from it. A field
    // the caller has set is left as given.
    if (c.sourceDir.empty()) c.sourceDir = VELTROX_PEER_SOURCE_DIR;
    if (c.fixturesDir.empty()) c.fixturesDir = c.sourceDir / "peer" / "fixtures";
    if (c.privateKeyFile.empty()) c.privateKeyFile = c.sourceDir / "peer" / "keys" / "server-private.pem";
    if (c.settingsFile.empty()) c.settingsFile = c.sourceDir / "resources" / "settings.json";
    // Parsing with exceptions off turns malformed JSON into a discarded value, for which
    // is_object() is false. Bad settings therefore stop the start only when the DES vector has to
    // come from them; with a vector given by the caller, the home page just becomes empty.
    json settings = json::parse(readFile(c.settingsFile), nullptr, false);
    if (c.desVector.empty()) {
        if (!settings.is_object() || !settings.contains("desVector") || !settings["desVector"].is_string())
            throw std::runtime_error("no \"desVector\" in " + c.settingsFile.string());
        c.desVector = settings["desVector"];
    }
    // The service's home page, where the captive portal sends a phone it has not admitted yet.
    homePage = settings.is_object() ? settings.value("homePagePrefix", "") : "";
    return c;
}

// cpp-httplib would split a multipart body itself, losing the order of the parts and their headers;
// the API and file servers keep every body whole and read it with their own parser.
void keepBodiesWhole(httplib::Server& server) {
    // The handler runs before the body is read, which is what makes the change of type take
    // effect. For example, "multipart/form-data; boundary=x" becomes "application/octet-stream",
    // and the first value, boundary included, moves to the extra header. A request without a
    // Content-Type passes unchanged.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        auto& headers = const_cast<httplib::Headers&>(req.headers); // the request itself is not const
        if (auto it = headers.find("Content-Type"); it != headers.end()) {
            // Copied before the overwrite, since the next line replaces the only place that holds
            // it.
            std::string original = it->second;
            it->second = "application/octet-stream";
            headers.emplace(kOriginalContentType, original);
        }
        // Unhandled lets the server go on to the normal routes; Handled would end the request
        // here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

} // namespace

// The peer's parts, each with its own job: the five listeners, the door of the API and file servers
// (ApiDesk), the plain servers' site (PlainSite), the scripts and holds (Gate), the record of what
// came (Recorder) and the services behind them.
struct Peer::Impl {
    PeerConfig config;
    // Atomic, so running() may be asked from another thread than the one that starts or stops the
    // peer.
    std::atomic<bool> isRunning{false};
    Listener api, file, gateway, portal, web;
    std::shared_ptr<const Fixtures> fixtures;
    std::unique_ptr<Services> services;
    std::shared_ptr<RsaKey> serverKey;
    std::unique_ptr<ApiDesk> desk;
    std::unique_ptr<PlainSite> site;
    Gate gate;
    Recorder recorder;
    PlainSite::Hotspot hotspot;

    std::string base(int port) const { return "http://" + config.host + ":" + std::to_string(port); }
    std::string portalPageUrl() const {
        return base(portal.port()) + "/smp/login.html?wlanuserip=" + config.userIp +
               "&wlanacname=" + config.nasIp + "&ssid=Veltrox";
    }
    // Points at this object's own members, so an Impl must stay where it was created; Peer keeps
    // it on the heap behind a unique_ptr.
    Listener* listeners[5] = {&api, &file, &gateway, &portal, &web};

    // Binds every listener and reads the fixtures and the services, which name the bound ports.
    void bindAll(const std::string& homePage) {
        try {
            // All five ports are bound before the fixtures are built, because base() puts each
            // listener's port() into the URLs they receive.
            api.bind(config.host, config.apiPort);
            file.bind(config.host, config.filePort);
            gateway.bind(config.host, config.gatewayPort);
            portal.bind(config.host, config.portalPort);
            web.bind(config.host, config.webPort);
            fixtures =
                std::make_shared<Fixtures>(config.fixturesDir,
                                           std::map<std::string, std::string>{{"web", base(web.port())},
                                                                              {"portal", base(portal.port())},
                                                                              {"api", base(api.port())},
                                                                              {"file", base(file.port())},
                                                                              {"home", homePage}},
                                           Clock(config.clock));
            services = std::make_unique<Services>(
                fixtures, Regions::read(config.sourceDir / "resources" / "data" / "region.csv"));
        } catch (...) {
            // A failure at any point above gives up all five listeners, including those not bound
            // yet, so drop() has to accept both. The original exception then goes on to the
            // caller.
            for (Listener* l : listeners)
                l->drop();
            throw;
        }
    }

    // Needs services, desk and site in place: the site is used at once, and the desk as soon as a
    // call arrives.
    void route() {
        services->setAdmitHook([this](bool admit) { hotspot.admitted = admit; });
        for (Listener* l : {&api, &file})
            keepBodiesWhole(l->server());
        api.server().Post(kApiPath, [this](const httplib::Request& req, httplib::Response& res) {
            desk->handleCall("api", req, res);
        });
        file.server().Post(kFilePath, [this](const httplib::Request& req, httplib::Response& res) {
            desk->handleCall("file", req, res);
        });
        site->routeHotspot(gateway.server(), portal.server());
        site->routeWeb(web.server());
    }
};

Peer::Peer() : impl(std::make_unique<Impl>()) {}

Peer::~Peer() {
    stop();
}

void Peer::start(const PeerConfig& given) {
    // Thrown outside the try block, so a second start arrives as a logic_error, while failures of
    // the start itself arrive as a runtime_error with a prefix.
    if (impl->isRunning) throw std::logic_error("Peer: already running");
    try {
        startServers(given);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Peer: cannot start: ") + e.what());
    }
}

void Peer::startServers(const PeerConfig& given) {
    std::string homePage;
    impl->config = completed(given, homePage);
    // The cipher and the key are made before bindAll, so an exception from a bad vector or key
    // file leaves no port bound.
    auto des = std::make_unique<DesCipher>(impl->config.desVector);
    impl->serverKey = RsaKey::fromPrivatePemFile(impl->config.privateKeyFile);
    impl->bindAll(homePage);
    // Desk and site are rebuilt on each start because bindAll has just replaced the services they
    // are given.
    impl->desk = std::make_unique<ApiDesk>(std::move(des), impl->serverKey, *impl->services, impl->gate,
                                           impl->recorder);
    impl->site = std::make_unique<PlainSite>(impl->config, impl->portalPageUrl(), impl->fixtures,
                                             *impl->services, impl->gate, impl->recorder, impl->hotspot);
    impl->route();
    // Opened before the first listener runs, so that no request meets the gate as an earlier
    // stop() closed it.
    impl->gate.open();
    for (Listener* l : impl->listeners)
        l->run();
    // Set last, so running() is true only once run() has returned for every listener.
    impl->isRunning = true;
}

void Peer::hold(const std::string& tid) {
    impl->gate.hold(tid);
}

void Peer::release(const std::string& tid) {
    impl->gate.release(tid);
}

bool Peer::releaseOne(const std::string& tid, Pick pick) {
    // Any pick other than Oldest counts as Newest.
    return impl->gate.releaseOne(tid, pick == Pick::Oldest ? Gate::Pick::Oldest : Gate::Pick::Newest);
}

size_t Peer::heldAnswers() const {
    return impl->gate.waiting();
}

// Also called by the destructor, so it runs on a peer that never started or was stopped already;
// close() and halt() must accept that.
void Peer::stop() {
    impl->isRunning = false;
    impl->gate.close();
    for (Listener* l : impl->listeners)
        l->halt();
}

bool Peer::running() const {
    return impl->isRunning;
}

int Peer::apiPort() const {
    return impl->api.port();
}
int Peer::filePort() const {
    return impl->file.port();
}
int Peer::gatewayPort() const {
    return impl->gateway.port();
}
int Peer::portalPort() const {
    return impl->portal.port();
}
int Peer::webPort() const {
    return impl->web.port();
}
std::string Peer::apiBaseUrl() const {
    return impl->base(impl->api.port());
}
std::string Peer::fileBaseUrl() const {
    return impl->base(impl->file.port());
}
std::string Peer::gatewayProbeUrl() const {
    return impl->base(impl->gateway.port()) + "/gateway";
}
std::string Peer::portalProbeUrl() const {
    return impl->base(impl->portal.port()) + "/portal/probe";
}
std::string Peer::portalPageUrl() const {
    return impl->portalPageUrl();
}
std::string Peer::portalServerUrl() const {
    return impl->base(impl->portal.port());
}
std::string Peer::portalPrefix() const {
    return impl->base(impl->portal.port()) + "/smp";
}
std::string Peer::webBaseUrl() const {
    return impl->base(impl->web.port());
}
std::string Peer::serverPublicKey() const {
    // Empty until a start has loaded the key; stop() leaves the key in place, so it can still be
    // read afterwards.
    return impl->serverKey ? impl->serverKey->publicKeyBase64() : "";
}
std::string Peer::verifyCode() const {
    return impl->services ? impl->services->verifyCode() : "";
}

void Peer::script(const std::string& key, Script s) {
    impl->gate.script(key, std::move(s));
}

void Peer::clearScripts(const std::string& key) {
    impl->gate.clearScripts(key);
}

void Peer::clearScripts() {
    impl->gate.clearScripts();
}

void Peer::setHandler(const std::string& tid, Services::Handler handler) {
    // Handlers live in the services, which each start creates anew, so they have to be set again
    // after a restart.
    if (!impl->services) throw std::logic_error("start the peer before setting handlers");
    impl->services->setHandler(tid, std::move(handler));
}

std::vector<RecordedRequest> Peer::requests() const {
    return impl->recorder.requests();
}

std::vector<RecordedRequest> Peer::requests(const std::string& tid) const {
    return impl->recorder.requests(tid);
}

void Peer::clearRequests() {
    impl->recorder.clear();
}

int Peer::hits(const std::string& path) const {
    return impl->recorder.hits(path);
}

void Peer::setAdmitted(bool admitted) {
    // The same flag is written by the admit hook of the services, so the latest of the two writes
    // counts.
    impl->hotspot.admitted = admitted;
}
bool Peer::admitted() const {
    return impl->hotspot.admitted;
}
void Peer::setInsideOperatorNetwork(bool inside) {
    impl->hotspot.inside = inside;
}

std::pair<std::string, std::string> Peer::openSession(const std::string& phoneNo) {
    // Two different refusals: logic_error when there are no services yet, invalid_argument when
    // the phone number has no account.
    if (!impl->services) throw std::logic_error("start the peer before opening sessions");
    auto session = impl->services->openSession(phoneNo);
    if (!session) throw std::invalid_argument("no account with the phone number " + phoneNo);
    return {session->key->publicKeyBase64(), session->userAccount};
}

void Peer::dropSessions(const std::string& userAccount) {
    // Does nothing before the first start, when there can be no sessions to drop.
    if (impl->services) impl->services->dropSessions(userAccount);
}

} // namespace peer
