// The service frame end to end against the peer on loopback: the envelope it receives, the reply
// check, rejections and transport failures with their error-log entries, the unusable session key
// and cancel from any service.
#include "Common/Util/AppSettings.h"
#include "Common/Util/Common.h"
#include "Common/Util/SecurityDES.h"
#include "ServerTestSupport.h"
#include "Service/AdvertisementService.h"
#include "Service/BPushService.h"
#include "Service/CmsService.h"
#include "Service/FileAppClient.h"
#include "Service/ServiceRequest.h"
#include "Service/ShopService.h"
#include "Service/UpgradeService.h"
#include "Service/UserService.h"
#include "Service/WiFiAppClient.h"
#include "Service/WiFiService.h"
#include "peer/Peer.h"
#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpError.h"

#include <gtest/gtest.h>

namespace veltrox {
namespace {

using nlohmann::json;
using peer::Script;

// Counts the callbacks instead of setting flags, so a callback that comes twice shows up as 2
// where a test expects 1.
struct Outcome {
    int successes = 0;
    int failures = 0;
    json value;
    platform::Error error;
    bool done() const { return successes + failures > 0; }
};

// Each test starts with a running peer, a session known to both sides and an empty error log. The
// environment is declared before the peer, so it is built first and outlives it.
class ServiceFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        // The clients take their base URLs from the started peer, so start() has to come first.
        WiFiAppClient::sharedClient().resetBaseURL(server.apiBaseUrl());
        FileAppClient::sharedClient().resetBaseURL(server.fileBaseUrl());
        auto [key, account] = server.openSession("13800138000");
        // The key and account of the session just opened go where the service looks for them;
        // tests that need a broken session overwrite or remove "rsaPubKey".
        defaults().setString("rsaPubKey", key);
        defaults().setString("userAccount", account);
        // These two values come back as the "header" part of the decrypted request, which the
        // envelope tests compare.
        defaults().setObject("pubHeader",
                             platform::PlistValue::Dictionary{{"osType", "iOS"}, {"brand", "Apple"}});
        // Tests that expect no log entry compare the whole log with an empty text, so nothing may
        // be left from before.
        Common::deleteErrorLogFile();
    }
    void TearDown() override { WiFiService::cancelRequst(); }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    std::shared_ptr<Outcome> getShowFlg() {
        // Both callbacks hold a share of the outcome, so a late one still has a live object to
        // write to.
        auto outcome = std::make_shared<Outcome>();
        UpgradeService::getShowFlg(
            {}, [outcome](const json& value) { ++outcome->successes, outcome->value = value; },
            [outcome](const platform::Error& error) { ++outcome->failures, outcome->error = error; });
        return outcome;
    }
    // The qualified name matters: a plain waitFor here would call this member again without end.
    bool waitFor(const std::function<bool()>& done) { return test::waitFor(done); }
    // Runs until no request, reply or posted task is pending, for replies that should not come;
    // fails the test when the loop does not come to rest.
    void expectAtRest() { EXPECT_TRUE(env.runUntilIdle()); }
    std::string errorLog() const { return Common::readErrorLogFromFile(); }

    platform::test::TestEnvironment env;
    peer::Peer server;
};

// Pins the whole request as the peer decrypts it: the codes, the account, which key signed it, and
// the exact bytes sent.
TEST_F(ServiceFrameTest, ShowFlagEnvelopeAsThePeerReadsIt) {
    auto outcome = getShowFlg();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->successes, 1) << outcome->error.description;
    EXPECT_EQ(outcome->value, "1");

    auto requests = server.requests("IF00081002");
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_TRUE(r.accepted()) << r.problem;
    EXPECT_EQ(r.sid, "APP0011");
    EXPECT_EQ(r.rid, "IFAPP0008");
    EXPECT_EQ(r.tver, "v1000");
    EXPECT_EQ(r.sver, "100");
    EXPECT_EQ(r.useraccount, defaults().stringForKey("userAccount"));
    EXPECT_EQ(r.keyKind, peer::KeyKind::Session);
    // The peer got this key by opening the signature, so equality shows that both sides hold the
    // same DES key.
    EXPECT_EQ(r.desKey, SecurityDES::getDESKey());
    EXPECT_EQ(r.body, json::object());
    EXPECT_EQ(r.header["osType"], "iOS");
    EXPECT_EQ(r.envelope.size(), 9u);
    // The parsed envelope, written again, must give the same bytes that arrived, which fixes the
    // member order and the spacing as well as the values.
    EXPECT_EQ(r.rawBody, platform::Json::write(r.envelope));

    EXPECT_EQ(errorLog(), "");
}

// Builds the call by hand instead of going through a service class. A session is in place from
// SetUp, yet the request must be signed with the built-in key. The peer's reading is then checked
// a second time by the openssl tool, which shares no code with the app.
TEST_F(ServiceFrameTest, OpensslOpensARequestSignedWithTheBuiltInKey) {
    auto outcome = std::make_shared<Outcome>();
    ServiceCall call;
    call.code = {"APP0011", "IFAPP0005", "IF00051004", "v1000", true};
    call.accepted = [outcome](const json&) { ++outcome->successes; };
    call.failed = [outcome](const platform::Error& error) { ++outcome->failures, outcome->error = error; };
    ServiceRequest::send(std::move(call));
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->successes, 1) << outcome->error.description;
    auto requests = server.requests("IF00051004");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].keyKind, peer::KeyKind::BuiltIn);
    // The openssl tool opens the request on the wire as the server would.
    std::string desKey = test::opensslOpenSignature(requests[0].signature);
    EXPECT_EQ(desKey, SecurityDES::getDESKey());
    // The comparison covers white space too: two-space indents, a space before each colon, and
    // "body" ahead of "header".
    EXPECT_EQ(test::opensslOpenData(requests[0].data, desKey),
              "{\n  \"body\" : {},\n  \"header\" : {\n    \"brand\" : \"Apple\",\n    \"osType\" : \"iOS\"\n "
              " }\n}");
}

// The DES key is shared by both calls, but RSA encryption pads it with random bytes, so the same
// key gives a different signature each time.
TEST_F(ServiceFrameTest, TwoCallsShareTheDESKeyButNotMsgIdOrSignature) {
    auto first = getShowFlg();
    auto second = getShowFlg();
    ASSERT_TRUE(waitFor([&] { return first->done() && second->done(); }));
    auto requests = server.requests("IF00081002");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].msgId, requests[1].msgId);
    EXPECT_NE(requests[0].signature, requests[1].signature);
    EXPECT_EQ(requests[0].desKey, requests[1].desKey);
    // Without this, two empty keys would pass the equality check above.
    EXPECT_FALSE(requests[0].desKey.empty());
}

// A missing value is no failure: the success callback runs with a null json. Outcome's value is
// null from the start too, so the success count is what proves that the callback came.
TEST_F(ServiceFrameTest, AcceptedReplyWithoutShowFlgGivesNothing) {
    server.script("IF00081002", Script::body(json::object()));
    auto outcome = getShowFlg();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_TRUE(outcome->value.is_null());
}

// Runs one scripted reply after another through the same call. Each must end in a failure with the
// service's own domain and code; only the text and the log entry differ.
TEST_F(ServiceFrameTest, RejectionsFailWithTheirTextAndAreLogged) {
    struct Case {
        const char* name;
        Script script;
        std::string description;
        bool logged;
    };
    // The message is the reply's errMsg when it holds text, else the general one. Only the text
    // "0" counts as success, so the number 0 is a rejection, though its errMsg is still used.
    // Replies without a JSON object leave no entry. A reply in plain JSON may reject a call but
    // not accept one, even with ret "0".
    const Case cases[] = {
        {"errMsg text", Script::rejection("1", "用户不存在"), "用户不存在", true},
        {"errMsg null", Script::reply({{"header", {{"ret", "1"}, {"errMsg", nullptr}}}}), "发生错误!", true},
        {"errMsg absent", Script::reply({{"header", {{"ret", "2"}}}}), "发生错误!", true},
        {"ret is a number", Script::reply({{"header", {{"ret", 0}, {"errMsg", "数字"}}}}), "数字", true},
        {"not an object", Script::reply(json::array({1, 2})), "发生错误!", false},
        {"empty body", Script::rawBody(""), "发生错误!", false},
        {"plain JSON rejection", Script::rawBody(R"({"header":{"ret":"1","errMsg":"维护中"}})"), "维护中",
         true},
        {"plain JSON ret 0 is never accepted",
         Script::rawBody(R"({"header":{"ret":"0","errMsg":""},"body":{"showFlg":"1"}})"), "发生错误!", true},
    };
    for (const auto& c : cases) {
        // The log is emptied in each round, so the entry found below belongs to this case and not
        // to an earlier one.
        Common::deleteErrorLogFile();
        server.script("IF00081002", c.script);
        auto outcome = getShowFlg();
        ASSERT_TRUE(waitFor([&] { return outcome->done(); })) << c.name;
        EXPECT_EQ(outcome->successes, 0) << c.name;
        // Compares domain, code and text in one go.
        EXPECT_EQ(outcome->error, (platform::Error{"ERROR DOMAIN", -1000, c.description})) << c.name;
        std::string log = errorLog();
        EXPECT_EQ(!log.empty(), c.logged) << c.name;
        if (c.logged) {
            EXPECT_NE(log.find("\"header\" : {"), std::string::npos) << c.name << ": the reply itself\n"
                                                                     << log;
        }
    }
}

// The reply nests 3000 arrays, which the JSON reader refuses. The caller gets a short general
// text, while the log gets the same text with the reader's reason in brackets, within the size
// limit of an entry.
TEST_F(ServiceFrameTest, DeeplyNestedReplyFailsWithABoundedLogEntry) {
    // Plain JSON: anyone on the hotspot's network can send it.
    const int depth = 3000;
    server.script("IF00081002", Script::rawBody(R"({"header":{"ret":"1","errMsg":"x"},"body":)" +
                                                std::string(depth, '[') + std::string(depth, ']') + "}"));
    auto outcome = getShowFlg();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error.description, "服务器繁忙，请稍后再试!") << "the passenger's words";
    std::string log = errorLog();
    EXPECT_LE(log.size(), Common::kMaxEntryBytes);
    EXPECT_NE(log.find("服务器繁忙，请稍后再试! (the reply is not JSON: Json: the value nests deeper"),
              std::string::npos)
        << "the entry keeps why: " << log;
}

// A session key that cannot be saved to its file must still be used for the request. The second
// case adds a damaged file at that path, whose content must not be taken in place of the current
// key.
TEST_F(ServiceFrameTest, RequestGoesOutUnderItsKeyWhenTheKeyFileCannotBeWritten) {
    const std::string keyFile = platform::Sandbox::current().documents() + "/MorloWiFi-RSAPublicKey";
    // Refuses the final rename for the key file alone, with the error of a read-only disk; atomic
    // writes to other paths go through as usual.
    platform::Files::setBeforeRenameHookForTesting([&](const std::string& path) -> platform::Result<void> {
        if (path == keyFile) return platform::Error{"Files", 30, "Read-only file system"};
        return {};
    });
    struct Case {
        const char* name;
        std::optional<std::string> olderFile;
    };
    const Case cases[] = {
        {"no key file", std::nullopt},
        {"an older, damaged key file", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"},
    };
    for (const auto& c : cases) {
        if (c.olderFile) {
            // An atomic write straight to keyFile would be refused by the hook, so the old content
            // is written under another name and then moved into place.
            ASSERT_TRUE(platform::Files::writeAtomically(keyFile + ".old", *c.olderFile).ok() &&
                        platform::Files::move(keyFile + ".old", keyFile).ok());
        }
        auto outcome = getShowFlg();
        ASSERT_TRUE(waitFor([&] { return outcome->done(); })) << c.name;
        EXPECT_EQ(outcome->successes, 1) << c.name << ": " << outcome->error.description;
    }
    platform::Files::setBeforeRenameHookForTesting(nullptr);
}

// A status of 500 is a transport failure and not a rejection, so the caller gets the HTTP layer's
// own error instead of the service's "ERROR DOMAIN". The log entry names the interface, which the
// error itself does not need to do.
TEST_F(ServiceFrameTest, TransportFailureIsLoggedWithTheInterfaceCode) {
    server.script("IF00081002", Script::usual().withStatus(500));
    auto outcome = getShowFlg();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error.domain, platform::HttpError::domain) << "the transport error, unchanged";
    std::string log = errorLog();
    EXPECT_NE(log.find("\"tid\" : \"IF00081002\""), std::string::npos) << log;
    // The search text has no closing quote, since the entry may go on after the description.
    EXPECT_NE(log.find("\"error\" : \"" + outcome->error.description), std::string::npos) << log;
}

TEST_F(ServiceFrameTest, AnUnreachableServerGivesThePhonesTextAndLogsTheReason) {
    // The clients keep the address set in SetUp, where nothing listens any more, so the connection
    // itself fails.
    server.stop();
    auto outcome = getShowFlg();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->failures, 1);
    // The screens show the description: the passenger reads the phone's own words, never the
    // transport's.
    EXPECT_EQ(outcome->error.description, "未能连接到服务器。");
    EXPECT_NE(outcome->error.detail, "");
    std::string log = errorLog();
    // The opening bracket after the description shows that the entry goes on with a reason, which
    // the passenger's text leaves out.
    EXPECT_NE(log.find("\"error\" : \"未能连接到服务器。 ("), std::string::npos)
        << "with the reason: " << log;
}

// Covers an empty key, a text that is no key, and no key at all. In each case the call returns
// first, then fails from the main loop, and no request goes out.
TEST_F(ServiceFrameTest, UnusableSessionKeyFailsAfterReturningWithoutSending) {
    for (const char* key : {"", "not a key"}) {
        defaults().setString("rsaPubKey", key);
        auto outcome = getShowFlg();
        EXPECT_FALSE(outcome->done()) << "the failure comes after the call has returned";
        // Nothing was sent, so there is no real I/O to wait for: running the posted tasks is
        // enough to bring the failure.
        env.loop().runUntilIdle();
        EXPECT_EQ(outcome->failures, 1) << key;
        EXPECT_EQ(outcome->error, (platform::Error{"ERROR DOMAIN", -1000, "发生错误!"}));
    }
    defaults().removeObject("rsaPubKey");
    auto absent = getShowFlg();
    env.loop().runUntilIdle();
    EXPECT_EQ(absent->failures, 1);
    expectAtRest();
    // Asked without an interface code, so a request of any kind would be noticed.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(errorLog(), "");
}

// The pending call is made through UpgradeService, which is not in the list below, so each cancel
// has to reach a call that another service started.
TEST_F(ServiceFrameTest, CancelFromAnyServiceStopsAPendingCall) {
    using Cancel = void (*)();
    const Cancel cancels[] = {&UserService::cancelRequst,  &CmsService::cancelRequst,
                              &WiFiService::cancelRequst,  &AdvertisementService::cancelRequst,
                              &BPushService::cancelRequst, &ShopService::cancelRequst};
    for (Cancel cancel : cancels) {
        // Empties the record of the last round, so that the count of 1 below is this round's
        // request.
        server.clearRequests();
        // The call is at the server when it is cancelled; its answer comes afterwards.
        server.hold("IF00081002");
        auto outcome = getShowFlg();
        ASSERT_TRUE(waitFor([&] { return server.heldAnswers() == 1; }));
        cancel();
        // Releasing the answer after the cancel is the point of the test: a reply that comes late
        // must reach neither callback.
        server.release("IF00081002");
        ASSERT_TRUE(waitFor([&] { return server.requests("IF00081002").size() == 1; }));
        // Only when the loop is at rest does an untouched outcome prove anything; before that, a
        // callback could still be on its way.
        expectAtRest();
        EXPECT_FALSE(outcome->done());
    }
}

} // namespace
} // namespace veltrox
