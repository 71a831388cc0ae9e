/*
 * Checks the height of a feedback row against a table of label heights, pixel widths, row kinds
 * and photos. Each entry states the space expected below the label, and the one parameterised test
 * adds it to the label's bottom and compares the sum with the computed height.
 */
#include "Account/FeedbackRowHeight.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

struct Case {
    FeedbackRowKind kind;
    double labelHeight;
    double pixelWidth;
    bool photos;
    double below; // row height minus the label's bottom
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "label " << c.labelHeight << " pt, " << c.pixelWidth << " px wide" << (c.photos ? ", photos" : "")
        << " -> " << c.below << " below";
}

class FeedbackRowHeightTable : public ::testing::TestWithParam<Case> {};

TEST_P(FeedbackRowHeightTable, RowEndsBelowItsText) {
    const auto& c = GetParam();
    // The label is taken to start 10 pt down the row. For a list item 85.9 high at 640 px, the
    // bottom is 95.9 and the expected height 95.9 + 40 = 135.9.
    const double bottom = 10 + c.labelHeight;
    EXPECT_DOUBLE_EQ(FeedbackRowHeight::of(c.kind, bottom, c.labelHeight, c.pixelWidth, c.photos),
                     bottom + c.below);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // Indexed by the enum's numeric value, so the names must stay in the order of FeedbackRowKind.
    static const char* kinds[] = {"List", "DetailUser", "DetailReply"};
    const auto& c = info.param;
    // Test names may hold letters, digits and underscores, hence tenths instead of a decimal
    // point: the third case is List_h859_w640_2. The index keeps names unique.
    return std::string(kinds[static_cast<int>(c.kind)]) + "_h" + std::to_string(int(c.labelHeight * 10)) +
           "_w" + std::to_string(int(c.pixelWidth)) + (c.photos ? "_photos" : "") + "_" +
           std::to_string(info.index);
}

using K = FeedbackRowKind;
// Pairs on both sides of a limit pin the steps at 640 px: 85.9 gives 40 but 86 gives 46, and 349
// gives 46 but 350 gives 88.
INSTANTIATE_TEST_SUITE_P(
    Rows, FeedbackRowHeightTable,
    ::testing::Values(Case{K::ListItem, 20, 750, false, 32}, Case{K::ListItem, 20, 1242, false, 32},
                      Case{K::ListItem, 85.9, 640, false, 40}, Case{K::ListItem, 86, 640, false, 46},
                      Case{K::ListItem, 100, 640, false, 46}, Case{K::ListItem, 349, 640, false, 46},
                      Case{K::ListItem, 350, 640, false, 88}, Case{K::ListItem, 20, 640, true, 111},
                      Case{K::ListItem, 20, 750, true, 122}, Case{K::DetailUser, 20, 750, false, 46},
                      Case{K::DetailUser, 20, 640, false, 40}, Case{K::DetailUser, 200, 640, false, 46},
                      Case{K::DetailUser, 350, 640, false, 120}, Case{K::DetailUser, 20, 640, true, 111},
                      Case{K::DetailUser, 20, 828, true, 122}, Case{K::DetailReply, 20, 640, false, 51},
                      Case{K::DetailReply, 400, 1242, false, 51}),
    caseName);

} // namespace
} // namespace veltrox::test
