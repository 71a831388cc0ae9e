// The operator side on loopback ports: API server, file server, gateway probe, captive portal and
// the service's web site, each on a thread of its own. Every method is thread-safe.
#pragma once

#include "peer/PeerConfig.h"
#include "peer/RecordedRequest.h"
#include "peer/Script.h"
#include "peer/Services.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace peer {

class Peer {
public:
    Peer();
    ~Peer(); // stops
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Binds every server and starts serving. Throws std::runtime_error when a port cannot be bound or
    // the key, settings or fixtures cannot be read.
    void start(const PeerConfig& config = {});
    void stop();
    bool running() const;

    int apiPort() const;
    int filePort() const;
    int gatewayPort() const;
    int portalPort() const;
    int webPort() const;
    std::string apiBaseUrl() const; // "http://127.0.0.1:<port>"
    std::string fileBaseUrl() const;
    std::string gatewayProbeUrl() const; // the probe page itself
    std::string portalProbeUrl() const;  // the captive portal's probe address
    std::string portalPageUrl() const;   // the portal page the probe redirects to
    std::string portalServerUrl() const; // "http://127.0.0.1:<port>", the portal server
    std::string portalPrefix() const;    // "http://127.0.0.1:<port>/smp"
    std::string webBaseUrl() const;
    // The built-in server key's public half (Base64 DER), as the app's settings carry it.
    std::string serverPublicKey() const;
    std::string verifyCode() const; // the SMS code the test service accepts

    // Scripts by interface code ("tid") for the API and file servers, or by path ("/portal/probe",
    // "/gateway", "/app/agreement.html") for the plain HTTP servers.
    void script(const std::string& tidOrPath, Script script);
    void clearScripts(const std::string& tidOrPath);
    void clearScripts();
    // Holds the answers of `tid`, an interface code or a plain server's path ("/portal/probe", a page):
    // each request is received (a path's hit counted) but waits for release(tid) before it is answered
    // and recorded (replies out of order, a slow server). stop() releases everything.
    void hold(const std::string& tid);
    void release(const std::string& tid);
    // Lets one held request of `tid` be answered while the others keep waiting: the oldest, or the
    // newest (a late reply to an earlier request). False when none of `tid` waits. Scripts are taken
    // as requests are answered, so one-shot scripts of `tid` go in the order of the releases.
    enum class Pick { Oldest, Newest };
    bool releaseOne(const std::string& tid, Pick pick = Pick::Oldest);
    // Answers waiting for a release now.
    size_t heldAnswers() const;
    // Replaces or adds the handler of an interface code.
    void setHandler(const std::string& tid, Services::Handler handler);

    // Every API or file request received, in order; those of one interface code; forgetting them (and
    // the hit counts).
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& tid) const;
    void clearRequests();
    // Hits of a path on the plain HTTP servers (gateway, portal, web).
    int hits(const std::string& path) const;

    // The captive portal: admitted phones get the success page from the probe, the others the script
    // redirect to the portal page. A granted free period admits the phone, a stop releases it.
    void setAdmitted(bool admitted);
    bool admitted() const;
    // Whether the phone is inside the operator network: the gateway probe page answers the success text.
    void setInsideOperatorNetwork(bool inside);
    // A session as a log-on of that phone number would open it, without a request: {"rsaPubKey" (Base64
    // DER public key), "userAccount"}. Throws std::invalid_argument for an unknown number.
    std::pair<std::string, std::string> openSession(const std::string& phoneNo);
    // Ends every session of an account, as the server does when it loses its keys.
    void dropSessions(const std::string& userAccount);

private:
    void startServers(const PeerConfig& config);
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace peer
