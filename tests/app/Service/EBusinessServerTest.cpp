// The shop service against the local peer: every operation's body and answer, the shop's filling
// rules, its silence in the error log, and the payment parameters that never leave memory.
#include "Service/EBusinessServer.h"
#include "tests/apphelp/ServiceHarness.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace veltrox::test {
namespace {

class EBusinessServerTest : public testing::Test {
protected:
    ServiceRig service;
    // Logs on before each test because the shop's requests are expected to carry the session key.
    void SetUp() override { service.logOn(); }
};

// The answer of an operation as JSON, so that one table covers every result kind.
template <typename T> Success<ShopPage<T>> pageSummary(Success<json> success) {
    // Reduces a page to its haveNext text and its number of rows, so one row type more needs no
    // new comparison. The contents of the rows are not looked at. haveNext stays a string while
    // the count is a number, which is why the table writes "0" beside 4.
    return [success](const ShopPage<T>& page) {
        success({{"haveNext", page.haveNext}, {"count", page.list.size()}});
    };
}

// One row of the table: how to call an operation, what to send and what to expect. `invoke` turns
// the typed result into JSON, and the test builds the parameters from `keys` or takes them from
// `body`.
struct OperationCase {
    const char* tid;
    std::function<void(const json& params, Success<json>, Failure)> invoke;
    // When `body` is given, it alone supplies the values. `keys` then matters only for being empty
    // or not, as an empty list means that the operation sends an empty object.
    std::vector<std::string> keys; // body keys; the test gives each the value "v-<key>"
    json expectedAnswer;           // null: only checked to have answered
    // The null default is the signal to build the values from `keys`, so most rows that need no
    // special data can leave it out.
    json body = nullptr;           // the values the peer's data needs, in place of "v-<key>"
};

// The rows run in this order against one peer, and several name the same order: "202612140100001"
// is paid, then read, then refunded. Look at the neighbours of a row before moving it or changing
// its order number.
std::vector<OperationCase> operations() {
    using E = EBusinessServer;
    return {
        {"IF00171001",
         [](auto& p, auto s, auto f) { E::getGoodsList(p, pageSummary<GoodsOnSale>(s), f); },
         {"start", "ptId"},
         {{"haveNext", "0"}, {"count", 4}}},
        {"IF00171002",
         [](auto& p, auto s, auto f) { E::getLotteryList(p, pageSummary<Lottery>(s), f); },
         {"start", "ptId"},
         {{"haveNext", "2"}, {"count", 0}}}, // nothing follows an unknown goods
        {"IF00171003",
         [](auto& p, auto s, auto f) { E::changeOrder(p, s, f); },
         {"order_sn", "type"},
         "success",
         {{"order_sn", "202612140859002"}, {"type", "1"}}}, // the book's order waiting for payment
        {"IF00171004",
         [](auto& p, auto s, auto f) { E::payOrder(p, s, f); },
         {"order_sn", "type", "pay_type"},
         nullptr,
         {{"order_sn", "202612140100001"}, {"type", "1"}, {"pay_type", "1"}}}, // the book's paid cup
        {"IF00171005",
         [](auto& p, auto s, auto f) { E::getMyOrders(p, pageSummary<OrderModal>(s), f); },
         {"order_type", "start"},
         {{"haveNext", "0"}, {"count", 2}},
         {{"order_type", "5"}, {"start", ""}}},
        {"IF00171006",
         [](auto& p, auto s, auto f) { E::getMyVouchers(p, pageSummary<Ticket>(s), f); },
         {"ticket_status", "start"},
         {{"haveNext", "1"}, {"count", 3}},
         {{"ticket_status", "0"}, {"start", ""}}},
        {"IF00171007",
         [](auto& p, auto s, auto f) { E::getMyLotteryList(p, pageSummary<MyLuckDraw>(s), f); },
         {"start"},
         {{"haveNext", "0"}, {"count", 0}}}, // nothing follows an unknown entry
        {"IF00171008",
         [](auto& p, auto s, auto f) {
             // Only the draw number is handed on, as it alone shows that the right entry was
             // found.
             E::getLotteryResult(
                 p, [s](const LotteryResultReply& r) { s(r.luckDrawResult.my_luck_draw_number); }, f);
         },
         {"order_sn"},
         "100086",
         {{"order_sn", "202612131230012"}}}, // the seed's won entry
        {"IF00171009",
         [](auto& p, auto s, auto f) { E::getReceiverList(p, pageSummary<Receiver>(s), f); },
         {"start"},
         {{"haveNext", "0"}, {"count", 2}}},
        {"IF00171010",
         [](auto& p, auto s, auto f) { E::setReceiver(p, s, f); },
         {"ship_name", "mobile", "area_store", "address", "zip_code", "is_default", "receiver_id"},
         "success",
         {{"ship_name", "v-ship_name"},
          {"mobile", "v-mobile"},
          {"area_store", "v-area_store"},
          {"address", "v-address"},
          {"zip_code", "v-zip_code"},
          {"is_default", "0"},
          {"receiver_id", "R201"}}},
        {"IF00171011",
         [](auto& p, auto s, auto f) { E::delReceiver(p, s, f); },
         {"receiver_id"},
         "success",
         {{"receiver_id", "R202"}}},
        {"IF00171012",
         [](auto& p, auto s, auto f) {
             // Fields of the order detail can also be null or unset, so the text is taken out with
             // `value()`. Getting the requested order number back shows that the reply belongs to
             // this order.
             E::getOrderDetail(
                 p, [s](const OrderDetail& d) { s(d.order_sn.value()); }, f);
         },
         {"order_sn"},
         "202612140100001",
         {{"order_sn", "202612140100001"}}},
        {"IF00171013",
         [](auto& p, auto s, auto f) { E::refund(p, s, f); },
         {"order_sn", "reason", "refund_total", "remark"},
         {{"flag", true}, {"message", "退款申请已提交，请等待审核"}},
         {{"order_sn", "202612140100001"},
          {"reason", "v-reason"},
          {"refund_total", "39"},
          {"remark", "v-remark"}}},
        {"IF00171014",
         [](auto& p, auto s, auto f) {
             // The reply is handed on as plain JSON, so the count keeps the type it was sent with:
             // the text "4", not a number. No `body` is given, so refund_type goes out as
             // "v-refund_type".
             E::refundReasonList(
                 p, [s](const json& r) { s(r["total_count"]); }, f);
         },
         {"refund_type"},
         "4"},
        {"IF00171015",
         [](auto& p, auto s, auto f) {
             // The refund's own number is compared, which differs from the order number that was
             // sent.
             E::refundDetail(
                 p, [s](const RefundDetailReply& r) { s(r.refundDetail.refund_sn); }, f);
         },
         {"order_sn"},
         "TK202612130001",
         {{"order_sn", "202612010700005"}}}, // the book's return under way
        {"IF00171016",
         [](auto&, auto s, auto f) {
             // Takes no parameters, so the lambda ignores its first argument. The empty key list
             // makes the test expect an empty object as the body.
             E::getDeliveryListSuccess(
                 [s](const DeliveryListReply& r) {
                     // total_count is dereferenced and so must be present in the reply. It is the
                     // server's text "3", while the count is the number of rows actually read, and
                     // the two have to agree.
                     s({{"total", *r.total_count}, {"count", r.list.size()}});
                 },
                 f);
         },
         {},
         {{"total", "3"}, {"count", 3}}},
        {"IF00171017",
         [](auto& p, auto s, auto f) {
             // The answer is false because init_flag is "1"; a later test sends "0" and gets true.
             // A JSON false is not null, so the comparison does take place.
             E::getGoodsDetail(
                 p, [s](const GoodsDetailReply& r) { s(r.firstLoad); }, f);
         },
         {"type", "goods_id", "ptId", "flag", "init_flag"},
         false,
         {{"type", "v-type"},
          {"goods_id", "6101"},
          {"ptId", "801"},
          {"flag", "1"},
          {"init_flag", "1"}}}, // a goods the shop sells
        {"IF00171018",
         [](auto& p, auto s, auto f) { E::submitOrders(p, s, f); },
         {"goods_id", "ptId", "specification", "receiver_id", "phone_num", "memo", "count", "delivery_number",
          "type"},
         nullptr,
         {{"goods_id", "6102"}, // a card of the running flash sale, which the shop sells
          {"ptId", "801"},
          {"specification", {{"面额", "50元"}}}, // the chosen specification is a dictionary
          {"receiver_id", ""},
          {"phone_num", "13800138000"},
          {"memo", ""},
          {"count", "1"},
          {"delivery_number", "4"},
          {"type", "1"}}},
        {"IF00171019",
         [](auto&, auto s, auto f) {
             // The first entry is picked by index, so the peer's data must list at least one
             // payment method.
             E::getPaymentListSuccess([s](const json& r) { s(r[0]["payment_config_name"]); }, f);
         },
         {},
         "支付宝"},
        {"IF00171020",
         [](auto&, auto s, auto f) { E::getMyAccountSuccess(s, f); },
         {},
         {{"ticket_count", "8"}, {"luck_draw_count", "4"}}},
        {"IF00171021",
         [](auto& p, auto s, auto f) { E::getOrdersFilter(p, s, f); },
         {"goods_id", "ptId", "specification"},
         nullptr,
         {{"goods_id", "6101"},
          {"ptId", "801"},
          {"specification", "v-specification"}}}, // a goods the shop sells
        {"IF00171023",
         [](auto& p, auto s, auto f) {
             // Hands on the number of payment parameters instead of their values. Eight matches
             // the array that the payment test at the end scripts.
             E::getPayParam(
                 p, [s](const json& c) { s(c.size()); }, f);
         },
         {"order_sn", "pay_type"},
         8,
         {{"order_sn", "202612140857009"}, {"pay_type", "1"}}}, // the book's cards waiting for payment
        {"IF00171025",
         [](auto& p, auto s, auto f) { E::submitDeliverySN(p, s, f); },
         {"order_sn", "delivery_sn", "delivery_corp_id"},
         "success",
         {{"order_sn", "202612010700005"}, {"delivery_sn", "v-delivery_sn"}, {"delivery_corp_id", "D01"}}},
    };
}

TEST_F(EBusinessServerTest, EveryOperationSendsItsBodyAndAnswersItsShape) {
    for (const OperationCase& op : operations()) {
        SCOPED_TRACE(op.tid);
        // With no `body` the values are made from the key names: "start" and "ptId" give {"start":
        // "v-start", "ptId": "v-ptId"}. Distinct values would reveal two keys that had been
        // swapped.
        json params = op.body.is_null() ? json::object() : op.body;
        if (op.body.is_null())
            for (const std::string& key : op.keys)
                params[key] = "v-" + key;
        // The reference captures hold because `op` and `params` live until the end of this round
        // of the loop.
        auto answer = service.call<json>([&](auto s, auto f) { op.invoke(params, s, f); });
        ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "no answer");
        // Null stands for "has answered, contents not compared", as for payOrder, submitOrders and
        // getOrdersFilter.
        if (!op.expectedAnswer.is_null()) {
            EXPECT_EQ(*answer.value(), op.expectedAnswer);
        }
        auto requests = service.peer.requests(op.tid);
        // No tid occurs twice in the table, so one request each is the exact number even though
        // all rows share one peer.
        ASSERT_EQ(requests.size(), 1u);
        // The body has to equal the parameters, so a key that the service adds, drops or renames
        // fails here.
        EXPECT_EQ(requests[0].body, op.keys.empty() ? json::object() : params);
        EXPECT_EQ(requests[0].sid, "APP0006");
        EXPECT_EQ(requests[0].rid, "IFAPP0017");
        EXPECT_EQ(requests[0].keyKind, peer::KeyKind::Session);
    }
}

TEST_F(EBusinessServerTest, KeysLeftOutAreSentEmptyAndBodiesOfOtherReplyKindsAreHandedOn) {
    // The reply holds a ticket code and an end time instead of a plain confirmation, to see that
    // the service passes such a body on.
    service.peer.script("IF00171004", peer::Script::body({{"order_sn", "1"},
                                                          {"ticket_code", {"8812 3301 5520"}},
                                                          {"end_time", "1797480000000"},
                                                          {"message", ""}}));
    auto answer = service.call<json>([](auto s, auto f) {
        EBusinessServer::payOrder({{"order_sn", "1"}}, s, f);
    });
    ASSERT_TRUE(answer.value());
    // Only order_sn was given; the other two keys must be sent as empty strings, not left out. The
    // outer parentheses keep the preprocessor from splitting the braces at their commas.
    EXPECT_EQ(service.lastBody("IF00171004"), (json{{"order_sn", "1"}, {"type", ""}, {"pay_type", ""}}));
    EXPECT_EQ((*answer.value())["ticket_code"], json::array({"8812 3301 5520"}));
}

TEST_F(EBusinessServerTest, PagesWithoutHaveNextSayZeroAndNullsLeaveRowFieldsUnset) {
    // The reply lacks haveNext altogether. The first row has a null name and the second none at
    // all, so a row may be incomplete without being dropped.
    service.peer.script(
        "IF00171001",
        peer::Script::body({{"list", {{{"goods_id", "1"}, {"goods_name", nullptr}}, {{"goods_id", "2"}}}}}));
    auto answer =
        service.call<ShopPage<GoodsOnSale>>([](auto s, auto f) { EBusinessServer::getGoodsList({}, s, f); });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(answer.value()->haveNext, "0");
    // Has to stop the test on a wrong size, because the next lines index into the list.
    ASSERT_EQ(answer.value()->list.size(), 2u);
    // The null in the reply reads as an empty string in a row of a list, unlike in the detail
    // models, which keep null as a state of its own.
    EXPECT_EQ(answer.value()->list[0].goods_name, "");
    EXPECT_EQ(answer.value()->list[1].goods_id, "2");

    // The opposite gap: haveNext is there but the list is missing. That must give an empty page
    // that still says "1", not an error.
    service.peer.script("IF00171009", peer::Script::body({{"haveNext", "1"}}));
    auto receivers =
        service.call<ShopPage<Receiver>>([](auto s, auto f) { EBusinessServer::getReceiverList({}, s, f); });
    ASSERT_TRUE(receivers.value());
    EXPECT_EQ(receivers.value()->haveNext, "1");
    EXPECT_TRUE(receivers.value()->list.empty());
}

// Detail fields have three states: a value, null when the reply says null, and unset when the key
// is missing. The test puts one field into each state, so a change that merges null and unset
// fails here.
TEST_F(EBusinessServerTest, GoodsAndOrderDetailKeepTheNullMarker) {
    service.peer.script("IF00171017",
                        peer::Script::body({{"message", ""},
                                            {"goodsDetail", {{"goods_name", nullptr}, {"count", nullptr}}}}));
    auto goods = service.call<GoodsDetailReply>([](auto s, auto f) {
        EBusinessServer::getGoodsDetail({{"goods_id", "6101"}, {"init_flag", "0"}}, s, f);
    });
    ASSERT_TRUE(goods.value());
    // init_flag "0" makes this a first load. The flag comes from the request, as the scripted
    // reply contains nothing of the kind.
    EXPECT_TRUE(goods.value()->firstLoad);
    EXPECT_EQ(goods.value()->message, json(""));
    // The scripted body has no such key, so the optional stays empty.
    EXPECT_EQ(goods.value()->defSpeMap, std::nullopt);
    EXPECT_TRUE(goods.value()->goodsDetail.goods_name.isNull());
    EXPECT_TRUE(goods.value()->goodsDetail.count.isNull());
    // The price is missing from goodsDetail, while goods_name and count are there as null, so it
    // must be unset and not null.
    EXPECT_TRUE(goods.value()->goodsDetail.price.isUnset());

    auto reload = service.call<GoodsDetailReply>([](auto s, auto f) {
        EBusinessServer::getGoodsDetail({{"goods_id", "6101"}, {"init_flag", "1"}, {"type", "颜色:黑色"}}, s,
                                        f);
    });
    ASSERT_TRUE(reload.value());
    // With init_flag "1" the same goods counts as a reload. The answer is then read from `body`,
    // whose goods_price was not in the reply scripted above.
    EXPECT_FALSE(reload.value()->firstLoad);
    EXPECT_TRUE(reload.value()->body.contains("goods_price"));

    // The same three states for an order: goods_name is null, mobile is missing and order_sn has a
    // value.
    service.peer.script("IF00171012",
                        peer::Script::body({{"orderDetail", {{"goods_name", nullptr}, {"order_sn", "9"}}}}));
    auto order = service.call<OrderDetail>([](auto s, auto f) {
        EBusinessServer::getOrderDetail({{"order_sn", "9"}}, s, f);
    });
    ASSERT_TRUE(order.value());
    EXPECT_TRUE(order.value()->goods_name.isNull());
    EXPECT_TRUE(order.value()->mobile.isUnset());
    EXPECT_EQ(order.value()->order_sn.value(), "9");
}

TEST_F(EBusinessServerTest, RejectionsAndTransportFailuresAreNotLogged) {
    // The header has a code but no errMsg, so the caller must get the default text checked below.
    service.peer.script("IF00171003",
                        peer::Script::reply({{"header", {{"ret", "17003"}}}, {"body", json::object()}}));
    auto rejected = service.call<json>([](auto s, auto f) {
        EBusinessServer::changeOrder({{"order_sn", "1"}, {"type", "1"}}, s, f);
    });
    ASSERT_TRUE(rejected.error());
    EXPECT_EQ(rejected.error()->description, "发生错误!");
    service.failTransport("IF00171020");
    auto failed = service.call<json>([](auto s, auto f) { EBusinessServer::getMyAccountSuccess(s, f); });
    ASSERT_TRUE(failed.error());
    // One check after both failures, so a log line from either the rejection or the transport
    // failure would show. The advert and content services, by contrast, do log a transport
    // failure.
    EXPECT_EQ(service.errorLog(), "");
}

TEST_F(EBusinessServerTest, WithoutAnAccountSendsAnEmptyUserAccountSignedWithTheSessionKey) {
    // Logging on has already happened in SetUp, so this removes the account name while the session
    // key stays, which is the combination under test.
    platform::UserDefaults::standard().removeObject("userAccount");
    auto answer = service.call<json>([](auto s, auto f) { EBusinessServer::getMyAccountSuccess(s, f); });
    auto request = service.peer.requests("IF00171020").at(0);
    EXPECT_EQ(request.useraccount, "");
    // The raw envelope is checked too, so that the key has to be present with an empty string. If
    // it were left out, it would not compare equal to "".
    EXPECT_EQ(request.envelope["useraccount"], "");
    EXPECT_EQ(request.keyKind, peer::KeyKind::Session);
    // The peer knows no session for the empty account and answers with its re-login text, which
    // calls neither callback.
    EXPECT_FALSE(answer.isReady());
}

TEST_F(EBusinessServerTest, ReturnGoodsUploadsTheJsonPartAndTheImagesGiven) {
    // A binary JSON value lets the image travel in the same parameter object as the texts.
    json jpeg = json::binary({0xff, 0xd8, 0xff, 0xe0});
    service.peer.script("IF00171024", peer::Script::body(json::object())); // the book wants an amount
    auto answer = service.call<json>([&](auto s, auto f) {
        EBusinessServer::refundGoods(
            {{"order_sn", "201612140900001"}, {"reason", "商品质量问题"}, {"img1", jpeg}}, s, f);
    });
    ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "");
    EXPECT_EQ(*answer.value(), "success");
    auto request = service.peer.requests("IF00171024").at(0);
    // An upload goes to the file server.
    EXPECT_EQ(request.server, "file");
    // The keys left out are filled with empty strings, as in the other operations. img1 must not
    // appear here, because the image travels as a part of its own.
    EXPECT_EQ(request.body, (json{{"order_sn", "201612140900001"},
                                  {"reason", "商品质量问题"},
                                  {"refund_total", ""},
                                  {"remark", ""}}));
    // "json" and the one image; the empty img2 and img3 are not sent.
    ASSERT_EQ(request.parts.size(), 2u);
    // The JSON part comes first and the images follow under numbers that start at "0", so img1
    // becomes "0".
    EXPECT_EQ(request.parts[0].name, "json");
    EXPECT_EQ(request.parts[1].name, "0");
}

// Every file under `folder` whose bytes contain `needle`.
std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::string& needle) {
    // Reads each file whole and then searches it, so a match cannot be missed by falling across
    // two chunks. The folder must exist, since the iterator throws otherwise, and `needle` must
    // not be empty, as an empty text is found in every file.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the bytes as they are on disk, without any translation of line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().find(needle) != std::string::npos) found.push_back(entry.path().string());
    }
    return found;
}

TEST_F(EBusinessServerTest, PaymentParametersStayInMemory) {
    // Long and distinctive, so a hit anywhere means that the payment parameters were copied there
    // and not that some other data happens to match.
    const std::string key = "MIICdgIBADANBgkqhkiG9w0BAQEFAASCAmAwggJcAgEAAoGBAPAYMENTTESTKEY";
    // The key is the last of the eight elements, the others being ordinary order data. Keeping the
    // array in a variable lets the success and the rejection below carry the same content.
    json content =
        json::array({"商品", "描述", "39.00", "http://n", "201612140900001", "2088", "seller", key});
    auto answer = service.call<json>([&](auto s, auto f) {
        service.peer.script("IF00171023", peer::Script::body({{"content", content}}));
        EBusinessServer::getPayParam({{"order_sn", "201612140900001"}, {"pay_type", "1"}}, s, f);
    });
    ASSERT_TRUE(answer.value());
    // Shows that the key really reached the caller. Without this, the searches at the end would
    // also succeed if the parameters had never arrived.
    EXPECT_EQ(*answer.value(), content);

    // A rejection that still carries the content, and a transport failure.
    service.peer.script("IF00171023",
                        peer::Script::reply({{"header", {{"ret", "17023"}, {"errMsg", "订单已超时"}}},
                                             {"body", {{"content", content}}}}));
    auto rejected = service.call<json>([](auto s, auto f) {
        EBusinessServer::getPayParam({{"order_sn", "1"}}, s, f);
    });
    ASSERT_TRUE(rejected.error());
    EXPECT_EQ(rejected.error()->description, "订单已超时");
    // Set only after the rejection has been answered, so the test passes through success,
    // rejection and transport failure in turn before anything is searched.
    service.failTransport("IF00171023");
    auto failed = service.call<json>([](auto s, auto f) {
        EBusinessServer::getPayParam({{"order_sn", "1"}}, s, f);
    });
    ASSERT_TRUE(failed.error());

    // The searches come last so that they cover traces left by any of the three calls.
    EXPECT_EQ(service.errorLog().find(key), std::string::npos);
    (void)platform::UserDefaults::standard().synchronize();
    // Looks at each stored default that holds text. A value of another kind yields `npos` and so
    // passes, and `name` tells which entry failed.
    for (const auto& [name, value] : platform::UserDefaults::standard().dictionaryRepresentation())
        EXPECT_EQ(value.string() ? value.string()->find(key) : std::string::npos, std::string::npos) << name;
    // The defaults were synchronized above, before this search, so that what they write to disk
    // under the sandbox is searched along with caches and other files.
    EXPECT_TRUE(filesHolding(service.env.sandbox().root(), key).empty());
}

} // namespace
} // namespace veltrox::test
