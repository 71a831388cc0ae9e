// The content service against the local peer: bodies of every operation and the stored first
// page of each channel.
#include "Service/CmsService.h"
#include "Service/WiFiService.h"
#include "tests/apphelp/ServiceHarness.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using nlohmann::json;

namespace veltrox::test {
namespace {

class CmsServiceTest : public testing::Test {
protected:
    ServiceRig service;
    // The operations are expected to be signed with the session key, so a session must exist
    // before any request goes out.
    void SetUp() override { service.logOn(); }

    // Requests one page of a channel. An empty `start` asks for the first page and an id such as
    // "10232" for a later one, which is the difference the storing rules depend on. The empty
    // updateTime means that no marker is sent.
    TestFuture<TitleListReply> titleList(const std::string& channel, const std::string& start) {
        return service.call<TitleListReply>([&](auto s, auto f) {
            CmsService::getTitleList({{"id", channel}, {"start", start}, {"updateTime", ""}}, s, f);
        });
    }
    // Uses the service's own key function, so the tests follow the key format without repeating
    // it. The result is empty when the channel has no stored page.
    std::optional<std::string> stored(const std::string& channel) {
        return platform::UserDefaults::standard().stringForKey(CmsService::titleListKey(channel));
    }
};

// One row of the table below. The unnamed namespace keeps this struct apart from the one of the
// same name in the shop tests, which has other fields.
struct OperationCase {
    const char* name;
    const char* tid;
    // Fixes the callback types to `Success<json>` and `Failure`, which gives the generic lambdas
    // in the table concrete types for their `auto` parameters.
    std::function<void(Success<json>, Failure)> invoke;
    json expectedBody;
};

// Adapts a callback for a model to the JSON callback of the table. The model is dropped and the
// fixed text "model" reported, so the table only shows that an answer came. `T` cannot be deduced
// from the argument, so each caller names it.
template <typename T> Success<T> done(Success<json> success) {
    return [success](const T&) { success("model"); };
}

TEST_F(CmsServiceTest, EveryOperationSendsItsBody) {
    std::vector<OperationCase> operations{
        {"getTitleList",
         "IF00041003",
         [](auto s, auto f) {
             // updateTime is left out here but expected in the body as an empty string, so the
             // service has to add it.
             CmsService::getTitleList({{"id", "2"}, {"start", "10232"}}, done<TitleListReply>(s), f);
         },
         {{"id", "2"}, {"start", "10232"}, {"updateTime", ""}}},
        {"getSpecialTopicList",
         "IF00041001",
         [](auto s, auto f) {
             CmsService::getSpecialTopicList({{"id", "30001"}, {"start", ""}}, done<SpecialList>(s), f);
         },
         {{"id", "30001"}, {"start", ""}}},
        {"getPictureList",
         "IF00041002",
         [](auto s, auto f) {
             CmsService::getPictureList({{"id", "20015"}}, done<PictureList>(s), f);
         },
         {{"id", "20015"}}},
        {"getShareList",
         "IF00041004",
         [](auto s, auto f) {
             CmsService::getShareList({{"id", "10231"}}, done<ShareInfo>(s), f);
         },
         {{"id", "10231"}}},
        {"getPrizeList",
         "IF00041005",
         [](auto s, auto f) {
             // The caller's "lotteryId" travels under the name "start": "502" goes in as one and
             // comes out as the other.
             CmsService::getPrizeList({{"lotteryId", "502"}}, done<LotteryList>(s), f);
         },
         {{"start", "502"}}},
        {"getPrizeInfo",
         "IF00041006",
         [](auto s, auto f) {
             // Here the same parameter name, "lotteryId", is sent as "id", unlike in getPrizeList
             // above.
             CmsService::getPrizeInfo({{"lotteryId", "P501"}, {"type", "1"}}, done<LotteryInfo>(s), f);
         },
         {{"id", "P501"}, {"type", "1"}}},
        {"getSearchList",
         "IF00041007",
         [](auto s, auto f) {
             // Only the key is given; "start" must still be sent, as an empty string.
             CmsService::getSearchList({{"key", "地铁"}}, done<SearchListReply>(s), f);
         },
         {{"key", "地铁"}, {"start", ""}}},
        {"getHotNewsListSuccess", "IF00041008",
         [](auto s, auto f) { CmsService::getHotNewsListSuccess(done<SearchListReply>(s), f); },
         json::object()},
    };
    for (const OperationCase& op : operations) {
        SCOPED_TRACE(op.name);
        auto answer = service.call<json>(op.invoke);
        // The message separates the two ways to fail: an error came back, or neither callback was
        // called.
        ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "no answer");
        auto requests = service.peer.requests(op.tid);
        // Each tid occurs once in the table, so a second request under it would mean that the
        // service sent the operation twice.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, op.expectedBody);
        EXPECT_EQ(requests[0].rid, "IFAPP0004");
        // The tid is turned into a `std::string` so that `==` compares characters and not
        // pointers. Of the operations listed, getTitleList alone uses "v1001".
        EXPECT_EQ(requests[0].tver, std::string(op.tid) == "IF00041003" ? "v1001" : "v1000");
        EXPECT_EQ(requests[0].keyKind, peer::KeyKind::Session);
    }
}

// No reply is scripted, so the counts and ids checked here come from the peer's own data and must
// change along with it.
TEST_F(CmsServiceTest, FixtureRepliesFillTheModels) {
    auto page = titleList("1", "");
    ASSERT_TRUE(page.value());
    EXPECT_EQ(page.value()->updateNum, "0"); // no marker was sent
    EXPECT_EQ(page.value()->updateTime, "2026-12-14 08:30:00");
    EXPECT_TRUE(page.value()->titleList.filled);
    EXPECT_EQ(page.value()->titleList.topList.size(), 3u);
    EXPECT_EQ(page.value()->titleList.newsList.size(), 8u);

    auto prizes = service.call<LotteryList>([](auto s, auto f) {
        CmsService::getPrizeList({{"lotteryId", ""}}, s, f);
    });
    ASSERT_TRUE(prizes.value());
    EXPECT_EQ(prizes.value()->count, "12");
    EXPECT_EQ(prizes.value()->lotteryList.at(0).lotteryId, "501");

    auto hot = service.call<SearchListReply>([](auto s, auto f) { CmsService::getHotNewsListSuccess(s, f); });
    ASSERT_TRUE(hot.value());
    EXPECT_EQ(hot.value()->newsListCount, "7");
    EXPECT_EQ(hot.value()->newsList.size(), 7u);
}

TEST_F(CmsServiceTest, OnlyFirstPagesAreStoredOnePerChannel) {
    ASSERT_TRUE(titleList("1", "").value());
    // Keeps a copy of the stored text, against which the later calls are compared.
    auto first = stored("1");
    ASSERT_TRUE(first);
    json reply = platform::Json::parse(*first).value();
    EXPECT_EQ(reply["header"]["ret"], "0");
    EXPECT_EQ(reply["body"]["newsListCount"], "20");

    // The scripted page has the count "99" where the stored one has "20", so an overwrite by the
    // later page could not go unnoticed.
    service.peer.script("IF00041003",
                        peer::Script::body({{"newsListCount", "99"}, {"newsList", json::array()}}));
    ASSERT_TRUE(titleList("1", "10232").value());
    EXPECT_EQ(stored("1"), first); // a later page leaves the stored first page alone

    // The first page of another channel gets an entry of its own and must not displace the one of
    // channel 1.
    ASSERT_TRUE(titleList("2", "").value());
    EXPECT_TRUE(stored("2"));
    EXPECT_EQ(stored("1"), first);
}

TEST_F(CmsServiceTest, StoredFirstPageAnswersAfterATransportFailure) {
    // This successful call fills the store, so it has to come before the transport is made to
    // fail.
    ASSERT_TRUE(titleList("1", "").value());
    service.failTransport("IF00041003");
    auto answer = titleList("1", "");
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(answer.value()->titleList.newsList.size(), 8u);
    EXPECT_EQ(answer.value()->updateNum, std::nullopt); // the stored answer holds "titleList" only
    EXPECT_EQ(answer.value()->updateTime, std::nullopt);
    EXPECT_NE(service.errorLog().find("IF00041003"), std::string::npos);

    // A non-empty `start` gets no stored answer although channel 1 has a stored page: handing out
    // the first page here would repeat it in the place of the later one.
    auto laterPage = titleList("1", "10232");
    ASSERT_TRUE(laterPage.error());
    EXPECT_NE(laterPage.error()->domain, "ERROR DOMAIN");
    // Channel 5 was not loaded in this test, so it has nothing to fall back on, and the page of
    // channel 1 must not stand in for it.
    auto otherChannel = titleList("5", "");
    ASSERT_TRUE(otherChannel.error());
    EXPECT_NE(otherChannel.error()->domain, "ERROR DOMAIN");
}

// The stored page steps in when no reply arrives. A rejection is a reply, so its message reaches
// the caller even though the store holds a page for this channel.
TEST_F(CmsServiceTest, RejectedFirstPageFailsEvenWithAStoredPage) {
    ASSERT_TRUE(titleList("1", "").value());
    service.peer.script("IF00041003", peer::Script::rejection("04001", "频道不存在"));
    auto answer = titleList("1", "");
    ASSERT_TRUE(answer.error());
    EXPECT_EQ(answer.error()->description, "频道不存在");
}

TEST_F(CmsServiceTest, CancelStopsANewsListAndAWiFiRequest) {
    // Both answers are held back before the requests are sent, otherwise they could arrive before
    // the cancel.
    service.peer.hold("IF00041003");
    service.peer.hold("IF00161004");
    int calls = 0;
    // The operations are called directly, without the rig's future, because one counter has to
    // catch any of the four callbacks.
    CmsService::getTitleList(
        {{"id", "1"}}, [&](const TitleListReply&) { ++calls; }, [&](const platform::Error&) { ++calls; });
    WiFiService::getWiFiInfo(
        {}, [&](const UsageInfo&) { ++calls; }, [&](const platform::Error&) { ++calls; });
    // Without this wait the cancel might hit requests that have not left yet, which would not show
    // that requests under way are stopped.
    ASSERT_TRUE(service.env.runUntil([&] { return service.peer.heldAnswers() == 2; })); // both at the server
    // One call on the content service has to stop the WiFi request as well, so cancelling reaches
    // beyond this service's own requests.
    CmsService::cancelRequst();
    service.peer.release("IF00041003");
    service.peer.release("IF00161004");
    // Runs the loop after the release so that a callback that had slipped through would be
    // counted. It also has to finish before `calls` goes out of scope, since the callbacks hold a
    // reference to it.
    EXPECT_TRUE(service.env.runUntilIdle());
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace veltrox::test
