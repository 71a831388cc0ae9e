/*
 * Checks how the peer judges request envelopes. Most tests build a valid envelope with the rig's
 * client, spoil one part, post it, and then compare the reply with the problem text or key kind
 * the peer recorded for that request. Malformed envelopes come back as plain JSON with a return
 * code, while key and decryption failures come back as bare text, so the assertions read the raw
 * answer in both cases.
 */
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

using json = nlohmann::json;
using peertest::Call;

// googletest builds a new fixture object for each test, so records, sessions and client settings
// do not carry over from one test to the next.
class PeerEnvelope : public testing::Test {
protected:
    peertest::PeerRig rig;
};

struct Breakage {
    const char* what;
    std::function<void(json&)> change;
    const char* problemPart;
};

TEST_F(PeerEnvelope, MalformedEnvelopesAreRejectedAndRecorded) {
    // Each row spoils one rule and names a piece of the problem text expected for it. The reply is
    // the same for all rows, so only the recorded text proves that the intended check fired.
    const std::vector<Breakage> cases = {
        {"missing useraccount", [](json& e) { e.erase("useraccount"); }, "lacks \"useraccount\""},
        {"missing msgId", [](json& e) { e.erase("msgId"); }, "lacks \"msgId\""},
        {"missing signature", [](json& e) { e.erase("signature"); }, "lacks \"signature\""},
        {"member not text", [](json& e) { e["sver"] = 103; }, "\"sver\" is not text"},
        {"extra member", [](json& e) { e["token"] = "x"; }, "extra member \"token\""},
        {"lower-case msgId", [](json& e) { e["msgId"] = "0f8c2d4e-6a1b-4c3d-9e8f-a0b1c2d3e4f5"; }, "msgId"},
        {"msgId without hyphens", [](json& e) { e["msgId"] = "0F8C2D4E6A1B4C3D9E8FA0B1C2D3E4F5XXXX"; },
         "msgId"},
        {"rid of another family", [](json& e) { e["rid"] = "IFAPP0002"; }, "\"rid\""},
        {"shop sid", [](json& e) { e["sid"] = "APP0006"; }, "\"sid\""},
        {"news-list version", [](json& e) { e["tver"] = "v1001"; }, "\"tver\""},
        {"upload sent to the API server",
         [](json& e) {
             // The rid has to move with the tid. The row "rid of another family" shows that a
             // mismatched pair is turned away for its rid, which would hide the wrong-server
             // check.
             e["tid"] = "IF00021011";
             e["rid"] = "IFAPP0002";
         },
         "goes to the file server"},
        {"unknown interface", [](json& e) { e["tid"] = "IF00171022"; }, "unknown interface"},
        {"data not Base64", [](json& e) { e["data"] = "not base64!"; }, "\"data\" is not Base64"},
        {"signature with line breaks",
         [](json& e) {
             // The newline goes in between characters 76 and 77 and no character is lost, so the
             // line break is the only thing wrong with the text.
             std::string s = e["signature"];
             e["signature"] = s.substr(0, 76) + "\n" + s.substr(76);
         },
         "\"signature\" is not Base64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one peer. Without this the count of exactly one request below would fail
        // from the second case on.
        rig.peer.clearRequests();
        // A fresh envelope per case keeps the breakages from adding up.
        json e = rig.client->envelope({"IF00051005"});
        c.change(e);
        auto answer = rig.client->postEnvelope(e);
        // A rejection is still HTTP 200; the failure is carried by the return code in the header.
        EXPECT_EQ(answer.status, 200);
        // The rejection is plain JSON: the app reads a reply that does not decrypt as JSON as it is.
        json reply = json::parse(answer.raw, nullptr, false);
        // With exceptions switched off, unparsable text gives a discarded value, which is not an
        // object, so the raw answer gets printed instead of a parse error.
        ASSERT_TRUE(reply.is_object()) << answer.raw;
        EXPECT_EQ(reply["header"]["ret"], "01001");
        EXPECT_EQ(reply["header"]["errMsg"], "请求报文格式错误");
        auto all = rig.peer.requests();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NE(all[0].problem.find(c.problemPart), std::string::npos) << all[0].problem;
    }
}

TEST_F(PeerEnvelope, NotJsonIsRejected) {
    auto answer = rig.client->postRaw("useraccount=&sid=APP0011", "application/x-www-form-urlencoded");
    EXPECT_EQ(json::parse(answer.raw)["header"]["ret"], "01001");
    ASSERT_EQ(rig.peer.requests().size(), 1u);
    EXPECT_EQ(rig.peer.requests()[0].problem, "the envelope is not JSON");
}

TEST_F(PeerEnvelope, WellFormedEnvelopeOfEachVersionIsAccepted) {
    for (const char* tid : {"IF00051005", "IF00021001"}) {
        auto e = rig.client->envelope({tid, {{"phoneNo", "13700001111"}, {"type", "1"}}});
        auto answer = rig.client->postEnvelope(e);
        EXPECT_EQ(answer.reply["header"]["ret"], "0") << tid << answer.raw;
    }
    EXPECT_TRUE(rig.peer.requests("IF00021001")[0].accepted());
}

TEST_F(PeerEnvelope, SessionOperationSignedWithTheBuiltInKeyIsTurnedAway) {
    // The show flag needs a session: the server looks for the visitor's key and finds none.
    auto answer = rig.client->post({"IF00081002", json::object(), "100001"});
    EXPECT_EQ(answer.raw, "没有取到当前访问者的私钥");
    auto seen = rig.peer.requests("IF00081002");
    ASSERT_EQ(seen.size(), 1u);
    // The signature did open, with the built-in key. What the peer turns down is the kind of key,
    // not a broken signature.
    EXPECT_EQ(seen[0].keyKind, peer::KeyKind::BuiltIn);
    EXPECT_NE(seen[0].problem.find("session key"), std::string::npos);
}

TEST_F(PeerEnvelope, SignatureUnderAnUnknownKeyCannotBeOpened) {
    auto stranger = peer::RsaKey::pooled(7);
    // The DES key is encrypted for a key pair the peer does not try, so it never gets as far as
    // the data and records no key kind.
    auto answer = rig.client->post({"IF00051005", json::object(), "", stranger->publicKeyBase64()});
    EXPECT_EQ(answer.raw, "解密出错");
    EXPECT_EQ(rig.peer.requests()[0].keyKind, peer::KeyKind::None);
}

TEST_F(PeerEnvelope, DataUnderAnotherDesKeyIsADecryptionError) {
    json e = rig.client->envelope({"IF00051005"});
    // The order matters: the first envelope's signature already carries the old DES key. Only the
    // data is taken from the second envelope, so the signature opens but the data does not
    // decrypt.
    rig.client->desKey = "AAAAAAAA";
    e["data"] = rig.client->envelope({"IF00051005"})["data"];
    auto answer = rig.client->postEnvelope(e);
    EXPECT_EQ(answer.raw, "解密出错");
    EXPECT_NE(rig.peer.requests()[0].problem.find("\"data\""), std::string::npos);
}

TEST_F(PeerEnvelope, UnknownInterfaceOfAKnownFamilyWithoutFixtureIsRejectedUnderTheKey) {
    // Every interface has a fixture or a handler now: run a peer over a fixture folder that holds the
    // accounts only and ask for one answered from a fixture (the payment methods).
    auto dir = std::filesystem::temp_directory_path() / ("peer-fixtures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* source = std::getenv("VELTROX_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "VELTROX_SOURCE_DIR is not set";
    std::filesystem::copy_file(std::filesystem::path(source) / "peer" / "fixtures" / "accounts.json",
                               dir / "accounts.json", std::filesystem::copy_options::overwrite_existing);
    // The rig's peer is already running on the full fixtures, so it has to stop before it can
    // start on the reduced folder. The client is then rebuilt against the restarted peer.
    rig.peer.stop();
    peer::PeerConfig config;
    config.fixturesDir = dir;
    rig.peer.start(config);
    rig.client = std::make_unique<peertest::PeerClient>(rig.peer);
    auto key = rig.client->logOn("13800138000", "abc123456");
    // The pair from the log-on holds the key first and the account second, while the call takes
    // the account before the key.
    auto answer = rig.client->post({"IF00171019", json::object(), key.second, key.first});
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(answer.reply.is_object()) << answer.raw;
    // The reply decrypted to an object, so this refusal was sent under the session key, unlike the
    // plain 01001 of a malformed envelope.
    EXPECT_EQ(answer.reply["header"]["ret"], "01004");
}

} // namespace
