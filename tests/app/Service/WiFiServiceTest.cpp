// The Wi-Fi service against the local peer.
#include "Service/WiFiService.h"
#include "tests/apphelp/ServiceHarness.h"

#include "platform/foundation/UserDefaults.h"

using nlohmann::json;

namespace veltrox::test {
namespace {

// Calls the Wi-Fi service against a scripted peer and checks both ends: the body the peer received
// and the value or error text handed back. Each test logs on through the fixture, sets context
// values or scripts a reply, then runs one request through service.call, which supplies the
// success and failed callbacks. A reply has to be scripted before the call it answers. The four
// operations are told apart by interface code: startWiFi uses IF00161002, stopWiFi IF00161003, the
// month history IF00161001 and the totals IF00161004.
class WiFiServiceTest : public testing::Test {
protected:
    ServiceRig service;
    void SetUp() override { service.logOn(); }
};

// The caller passes only the type; the service adds both addresses from the context and the ssid
// from the user defaults. No reply is scripted, so the "1800" comes from the peer's own answer.
TEST_F(WiFiServiceTest, GrantSendsThePortalParametersAndStoredSsidAndHandsTheTime) {
    service.context->nasIpValue = "10.254.12.1";
    service.context->userIpValue = "10.38.105.27";
    // The next test expects an empty ssid, so this stored value must not outlive the test.
    platform::UserDefaults::standard().setString("SSID", "Veltrox");
    auto answer = service.call<json>([](auto success, auto failed) {
        WiFiService::startWiFi({{"type", "1"}}, success, failed);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(*answer.value(), "1800");
    auto requests = service.peer.requests("IF00161002");
    ASSERT_EQ(requests.size(), 1u);
    // The whole object is compared, so an extra field fails the test just as a missing one does;
    // key order does not matter.
    EXPECT_EQ(
        requests[0].body,
        (json{{"type", "1"}, {"nasIp", "10.254.12.1"}, {"userIp", "10.38.105.27"}, {"ssid", "Veltrox"}}));
    EXPECT_EQ(requests[0].rid, "IFAPP0016");
    EXPECT_EQ(requests[0].sid, "APP0011");
    EXPECT_EQ(requests[0].keyKind, peer::KeyKind::Session);
}

// Values that are not set still travel as empty strings: the keys stay in the body and are neither
// dropped nor sent as null.
TEST_F(WiFiServiceTest, GrantWithoutPortalParametersSendsEmptyTexts) {
    auto answer = service.call<json>([](auto success, auto failed) {
        WiFiService::startWiFi({{"type", "2"}}, success, failed);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(service.lastBody("IF00161002"),
              (json{{"type", "2"}, {"nasIp", ""}, {"userIp", ""}, {"ssid", ""}}));
}

// With a null errMsg the grant falls back to its own busy text and leaves the code out, even
// though E12 was sent. With a message, the code follows in brackets.
TEST_F(WiFiServiceTest, GrantRejectionsHaveTheirOwnTexts) {
    struct Case {
        json header;
        std::string expected;
    };
    for (const Case& c :
         {Case{{{"ret", "05002"}, {"errMsg", nullptr}, {"errCode", "E12"}}, "服务器繁忙，请稍候再试"},
          Case{{{"ret", "05002"}, {"errMsg", "今日免费时长已用完"}, {"errCode", "E12"}},
               "今日免费时长已用完(E12)"}}) {
        service.peer.script("IF00161002",
                            peer::Script::reply({{"header", c.header}, {"body", json::object()}}));
        auto answer = service.call<json>([](auto success, auto failed) {
            WiFiService::startWiFi({{"type", "1"}}, success, failed);
        });
        ASSERT_TRUE(answer.error());
        EXPECT_EQ(answer.error()->description, c.expected);
        // One request reports back once; a rejection that also reached the other callback would
        // count two.
        EXPECT_EQ(answer.calls(), 1);
    }
    // Rejected replies are logged.
    EXPECT_NE(service.errorLog().find("今日免费时长已用完"), std::string::npos);
}

// A reply the server sent without encryption is read like an encrypted one when it reports a
// failure; one that reports success could be forged on the way and is refused.
TEST_F(WiFiServiceTest, PlainRepliesReportingAFailureGiveTheGrantsOwnTexts) {
    struct Case {
        const char* reply;
        std::string expected;
    };
    // The failures cover a message with a code, a null message, and a header with neither message
    // nor body; the last two give the same busy text. The final row has ret "0" and a time, yet
    // must end in the general error, with "99999" never handed on.
    const Case cases[] = {
        {R"({"header":{"ret":"05002","errMsg":"今日免费时长已用完","errCode":"E12"},"body":{}})",
         "今日免费时长已用完(E12)"},
        {R"({"header":{"ret":"05002","errMsg":null},"body":{}})", "服务器繁忙，请稍候再试"},
        {R"({"header":{"ret":"05002"}})", "服务器繁忙，请稍候再试"},
        {R"({"header":{"ret":"0","errMsg":"ok"},"body":{"time":"99999"}})", "发生错误!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        service.peer.script("IF00161002", peer::Script::rawBody(c.reply));
        auto answer = service.call<json>([](auto success, auto failed) {
            WiFiService::startWiFi({{"type", "1"}}, success, failed);
        });
        ASSERT_TRUE(answer.error());
        EXPECT_EQ(answer.error()->description, c.expected);
        EXPECT_EQ(answer.calls(), 1);
    }
    // Stopping has no busy text to fall back on: the same null errMsg that gives the grant a
    // sentence gives an empty description here.
    service.peer.script("IF00161003", peer::Script::rawBody(R"({"header":{"ret":"1","errMsg":null}})"));
    auto stop =
        service.call<json>([](auto success, auto failed) { WiFiService::stopWiFi({}, success, failed); });
    ASSERT_TRUE(stop.error());
    EXPECT_EQ(stop.error()->description, "");
}

// The caller's own parameters are not forwarded: "ignored" is missing from the body, which holds
// only the context's user address, under "ip" and not "userIp" as in the grant.
TEST_F(WiFiServiceTest, StopSendsUserIpAndItsNullRejectionIsEmpty) {
    service.context->userIpValue = "10.38.105.27";
    auto answer = service.call<json>([](auto success, auto failed) {
        WiFiService::stopWiFi({{"ignored", "x"}}, success, failed);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(*answer.value(), "success");
    EXPECT_EQ(service.lastBody("IF00161003"), (json{{"ip", "10.38.105.27"}}));

    service.peer.script("IF00161003", peer::Script::reply({{"header", {{"ret", "1"}, {"errMsg", nullptr}}},
                                                           {"body", json::object()}}));
    answer =
        service.call<json>([](auto success, auto failed) { WiFiService::stopWiFi({}, success, failed); });
    ASSERT_TRUE(answer.error());
    EXPECT_EQ(answer.error()->description, "");
}

// The reply mixes numbers, texts, nulls and absent keys, and the service turns them all into
// strings. The number 320 becomes "320", a null count "0".
TEST_F(WiFiServiceTest, MonthHistoryAndTotals) {
    service.peer.script("IF00161001",
                        peer::Script::body(json::parse(R"({"time": 320, "flow": "45.2", "count": null,
        "UsageStatistics": [{"date": "20261214", "totalTime": 30, "totalFlow": "3.1"}, {"date": null, "totalTime": null}]})")));
    auto month = service.call<UsageInfoList>([](auto success, auto failed) {
        WiFiService::getWiFiInfoForMonth({{"date", ""}}, success, failed);
    });
    ASSERT_TRUE(month.value());
    EXPECT_EQ(service.lastBody("IF00161001"), (json{{"date", ""}}));
    EXPECT_EQ(month.value()->time, "320");
    EXPECT_EQ(month.value()->count, "0");
    ASSERT_EQ(month.value()->usageList.size(), 2u);
    // The second entry has a null date, a null totalTime and no totalFlow: the time becomes "0",
    // the other two empty texts.
    EXPECT_EQ(month.value()->usageList[1], (UsageInfo{"", "0", ""}));

    service.peer.script("IF00161004", peer::Script::body({{"totalTime", 12000}, {"totalFlow", nullptr}}));
    auto totals = service.call<UsageInfo>(
        [](auto success, auto failed) { WiFiService::getWiFiInfo({}, success, failed); });
    ASSERT_TRUE(totals.value());
    // This reply carries no date and a null flow, so only the time is filled: 12000 arrives as
    // "12000".
    EXPECT_EQ(*totals.value(), (UsageInfo{"", "12000", ""}));
    EXPECT_EQ(service.lastBody("IF00161004"), json::object());
}

// No reply arrives at all here, so the log entry must name the interface itself for a reader to
// know which request failed.
TEST_F(WiFiServiceTest, TransportFailureIsLoggedWithTheInterfaceCode) {
    service.failTransport("IF00161004");
    auto answer = service.call<UsageInfo>(
        [](auto success, auto failed) { WiFiService::getWiFiInfo({}, success, failed); });
    ASSERT_TRUE(answer.error());
    EXPECT_NE(answer.error()->domain, "ERROR DOMAIN"); // the transport's own error
    EXPECT_NE(service.errorLog().find("IF00161004"), std::string::npos);
}

} // namespace
} // namespace veltrox::test
