/*
 * Checks the rules behind the order confirmation form without any page or network. The form is fed
 * the fetched receivers, the user's and the entered phone, the delivery options with a total, and
 * whether the goods are virtual; from these it works out what to show, whether to refuse and what
 * to send. Its state builds up between calls: asking for the shown receiver fixes it, and a new
 * delivery list can reset the chosen index, so the order of calls in these tests matters.
 */
#include "Order/ConfirmOrderForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace veltrox {
namespace {

using json = nlohmann::json;

// Sets just the three fields these rules depend on; the rest of the receiver keeps its initial
// values.
Receiver receiver(const std::string& id, const std::string& mobile, const std::string& isDefault) {
    Receiver r;
    r.receiver_id = id;
    r.mobile = mobile;
    r.is_default = isDefault;
    return r;
}

// The number is stored as a string, as the price is. Two options may share a number, as 配送1 and 自提
// do below.
json option(int number, const std::string& name, const std::string& price = "0") {
    return {{"delivery_num", std::to_string(number)}, {"delivery_name", name}, {"delivery_price", price}};
}

} // namespace

// The default flag is read as a number, so "01" marks a default just as "1" does. A pick wins over
// the default and needs no fetch before it.
TEST(ConfirmOrderForm, ShowsThePickedReceiverElseTheDefaultElseTheFirst) {
    struct Case {
        const char* name;
        // No value means that nothing was fetched, while an empty vector means that the fetch
        // found no receivers. Neither gives a receiver to show.
        std::optional<std::vector<Receiver>> fetched;
        std::optional<Receiver> picked;
        std::optional<std::string> shown; // the receiver id
    };
    const Receiver first = receiver("R1", "13911112222", "0");
    const Receiver second = receiver("R2", "13533334444", "1");
    const Receiver other = receiver("R3", "13800000000", "0");
    const std::vector<Case> cases = {
        {"nothing fetched", std::nullopt, std::nullopt, std::nullopt},
        {"none fetched", std::vector<Receiver>{}, std::nullopt, std::nullopt},
        {"no default: the first", std::vector<Receiver>{first, other}, std::nullopt, "R1"},
        {"the default", std::vector<Receiver>{first, second}, std::nullopt, "R2"},
        {"default \"01\" reads 1", std::vector<Receiver>{first, receiver("R4", "1", "01")}, std::nullopt,
         "R4"},
        {"picked over the default", std::vector<Receiver>{first, second}, other, "R3"},
        {"picked before any fetch", std::nullopt, other, "R3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmOrderForm form;
        if (c.fetched) form.receiversLoaded(*c.fetched);
        if (c.picked) form.pick(*c.picked);
        // More than a getter: the receiver it returns becomes the picked one, which is why
        // hasPicked is asked after it.
        const auto& shown = form.shownReceiver();
        EXPECT_EQ(shown ? std::optional<std::string>(shown->receiver_id) : std::nullopt, c.shown);
        EXPECT_EQ(form.hasPicked(), c.shown.has_value()) << "a shown receiver stays picked";
    }
    // Once shown, a receiver stays though a later fetch brings another default.
    ConfirmOrderForm form;
    form.receiversLoaded({first});
    ASSERT_TRUE(form.shownReceiver());
    // R2 is a default and would win on a fresh form, but R1 was already shown from the first fetch
    // and stays.
    form.receiversLoaded({first, second});
    EXPECT_EQ(form.shownReceiver()->receiver_id, "R1");
}

// A receiver's phone counts only if that receiver is the default: R1, with flag "0", leaves the
// user's "137" in place. An entered phone that is empty counts as not entered, so the default
// receiver's is used.
TEST(ConfirmOrderForm, ContactPhoneIsTheEnteredElseTheDefaultReceiversElseTheUsers) {
    struct Case {
        const char* name;
        std::optional<std::string> entered;
        std::vector<Receiver> fetched;
        std::string user, phone;
    };
    const std::vector<Case> cases = {
        {"the user's", std::nullopt, {}, "13700000000", "13700000000"},
        {"no default receiver", std::nullopt, {receiver("R1", "13911112222", "0")}, "137", "137"},
        {"the default receiver's", std::nullopt, {receiver("R2", "13533334444", "1")}, "137", "13533334444"},
        {"entered", "18612345678", {receiver("R2", "13533334444", "1")}, "137", "18612345678"},
        {"entered empty", "", {receiver("R2", "13533334444", "1")}, "137", "13533334444"},
        {"nothing at all", std::nullopt, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmOrderForm form;
        form.setUserPhone(c.user);
        form.receiversLoaded(c.fetched);
        if (c.entered) form.setEnteredPhone(*c.entered);
        EXPECT_EQ(form.contactPhone(), c.phone);
    }
}

// The entry priced 99 is offered in neither list for physical goods: a total of 100 shows the two
// options numbered 1, and a total of 50 shows the one numbered 2.
TEST(ConfirmOrderForm, TheChosenDeliveryStaysInsideTheOptionsShown) {
    // Two free options from 99 on, one paid option below it.
    const json options = json::array(
        {option(1, "配送1"), option(2, "配送2", "10"), option(3, "满99", "99"), option(1, "自提")});
    ConfirmOrderForm form;
    form.setVirtual(false);
    form.showDeliveryFor(options, 100);
    EXPECT_EQ(form.deliveryList().size(), 2u);
    EXPECT_EQ(form.deliveryName(), "配送1");
    form.chooseDelivery(1);
    EXPECT_EQ(form.deliveryIndex(), 1);
    EXPECT_EQ(form.deliveryName(), "自提");
    // Index 1 was valid for two options but lies outside a list of one, so it falls back to 0.
    form.showDeliveryFor(options, 50);
    EXPECT_EQ(form.deliveryIndex(), 0) << "the paid list has one option";
    EXPECT_EQ(form.deliveryName(), "配送2");
    EXPECT_EQ(form.chosenDelivery()["delivery_price"], "10");
    // An index beyond the list is not taken over; the choice stays on the one option there is.
    form.chooseDelivery(7);
    EXPECT_EQ(form.deliveryIndex(), 0);

    // With no options the name is empty and the chosen delivery is an empty object, so callers can
    // read both without checking the list first.
    form.showDeliveryFor(json::array(), 50);
    EXPECT_EQ(form.deliveryName(), "");
    EXPECT_EQ(form.chosenDelivery(), json::object());

    ConfirmOrderForm virtualGoods; // virtual goods keep the full list
    // setVirtual is not called here: a new form treats its goods as virtual until told otherwise.
    // All four entries stay, the one priced 99 included.
    virtualGoods.showDeliveryFor(options, 50);
    EXPECT_EQ(virtualGoods.deliveryList().size(), 4u);
}

// The first case fails on phone, memo and delivery together and reports the phone, which fixes the
// order of the checks. A receiver with an empty id is treated as no receiver.
TEST(ConfirmOrderForm, ASubmissionIsRefusedByTheFirstCheckItFails) {
    std::string cjk200, cjk201;
    for (int i = 0; i < 200; ++i)
        cjk200 += "中";
    cjk201 = cjk200 + "中";
    struct Case {
        const char* name;
        bool isVirtual;
        std::string phone;         // the user's phone (virtual goods)
        std::vector<Receiver> got; // fetched receivers (physical goods)
        std::string memo;
        bool delivery;
        std::optional<std::string> toast;
    };
    const Receiver r = receiver("R1", "13911112222", "1");
    const std::vector<Case> cases = {
        {"virtual, no phone, long memo", true, "", {}, cjk201, false, "联系手机号码不能为空"},
        {"physical, no receiver", false, "137", {}, "", true, "请选择收货地址"},
        {"physical, receiver without id", false, "", {receiver("", "1", "1")}, "", true, "请选择收货地址"},
        {"201 CJK", false, "", {r}, cjk201, true, ConfirmOrderForm::memoTooLong},
        {"200 CJK", false, "", {r}, cjk200, true, std::nullopt},
        {"401 ASCII", true, "137", {}, std::string(401, 'a'), true, ConfirmOrderForm::memoTooLong},
        {"400 ASCII", true, "137", {}, std::string(400, 'a'), true, std::nullopt},
        {"no delivery option", false, "", {r}, "", false, "请选择配送方式"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmOrderForm form;
        form.setVirtual(c.isVirtual);
        form.setUserPhone(c.phone);
        form.receiversLoaded(c.got);
        // Takes the fetched receiver as the page does when it shows the row, before the refusal is
        // asked for.
        form.shownReceiver();
        // Without an entry priced 99, the free option is offered even at a total of 10; the
        // accepted cases rely on that to get past the delivery check.
        form.showDeliveryFor(c.delivery ? json::array({option(1, "配送1")}) : json::array(), 10);
        EXPECT_EQ(form.refusal(c.memo), c.toast);
    }
}

// The entered phone is set from the start but is not sent for physical goods, where id and phone
// both come from the receiver. Switching the same form to virtual goods empties the id and sends
// the entered phone, although the receiver is still held.
TEST(ConfirmOrderForm, SendsTheReceiverOfPhysicalGoodsAndTheContactPhoneOfVirtualOnes) {
    ConfirmOrderForm form;
    form.setVirtual(false);
    form.receiversLoaded({receiver("R1", "13911112222", "1")});
    form.setEnteredPhone("18612345678");
    form.shownReceiver();
    EXPECT_EQ(form.sentReceiverId(), "R1");
    EXPECT_EQ(form.sentPhone(), "13911112222");
    form.setVirtual(true);
    EXPECT_EQ(form.sentReceiverId(), "");
    EXPECT_EQ(form.sentPhone(), "18612345678");
}

} // namespace veltrox
