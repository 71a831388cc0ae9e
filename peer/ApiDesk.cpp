/*
 * Takes each call through read, open, a wait at the gate and respond, with one RecordedRequest
 * gathering what every step learns. read and open return a problem text, and an empty one means go
 * on; a problem ends the call early with a refusal. The signature has to be opened before anything
 * else in open, because it yields the DES key that decrypts "data" and later encrypts the answer.
 * The record goes to the recorder last, since the answer functions write the reply's text and
 * status into it.
 */
#include "peer/ApiDesk.h"

#include "peer/Codec.h"
#include "peer/Envelope.h"
#include "peer/Multipart.h"
#include "peer/Reply.h"

#include <strings.h>

#include <stdexcept>
#include <thread>

namespace peer {

namespace {

using json = nlohmann::json;

constexpr const char* kOriginalContentType = "X-Peer-Original-Content-Type";
constexpr const char* kReplyType = "text/html;charset=UTF-8";
// Texts the operator's server answers, unencrypted, when it cannot open a request.
constexpr const char* kDecryptFailed = "解密出错";
constexpr const char* kNoPrivateKey = "没有取到当前访问者的私钥";

} // namespace

ApiDesk::ApiDesk(std::unique_ptr<DesCipher> d, std::shared_ptr<RsaKey> key, Services& s, Gate& g,
                 Recorder& rec)
    : des(std::move(d)), serverKey(std::move(key)), services(s), gate(g), recorder(rec) {}

void ApiDesk::handleCall(const std::string& server, const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    std::string problem = read(server, req, r);
    if (!problem.empty()) {
        r.problem = problem;
        // No DES key is known yet, so this rejection can only go out unencrypted. The HTTP status
        // stays 200; the refusal shows in the reply's text alone.
        answerPlain(res, r, reply::dump(reply::rejection("01001", "请求报文格式错误")), 200, kReplyType);
        recorder.record(std::move(r));
        return;
    }
    std::string plainAnswer;
    problem = open(r, plainAnswer);
    if (!problem.empty()) {
        r.problem = problem;
        // A plain answer is set when the key or the decryption failed. When it is empty the DES
        // key did open "data" and only the inner message's shape was wrong, so the rejection can
        // be encrypted.
        if (!plainAnswer.empty())
            answerPlain(res, r, plainAnswer, 200, kReplyType);
        else
            answerCipher(res, r, reply::dump(reply::rejection("01001", "请求报文格式错误")), 200, kReplyType);
        recorder.record(std::move(r));
        return;
    }
    // Only a request that opened waits here; a refused one is answered at once. respond takes the
    // script after this wait, not before it.
    gate.waitWhileHeld(r.tid);
    respond(res, r);
    // The record is moved away, so nothing may read r after this.
    recorder.record(std::move(r));
}

// Fills the record as it goes, so a request refused halfway is still recorded with its server,
// path, headers and raw body.
std::string ApiDesk::read(const std::string& server, const httplib::Request& req, RecordedRequest& r) const {
    r.server = server;
    r.path = req.path;
    // The substitute header, when present, supplies the content type for both the multipart parse
    // and the recorded "Content-Type".
    std::string contentType = req.has_header(kOriginalContentType)
                                  ? req.get_header_value(kOriginalContentType)
                                  : req.get_header_value("Content-Type");
    for (const auto& [key, value] : req.headers) {
        if (key == kOriginalContentType) continue;
        r.httpHeaders.emplace_back(key, strcasecmp(key.c_str(), "Content-Type") == 0 ? contentType : value);
    }
    r.rawBody = req.body;

    std::string envelopeText = req.body;
    if (server == "file") {
        auto parsed = Multipart::parse(contentType, req.body);
        // Stored before the error is checked, so that a refused upload keeps its parsed parts in
        // the record.
        r.parts = parsed.parts;
        if (!parsed.error.empty()) return "the upload is not a readable multipart body: " + parsed.error;
        const MultipartPart* p = r.part("json");
        if (!p) return "the upload has no \"json\" part";
        envelopeText = p->bytes;
    }
    if (std::string problem = Envelope::read(envelopeText, r); !problem.empty()) return problem;
    // Compares two truths: a tid meant for the file server that arrives at "api" gives true !=
    // false and is refused, as is the reverse.
    if (Envelope::usesFileServer(r.tid) != (server == "file"))
        return r.tid + (server == "file" ? " does not go to the file server" : " goes to the file server");
    return {};
}

void ApiDesk::respond(httplib::Response& res, RecordedRequest& r) {
    // Without a script for this tid the usual one applies. Status and content type fall back
    // separately, so a script may set just one of them.
    Script s = gate.takeScript(r.tid).value_or(Script::usual());
    if (s.delay.count() > 0) std::this_thread::sleep_for(s.delay);
    int status = s.status.value_or(200);
    std::string type = s.contentType.value_or(kReplyType);
    switch (s.kind) {
    // Raw text is sent unencrypted. Body is wrapped in a successful reply, while Reply is sent as
    // the whole message.
    case Script::Kind::Raw:
        answerPlain(res, r, s.raw, status, type);
        break;
    case Script::Kind::Body:
        answerCipher(res, r, reply::dump(reply::ok(s.json)), status, type);
        break;
    case Script::Kind::Reply:
        answerCipher(res, r, reply::dump(s.json), status, type);
        break;
    case Script::Kind::Rejection: {
        json rejected = reply::rejection(s.ret, s.errMsg);
        if (s.errCode) rejected["header"]["errCode"] = *s.errCode;
        answerCipher(res, r, reply::dump(rejected), status, type);
        break;
    }
    case Script::Kind::Usual: {
        // The account comes from the session key that opened the signature, not from the
        // envelope's claim. Under the built-in key it is empty.
        std::string account = r.keyKind == KeyKind::Session ? r.sessionAccount : std::string();
        try {
            answerCipher(res, r, reply::dump(services.answer(r, account)), status, type);
        } catch (const std::exception& e) {
            // Catching here lets handleCall still record the call, with the exception's text as
            // its problem. The 500 replaces any status the script asked for.
            r.problem = std::string("the peer failed to answer: ") + e.what();
            answerPlain(res, r, r.problem, 500, "text/plain;charset=UTF-8");
        }
        break;
    }
    }
}

// Finds the key that opens "signature": the built-in server key or a session key the peer issued.
void ApiDesk::openSignature(RecordedRequest& r) const {
    auto cipher = Codec::base64Decode(r.signature);
    // Returning without a key leaves keyKind as it was; open refuses the request when that is
    // None.
    if (!cipher) return;
    auto tryKey = [&](const RsaKey& key) -> bool {
        auto plain = key.decrypt(*cipher);
        // Decrypting without an error is not enough: the result must also look like a DES key,
        // otherwise the search goes on to the next key.
        if (!plain || !Envelope::isDesKey(*plain)) return false;
        r.desKey = *plain;
        return true;
    };
    if (tryKey(*serverKey)) {
        r.keyKind = KeyKind::BuiltIn;
        return;
    }
    // Session keys are tried in turn, and the first that opens the signature also settles which
    // account is calling.
    for (const auto& session : services.sessions()) {
        if (tryKey(*session.key)) {
            r.keyKind = KeyKind::Session;
            r.sessionAccount = session.userAccount;
            return;
        }
    }
}

std::string ApiDesk::open(RecordedRequest& r, std::string& plainAnswer) const {
    openSignature(r);
    bool builtIn = Envelope::usesBuiltInKey(r.tid);
    if (r.keyKind == KeyKind::None) {
        // The text depends on which kind of key the tid calls for, as no key was found to judge
        // by.
        plainAnswer = builtIn ? kDecryptFailed : kNoPrivateKey;
        return "\"signature\" opens with no key of the server";
    }
    if (builtIn && r.keyKind != KeyKind::BuiltIn) {
        plainAnswer = kDecryptFailed;
        return r.tid + " must be signed with the built-in server key";
    }
    if (!builtIn && r.keyKind != KeyKind::Session) {
        plainAnswer = kNoPrivateKey;
        return r.tid + " must be signed with the session key";
    }
    // A valid session key is not enough; it must belong to the account the envelope names, or one
    // account could call as another.
    if (!builtIn && r.sessionAccount != r.useraccount) {
        plainAnswer = kNoPrivateKey;
        return "the session key belongs to account \"" + r.sessionAccount + "\", not \"" + r.useraccount +
               "\"";
    }
    auto plain = des->decrypt(r.desKey, *Codec::base64Decode(r.data));
    if (!plain) {
        plainAnswer = kDecryptFailed;
        return "\"data\" does not decrypt under the DES key";
    }
    json inner = json::parse(*plain, nullptr, false);
    if (inner.is_discarded() || !inner.is_object()) {
        plainAnswer = kDecryptFailed;
        return "\"data\" is not a JSON object";
    }
    // From here on plainAnswer stays empty, which tells handleCall to encrypt the rejection.
    if (inner.contains("header")) r.header = inner["header"];
    if (inner.contains("body")) r.body = inner["body"];
    if (!r.header.is_object()) return "the inner message has no \"header\" object";
    if (!r.body.is_object()) return "the inner message has no \"body\" object";
    for (const auto& [key, value] : r.header.items())
        if (!value.is_string()) return "the device header member \"" + key + "\" is not text";
    return {};
}

void ApiDesk::answerCipher(httplib::Response& res, RecordedRequest& r, const std::string& text, int status,
                           const std::string& type) const {
    // The record keeps the readable text, while the client receives it encrypted and in Base64.
    // r.desKey must already be set.
    r.replyText = text;
    r.replyStatus = status;
    res.status = status;
    res.set_content(Codec::base64Encode(des->encrypt(r.desKey, text)), type);
}

void ApiDesk::answerPlain(httplib::Response& res, RecordedRequest& r, const std::string& text, int status,
                          const std::string& type) const {
    r.replyText = text;
    r.replyStatus = status;
    res.status = status;
    res.set_content(text, type);
}

} // namespace peer
