// Reply models filled from reply dictionaries: the null, absent and number cases of each record.
#include "Model/AppList.h"
#include "Model/ColumnList.h"
#include "Model/FavorListInfo.h"
#include "Model/FeedbackInfo.h"
#include "Model/GoodsDetail.h"
#include "Model/GoodsOnSale.h"
#include "Model/InviteCodeInfo.h"
#include "Model/LotteryList.h"
#include "Model/LuckDrawResult.h"
#include "Model/ModelFill.h"
#include "Model/OrderDetail.h"
#include "Model/OrderModal.h"
#include "Model/PictureList.h"
#include "Model/RefundDetail.h"
#include "Model/SpecialList.h"
#include "Model/TitleList.h"
#include "Model/UsageInfoList.h"
#include "Model/UserInfo.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

using nlohmann::json;
using namespace veltrox;

namespace {

using Texts = std::vector<std::string>;

// Totals sent as null come out as "0", both for the list's own count and for a row's time and
// flow, while a null date comes out as empty text. Numbers turn into their decimal text, so 125 is
// expected as "125".
TEST(UsageInfoList, NullTotalsGiveZeroAndRowsKeepOrder) {
    auto list = ModelFill::make<UsageInfoList>(json::parse(R"({
        "time": 125, "flow": "3.5", "count": null,
        "UsageStatistics": [
            {"date": "20261213", "totalTime": 30, "totalFlow": null},
            {"date": null, "totalTime": null, "totalFlow": "12.4"}
        ]})"));
    EXPECT_EQ(list.time, "125");
    EXPECT_EQ(list.flow, "3.5");
    EXPECT_EQ(list.count, "0");
    ASSERT_EQ(list.usageList.size(), 2u);
    EXPECT_EQ(list.usageList[0], (UsageInfo{"20261213", "30", "0"}));
    EXPECT_EQ(list.usageList[1], (UsageInfo{"", "0", "12.4"}));
}

// An absent total is not the same as a null one: without a "count" key the field stays "", where
// the null count in the test above gives "0".
TEST(UsageInfoList, AbsentRowsAndTotalsStayEmpty) {
    auto list = ModelFill::make<UsageInfoList>(json{{"time", "5"}});
    EXPECT_EQ(list.time, "5");
    EXPECT_EQ(list.flow, "");
    EXPECT_EQ(list.count, "");
    EXPECT_TRUE(list.usageList.empty());
}

TEST(UsageInfo, TotalsTakeNullAsEmptyText) {
    // The second argument names the method that fills the record instead of the default one. With
    // fillTotals the date "x" is not taken over, and a null totalTime stays "" where a row of
    // UsageInfoList turns it into "0".
    auto info = ModelFill::make<UsageInfo>(json{{"totalTime", nullptr}, {"totalFlow", 7}, {"date", "x"}},
                                           &UsageInfo::fillTotals);
    EXPECT_EQ(info, (UsageInfo{"", "", "7"}));
}

TEST(AppList, NullListGivesNoAppsAndKeepsTheOtherFields) {
    // A null "list" must behave like a list without items and must not stop the fields beside it
    // from being read. The null summary gives "", and the number 12 becomes "12".
    auto list = ModelFill::make<AppList>(
        json{{"total", 12}, {"imgUrl", "http://img/topic.png"}, {"summary", nullptr}, {"list", nullptr}});
    EXPECT_EQ(list.total, "12");
    EXPECT_EQ(list.imgUrl, "http://img/topic.png");
    EXPECT_EQ(list.summary, "");
    EXPECT_TRUE(list.appList.empty());

    // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an
    // object, and other lists become arrays. The three inner pairs therefore form one app, and the
    // braces around them make the array that holds it.
    list = ModelFill::make<AppList>(json{{"list", {{{"id", 4}, {"name", "地铁通"}, {"icon", nullptr}}}}});
    ASSERT_EQ(list.appList.size(), 1u);
    // The key "id" lands in appId. The null icon and the absent description both end as empty
    // text, so a reader of the record can't tell the two apart.
    EXPECT_EQ(list.appList[0].appId, "4");
    EXPECT_EQ(list.appList[0].name, "地铁通");
    EXPECT_EQ(list.appList[0].icon, "");
    EXPECT_EQ(list.appList[0].appDescription, "");
}

TEST(UserInfo, SexOneAndNullBothGiveEmptyText) {
    struct Case {
        // Holding the value as json lets one table mix text, null and a number.
        json sex;
        std::string expected;
    };
    // Text "1" is dropped to "" just like null, while "2" passes through unchanged. The number 0
    // must give "0", which shows that zero is not mistaken for a missing value.
    for (const Case& c : {Case{"1", ""}, Case{nullptr, ""}, Case{"2", "2"}, Case{0, "0"}}) {
        auto info =
            ModelFill::make<UserInfo>(json{{"sex", c.sex}, {"nickname", "小李"}, {"areaCode", 110105}});
        // The dumped JSON names the failing case and keeps the quotes around text, so "2" can be
        // told from a number in the output.
        EXPECT_EQ(info.sex, c.expected) << c.sex.dump();
        EXPECT_EQ(info.nickname, "小李");
        EXPECT_EQ(info.areaCode, "110105");
    }
}

TEST(ColumnList, TypeIsReadAsAnInteger) {
    // Here type is an integer field, not text. The number 2 and the text "2" both give 2, and both
    // a null and an absent type give 0. The ids go the other way: the number 1 becomes the text
    // "1".
    auto list = ModelFill::make<ColumnList>(json::parse(R"({
        "add": [{"id": 1, "name": "头条", "type": 2, "label": null},
                {"id": "2", "name": "本地", "type": "2", "url": null},
                {"id": "3", "name": "视频", "type": null}],
        "notAdd": [{"id": "4", "name": "财经"}]})"));
    ASSERT_EQ(list.addColumnList.size(), 3u);
    EXPECT_EQ(list.addColumnList[0].columnId, "1");
    EXPECT_EQ(list.addColumnList[0].type, 2);
    EXPECT_EQ(list.addColumnList[0].label, "");
    EXPECT_EQ(list.addColumnList[1].type, 2);
    EXPECT_EQ(list.addColumnList[1].url, "");
    EXPECT_EQ(list.addColumnList[2].type, 0);
    ASSERT_EQ(list.notAddColumnList.size(), 1u);
    EXPECT_EQ(list.notAddColumnList[0].type, 0);
    EXPECT_EQ(list.notAddColumnList[0].name, "财经");
}

TEST(FeedbackInfo, EmptyImageAddressesAreLeftOut) {
    // The empty address in the middle is removed, so three elements become two and the second file
    // moves from index 2 to index 1. Positions in imgList therefore need not match those in the
    // reply, unlike the image list of NewsInfo.
    auto info = ModelFill::make<FeedbackInfo>(
        json{{"content", "无法连接"}, {"reply", nullptr}, {"img", {"http://f/1.png", "", "http://f/2.png"}}});
    EXPECT_EQ(info.imgList, (Texts{"http://f/1.png", "http://f/2.png"}));
    EXPECT_EQ(info.reply, "");
    // A null "img" gives an empty list, not a list with one empty address.
    EXPECT_TRUE(ModelFill::make<FeedbackInfo>(json{{"img", nullptr}}).imgList.empty());
}

TEST(InviteCodeInfo, IsUsedIsReadAsABoolean) {
    // True and the text "1" both count as used. A null flag and a reply without the key both read
    // as not used.
    EXPECT_TRUE(ModelFill::make<InviteCodeInfo>(json{{"isUsed", true}}).isUsed);
    EXPECT_TRUE(ModelFill::make<InviteCodeInfo>(json{{"isUsed", "1"}}).isUsed);
    EXPECT_FALSE(ModelFill::make<InviteCodeInfo>(json{{"isUsed", nullptr}}).isUsed);
    EXPECT_FALSE(ModelFill::make<InviteCodeInfo>(json{{"code", "A1"}}).isUsed);
}

TEST(FavorListInfo, NullCountGivesZeroAndIdFillsFId) {
    // The count follows the rule for totals, null giving "0", while the null list beside it gives
    // no rows.
    auto info = ModelFill::make<FavorListInfo>(json{{"favorListCount", nullptr}, {"favorList", nullptr}});
    EXPECT_EQ(info.favorListCount, "0");
    EXPECT_TRUE(info.favorList.empty());

    info = ModelFill::make<FavorListInfo>(json::parse(R"({"favorListCount": 1, "favorList": [
        {"id": 88, "mainType": "0", "subType": "1", "title": null, "url": "http://n/88", "shareUrl": "s",
         "sharePic": "p", "shareTitle": "t", "shareContent": "c"}]})"));
    EXPECT_EQ(info.favorListCount, "1");
    ASSERT_EQ(info.favorList.size(), 1u);
    // Values are matched by position, so this line depends on the order of FavorInfo's members:
    // the two types come first, then the id, with the number 88 as text, then the title, which is
    // null here and so "".
    EXPECT_EQ(info.favorList[0], (FavorInfo{"0", "1", "88", "", "http://n/88", "s", "p", "t", "c"}));
}

// Shared by the two NewsInfo tests below. It mixes a null id and title, nulls inside the "url" and
// "img" arrays, and a number among the texts of "advId". It is parsed during static
// initialisation, so malformed JSON here would end the program before a test runs.
const json kNewsItem = json::parse(R"({
    "id": null, "type": "9", "template": 3, "title": null, "content": "摘要", "author": "新华社",
    "url": [null, "http://n/1"], "img": ["a.png", null, "b.png"], "plan": "0,1", "label": "热",
    "advId": ["ad1", 22], "shareInfo": [{"shareUrl": "http://s/1", "sharePic": null}]})");

TEST(NewsInfo, ChannelItemKeepsPositionsOfNullElements) {
    auto item = ModelFill::make<NewsInfo>(kNewsItem);
    EXPECT_EQ(item.newsId, "");
    EXPECT_EQ(item.newsTemplate, "3");
    EXPECT_EQ(item.title, "");
    EXPECT_EQ(item.urlList, (Texts{"", "http://n/1"}));
    EXPECT_EQ(item.imgList, (Texts{"a.png", "", "b.png"}));
    EXPECT_EQ(item.advId, (Texts{"ad1", "22"}));
    EXPECT_EQ(item.plan, "0,1");
    ASSERT_EQ(item.shareList.size(), 1u);
    // The null sharePic and the two texts the dictionary doesn't mention come out alike, as "".
    EXPECT_EQ(item.shareList[0], (ShareInfo{"http://s/1", "", "", ""}));
    // The dictionary has no height, so a freshly filled item must start from 0.
    EXPECT_EQ(item.cellHeight, 0);

    // The fixture is const and shared, so the changes are made on a copy. An absent "shareInfo"
    // and a null "url" must both give empty lists, whereas a null inside the array gave an empty
    // entry.
    json withoutShare = kNewsItem;
    withoutShare.erase("shareInfo");
    withoutShare["url"] = nullptr;
    item = ModelFill::make<NewsInfo>(withoutShare);
    EXPECT_TRUE(item.shareList.empty());
    EXPECT_TRUE(item.urlList.empty());
}

TEST(NewsInfo, SearchItemDoesNotReadShareInfo) {
    // Filling through fillSearchItem must ignore "shareInfo" even though the fixture carries one
    // entry, which the default filling above does read. Images and content are still read, nulls
    // keeping their positions.
    auto item = ModelFill::make<NewsInfo>(kNewsItem, &NewsInfo::fillSearchItem);
    EXPECT_TRUE(item.shareList.empty());
    EXPECT_EQ(item.imgList, (Texts{"a.png", "", "b.png"}));
    EXPECT_EQ(item.content, "摘要");
}

TEST(TitleList, FreshRecordIsToldFromAFilledOne) {
    TitleList fresh;
    // The flag is false on a record that was only constructed, which tells "no reply yet" from "a
    // reply without news".
    EXPECT_FALSE(fresh.filled);
    auto list = ModelFill::make<TitleList>(json::parse(R"({"newsListCount": 40,
        "topList": [{"id": "t1", "template": "1", "img": null, "url": ["http://n/t1"]}],
        "newsList": [{"id": "n1"}, {"id": "n2"}]})"));
    EXPECT_TRUE(list.filled);
    EXPECT_EQ(list.newsListCount, "40");
    ASSERT_EQ(list.topList.size(), 1u);
    // Top items read the same keys as news items, "id" and "template", into fields of their own,
    // and a null "img" gives no images.
    EXPECT_EQ(list.topList[0].topId, "t1");
    EXPECT_EQ(list.topList[0].topTemplate, "1");
    EXPECT_TRUE(list.topList[0].imgList.empty());
    ASSERT_EQ(list.newsList.size(), 2u);
    EXPECT_EQ(list.newsList[1].newsId, "n2");

    // Even an empty dictionary sets the flag, so filled means that filling has run and says
    // nothing about whether any news arrived.
    auto empty = ModelFill::make<TitleList>(json::object());
    EXPECT_TRUE(empty.filled);
    EXPECT_TRUE(empty.newsList.empty());
}

TEST(SpecialAndPictureLists, FillTheirTextsAndLists) {
    // The braces build "newsList" as an array of one object and the plain text "bad", which makes
    // the second element something no item can be read from.
    auto topic = ModelFill::make<SpecialList>(json{{"newsListCount", "2"},
                                                   {"imgUrl", nullptr},
                                                   {"summary", "专题"},
                                                   {"newsList", {{{"id", 1}}, "bad"}}});
    EXPECT_EQ(topic.imgUrl, "");
    EXPECT_EQ(topic.summary, "专题");
    ASSERT_EQ(topic.newsList.size(), 2u); // an item that is no dictionary keeps its position, empty
    EXPECT_EQ(topic.newsList[1], NewsInfo{});

    auto gallery = ModelFill::make<PictureList>(json::parse(R"({"shareUrl": "u", "sharePic": null,
        "imgList": [{"title": "站台", "content": null, "img": "p1.jpg"}],
        "recommend": [{"id": 9, "title": "夜景", "img": "r.jpg"}]})"));
    EXPECT_EQ(gallery.sharePic, "");
    ASSERT_EQ(gallery.imgList.size(), 1u);
    // PictureInfo is compared by position: title, content, image. The null content becomes "".
    EXPECT_EQ(gallery.imgList[0], (PictureInfo{"站台", "", "p1.jpg"}));
    ASSERT_EQ(gallery.recommend.size(), 1u);
    EXPECT_EQ(gallery.recommend[0], (RecommendInfo{"9", "夜景", "r.jpg"}));
}

TEST(LotteryList, NullCountGivesZeroAndNullListNothing) {
    // As with the favourites, a null count reads as "0" while a null list gives no rows.
    auto list = ModelFill::make<LotteryList>(json{{"myLotteryCount", nullptr}, {"myLotteryList", nullptr}});
    EXPECT_EQ(list.count, "0");
    EXPECT_TRUE(list.lotteryList.empty());
    // The row carries a "prize" on purpose, to show that filling from the list passes over it.
    list = ModelFill::make<LotteryList>(json::parse(
        R"({"myLotteryCount": 1, "myLotteryList": [{"id": 5, "title": "一等奖", "prizeId": "p5", "type": "1",
            "prizeClass": "一等", "personCount": 300, "prize": "ignored"}]})"));
    ASSERT_EQ(list.lotteryList.size(), 1u);
    const LotteryInfo& prize = list.lotteryList[0];
    EXPECT_EQ(prize.lotteryId, "5");
    EXPECT_EQ(prize.personCount, "300");
    EXPECT_EQ(prize.prize, ""); // a list item does not carry the prize detail

    // The detail filling is the counterpart of the row filling: it reads "prize" and "rule" but
    // not "id", so lotteryId stays "" although the dictionary holds 5.
    auto detail = ModelFill::make<LotteryInfo>(
        json{{"title", "一等奖"}, {"prize", "自行车"}, {"rule", nullptr}, {"id", 5}},
        &LotteryInfo::fillDetail);
    EXPECT_EQ(detail.prize, "自行车");
    EXPECT_EQ(detail.rule, "");
    EXPECT_EQ(detail.lotteryId, "");
}

TEST(ShopModels, NullOrAbsentLeavesARowFieldUnset) {
    // In this record a null name and an absent store both end as "", because its fields are plain
    // text. The price 19.9 must come out as "19.9", without extra digits from its floating-point
    // form.
    auto row =
        ModelFill::make<GoodsOnSale>(json{{"goods_name", nullptr}, {"price", 19.9}, {"goods_id", 301}});
    EXPECT_EQ(row.goods_name, "");
    EXPECT_EQ(row.price, "19.9");
    EXPECT_EQ(row.goods_id, "301");
    EXPECT_EQ(row.store, "");
}

TEST(ShopModels, GoodsDetailKeepsTheNullMarker) {
    // The fields of this record are in one of three states: unset when the key is absent, null
    // when the reply says null, or holding a value. The null name and the absent store must
    // therefore stay distinguishable, unlike in GoodsOnSale.
    auto detail = ModelFill::make<GoodsDetail>(json::parse(R"({"goods_name": null, "count": null,
        "allSpecificationMap": null, "price": "59.00", "goods_img_url_list": ["a.jpg", "b.jpg"],
        "specificationMap": {"颜色": ["红", "蓝"]}})"));
    EXPECT_TRUE(detail.goods_name.isNull());
    EXPECT_TRUE(detail.count.isNull());
    EXPECT_TRUE(detail.allSpecificationMap.isNull());
    EXPECT_TRUE(detail.store.isUnset());
    EXPECT_TRUE(detail.deliveryTypeList.isUnset());
    EXPECT_EQ(detail.price.value(), "59.00");
    // Lists and maps stay as JSON, so they are compared with JSON values and indexed directly.
    EXPECT_EQ(detail.goods_img_url_list.value(), json::array({"a.jpg", "b.jpg"}));
    EXPECT_EQ(detail.specificationMap.value()["颜色"][1], "蓝");
}

TEST(ShopModels, OrderDetailKeepsTheNullMarker) {
    // The same three states hold for an order: the null pick_up_code is null, while mobile, which
    // the dictionary leaves out, is unset. The ticket codes stay a JSON array, here with one
    // element.
    auto detail = ModelFill::make<OrderDetail>(json{{"goods_name", nullptr},
                                                    {"ticket_code", {"8812 3301"}},
                                                    {"order_sn", "201612140001"},
                                                    {"pick_up_code", nullptr}});
    EXPECT_TRUE(detail.goods_name.isNull());
    EXPECT_TRUE(detail.pick_up_code.isNull());
    EXPECT_TRUE(detail.mobile.isUnset());
    EXPECT_EQ(detail.order_sn.value(), "201612140001");
    EXPECT_EQ(detail.ticket_code.value(), json::array({"8812 3301"}));
}

// A pair of a key and the text field of a shop record that reads it.
#define SHOP_FIELD(Record, name) std::make_pair(std::string_view(#name), &Record::name)

// This pair of overloads lets the template below read a field the same way whether the record
// keeps plain text or a ShopField.
std::string textIn(const std::string& field) {
    return field;
}
std::string textIn(const ShopField<std::string>& field) {
    return field.value();
}

// Fills a record from a dictionary that holds each key of `fields` with a value of its own and
// expects every field to carry the value of its key.
template <typename Record, typename... Members>
void expectEachFieldReadsItsKey(std::pair<std::string_view, Members>... fields) {
    // The dictionary is complete before the record is filled once from it. Each key's value is
    // built from its own name, so a field that reads a neighbour's key is caught: price reading
    // "market_price" would hold "v:market_price" instead of "v:price".
    json dict = json::object();
    ((dict[std::string(fields.first)] = "v:" + std::string(fields.first)), ...);
    Record record = ModelFill::make<Record>(dict);
    // The lambda is generic because the member pointers differ in type between records with plain
    // text and those with ShopField. The key is printed so that a failure names its field.
    auto expectRead = [&](const auto& field) {
        EXPECT_EQ(textIn(record.*field.second), "v:" + std::string(field.first)) << field.first;
    };
    (expectRead(fields), ...);
}

TEST(ShopModels, GoodsRecordsReadEveryTextField) {
    using R = GoodsOnSale;
    // A field is checked only if it is listed here, so a text field added to the record needs an
    // entry too.
    expectEachFieldReadsItsKey<R>(
        SHOP_FIELD(R, end_description), SHOP_FIELD(R, goods_img_url), SHOP_FIELD(R, start_time),
        SHOP_FIELD(R, end_time), SHOP_FIELD(R, status), SHOP_FIELD(R, time), SHOP_FIELD(R, ptId),
        SHOP_FIELD(R, goods_id), SHOP_FIELD(R, goods_name), SHOP_FIELD(R, price), SHOP_FIELD(R, market_price),
        SHOP_FIELD(R, store), SHOP_FIELD(R, commodity_type_number), SHOP_FIELD(R, is_sales_promotion),
        SHOP_FIELD(R, seckell_discount), SHOP_FIELD(R, sales), SHOP_FIELD(R, promotion_number),
        SHOP_FIELD(R, is_show_discount), SHOP_FIELD(R, is_purchase), SHOP_FIELD(R, limit_count),
        SHOP_FIELD(R, intervalPrice), SHOP_FIELD(R, unit), SHOP_FIELD(R, limit_time));
    using D = GoodsDetail;
    // SHOP_FIELD takes the key from the member's name, so odd spellings such as
    // virtual_sales_volum count: renaming the member also renames the key this test writes. Fields
    // held as JSON, such as specificationMap, are left out because textIn handles text.
    expectEachFieldReadsItsKey<D>(
        SHOP_FIELD(D, count), SHOP_FIELD(D, meta_description), SHOP_FIELD(D, start_time),
        SHOP_FIELD(D, end_time), SHOP_FIELD(D, open_luck_time), SHOP_FIELD(D, status), SHOP_FIELD(D, time),
        SHOP_FIELD(D, luck_draw_state), SHOP_FIELD(D, show_people_type_key),
        SHOP_FIELD(D, show_people_type_value), SHOP_FIELD(D, actual_sales_volume),
        SHOP_FIELD(D, virtual_sales_volum), SHOP_FIELD(D, busbase_id), SHOP_FIELD(D, goods_detail_html_path),
        SHOP_FIELD(D, goods_id), SHOP_FIELD(D, goods_name), SHOP_FIELD(D, price), SHOP_FIELD(D, market_price),
        SHOP_FIELD(D, store), SHOP_FIELD(D, commodity_type_number), SHOP_FIELD(D, is_sales_promotion),
        SHOP_FIELD(D, seckell_discount), SHOP_FIELD(D, sales), SHOP_FIELD(D, promotion_number),
        SHOP_FIELD(D, is_show_discount), SHOP_FIELD(D, is_purchase), SHOP_FIELD(D, limit_count),
        SHOP_FIELD(D, intervalPrice), SHOP_FIELD(D, unit), SHOP_FIELD(D, limit_time));
}

// The order row spells its delivery-type keys "delevery", the order page "delivery".
TEST(ShopModels, OrderRecordsReadEveryTextField) {
    using R = OrderModal;
    // The two delivery spellings can't be unified in the members alone, since the key tested here
    // would change with them.
    expectEachFieldReadsItsKey<R>(
        SHOP_FIELD(R, goods_img_url), SHOP_FIELD(R, promotion_number), SHOP_FIELD(R, goods_name),
        SHOP_FIELD(R, specification), SHOP_FIELD(R, quantity), SHOP_FIELD(R, order_status),
        SHOP_FIELD(R, order_sn), SHOP_FIELD(R, order_online_state), SHOP_FIELD(R, orderTime),
        SHOP_FIELD(R, delevery_type_number), SHOP_FIELD(R, delevery_type_name), SHOP_FIELD(R, total_account),
        SHOP_FIELD(R, total_product_price), SHOP_FIELD(R, ship_name), SHOP_FIELD(R, mobile),
        SHOP_FIELD(R, address), SHOP_FIELD(R, remarks), SHOP_FIELD(R, delivery_corp_name),
        SHOP_FIELD(R, delivery_sn), SHOP_FIELD(R, delivery_corp_logo), SHOP_FIELD(R, promotion_type_id),
        SHOP_FIELD(R, status_num));
    using D = OrderDetail;
    // The JSON field ticket_code is left out here and checked in OrderDetailKeepsTheNullMarker.
    expectEachFieldReadsItsKey<D>(
        SHOP_FIELD(D, last_receipt_time), SHOP_FIELD(D, pick_up_code), SHOP_FIELD(D, current_time),
        SHOP_FIELD(D, goods_img_url), SHOP_FIELD(D, promotion_number), SHOP_FIELD(D, goods_name),
        SHOP_FIELD(D, specification), SHOP_FIELD(D, quantity), SHOP_FIELD(D, order_status),
        SHOP_FIELD(D, order_sn), SHOP_FIELD(D, order_online_state), SHOP_FIELD(D, orderTime),
        SHOP_FIELD(D, delivery_type_number), SHOP_FIELD(D, delivery_type_name), SHOP_FIELD(D, total_account),
        SHOP_FIELD(D, total_product_price), SHOP_FIELD(D, ship_name), SHOP_FIELD(D, mobile),
        SHOP_FIELD(D, address), SHOP_FIELD(D, remarks), SHOP_FIELD(D, delivery_corp_name),
        SHOP_FIELD(D, delivery_sn), SHOP_FIELD(D, delivery_corp_logo), SHOP_FIELD(D, promotion_type_id),
        SHOP_FIELD(D, status_num));
}

TEST(ShopModels, RefundDetailCarriesTheOrderFieldsAndItsTimeline) {
    // Order and refund keys sit side by side in one dictionary, and the record must read both. Its
    // null reason becomes "", without the null marker that OrderDetail keeps.
    auto refund = ModelFill::make<RefundDetail>(json::parse(R"({"order_sn": "2016", "refund_sn": "R1",
        "refund_total": 10, "reason": null, "refund_state": [{"state": "1", "time": 1481700000000}]})"));
    EXPECT_EQ(refund.order_sn, "2016");
    EXPECT_EQ(refund.refund_sn, "R1");
    EXPECT_EQ(refund.refund_total, "10");
    EXPECT_EQ(refund.reason, "");
    // The timeline stays JSON, so its time remains a number. 1481700000000 doesn't fit in 32 bits,
    // so this also shows that it isn't cut short.
    EXPECT_EQ(refund.refund_state[0]["time"], 1481700000000);

    auto draw =
        ModelFill::make<LuckDrawResult>(json{{"winning_people", {{{"phone", "138****0000"}}}}, {"ptId", 3}});
    EXPECT_EQ(draw.winning_people.size(), 1u);
    EXPECT_EQ(draw.ptId, "3");
    // A null list of winners stays JSON null rather than becoming an empty array, so code that
    // walks it has to allow for that.
    EXPECT_TRUE(ModelFill::make<LuckDrawResult>(json{{"winning_people", nullptr}}).winning_people.is_null());
}

} // namespace
