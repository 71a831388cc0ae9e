// One request the API or file server received, kept as far as it could be read: the HTTP
// headers and body, the envelope's members, the recovered DES key and which RSA key opened it,
// the decrypted header and body, and what was answered. A request that was turned down says
// why; tests read these to check what the app sent.
#pragma once

#include "peer/Multipart.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace peer {

// Which RSA key opened the request's "signature".
enum class KeyKind { None, BuiltIn, Session };

// One request received by the API or file server, as far as it could be read.
struct RecordedRequest {
    std::string server; // "api" or "file"
    std::string path;
    std::vector<std::pair<std::string, std::string>> httpHeaders;
    std::string rawBody;
    std::vector<MultipartPart> parts; // file server: every part in order, "json" included

    nlohmann::json envelope; // the posted envelope object; null when it was not JSON
    std::string useraccount, sid, rid, tid, tver, sver, data, signature, msgId;

    std::string desKey; // the recovered 8-character DES key; empty when it was not found
    KeyKind keyKind = KeyKind::None;
    std::string sessionAccount; // the account the session key was issued to (KeyKind::Session)
    nlohmann::json header;      // the decrypted device header
    nlohmann::json body;        // the decrypted request body

    std::string problem;   // why the request was turned down; empty when it was well formed
    std::string replyText; // what was answered, before encryption
    int replyStatus = 200;

    bool accepted() const { return problem.empty(); }
    // The value of an HTTP request header, by name in any letter case; empty when absent.
    std::string httpHeader(const std::string& name) const;
    // The first part of that name; nullptr when absent.
    const MultipartPart* part(const std::string& name) const;
};

} // namespace peer
