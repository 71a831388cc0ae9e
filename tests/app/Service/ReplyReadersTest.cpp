// The services' reply readers without the network: rejection texts, the launch advert's window,
// the advert slot table, push rows, search answers, goods-detail answers and shop pages.
#include "Model/GoodsOnSale.h"
#include "Model/Receiver.h"
#include "Model/ShopPage.h"
#include "Service/AdvertisementService.h"
#include "Service/BPushService.h"
#include "Service/CmsService.h"
#include "Service/EBusinessServer.h"
#include "Service/ServiceParams.h"
#include "Service/WiFiService.h"

#include <gtest/gtest.h>

#include <ctime>

using nlohmann::json;
using namespace veltrox;

namespace {

// The WiFi error readers take the whole reply, so the header under test is wrapped together with
// an empty body.
json rejected(json header) {
    return json{{"header", std::move(header)}, {"body", json::object()}};
}

TEST(WiFiServiceErrors, GrantRejectionTexts) {
    struct Case {
        json header;
        std::string expected;
    };
    // Without a text, null or missing, the fixed busy message is used and errCode is dropped. With
    // a text, errCode follows in parentheses when present, be it a string or a number: code 3
    // gives "(3)".
    for (const Case& c : {
             Case{{{"ret", "05002"}, {"errMsg", nullptr}, {"errCode", "E12"}}, "服务器繁忙，请稍候再试"},
             Case{{{"ret", "05002"}}, "服务器繁忙，请稍候再试"},
             Case{{{"ret", "05002"}, {"errMsg", "今日免费时长已用完"}, {"errCode", "E12"}},
                  "今日免费时长已用完(E12)"},
             Case{{{"ret", "05002"}, {"errMsg", "设备不在热点内"}, {"errCode", 3}}, "设备不在热点内(3)"},
             Case{{{"ret", "05002"}, {"errMsg", "设备不在热点内"}}, "设备不在热点内"},
         }) {
        platform::Error error = WiFiService::startWiFiError(rejected(c.header));
        EXPECT_EQ(error.description, c.expected) << c.header.dump();
        EXPECT_EQ(error.domain, "ERROR DOMAIN");
        EXPECT_EQ(error.code, -1000);
    }
    // A null reply has no header to read and falls back to the same busy message.
    EXPECT_EQ(WiFiService::startWiFiError(json()).description, "服务器繁忙，请稍候再试");
}

TEST(WiFiServiceErrors, StopRejectionTexts) {
    // Unlike the grant reader, this one tells null from missing: a null errMsg gives empty text, a
    // missing one the default text.
    EXPECT_EQ(WiFiService::stopWiFiError(rejected({{"ret", "1"}, {"errMsg", nullptr}})).description, "");
    EXPECT_EQ(WiFiService::stopWiFiError(rejected({{"ret", "1"}})).description, "发生错误!");
    EXPECT_EQ(WiFiService::stopWiFiError(rejected({{"ret", "1"}, {"errMsg", "会话已结束"}})).description,
              "会话已结束");
    EXPECT_EQ(WiFiService::stopWiFiError(json()).description, "发生错误!");
}

// Seconds since 1970 of a local date and time.
platform::TimeInterval local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so December 2026 is 126 and 11.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies to that date.
    fields.tm_isdst = -1;
    return static_cast<platform::TimeInterval>(std::mktime(&fields));
}

// The dates are json, not strings, so that a test can pass null. The id is repeated in the url, so
// a check on the url also confirms which item was taken.
json launchItem(json start, json end, std::string advId) {
    return json{{"startDate", std::move(start)},
                {"endDate", std::move(end)},
                {"advId", advId},
                {"url", "http://img/" + advId + ".jpg"},
                {"jumpUrl", nullptr}};
}

TEST(LaunchAdvert, HourWindowIncludesBothEnds) {
    json body{{"adList", {launchItem("2026-12-14 08", "2026-12-14 18", "A1")}}};
    struct Case {
        platform::TimeInterval now;
        bool shown;
    };
    // The hours stand for exact instants: "2026-12-14 18" ends the window at 18:00:00, so that
    // second is still inside, while 18:00:01 and 18:30 are outside.
    for (const Case& c :
         {Case{local(2026, 12, 14, 7, 59, 59), false}, Case{local(2026, 12, 14, 8), true},
          Case{local(2026, 12, 14, 12, 30), true}, Case{local(2026, 12, 14, 18), true},
          Case{local(2026, 12, 14, 18, 0, 1), false}, Case{local(2026, 12, 14, 18, 30), false}}) {
        LaunchInfo info = AdvertisementService::launchInfo(body, c.now);
        EXPECT_EQ(info.advId, c.shown ? "A1" : "") << c.now;
        if (c.shown) {
            EXPECT_EQ(info.url, "http://img/A1.jpg");
            EXPECT_EQ(info.jumpUrl, ""); // null
        }
    }
}

TEST(LaunchAdvert, FirstMatchingItemWinsAndUnreadableDatesNeverMatch) {
    platform::TimeInterval now = local(2026, 12, 14, 9);
    // At 09:00 each of the first six items fails for its own reason: a null, an empty and a
    // missing end, a start with minutes, 31 February, and a start at 10. FIRST, from the 13th to
    // the 15th, and SECOND, on the 14th, both cover the time, so list order decides.
    json body{
        {"adList",
         {launchItem("2026-12-14 08", nullptr, "NULL_END"), launchItem("2026-12-14 08", "", "EMPTY_END"),
          json{{"startDate", "2026-12-14 08"}, {"advId", "NO_END"}},
          launchItem("2026-12-14 08:00", "2026-12-14 18", "MINUTES"),
          launchItem("2026-02-31 08", "2026-12-14 18", "NO_SUCH_DAY"),
          launchItem("2026-12-14 10", "2026-12-14 18", "LATER"),
          launchItem("2026-12-13 00", "2026-12-15 00", "FIRST"),
          launchItem("2026-12-14 00", "2026-12-14 23", "SECOND")}}};
    EXPECT_EQ(AdvertisementService::launchInfo(body, now).advId, "FIRST");
    // A null list and a body that is not an object both give an empty LaunchInfo. The three texts
    // are joined because the result is empty just when each of them is.
    for (const json& empty : {json{{"adList", nullptr}}, json::array()}) {
        LaunchInfo none = AdvertisementService::launchInfo(empty, now);
        EXPECT_EQ(none.advId + none.url + none.jumpUrl, "");
    }
}

TEST(AdvertSlots, ServerCodesFillTheirFieldsAndUnknownIdsAreDropped) {
    // The body holds a slot with two adverts, an id that has no field, and one id twice, first
    // with a null type and then with a null plan.
    json body = json::parse(R"({"adList": [
        {"id": "ad0010", "plan": "0,1", "type": ["0", "0"], "jumpUrl": ["http://a/1", "http://a/2"],
         "adUrl": ["http://i/1.jpg", "http://i/2.jpg"], "advId": ["11", "12"], "adName": ["精选一", "精选二"]},
        {"id": "ad0099", "plan": "0", "type": ["0"], "adUrl": ["http://i/x.jpg"]},
        {"id": "ad0002", "plan": "0", "type": null, "adUrl": ["http://i/old.jpg"]},
        {"id": "ad0002", "plan": null, "type": ["1"], "adUrl": ["http://i/new.mp4"]}
    ]})");
    auto list = AdvertisementService::advertList(body);
    ASSERT_TRUE(list->ad0006);
    // The field name and the server's id need not agree: ad0010 is filed in ad0006, and adId keeps
    // the server's id.
    EXPECT_EQ(list->ad0006->adId, "ad0010");
    EXPECT_EQ(list->ad0006->title, (std::vector<std::string>{"精选一", "精选二"}));
    EXPECT_GE(list->ad0006->index, 0); // the rotation starts somewhere in its plan
    ASSERT_TRUE(list->ad0002);
    EXPECT_EQ(list->ad0002->adUrl, (std::vector<std::string>{"http://i/new.mp4"})); // the later item wins
    EXPECT_EQ(list->ad0002->plan, "");
    // A null plan reads as empty text and leaves nothing to rotate through, so the index is -1,
    // where the plan "0,1" above gives 0 or more.
    EXPECT_EQ(list->ad0002->index, -1);
    // Slots the reply did not mention stay empty, so a caller has to test a slot before using it.
    // The unknown ad0099 must not have landed in one of these either.
    for (auto* empty : {&list->ad0003, &list->ad0004, &list->ad0005, &list->ad0007, &list->ad0008,
                        &list->ad0009, &list->ad0019})
        EXPECT_FALSE(*empty);
}

TEST(AdvertSlots, NullTypeListGivesAnEmptyList) {
    // The slot itself is still created; a null type gives it an empty list rather than dropping
    // the item.
    auto list = AdvertisementService::advertList(json{{"adList", {{{"id", "ad0019"}, {"type", nullptr}}}}});
    ASSERT_TRUE(list->ad0019);
    EXPECT_TRUE(list->ad0019->type.empty());
}

TEST(PushRows, ItemsBecomeUnreadRowsOfTheGivenAccount) {
    // The account is an argument, so the rows belong to whoever the caller names. That makes it
    // possible to file a late reply under the account that asked for it.
    auto rows = BPushService::pushInfos(json::parse(R"({"pushList": [
        {"title": "系统通知", "message": null, "pushDate": "2026-12-14 08:00:00"},
        {"title": "活动", "message": "元旦抽奖开始啦", "pushDate": null}]})"),
                                        "100001");
    // A null message or date does not drop its item: the field becomes empty text, and both rows
    // are kept in list order.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].massage, "");
    EXPECT_EQ(rows[0].isread, "false");
    EXPECT_EQ(rows[0].userId, "100001");
    EXPECT_EQ(rows[1].massage, "元旦抽奖开始啦");
    EXPECT_EQ(rows[1].date, "");
    EXPECT_TRUE(BPushService::pushInfos(json{{"pushList", nullptr}}, "100001").empty());
}

TEST(SearchAnswer, CountNullIsEmptyMissingIsNothing) {
    auto answer = CmsService::searchList(
        json{{"newsListCount", nullptr},
             {"newsList", {{{"id", 1}, {"img", nullptr}, {"shareInfo", {{{"shareUrl", "x"}}}}}}}});
    // The count is optional so that null and missing stay apart: null reads as empty text, a body
    // without the key as nullopt.
    EXPECT_EQ(answer.newsListCount, std::optional<std::string>(""));
    ASSERT_EQ(answer.newsList.size(), 1u);
    // A null img gives no pictures, and the shareInfo of this item does not fill shareList.
    EXPECT_TRUE(answer.newsList[0].imgList.empty());
    EXPECT_TRUE(answer.newsList[0].shareList.empty());
    EXPECT_EQ(CmsService::searchList(json::object()).newsListCount, std::nullopt);
    EXPECT_EQ(CmsService::titleListKey("12"), "getTitleList&12");
}

TEST(GoodsDetailAnswer, FirstLoadGivesThreeKeysOtherFlagsTheBody) {
    json body{{"message", "库存紧张"},
              {"goodsDetail", {{"goods_name", nullptr}, {"price", "9.9"}}},
              {"goods_price", "9.9"}};
    // The flag "0" marks a first load: message, defSpeMap and goodsDetail are picked out of the
    // body, and the body member itself is left null.
    GoodsDetailReply first = EBusinessServer::goodsDetail(body, "0");
    EXPECT_TRUE(first.firstLoad);
    EXPECT_EQ(first.message, json("库存紧张"));
    EXPECT_EQ(first.defSpeMap, std::nullopt); // the body lacks it
    // The field keeps null apart from unset: goods_name came as null here, while in the reload
    // below it is not filled at all.
    EXPECT_TRUE(first.goodsDetail.goods_name.isNull());
    EXPECT_EQ(first.goodsDetail.price.value(), "9.9");
    EXPECT_TRUE(first.body.is_null());

    // An empty flag is treated like "1": the caller gets the whole body, goods_price included, and
    // goodsDetail is not filled.
    for (const char* flag : {"1", ""}) {
        GoodsDetailReply reload = EBusinessServer::goodsDetail(body, flag);
        EXPECT_FALSE(reload.firstLoad);
        EXPECT_EQ(reload.body, body);
        EXPECT_TRUE(reload.goodsDetail.goods_name.isUnset());
    }
}

TEST(ShopPages, MissingHaveNextIsZeroAndMissingListIsEmpty) {
    // Without haveNext the page reads "0", the same as for the null one further down, and a null
    // name becomes empty text.
    auto page = ShopPage<Receiver>::from(json{{"list", {{{"receiver_id", "R1"}, {"ship_name", nullptr}}}}});
    EXPECT_EQ(page.haveNext, "0");
    ASSERT_EQ(page.list.size(), 1u);
    EXPECT_EQ(page.list[0].receiver_id, "R1");
    EXPECT_EQ(page.list[0].ship_name, "");

    // A number is taken as its text, 1 becoming "1", and a null list gives an empty one.
    auto next = ShopPage<GoodsOnSale>::from(json{{"haveNext", 1}, {"list", nullptr}});
    EXPECT_EQ(next.haveNext, "1");
    EXPECT_TRUE(next.list.empty());
    EXPECT_EQ(ShopPage<GoodsOnSale>::from(json{{"haveNext", nullptr}}).haveNext, "0");
}

TEST(ServiceParamsTest, LeftOutKeysAreSentAsEmptyText) {
    json params{{"start", "12"}, {"ptId", nullptr}, {"specification", {{"颜色", "红"}}}, {"count", 2}};
    // The second argument names the keys to send. ptId is null and goods_id is missing, and both
    // go out as empty text; the nested object and the number 2 pass through unchanged. text() by
    // contrast turns that number into "2".
    EXPECT_EQ(ServiceParams::body(params, {"start", "ptId", "goods_id", "specification", "count"}),
              (json{{"start", "12"},
                    {"ptId", ""},
                    {"goods_id", ""},
                    {"specification", {{"颜色", "红"}}},
                    {"count", 2}}));
    EXPECT_EQ(ServiceParams::text(params, "count"), "2");
    // Binary json comes back as its raw bytes in a string. The expected value can be built from a
    // plain literal because neither byte is zero.
    EXPECT_EQ(ServiceParams::data(json{{"img1", json::binary({0xff, 0xd8})}}, "img1"),
              std::string("\xff\xd8"));
    EXPECT_EQ(ServiceParams::data(json::object(), "img1"), "");
}

} // namespace
