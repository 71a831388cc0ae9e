/*
 * Checks a text measurer whose sizes follow from character counts, so the expected values can be
 * worked out by hand, and then the replacing of the shared current measurer. The table runs one
 * measurement per case; the last test installs its own measurer and puts the default back.
 */
#include "platform/graphics/FixedAdvanceTextMeasurer.h"
#include "platform/graphics/PangoTextMeasurer.h"
#include "platform/graphics/TextMeasurer.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A `maxWidth` or `lines` of 0 sets no limit, and `spacing` is added between lines.
struct MeasureCase {
    const char* text;
    double maxWidth;
    int lines;
    double spacing;
    Size expected;
};

class FixedAdvanceCases : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(FixedAdvanceCases, Measures) {
    const auto& c = GetParam();
    FixedAdvanceTextMeasurer m;
    EXPECT_EQ(m.measure(c.text, Font::systemFont(10), c.maxWidth, c.lines, c.spacing), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedAdvanceCases,
    ::testing::Values(MeasureCase{"", 0, 0, 0, {0, 0}},                // nothing takes no room
                      MeasureCase{"abcd", 0, 1, 0, {22, 12}},          // 4 x 5.5
                      MeasureCase{"发现", 0, 1, 0, {20, 12}},          // wide characters: the size
                      MeasureCase{"发现ab", 25, 0, 0, {20, 24}},       // wraps before the width
                      MeasureCase{"发现发现发现", 20, 2, 0, {20, 24}}, // cut after two lines
                      MeasureCase{"a\nb", 0, 0, 3, {6, 27}},           // a break starts a line; spacing
                      MeasureCase{"a\nb", 0, 1, 0, {6, 12}},           // unless one line is allowed
                      MeasureCase{"\xff\xfe", 0, 1, 0, {11, 12}}),     // malformed bytes count once each
    [](const auto& info) {
        const auto& c = info.param;
        // Test names must be unique and may not contain a dot, hence the index and the width cast
        // to int.
        return std::to_string(info.index) + "_" + test::caseName(c.text) + "_width" +
               std::to_string(int(c.maxWidth)) + "_lines" + std::to_string(c.lines);
    });

TEST(TextMeasurer, DefaultIsReplaceableAndRestorable) {
    struct Fixed : TextMeasurer {
        Size measure(const std::string&, const Font&, double, int, double) const override { return {1, 2}; }
        double lineHeight(const Font&) const override { return 3; }
    };
    TextMeasurer::setCurrent(std::make_shared<Fixed>());
    EXPECT_EQ(TextMeasurer::current().measure("x", Font::systemFont(10), 0, 0, 0), (Size{1, 2}));
    // The current measurer is shared, so leaving Fixed in place would change what later tests in
    // this process measure.
    TextMeasurer::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<const PangoTextMeasurer*>(&TextMeasurer::current()), nullptr)
        << "the default is back";
}

} // namespace
} // namespace platform
