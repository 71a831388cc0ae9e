// Whether a list ends where its screen ends, as a user meets it: the table runs down to the foot
// of its window (no empty band under it, no rows past the screen that can never be scrolled into
// view), and its last row, scrolled to as a finger would bring it up, shows whole above that foot.
//
//     auto list = test::listById("areaList");
//     ASSERT_TRUE(list);
//     EXPECT_TRUE(test::listMeetsWindowFoot(*list));
#pragma once

#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace veltrox::test {

::testing::AssertionResult listMeetsWindowFoot(platform::TableView& table);

} // namespace veltrox::test
