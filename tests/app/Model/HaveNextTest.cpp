// Whether a page's "haveNext" promises another: most lists take only 1, the flash sale and the
// user's lottery entries any number but 0.
#include "Model/ShopPage.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

TEST(HaveNext, EachListsReading) {
    struct Case {
        const char* haveNext;
        bool isOne, isNotZero;
    };
    const Case cases[] = {
        {"1", true, true},   {"0", false, false}, {"", false, false},    {"2", false, true},
        {"01", true, true},  {" 1", true, true},  {"yes", false, false}, {"-1", false, true},
        {"1.5", true, true}, {"10", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(haveNextPromisesMore(c.haveNext, HaveNext::IsOne), c.isOne) << '"' << c.haveNext << '"';
        EXPECT_EQ(haveNextPromisesMore(c.haveNext, HaveNext::IsNotZero), c.isNotZero)
            << '"' << c.haveNext << '"';
    }
}

} // namespace
} // namespace veltrox::test
