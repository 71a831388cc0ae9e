/*
 * Checks the rules behind the order pages with tables of inputs and expected results: which
 * delivery options a total leaves on offer, what a chosen one costs, which index stays valid and
 * how the length of a text is counted. Options are built as JSON in the shape the filter reads,
 * and shown lists are compared by their option numbers alone. No app or peer takes part.
 */
#include "Order/DeliveryTypeFilter.h"
#include "Order/EBusinessCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox {
namespace {

using json = nlohmann::json;

// Number and price are both texts here; the cases with bare JSON numbers are written out by hand.
json option(int number, const std::string& price = "0") {
    return {{"delivery_num", std::to_string(number)},
            {"delivery_name", "方式" + std::to_string(number)},
            {"delivery_price", price}};
}

// Keeps the order of the list, so a case fails on a missing, extra or moved option.
std::vector<int64_t> numbers(const json& list) {
    std::vector<int64_t> out;
    for (const auto& item : list)
        out.push_back(DeliveryTypeFilter::numberOf(item));
    return out;
}

} // namespace

TEST(DeliveryTypeFilter, OffersTheOptionsThatApplyToTheTotal) {
    struct Case {
        const char* name;
        json list;
        float total;
        bool isVirtual;
        std::vector<int64_t> shown;
    };
    // Option 3 carries the threshold as its price: from 99 up option 1 is left, below it option 2,
    // and option 3 itself is shown only for virtual goods.
    const json withThreshold = json::array({option(1), option(2, "10"), option(3, "99")});
    const std::vector<Case> cases = {
        {"below the threshold: paid", withThreshold, 50.0f, false, {2}},
        {"at the threshold: free", withThreshold, 99.0f, false, {1}},
        {"above the threshold: free", withThreshold, 100.0f, false, {1}},
        {"threshold 99.9 reads 99",
         json::array({option(1), option(2), option(3, "99.9")}),
         99.0f,
         false,
         {1}},
        {"numeric prices and numbers",
         json::array(
             {{{"delivery_num", 1}}, {{"delivery_num", 2}}, {{"delivery_num", 3}, {"delivery_price", 20.5}}}),
         19.99f,
         false,
         {2}},
        {"free and paid without threshold: all", json::array({option(1), option(2)}), 10.0f, false, {1, 2}},
        {"free only drops 2 and 3", json::array({option(1), option(3), option(4)}), 1.0f, false, {1, 4}},
        {"paid only drops 1 and 3", json::array({option(2), option(3)}), 1.0f, false, {2}},
        {"neither: all, 3 included", json::array({option(3)}), 1.0f, false, {3}},
        {"virtual goods: all", withThreshold, 50.0f, true, {1, 2, 3}},
        {"empty", json::array(), 1.0f, false, {}},
        {"not a list", json(nullptr), 1.0f, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(DeliveryTypeFilter::shownList(c.list, c.total, c.isVirtual)), c.shown);
    }
    // -1 stands for no threshold. Of 5 and then 80 the answer is 80, which is both the last and
    // the larger.
    EXPECT_EQ(DeliveryTypeFilter::getFreeDeleveryThreshold(json::array({option(1)})), -1);
    EXPECT_EQ(DeliveryTypeFilter::getFreeDeleveryThreshold(json::array({option(3, "5"), option(3, "80")})),
              80);
}

TEST(DeliveryTypeFilter, OnlyAnOptionThatIsNeitherFreeNorTheThresholdCostsItsPrice) {
    EXPECT_EQ(DeliveryTypeFilter::carriageOf(option(1, "8")), "0");
    EXPECT_EQ(DeliveryTypeFilter::carriageOf(option(2, "10")), "10");
    EXPECT_EQ(DeliveryTypeFilter::carriageOf(option(3, "99")), "0");
    EXPECT_EQ(DeliveryTypeFilter::carriageOf(option(4, "5.5")), "5.5");
    // A price given as a JSON number comes back as text, and a missing one costs "0".
    EXPECT_EQ(DeliveryTypeFilter::carriageOf(json{{"delivery_num", 2}, {"delivery_price", 12}}), "12");
    EXPECT_EQ(DeliveryTypeFilter::carriageOf(json{{"delivery_num", "2"}}), "0");
}

TEST(DeliveryTypeFilter, IndexStaysInsideTheShownList) {
    EXPECT_EQ(DeliveryTypeFilter::clampedIndex(1, 3), 1);
    // The second argument is the length of the list: index 2 of one entry becomes 0. An empty list
    // gives 0 as well, so 0 does not promise an entry.
    EXPECT_EQ(DeliveryTypeFilter::clampedIndex(2, 1), 0);
    EXPECT_EQ(DeliveryTypeFilter::clampedIndex(3, 2), 1);
    EXPECT_EQ(DeliveryTypeFilter::clampedIndex(1, 0), 0);
}

TEST(EBusinessCommon, CountsTheNonZeroBytesOfUtf16Units) {
    struct Case {
        std::string text;
        int32_t count;
    };
    // "a" is the unit 0061 and adds 1, so "a中b" gives 1 + 2 + 1 = 4.
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"\xe4\xb8\xad", 2},     // U+4E2D: both bytes non-zero
        {"\xe4\xb8\x80", 1},     // U+4E00: low byte zero
        {"\xf0\x9f\x98\x80", 3}, // U+1F600: surrogates D83D DE00
        {"a\xe4\xb8\xad"
         "b",
         4},
        {"\xff", 2}, // not UTF-8: U+FFFD
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EBusinessCommon::countTheStrLength(c.text), c.count);
    }
    std::string twoHundred;
    for (int i = 0; i < 200; ++i)
        twoHundred += "\xe4\xb8\xad";
    // Halved and rounded up: (400 + 1) / 2 = 200 for the 200 characters, 402 / 2 = 201 for 401
    // letters.
    EXPECT_EQ((EBusinessCommon::countTheStrLength(twoHundred) + 1) / 2, 200);
    EXPECT_EQ((EBusinessCommon::countTheStrLength(std::string(401, 'a')) + 1) / 2, 201);
}

} // namespace veltrox
