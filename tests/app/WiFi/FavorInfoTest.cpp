/*
 * Compares a whole descriptor built from an advert with the expected one, so unfilled fields must
 * stay empty.
 */
#include "Model/FavorInfo.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

TEST(FavorInfo, AnAdvertsPageSharesItsJumpAddressTitleAndImage) {
    EXPECT_EQ(FavorInfo::advertPage("ad77", "http://a/77", "春运出行指南", ""),
              (FavorInfo{"0", "0", "ad77", "", "", "http://a/77", "", "春运出行指南", ""}));
}

} // namespace
} // namespace veltrox::test
