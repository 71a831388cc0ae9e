// The advertisement service against the local peer: the launch advert at the loop's time and the
// slots with their stored reply.
#include "Service/AdvertisementService.h"
#include "tests/apphelp/ServiceHarness.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"

#include <ctime>

using nlohmann::json;

namespace veltrox::test {
namespace {

// "yyyy-MM-dd HH" of a time in local time.
std::string hourText(platform::TimeInterval when) {
    // The cast drops fractions of a second and the format below drops minutes and seconds, so
    // 10:00:00 and 10:59:59 of one day give the same text, ending in " 10". The tests therefore
    // work in whole hours.
    std::time_t seconds = static_cast<std::time_t>(when);
    std::tm fields{};
    // The reentrant variant fills the caller's own struct, where localtime would hand back a
    // shared static one.
    localtime_r(&seconds, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H", &fields);
    return text;
}

// One reply shared by several tests. The first item ends up in the slot `ad0006` although its id
// is "ad0010", so a slot's name and the id of the advert in it are separate things. The second
// carries another advId and an adName that calls its position unknown, and the reply as a whole
// must still answer with "success".
const json kSlots = json::parse(R"({"adList": [
    {"id": "ad0010", "plan": "0", "type": ["0"], "jumpUrl": ["http://a/apps"], "adUrl": ["http://i/apps.jpg"],
     "advId": ["21"], "adName": ["精选应用"]},
    {"id": "ad0077", "plan": "0", "type": ["0"], "jumpUrl": ["http://a/x"], "adUrl": ["http://i/x.jpg"],
     "advId": ["99"], "adName": ["未知位置"]}]})");

class AdvertisementServiceTest : public testing::Test {
protected:
    // googletest builds a new fixture object for each test, so scripts and context values set on
    // one rig do not reach the next test's rig.
    ServiceRig service;
};

TEST_F(AdvertisementServiceTest, LaunchAdvertIsTheFirstItemWhoseHourWindowHoldsNow) {
    // Every window below derives from this one reading, so the windows stay consistent with each
    // other even if the hour turns while the test runs. At 10:20 they are LATER 11 to 12, NO_END
    // 10 to nothing, NOW 09 to 10 and ALSO_NOW 09 to 11.
    platform::TimeInterval now = service.env.now();
    json body{
        {"adList",
         {{{"startDate", hourText(now + 3600)}, {"endDate", hourText(now + 7200)}, {"advId", "LATER"}},
          {{"startDate", hourText(now)}, {"endDate", nullptr}, {"advId", "NO_END"}},
          {{"startDate", hourText(now - 3600)},
           {"endDate", hourText(now)},
           {"advId", "NOW"},
           {"url", "http://i/launch.jpg"},
           {"jumpUrl", "http://a/launch"}},
          {{"startDate", hourText(now - 3600)}, {"endDate", hourText(now + 3600)}, {"advId", "ALSO_NOW"}}}}};
    service.peer.script("IF00051004", peer::Script::body(body));
    auto answer = service.call<LaunchInfo>(
        [](auto success, auto failed) { AdvertisementService::getLaunchImg({}, success, failed); });
    ASSERT_TRUE(answer.value());
    // NOW wins although its end is the current hour, so the end hour still counts as inside the
    // window. NO_END stands before it and starts in the current hour, yet a null end date rules it
    // out. ALSO_NOW fits too but comes later in the list.
    EXPECT_EQ(answer.value()->advId, "NOW");
    EXPECT_EQ(answer.value()->url, "http://i/launch.jpg");
    EXPECT_EQ(answer.value()->jumpUrl, "http://a/launch");
    auto request = service.peer.requests("IF00051004").at(0);
    EXPECT_EQ(request.keyKind, peer::KeyKind::BuiltIn); // no session is needed
    EXPECT_EQ(request.rid, "IFAPP0005");
    // Empty parameters must go out as an empty object, not as null.
    EXPECT_EQ(request.body, json::object());
}

TEST_F(AdvertisementServiceTest, SlotsReplaceTheAdvertListAndAreStored) {
    // The old list has a filled `ad0019`, a slot the reply does not mention. It would survive if
    // the service merged the reply into the old list, so its absence at the end proves a
    // replacement.
    auto previous = std::make_shared<AdvertList>();
    previous->ad0019 = std::make_shared<AdvertInfo>();
    service.context->advertListValue = previous;
    service.peer.script("IF00051005", peer::Script::body(kSlots));
    std::optional<std::string> storedWhenAnswered;
    auto answer = service.call<json>([&](auto success, auto failed) {
        // `success` is captured by value because it is a parameter of the enclosing lambda and is
        // gone once that returns, while the answer may come later. `storedWhenAnswered` belongs to
        // the test body, so a reference to it is enough.
        AdvertisementService::getAdvertImg(
            {},
            [&, success](const json& value) {
                // Reading the store inside the callback fixes the order of the two steps. A read
                // after the call could not tell whether storing came before or after the answer.
                storedWhenAnswered = platform::UserDefaults::standard().stringForKey("getAdvertImg");
                success(value);
            },
            failed);
    });
    ASSERT_TRUE(answer.value());
    ASSERT_TRUE(storedWhenAnswered); // stored before the caller hears of it
    // The stored text is the reply with its envelope, so the slots sit under "body".
    EXPECT_EQ(platform::Json::parse(*storedWhenAnswered).value()["body"], kSlots);
    EXPECT_EQ(*answer.value(), "success");
    auto list = service.context->advertListValue;
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->ad0006);
    EXPECT_EQ(list->ad0006->adId, "ad0010");
    EXPECT_FALSE(list->ad0019); // absent from the reply: emptied
    auto stored = platform::UserDefaults::standard().stringForKey("getAdvertImg");
    ASSERT_TRUE(stored);
    EXPECT_EQ(platform::Json::parse(*stored).value()["body"], kSlots);
}

TEST_F(AdvertisementServiceTest, StoredSlotsAnswerAfterATransportFailure) {
    // The entry is written by hand in the shape the service stores, header and body together, so
    // this test does not depend on an earlier successful call.
    platform::UserDefaults::standard().setString(
        "getAdvertImg",
        platform::Json::write({{"header", {{"ret", "0"}, {"errMsg", ""}}}, {"body", kSlots}}));
    service.failTransport("IF00051005");
    auto answer = service.call<json>(
        [](auto success, auto failed) { AdvertisementService::getAdvertImg({}, success, failed); });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(*answer.value(), "success");
    ASSERT_TRUE(service.context->advertListValue && service.context->advertListValue->ad0006);
    EXPECT_NE(service.errorLog().find("IF00051005"),
              std::string::npos); // the transport failure is still logged
}

// A stored reply is judged by its header like a fresh one: "ret" is "02001" here instead of "0",
// so the failure callback gets the stored errMsg.
TEST_F(AdvertisementServiceTest, StoredRejectionAnswersWithItsMessage) {
    platform::UserDefaults::standard().setString(
        "getAdvertImg",
        platform::Json::write({{"header", {{"ret", "02001"}, {"errMsg", "广告服务维护中"}}}, {"body", {}}}));
    service.failTransport("IF00051005");
    auto answer = service.call<json>(
        [](auto success, auto failed) { AdvertisementService::getAdvertImg({}, success, failed); });
    ASSERT_TRUE(answer.error());
    EXPECT_EQ(answer.error()->description, "广告服务维护中");
    // This domain marks a rejection by the server. Other tests use it to tell a rejection from a
    // transport error.
    EXPECT_EQ(answer.error()->domain, "ERROR DOMAIN");
    EXPECT_FALSE(service.context->advertListValue); // untouched
}

TEST_F(AdvertisementServiceTest, TransportFailureWithoutOrWithUnreadableStoredReplyFails) {
    service.failTransport("IF00051005");
    for (std::optional<std::string> stored :
         {std::optional<std::string>(), std::optional<std::string>("{not json")}) {
        // The first round leaves the store without an entry and the second puts in text that is
        // not JSON. The empty case has to come first because nothing removes the entry again.
        if (stored) platform::UserDefaults::standard().setString("getAdvertImg", *stored);
        auto answer = service.call<json>(
            [](auto success, auto failed) { AdvertisementService::getAdvertImg({}, success, failed); });
        ASSERT_TRUE(answer.error());
        // Neither case may look like a rejection by the server, since no readable reply exists to
        // take one from.
        EXPECT_NE(answer.error()->domain, "ERROR DOMAIN");
    }
}

} // namespace
} // namespace veltrox::test
