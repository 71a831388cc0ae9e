// The door of the API and file servers: it reads a request's envelope (on the file server, from the
// multipart body's "json" part), finds the key that opens its "signature" (the built-in server key or
// a session key the services issued), checks every member, and answers under the request's DES key
// as a test's script or the services tell. A request that cannot be opened is answered with the
// server's own texts. Every request is recorded with its answer once it is answered.
// Thread-safe: the servers' threads call it at once.
#pragma once

#include "peer/DesCipher.h"
#include "peer/Gate.h"
#include "peer/RecordedRequest.h"
#include "peer/Recorder.h"
#include "peer/RsaKey.h"
#include "peer/Services.h"

#include <httplib.h>

#include <memory>
#include <string>

namespace peer {

class ApiDesk {
public:
    ApiDesk(std::unique_ptr<DesCipher> des, std::shared_ptr<RsaKey> serverKey, Services& services, Gate& gate,
            Recorder& recorder);

    // `server` is "api" or "file".
    void handleCall(const std::string& server, const httplib::Request& req, httplib::Response& res);

private:
    // The request as received, with the problem of its envelope's form ("" when it has none).
    std::string read(const std::string& server, const httplib::Request& req, RecordedRequest& r) const;
    void openSignature(RecordedRequest& r) const;
    // Decrypts and checks everything after the envelope's form. Returns the problem and, when the
    // request cannot be answered under its DES key, the unencrypted text to answer.
    std::string open(RecordedRequest& r, std::string& plainAnswer) const;
    // The answer of an opened request: its script's, or the services'.
    void respond(httplib::Response& res, RecordedRequest& r);
    void answerCipher(httplib::Response& res, RecordedRequest& r, const std::string& text, int status,
                      const std::string& type) const;
    void answerPlain(httplib::Response& res, RecordedRequest& r, const std::string& text, int status,
                     const std::string& type) const;

    std::unique_ptr<DesCipher> des;
    std::shared_ptr<RsaKey> serverKey;
    Services& services;
    Gate& gate;
    Recorder& recorder;
};

} // namespace peer
