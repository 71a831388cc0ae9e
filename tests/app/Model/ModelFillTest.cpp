// The reading rules shared by every reply model.
#include "Model/ModelFill.h"

#include <gtest/gtest.h>

#include <limits>

using nlohmann::json;
using veltrox::ModelFill;
using veltrox::ShopField;

namespace {

// `name` becomes part of the generated test's name, so it must be unique within its suite and made
// of letters and digits.
struct TextCase {
    const char* name;
    json value;
    std::string expected;
};

// GoogleTest finds this overload through the argument's type and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextOf : public testing::TestWithParam<TextCase> {};

TEST_P(TextOf, GivesTheReplyValueAsText) {
    EXPECT_EQ(ModelFill::textOf(GetParam().value), GetParam().expected);
}

// Whole floats lose their fraction (2.0 gives "2"), booleans become "1" and "0", and null becomes
// empty text. The unsigned case lies above the signed 64-bit range and must keep its digits
// exactly. Lists and dictionaries come out as compact JSON.
INSTANTIATE_TEST_SUITE_P(
    Values, TextOf,
    testing::Values(TextCase{"Text", "北京站", "北京站"}, TextCase{"Integer", 1200, "1200"},
                    TextCase{"Negative", -7, "-7"},
                    TextCase{"Unsigned", json(18446744073709551615ull), "18446744073709551615"},
                    TextCase{"Decimal", 99.9, "99.9"}, TextCase{"IntegralFloat", 2.0, "2"},
                    TextCase{"HugeFloat", 1e300, "1e+300"}, TextCase{"True", true, "1"},
                    TextCase{"False", false, "0"}, TextCase{"Null", nullptr, ""},
                    TextCase{"List", json::array({1, "a"}), "[1,\"a\"]"},
                    TextCase{"Dictionary", json{{"k", 1}}, "{\"k\":1}"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
    const char* name;
    json value;
    int64_t expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegerOf : public testing::TestWithParam<IntegerCase> {};

// Text is read up to the first character that no longer fits: "  -12ab" skips the blanks, takes
// -12 and ignores the rest. Text without leading digits gives 0.
TEST_P(IntegerOf, ReadsTheLeadingInteger) {
    EXPECT_EQ(ModelFill::integerOf(GetParam().value), GetParam().expected);
}

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Floats are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Values outside the signed 64-bit
// range stop at the nearest limit instead of wrapping, whether they arrive as text, float or
// unsigned number. A list gives 0, even when it holds a number.
INSTANTIATE_TEST_SUITE_P(Values, IntegerOf,
                         testing::Values(IntegerCase{"Number", 2, 2}, IntegerCase{"Text", "2", 2},
                                         IntegerCase{"Blanks", "  -12ab", -12}, IntegerCase{"Float", 2.9, 2},
                                         IntegerCase{"NegativeFloat", -2.9, -2},
                                         IntegerCase{"NotANumber", "abc", 0}, IntegerCase{"Null", nullptr, 0},
                                         IntegerCase{"True", true, 1},
                                         IntegerCase{"TextOverflow", "99999999999999999999999", kMax},
                                         IntegerCase{"TextUnderflow", "-99999999999999999999999", kMin},
                                         IntegerCase{"FloatOverflow", 1e300, kMax},
                                         IntegerCase{"FloatUnderflow", -1e300, kMin},
                                         IntegerCase{"UnsignedOverflow", json(18446744073709551615ull), kMax},
                                         IntegerCase{"List", json::array({3}), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blanks, a sign and leading zeros are passed over before the deciding character: " 0012" comes to
// 1 and is true, while "000" and "-" have nothing left and are false. T, Y and the digits 1 to 9
// mean true in these cases. Values that are not text go by their own type, so 3 is true and 0.0 is
// false.
TEST(BoolOf, ReadsTheFirstCharacterOfText) {
    for (const char* yes : {"true", "YES", "y", "1", " 0012", "+7", "T"})
        EXPECT_TRUE(ModelFill::boolOf(yes)) << yes;
    for (const char* no : {"false", "NO", "0", "", "000", "-", "abc"})
        EXPECT_FALSE(ModelFill::boolOf(no)) << no;
    EXPECT_TRUE(ModelFill::boolOf(true));
    EXPECT_TRUE(ModelFill::boolOf(3));
    EXPECT_FALSE(ModelFill::boolOf(0.0));
    EXPECT_FALSE(ModelFill::boolOf(nullptr));
}

// Here null and absent differ: a null overwrites the field with the null text, which is empty
// unless the caller passes another, while an absent key leaves the field as it was. The shop rule
// below skips both.
TEST(ServiceRule, NullGivesTheNullTextAndAbsentLeavesTheField) {
    std::string field = "before";
    ModelFill::text(json{{"other", 1}}, "key", field);
    EXPECT_EQ(field, "before");
    ModelFill::text(json{{"key", nullptr}}, "key", field);
    EXPECT_EQ(field, "");
    ModelFill::text(json{{"key", nullptr}}, "key", field, "0");
    EXPECT_EQ(field, "0");
    ModelFill::text(json{{"key", 15}}, "key", field);
    EXPECT_EQ(field, "15");
    // A reply that is no dictionary fills nothing.
    ModelFill::text(json::array({"key"}), "key", field);
    EXPECT_EQ(field, "15");
}

TEST(ServiceRule, TextListKeepsOrderAndPositions) {
    std::vector<std::string> list{"stale"};
    // The null element becomes empty text instead of being dropped, so later entries keep their
    // positions and still line up with other lists from the same reply.
    ModelFill::textList(json{{"img", {"a.png", nullptr, 3}}}, "img", list);
    EXPECT_EQ(list, (std::vector<std::string>{"a.png", "", "3"}));
    // Unlike text(), an absent key clears the old entries here, as do a null and a value that is
    // not a list. Refilling a model therefore cannot leave a stale list behind.
    for (json bad : {json{{"img", nullptr}}, json::object(), json{{"img", "a.png"}}}) {
        list = {"stale"};
        ModelFill::textList(bad, "img", list);
        EXPECT_TRUE(list.empty()) << bad.dump();
    }
}

TEST(ShopRule, NullsAndAbsentKeysAreSkipped) {
    std::string text = "kept";
    json structured = json::array({1});
    ModelFill::byName(json{{"goods_name", nullptr}}, "goods_name", text);
    ModelFill::byName(json::object(), "goods_name", text);
    EXPECT_EQ(text, "kept");
    ModelFill::byName(json{{"list", nullptr}}, "list", structured);
    EXPECT_EQ(structured, json::array({1}));
    // A present value replaces the field as a whole: the earlier element 1 is gone, not joined by
    // the new one.
    ModelFill::byName(json{{"list", {{{"a", 1}}}}}, "list", structured);
    EXPECT_EQ(structured, json::array({{{"a", 1}}}));
}

// Unset means that the key has not been seen, null that the server sent null, and the third state
// holds a value. A null field still reads as empty text through value(), so code that needs a
// visible default has to use valueOr().
TEST(ShopRule, MarkerFieldsKeepThreeStates) {
    ShopField<std::string> field;
    EXPECT_TRUE(field.isUnset());
    ModelFill::byName(json::object(), "count", field);
    EXPECT_TRUE(field.isUnset());
    ModelFill::byName(json{{"count", nullptr}}, "count", field);
    EXPECT_TRUE(field.isNull());
    EXPECT_EQ(field.value(), "");
    EXPECT_EQ(field.valueOr("0"), "0");
    // The number is stored as text, and the field moves from null to filled. Being null once does
    // not lock it.
    ModelFill::byName(json{{"count", 12}}, "count", field);
    ASSERT_TRUE(field.hasValue());
    EXPECT_EQ(field.value(), "12");
    // An absent key leaves a filled field as it was.
    ModelFill::byName(json::object(), "count", field);
    EXPECT_EQ(field.value(), "12");
}

} // namespace
