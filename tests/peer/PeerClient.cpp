/*
 * Plays the app's side of the wire protocol against a running peer. A Call becomes an envelope
 * whose payload is encrypted under desKey, and that key travels along encrypted with an RSA public
 * key. post and upload send the envelope as plain JSON or as the first part of a multipart form,
 * and both hand the response to decrypt, which opens it with the same desKey. logOn yields the
 * session key and account that later calls can carry.
 */
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace peertest {

using json = nlohmann::json;

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("VELTROX_SOURCE_DIR");
    // Without the variable the working directory stands in, so the tests then depend on where they
    // are started.
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

json submission(const std::string& goods, const std::string& ptId, const std::string& type,
                const std::string& count, const std::string& receiver, const std::string& delivery,
                const std::string& phone) {
    // The arguments are all strings and come in another order than these members, so a swapped
    // pair compiles unnoticed.
    return {{"goods_id", goods},
            {"ptId", ptId},
            {"specification", json::object()},
            {"receiver_id", receiver},
            {"phone_num", phone},
            {"memo", ""},
            {"count", count},
            {"delivery_number", delivery},
            {"type", type}};
}

json deviceHeader() {
    return {{"osType", "iOS"},           {"osVer", "8.1"},
            {"phoneModel", "iPhone 6"},  {"brand", "Apple"},
            {"channelId", "app store"},  {"imei", "6F1C2A3B-0D4E-4F5A-8B6C-7D8E9F0A1B2C"},
            {"imsi", "111111111111111"}, {"mac", "11:11:11:11:11:11"},
            {"resolution", "750*1334"}};
}

namespace {
std::string newMsgId() {
    static std::mt19937 gen(std::random_device{}());
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < 32; ++i) {
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12, 36 characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) s += '-';
        s += digits[gen() % 16];
    }
    return s;
}
} // namespace

// Both addresses are read once here, so the peer must be started before the client is made.
PeerClient::PeerClient(peer::Peer& p) : peer(p), api(p.apiBaseUrl()), file(p.fileBaseUrl()) {
    api.set_read_timeout(10, 0);
    file.set_read_timeout(10, 0);
}

json PeerClient::envelope(const Call& call) const {
    std::string sid = call.tid.starts_with("IF00171") ? "APP0006" : "APP0011";
    // Takes the two digits at offset 4: "IF00021004" gives "IFAPP0002" and "IF00171018" gives
    // "IFAPP0017". A tid shorter than four characters makes substr throw.
    std::string rid = "IFAPP00" + call.tid.substr(4, 2);
    json inner = {{"header", deviceHeader()}, {"body", call.body}};
    auto key =
        peer::RsaKey::fromPublicKeyBase64(call.publicKey.empty() ? peer.serverPublicKey() : call.publicKey);
    // The payload is encrypted before it is Base64 encoded, and the peer needs the key in
    // "signature" to open "data"; both must use the same desKey.
    return {{"useraccount", call.useraccount},
            {"sid", sid},
            {"rid", rid},
            {"tid", call.tid},
            {"tver", call.tid == "IF00041003" ? "v1001" : "v1000"},
            {"sver", "1.0.3"},
            {"data", peer::Codec::base64Encode(des.encrypt(desKey, inner.dump(2)))},
            {"signature", peer::Codec::base64Encode(key->encrypt(desKey))},
            {"msgId", newMsgId()}};
}

Answer PeerClient::decrypt(const httplib::Result& result) const {
    Answer a;
    if (!result) {
        ADD_FAILURE() << "no answer from the peer";
        return a;
    }
    a.status = result->status;
    a.contentType = result->get_header_value("Content-Type");
    a.raw = result->body;
    // Each step may fail without throwing: bad Base64 or a failed decryption leaves reply null,
    // and text that is not JSON parses to a discarded value, made null below. The raw body is kept
    // for failure messages.
    if (auto bytes = peer::Codec::base64Decode(a.raw))
        if (auto plain = des.decrypt(desKey, *bytes)) a.reply = json::parse(*plain, nullptr, false);
    if (a.reply.is_discarded()) a.reply = nullptr;
    return a;
}

Answer PeerClient::post(const Call& call) {
    return postEnvelope(envelope(call));
}

Answer PeerClient::postEnvelope(const json& e) {
    return postRaw(e.dump(2), "application/json; charset=utf-8");
}

Answer PeerClient::postRaw(const std::string& body, const std::string& contentType) {
    return decrypt(api.Post("/transferconfigif/interfaceCall", body, contentType.c_str()));
}

Answer PeerClient::upload(const Call& call, const std::vector<peer::MultipartPart>& images) {
    const std::string boundary = "Boundary+0xAbCdEfGbOuNdArY";
    std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"json\"\r\n\r\n" +
                       envelope(call).dump(2);
    for (const auto& image : images) {
        // The line break before each boundary belongs to the delimiter, so the image bytes arrive
        // with nothing added.
        body += "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + image.name +
                "\"; filename=\"" + image.filename + "\"\r\nContent-Type: " + image.contentType + "\r\n\r\n" +
                image.bytes;
    }
    body += "\r\n--" + boundary + "--\r\n";
    return decrypt(file.Post("/filerecsysif/interfaceCall.if", body,
                             ("multipart/form-data; boundary=" + boundary).c_str()));
}

std::pair<std::string, std::string> PeerClient::logOn(const std::string& phone, const std::string& password) {
    Answer a = post(
        {"IF00021004", {{"phoneNo", phone}, {"rsaPubKey", ""}, {"password", peer::Codec::md5Hex(password)}}});
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_EQ(a.reply["header"]["ret"], "0") << a.raw;
    // The key comes first and the account second, the reverse of their order in Call's
    // constructor.
    return {a.reply["body"].value("rsaPubKey", ""), a.reply["body"].value("userAccount", "")};
}

} // namespace peertest
