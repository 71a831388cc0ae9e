/*
 * Checks the refund rules on plain values, with no screen: amounts as typed and as submitted,
 * photo slots, the form's rows and submission, and what a refund record lets its page show. Most
 * tests run a table of cases through one rule and name the failing case in the message. The two
 * tests that format a refusal time change the process's TZ variable and put it back at their end,
 * since later tests share it.
 */
#include "Model/RefundDetail.h"
#include "Order/Refund/RefundAmount.h"
#include "Order/Refund/RefundForm.h"
#include "Order/Refund/RefundInfo.h"
#include "Order/Refund/RefundPhotos.h"
#include "Order/Refund/RefundState.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/TextRange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace veltrox::test {
namespace {

using platform::TextRange;

// One edit at the end of the field: `field` is the text before it, `typed` what is inserted, and
// no `refusal` means the edit is let through.
struct Keystroke {
    std::string field;
    std::string typed;
    std::optional<std::string> refusal;
};

TEST(RefundAmountRule, KeystrokesAreJudgedOnTheTextTheyWouldLeave) {
    const float max = 59.00f;
    // The limit is judged on the joined text: "59." and "0" leave 59.0, equal to the maximum and
    // accepted, while "59.0" and "1" leave 59.01 and are refused. "1" and "1.234" leave 11.234,
    // which is under the maximum, so only its three decimals refuse it.
    const Keystroke cases[] = {
        {"", "5", std::nullopt},
        {"5", "9", std::nullopt},
        {"59", ".", std::nullopt},
        {"59.", "0", std::nullopt},
        {"59.0", "1", "退款金额不能大于59.00元"},
        {"59", "0", "退款金额不能大于59.00元"},
        {"", ".", "第一个数字不能为小数点"},
        {"1.5", ".", "已经输入过小数点了"},
        {"1.5", "5", std::nullopt},
        {"1.55", "5", "最多输入两位小数"},
        {"", "a", "输入的格式不正确"},
        {"", "1abc", "输入的格式不正确"}, // a paste whose first character is a digit
        {"1", "1.234", "最多输入两位小数"},
    };
    for (const auto& c : cases) {
        // An empty range at the end makes the edit an insertion that replaces nothing; for "59.0"
        // it is {4, 0}.
        TextRange atEnd{platform::utf16Length(c.field), 0};
        EXPECT_EQ(RefundAmount::refusalOfChange(c.field, atEnd, c.typed, max), c.refusal)
            << "\"" << c.typed << "\" after \"" << c.field << "\"";
    }
    // A digit before the point of 1.55 is judged like any other: 11.55 is within the maximum.
    EXPECT_EQ(RefundAmount::refusalOfChange("1.55", {0, 0}, "1", max), std::nullopt);
    // Deleting is always allowed, even where it leaves what could not be typed.
    EXPECT_EQ(RefundAmount::refusalOfChange("1.5", {0, 1}, "", max), std::nullopt);
}

// `amount` is the text that would be sent. It is filled in for refused input too, and differs from
// `text` only where a trailing point was dropped.
TEST(RefundAmountRule, SubmitDropsATrailingPointAndChecksTheWholeAmount) {
    struct Case {
        std::string text;
        std::string amount;
        std::optional<std::string> refusal;
    };
    // Zero in any spelling gets the same prompt as an empty field. 59.00 equals the maximum and
    // passes, 59.01 is the first amount over it. ".5" and "12.345" are refused for their form,
    // though both are under the maximum.
    const Case cases[] = {
        {"", "", "请输入退款金额"},         {"12.", "12", std::nullopt},
        {"0", "0", "请输入退款金额"},       {"0.0", "0.0", "请输入退款金额"},
        {"0.00", "0.00", "请输入退款金额"}, {"59.01", "59.01", "退款金额不能大于59.00元"},
        {".5", ".5", "输入的格式不正确"},   {"12.345", "12.345", "输入的格式不正确"},
        {"59.00", "59.00", std::nullopt},
    };
    for (const auto& c : cases) {
        // The maximum is given as text here, whereas the keystroke rule takes a float.
        auto checked = RefundAmount::forSubmit(c.text, "59.00");
        EXPECT_EQ(checked.amount, c.amount) << c.text;
        EXPECT_EQ(checked.refusal, c.refusal) << c.text;
    }
}

// Nothing is drawn on the canvas because the slot tests tell photos apart by their reference, not
// by their pixels.
std::shared_ptr<platform::Image> photo() {
    platform::Canvas canvas({2, 2}, 1.0, platform::Opacity::Opaque);
    return canvas.makeImage();
}

TEST(RefundPhotoSlots, RemovingAPhotoMovesTheLaterOnesUp) {
    // `tapped` counts slots from 1, and `left` lists the remaining references in slot order. With
    // three held and slot 2 tapped, "b" goes and "c" moves from slot 3 to slot 2, leaving {"a",
    // "c"}.
    struct Case {
        int held;
        int tapped;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {1, 1, {}}, {2, 1, {"b"}}, {3, 1, {"b", "c"}}, {2, 2, {"a"}}, {3, 2, {"a", "c"}}, {3, 3, {"a", "b"}},
    };
    // The names must differ, as a photo whose non-empty reference is already held is not added.
    const std::string names[] = {"a", "b", "c"};
    for (const auto& c : cases) {
        RefundPhotos photos;
        for (int i = 0; i < c.held; ++i)
            ASSERT_TRUE(photos.add({photo(), names[i]}));
        photos.remove(c.tapped);
        std::vector<std::string> left;
        // `at` gives null for an empty slot, so the walk over all slots collects just the photos
        // still held.
        for (int slot = 1; slot <= RefundPhotos::kSlots; ++slot)
            if (const auto* p = photos.at(slot)) left.push_back(p->reference);
        EXPECT_EQ(left, c.left) << c.held << " held, slot " << c.tapped << " tapped";
        // `imgIndex` is the next free slot, counted from 1. One of `held` photos is gone, so held
        // - 1 remain and the next free slot is `held` itself.
        EXPECT_EQ(photos.imgIndex(), c.held);
    }
}

TEST(RefundPhotoSlots, OnlyALibraryPhotoCanBeAlreadyThere) {
    RefundPhotos photos;
    EXPECT_TRUE(photos.add({photo(), "assets-library://1"}));
    EXPECT_FALSE(photos.add({photo(), "assets-library://1"}));
    EXPECT_TRUE(photos.add({photo(), ""})); // two camera photos
    EXPECT_TRUE(photos.add({photo(), ""}));
    // The refused duplicate took no slot: three photos are held, so the index stands at 4.
    EXPECT_EQ(photos.imgIndex(), 4);
    // The reference is a new one, so this refusal comes from the lack of room and not from the
    // duplicate check.
    EXPECT_FALSE(photos.add({photo(), "assets-library://2"})); // full
}

TEST(RefundFormRules, AReturnHasThePhotosRowBeforeTheSubmit) {
    using Row = RefundForm::Row;
    struct Case {
        std::string type;
        int sections;
        std::vector<std::pair<Row, double>> lastRows; // sections 2 on: the row and its height
    };
    // Type "1" is the return and has one section more; an empty type is laid out like "2".
    // Sections 0 and 1 do not depend on the type, so the loop checks them with fixed values.
    const Case cases[] = {
        {"1", 4, {{Row::Photos, 100}, {Row::Submit, 66}}},
        {"2", 3, {{Row::Submit, 66}}},
        {"", 3, {{Row::Submit, 66}}},
    };
    for (const Case& c : cases) {
        RefundForm form("S1", "59.00", c.type);
        EXPECT_EQ(form.sections(), c.sections) << c.type;
        EXPECT_EQ(form.rows(0), 2);
        EXPECT_EQ(form.row({0, 0}), Row::Reason);
        EXPECT_EQ(form.height({0, 0}), 76);
        EXPECT_EQ(form.row({0, 1}), Row::Amount);
        EXPECT_EQ(form.height({0, 1}), 72);
        EXPECT_EQ(form.row({1, 0}), Row::Remarks);
        EXPECT_EQ(form.height({1, 0}), 133);
        for (size_t i = 0; i < c.lastRows.size(); ++i) {
            // `lastRows` starts at section 2, so for type "1" index 0 is the photos in section 2
            // and index 1 the submit in section 3.
            platform::IndexPath path{int(i) + 2, 0};
            EXPECT_EQ(form.rows(path.section), 1);
            EXPECT_EQ(form.row(path), c.lastRows[i].first) << c.type << " section " << path.section;
            EXPECT_EQ(form.height(path), c.lastRows[i].second) << c.type << " section " << path.section;
        }
    }
}

TEST(RefundFormRules, ASubmitNeedsAReasonThenAnAmountAndSendsTheChosenReason) {
    using json = nlohmann::json;
    RefundForm form("201612140900001", "59.00", "2");
    // Each entry's `remark` becomes a reason. An entry without one becomes an empty string instead
    // of being skipped, so a reason's index stays the index of its entry in the list.
    form.setReasons(
        {{"list", json::array({{{"remark", "不想要了"}}, {{"remark", "与描述不符"}}, json::object()})}});
    EXPECT_EQ(form.reasons(), (std::vector<std::string>{"不想要了", "与描述不符", ""}));
    struct Case {
        std::optional<int> choose;
        std::string amount;
        std::optional<std::string> refusal;
        std::string sent;
    };
    // The checks run in order, reason before amount. Without a reason "12." comes back untouched;
    // once a reason is chosen the amount check drops the point and "12" is sent.
    const Case cases[] = {
        {std::nullopt, "12.", "请选择退款原因", "12."}, // the amount is not looked at yet
        {1, "", "请输入退款金额", ""},
        {1, "60", "退款金额不能大于59.00元", "60"},
        {1, "12.", std::nullopt, "12"},
    };
    for (const Case& c : cases) {
        // A copy for each case, so that a reason chosen in one case does not carry over to the
        // next.
        RefundForm each = form;
        if (c.choose) each.choose(*c.choose);
        auto submission = each.submit(c.amount, "杯盖漏水");
        EXPECT_EQ(submission.refusal, c.refusal) << c.amount;
        EXPECT_EQ(submission.amount, c.sent) << c.amount;
        // The parameters are compared only for an accepted submission. Index 1 must send the
        // second reason's text, and `refund_total` must be the trimmed "12", as a string.
        if (!c.refusal) {
            EXPECT_EQ(submission.params, (json{{"order_sn", "201612140900001"},
                                               {"reason", "与描述不符"},
                                               {"refund_total", "12"},
                                               {"remark", "杯盖漏水"}}));
        }
    }
    // A choice outside the list, and a new list, leave no reason chosen.
    RefundForm outside = form;
    // Three reasons make 0 to 2 the valid indexes, so 3 is the first one outside.
    outside.choose(3);
    EXPECT_FALSE(outside.chosen());
    outside.choose(0);
    // A null list counts as an empty one, and the choice made just before has to go with the old
    // list, or it would point at a reason that no longer exists.
    outside.setReasons({{"list", nullptr}});
    EXPECT_FALSE(outside.chosen());
    EXPECT_TRUE(outside.reasons().empty());
}

TEST(RefundFormRules, ARefundIsAcceptedByATrueFlag) {
    using json = nlohmann::json;
    // The flag may be a boolean, a number or a string. Null and a missing flag both count as not
    // accepted.
    const std::pair<json, bool> cases[] = {
        {{{"flag", true}}, true},   {{{"flag", 1}}, true},        {{{"flag", "1"}}, true},
        {{{"flag", "true"}}, true}, {{{"flag", false}}, false},   {{{"flag", 0}}, false},
        {{{"flag", "0"}}, false},   {{{"flag", nullptr}}, false}, {json::object(), false},
    };
    for (const auto& [reply, accepted] : cases)
        EXPECT_EQ(RefundForm::accepted(reply), accepted) << reply.dump();
}

// Sets the three fields that the offer tests vary and leaves the others at their defaults.
// `history` runs from the newest state to the oldest.
RefundDetail record(const std::string& isApplyOk, const std::string& isRefund, nlohmann::json history) {
    RefundDetail r;
    r.isApplyOk = isApplyOk;
    r.isRefund = isRefund;
    r.refund_state = std::move(history);
    return r;
}

TEST(RefundOffer, TheStateDecidesWhatThePageOffers) {
    using json = nlohmann::json;
    json confirmed = json::array({{{"state_name", "卖家确认退款申请"}}, {{"state_name", "提交申请"}}});
    // The confirmation is still in this history but no longer first. Only the newest state counts,
    // so the waybill must not be offered.
    json newer = json::array({{{"state_name", "买家已发货"}}, {{"state_name", "卖家确认退款申请"}}});
    struct Case {
        RefundDetail record;
        RefundInfo::Offer offer;
    };
    // A waybill needs all three: `isApplyOk` "1", `isRefund` "2" and the confirmation as newest
    // state. `isApplyOk` "2" offers a new application whatever the other two say, and "0" offers
    // nothing even where they would fit. A null history is treated like an empty one.
    const Case cases[] = {
        {record("1", "2", confirmed), RefundInfo::Offer::Waybill},
        {record("1", "2", newer), RefundInfo::Offer::Nothing},
        {record("1", "1", confirmed), RefundInfo::Offer::Nothing}, // an accepted refund only
        {record("1", "2", json::array()), RefundInfo::Offer::Nothing},
        {record("1", "2", json()), RefundInfo::Offer::Nothing},
        {record("2", "1", json::array()), RefundInfo::Offer::ApplyAgain},
        {record("2", "2", confirmed), RefundInfo::Offer::ApplyAgain},
        {record("0", "2", confirmed), RefundInfo::Offer::Nothing},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(RefundInfo::offerOf(cases[i].record), cases[i].offer) << "case " << i;
}

TEST(RefundOffer, TheOfferDecidesTheSectionsTheFiguresAndTheAction) {
    using json = nlohmann::json;
    json confirmed =
        json::array({{{"state_name", "卖家确认退款申请"}, {"state_time", "2026-12-13 18:30:00"}}});
    struct Case {
        RefundDetail record;
        int sections;
        int figures;
        std::string action;
        std::string newType;
    };
    // An action adds a third section, and a refused record adds two figures to the usual six. The
    // two type codes run opposite ways: `isRefund` "2" gives a new application of type "1", while
    // "1" or an empty value gives "2".
    const Case cases[] = {
        {record("1", "2", confirmed), 3, 6, "填写物流单号", "1"},
        {record("2", "2", json::array()), 3, 8, "重新申请", "1"},
        {record("2", "1", json::array()), 3, 8, "重新申请", "2"},
        {record("2", "", json::array()), 3, 8, "重新申请", "2"},
        {record("1", "1", confirmed), 2, 6, "", "2"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RefundInfo info(cases[i].record);
        EXPECT_EQ(info.sections(), cases[i].sections) << "case " << i;
        EXPECT_EQ(info.figureCount(), cases[i].figures) << "case " << i;
        EXPECT_EQ(info.actionTitle(), cases[i].action) << "case " << i;
        EXPECT_EQ(info.newApplicationType(), cases[i].newType) << "case " << i;
    }
}

TEST(RefundOffer, FiguresShowTheRecordAndItsNewestState) {
    // Two states with different times, so the rows show which one is read: the 18:00 entry comes
    // first and supplies both the time and the state, and 17:00 must not appear.
    RefundDetail r =
        record("2", "2",
               nlohmann::json::array({{{"state_name", "卖家驳回申请"}, {"state_time", "2026-12-14 18:00:00"}},
                                      {{"state_name", "提交申请"}, {"state_time", "2026-12-14 17:00:00"}}}));
    r.refund_sn = "TK1";
    r.refund_total = "20";
    r.reason = "不想要了";
    r.refuseReason = "商品已使用";
    // Milliseconds since 1970, held as text.
    r.refuseTime = "1700000000999";
    r.total_account = "45.50";
    // The old zone is copied into a string because `setenv` may invalidate the pointer that
    // `getenv` returned. No value means TZ was not set, which is not the same as set but empty.
    std::optional<std::string> zone;
    if (const char* tz = std::getenv("TZ")) zone = tz;
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    RefundInfo info(r);
    struct Row {
        std::string title, value;
        bool opensTimeline;
    };
    // One row for each of a refused record's eight figures. The loop below runs to
    // `figureCount()`, so a figure added there needs a row here.
    const Row rows[] = {
        {"退款编号", "TK1", false},
        {"退款金额", "20.00元", false},
        {"退款原因", "不想要了", false},
        {"退款说明", "", false},
        {"申请时间", "2026-12-14 18:00:00", false},
        {"退款状态", "卖家驳回申请", true},
        {"驳回理由", "商品已使用", false},
        {"驳回时间", "2023-11-15 06:13:20", false},
    };
    for (int i = 0; i < info.figureCount(); ++i) {
        auto figure = info.figure(i);
        EXPECT_EQ(figure.title, rows[i].title) << "row " << i;
        EXPECT_EQ(figure.value, rows[i].value) << "row " << i;
        EXPECT_EQ(figure.opensTimeline, rows[i].opensTimeline) << "row " << i;
    }
    // The limit for a new application comes from `total_account`, not from the 20 asked for last
    // time.
    EXPECT_EQ(info.newApplicationLimit(), "45.50");
    // A failed EXPECT does not end the test, so the zone is put back even when a row is wrong.
    // `tzset` has to follow for the C library to take up the change.
    if (zone)
        ::setenv("TZ", zone->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(RefundOffer, RefusalTimeIsShownInTheDeviceZoneWithoutTheFraction) {
    std::optional<std::string> zone;
    if (const char* tz = std::getenv("TZ")) zone = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 1700000000999 ms is 1700000000 s and 999 ms; rounding instead of cutting would show
    // 22:13:21.
    EXPECT_EQ(RefundInfo::dateOf(1700000000999), "2023-11-14 22:13:20");
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    // The same instant eight hours ahead, which also moves the date to the next day.
    EXPECT_EQ(RefundInfo::dateOf(1700000000999), "2023-11-15 06:13:20");
    if (zone)
        ::setenv("TZ", zone->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(RefundOffer, ReturnAddressNeedsADeliveryCentreWithAnAddress) {
    using json = nlohmann::json;
    // The phone number is read from the key `moble`, so the spelling has to stay as it is.
    json centre = {{"address", "酒仙桥路10号"}, {"consignor", "王芳"}, {"moble", "010-64321234"}};
    // The consignor's name gets 收 after it, and four spaces separate the parts.
    EXPECT_EQ(RefundState::returnAddress({{"deliveryCenter", centre}}),
              "退货地址：酒仙桥路10号    王芳收    010-64321234");
    // A null centre, an empty address and a missing centre all give an empty string, without the
    // 退货地址 prefix.
    EXPECT_EQ(RefundState::returnAddress({{"deliveryCenter", nullptr}}), "");
    EXPECT_EQ(RefundState::returnAddress({{"deliveryCenter", {{"address", ""}}}}), "");
    EXPECT_EQ(RefundState::returnAddress(json::object()), "");
}

} // namespace
} // namespace veltrox::test
