// What a test wants the peer to answer to one interface (or one path of the plain HTTP servers)
// instead of, or on top of, its usual answer. Scripts for one key are used in order: one-shot
// scripts first, each once; then the sticky script, until it is cleared.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace peer {

struct Script {
    enum class Kind {
        Usual,     // the usual answer (fixture or handler); combine with a delay, status or content type
        Body,      // {"header": {"ret": "0", "errMsg": ""}, "body": body}, encrypted
        Reply,     // the whole reply object, encrypted as it is (odd headers, a number "ret", ...)
        Rejection, // {"header": {"ret", "errMsg"[, "errCode"]}, "body": {}}, encrypted
        Raw,       // text sent unencrypted as it is: re-login codes, plain JSON, an empty body
    };

    Kind kind = Kind::Usual;
    nlohmann::json json;                // Body: the body; Reply: the whole reply
    std::string ret;                    // Rejection
    std::string errMsg;                 // Rejection
    std::optional<std::string> errCode; // Rejection
    std::string raw;                    // Raw
    std::optional<int> status;          // HTTP status (200 otherwise)
    std::optional<std::string> contentType;
    std::chrono::milliseconds delay{0}; // real time before the answer; keep it small
    bool sticky = false;

    static Script usual() { return {}; }
    static Script body(nlohmann::json body) { return of(Kind::Body).withJson(std::move(body)); }
    static Script reply(nlohmann::json wholeReply) { return of(Kind::Reply).withJson(std::move(wholeReply)); }
    static Script rejection(std::string ret, std::string errMsg, std::optional<std::string> errCode = {}) {
        Script s = of(Kind::Rejection);
        s.ret = std::move(ret);
        s.errMsg = std::move(errMsg);
        s.errCode = std::move(errCode);
        return s;
    }
    static Script rawBody(std::string text) {
        Script s = of(Kind::Raw);
        s.raw = std::move(text);
        return s;
    }

    Script& withDelay(std::chrono::milliseconds d) {
        delay = d;
        return *this;
    }
    Script& withStatus(int code) {
        status = code;
        return *this;
    }
    Script& withContentType(std::string type) {
        contentType = std::move(type);
        return *this;
    }
    Script& always() {
        sticky = true;
        return *this;
    }

private:
    static Script of(Kind k) {
        Script s;
        s.kind = k;
        return s;
    }
    Script& withJson(nlohmann::json value) {
        json = std::move(value);
        return *this;
    }
};

} // namespace peer
