// The push-message and app-list services against the local peer.
#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "Service/BPushService.h"
#include "Service/ShopService.h"
#include "tests/apphelp/ServiceHarness.h"

#include "platform/foundation/UserDefaults.h"

#include <cstdio>

using nlohmann::json;

namespace veltrox::test {
namespace {

// Logs on in SetUp because the tests read the "userAccount" default, under which message rows are
// filed, and expect it to be set. The tests that look at rows first copy the database file out of
// the resources and open it, and close it at their end.
class PushAndAppsServiceTest : public testing::Test {
protected:
    ServiceRig service;
    void SetUp() override { service.logOn(); }
};

// The rows of the message table filed under `account`, in insertion order.
std::vector<PushInfo> rowsOf(const std::string& account) {
    // The columns are selected in the order in which PushInfo's fields are filled below, so a
    // change to one needs the same change to the other. Ordering by id is what lets the tests find
    // new rows after the old ones.
    auto rows = SQLiteUtil::sharedInstance().query<PushInfo>(
        "SELECT id, massage, isread, title, date, userId FROM tb_msg WHERE userId = ? ORDER BY id", {account},
        [](const SQLiteUtil::Row& row) -> std::optional<PushInfo> {
            return PushInfo{row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5)};
        });
    // A query without a result reads as no rows here, so the tests assert that the database opened
    // before they count.
    return rows.value_or(std::vector<PushInfo>());
}

TEST_F(PushAndAppsServiceTest, MessagesAreFiledUnderTheAccountThatAsked) {
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    SQLiteUtil& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    auto& defaults = platform::UserDefaults::standard();
    std::string asker = defaults.stringForKey("userAccount").value_or("");
    ASSERT_FALSE(asker.empty());
    // Both counts are taken before the request, so the checks below measure what this reply added,
    // whatever the copied database already holds.
    size_t askerRows = rowsOf(asker).size(), otherRows = rowsOf("100002").size();

    // A TestFuture is used directly, not through service.call, so that the account can be changed
    // between sending the request and waiting for its reply.
    TestFuture<json> answer;
    BPushService::getPushInfo({}, answer.callback(), answer.failureCallback());
    defaults.setString("userAccount", "100002"); // another account logs on while the reply travels
    answer.wait();
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(*answer.value(), "success");
    EXPECT_EQ(service.lastBody("IF00151002"), json::object());

    EXPECT_EQ(rowsOf("100002").size(), otherRows);
    auto rows = rowsOf(asker);
    // The peer's unscripted list adds three messages. Having the highest ids, they sit at indexes
    // askerRows to askerRows + 2; with 2 old rows that would be 2, 3 and 4. The size is asserted
    // first because the lines below index into the vector.
    ASSERT_EQ(rows.size(), askerRows + 3);
    EXPECT_EQ(rows[askerRows].title, "跨年夜末班车延长");
    EXPECT_EQ(rows[askerRows].isread, "false");
    EXPECT_EQ(rows[askerRows + 2].title, "系统通知");
    EXPECT_TRUE(rows[askerRows + 2].massage.starts_with("系统将于")) << rows[askerRows + 2].massage;
    db.closeDataBase();
}

// A push server that replays its list: each message is stored once, however many one reply
// holds (the server sends each message once, so none may be left behind).
TEST_F(PushAndAppsServiceTest, ARepeatedListAddsNothingAndALongOneIsStoredWhole) {
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    SQLiteUtil& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    std::string account = platform::UserDefaults::standard().stringForKey("userAccount").value_or("");
    auto download = [this] {
        auto answer = service.call<json>(
            [](auto success, auto failed) { BPushService::getPushInfo({}, success, failed); });
        // A failed ASSERT leaves just this lambda, not the test, so the row counts after a
        // download still run.
        ASSERT_TRUE(answer.value());
    };
    // The text follows from the title, so two calls with the same title and date give an exact
    // repeat.
    auto message = [](const std::string& title, const std::string& date) {
        return json{{"title", title}, {"message", "正文" + title}, {"pushDate", date}};
    };
    json three = {message("a", "2026-12-10 08:00:00"), message("b", "2026-12-11 08:00:00"),
                  message("c", "2026-12-12 08:00:00")};
    service.peer.script("IF00151002", peer::Script::body({{"pushList", three}}).always());
    for (int i = 0; i < 3; ++i)
        download();
    // An absolute count, which relies on the copied database having no rows for this account.
    EXPECT_EQ(rowsOf(account).size(), 3u);

    // The same list with one new message, and one repeated within the list.
    json four = three;
    // The list is now a, b, c, d, d: the first three are stored already and the two equal d
    // entries make one row, so 3 rows become 4.
    four.push_back(message("d", "2026-12-13 08:00:00"));
    four.push_back(message("d", "2026-12-13 08:00:00"));
    service.peer.script("IF00151002", peer::Script::body({{"pushList", four}}));
    download();
    auto rows = rowsOf(account);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].title, "d");

    // A long list is stored whole, in list order, oldest dates first; sent again it adds nothing.
    const size_t count = 150;
    json many = json::array();
    for (size_t i = 0; i < count; ++i) {
        char date[32];
        // One minute per message keeps all 150 dates distinct: i = 149 gives 2026-11-01 02:29:00.
        // They lie before the December dates already stored, so the check on rows[4] shows that
        // older messages still get in, behind the rows stored earlier.
        std::snprintf(date, sizeof date, "2026-11-%02zu %02zu:%02zu:00", 1 + i / 1440, i / 60 % 24, i % 60);
        many.push_back(message("m" + std::to_string(i), date));
    }
    service.peer.script("IF00151002", peer::Script::body({{"pushList", many}}).always());
    download();
    rows = rowsOf(account);
    ASSERT_EQ(rows.size(), 4u + count);
    EXPECT_EQ(rows[4].title, "m0");
    EXPECT_EQ(rows.back().title, "m" + std::to_string(count - 1));
    // The scripted reply still stands, so the same 150 messages arrive again and the total stays
    // at 154.
    download();
    EXPECT_EQ(rowsOf(account).size(), 4u + count);
    db.closeDataBase();
}

TEST_F(PushAndAppsServiceTest, RejectedPushReplyStoresNothing) {
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    SQLiteUtil& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    std::string account = platform::UserDefaults::standard().stringForKey("userAccount").value_or("");
    size_t before = rowsOf(account).size();
    service.peer.script("IF00151002", peer::Script::rejection("15001", "消息服务暂不可用"));
    auto answer =
        service.call<json>([](auto success, auto failed) { BPushService::getPushInfo({}, success, failed); });
    // The rejection reaches the failure callback with the server's own text, and the row count
    // must equal the one taken before the request.
    ASSERT_TRUE(answer.error());
    EXPECT_EQ(answer.error()->description, "消息服务暂不可用");
    EXPECT_EQ(rowsOf(account).size(), before);
    db.closeDataBase();
}

// The caller passes two keys; the third, failedTags, is left out and must still go out as empty
// text.
TEST_F(PushAndAppsServiceTest, BindingSendsItsThreeKeys) {
    auto answer = service.call<json>([](auto success, auto failed) {
        BPushService::bindBPush({{"BDUserId", "u1"}, {"BDChannelId", "c1"}}, success, failed);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(*answer.value(), "success");
    EXPECT_EQ(service.lastBody("IF00151001"),
              (json{{"BDUserId", "u1"}, {"BDChannelId", "c1"}, {"failedTags", ""}}));
    EXPECT_EQ(service.peer.requests("IF00151001").at(0).rid, "IFAPP0015");
}

TEST_F(PushAndAppsServiceTest, AppListPageAndItsNullList) {
    auto answer = service.call<AppList>([](auto success, auto failed) {
        ShopService::getAppList({{"id", "1"}, {"start", ""}}, success, failed);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(service.lastBody("IF00121004"), (json{{"id", "1"}, {"start", ""}}));
    EXPECT_EQ(service.peer.requests("IF00121004").at(0).rid, "IFAPP0012");
    // total says 12 while the page carries 10 apps, so it cannot be used as the length of appList.
    EXPECT_EQ(answer.value()->total, "12");
    ASSERT_EQ(answer.value()->appList.size(), 10u);
    EXPECT_EQ(answer.value()->appList[0].name, "乘车宝");
    EXPECT_EQ(answer.value()->appList[4].appDescription, ""); // null description

    // A null list in an accepted reply must come through as an empty appList with the summary
    // kept, not as a failure.
    service.peer.script(
        "IF00121004",
        peer::Script::body(
            {{"total", "0"}, {"imgUrl", "http://i/t.jpg"}, {"summary", "专题"}, {"list", nullptr}}));
    answer = service.call<AppList>([](auto success, auto failed) {
        ShopService::getAppList({{"id", "7"}}, success, failed);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_TRUE(answer.value()->appList.empty());
    EXPECT_EQ(answer.value()->summary, "专题");
    // start was left out of this call and is sent as empty text, so the body has the same two keys
    // as in the first call.
    EXPECT_EQ(service.lastBody("IF00121004"), (json{{"id", "7"}, {"start", ""}}));
}

} // namespace
} // namespace veltrox::test
