/*
 * Parses a posted request envelope and judges it against a fixed interface table. Reading goes in
 * stages: the JSON and its member set first, then the copy into the request, then the checks that
 * tie the other members to the interface code. The lookups depend on nothing but their argument
 * and constant tables, so they may be called in any order.
 */
#include "peer/Envelope.h"

#include "peer/Codec.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>

namespace peer {

namespace {

// A run of codes that share one rid, both ends included: "IF00171005" is prefix "IF00171" and
// number 5, which lies in 1 to 25 and so gives "IFAPP0017".
struct Family {
    const char* prefix; // the interface code without its three last digits
    const char* rid;
    int first;
    int last;
};

constexpr std::array<Family, 9> kFamilies{{
    {"IF00021", "IFAPP0002", 1, 16},
    {"IF00181", "IFAPP0018", 1, 2},
    {"IF00041", "IFAPP0004", 1, 8},
    {"IF00051", "IFAPP0005", 4, 5},
    {"IF00081", "IFAPP0008", 2, 2},
    {"IF00121", "IFAPP0012", 4, 4},
    {"IF00151", "IFAPP0015", 1, 2},
    {"IF00161", "IFAPP0016", 1, 4},
    {"IF00171", "IFAPP0017", 1, 25},
}};

constexpr std::array<const char*, 6> kBuiltInKeyTids{"IF00051004", "IF00051005", "IF00021001",
                                                     "IF00021002", "IF00021003", "IF00021004"};

constexpr std::array<const char*, 3> kFileServerTids{"IF00021008", "IF00021011", "IF00171024"};

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::optional<std::string> Envelope::ridFor(std::string_view tid) {
    // The length is tested first because substr(2) throws on a text shorter than two; past this
    // line the last three characters are digits, so atoi yields 0 to 999.
    if (tid.size() != 10 || !allDigits(tid.substr(2)) || tid.substr(0, 2) != "IF") return std::nullopt;
    int number = std::atoi(std::string(tid.substr(7)).c_str());
    for (const auto& f : kFamilies) {
        if (tid.substr(0, 7) != f.prefix || number < f.first || number > f.last) continue;
        if (tid == "IF00171022") return std::nullopt; // the shop range skips this code
        return std::string(f.rid);
    }
    return std::nullopt;
}

std::string Envelope::sidFor(std::string_view tid) {
    // A code outside the shop range gets an answer even when it is unknown, so read() asks
    // ridFor() first.
    return tid.substr(0, 7) == "IF00171" ? "APP0006" : "APP0011";
}

std::string Envelope::tverFor(std::string_view tid) {
    return tid == "IF00041003" ? "v1001" : "v1000";
}

bool Envelope::usesBuiltInKey(std::string_view tid) {
    for (const char* t : kBuiltInKeyTids)
        if (tid == t) return true;
    return false;
}

bool Envelope::usesFileServer(std::string_view tid) {
    for (const char* t : kFileServerTids)
        if (tid == t) return true;
    return false;
}

bool Envelope::isDesKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key)
        if (!Codec::isBase64AlphabetChar(c)) return false;
    return true;
}

std::string Envelope::read(std::string_view text, RecordedRequest& r) {
    nlohmann::json e = nlohmann::json::parse(text, nullptr, false);
    if (e.is_discarded()) return "the envelope is not JSON";
    // Kept before the shape is checked, so a refused request still shows what JSON arrived.
    r.envelope = e;
    if (!e.is_object()) return "the envelope is not a JSON object";
    for (const char* m : kMembers) {
        // Must come before e[m], which would insert a null member into a non-const object.
        if (!e.contains(m)) return std::string("the envelope lacks \"") + m + "\"";
        if (!e[m].is_string()) return std::string("the envelope member \"") + m + "\" is not text";
    }
    for (const auto& [key, value] : e.items()) {
        bool known = false;
        for (const char* m : kMembers)
            known = known || key == m;
        if (!known) return "the envelope has an extra member \"" + key + "\"";
    }
    // The nine members are known to be text by now, so these conversions cannot fail on a type.
    // They come before the rule checks, so a request refused below still carries its members.
    r.useraccount = e["useraccount"];
    r.sid = e["sid"];
    r.rid = e["rid"];
    r.tid = e["tid"];
    r.tver = e["tver"];
    r.sver = e["sver"];
    r.data = e["data"];
    r.signature = e["signature"];
    r.msgId = e["msgId"];

    auto rid = ridFor(r.tid);
    if (!rid) return "unknown interface code \"" + r.tid + "\"";
    if (r.rid != *rid)
        return "\"rid\" " + r.rid + " does not belong to " + r.tid + " (expected " + *rid + ")";
    if (r.sid != sidFor(r.tid)) return "\"sid\" " + r.sid + " is wrong for " + r.tid;
    if (r.tver != tverFor(r.tid)) return "\"tver\" " + r.tver + " is wrong for " + r.tid;
    if (r.sver.empty()) return "\"sver\" is empty";
    if (!Codec::isUpperUuid(r.msgId)) return "\"msgId\" is not an upper-case UUID: " + r.msgId;
    if (!Codec::isBase64(r.data)) return "\"data\" is not Base64";
    if (!Codec::isBase64(r.signature)) return "\"signature\" is not Base64";
    return {};
}

} // namespace peer
