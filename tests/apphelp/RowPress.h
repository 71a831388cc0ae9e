// A user's tap on a table row, through the inspector.
//
// pressRow scrolls the row into view (at once, no animation), then taps the middle of its cell
// where the inspector's tap lands. It fails, naming what went wrong, when the row cannot be
// reached the way a finger would reach it: no such row, the cell not on the screen, another view
// in front of it taking the tap, or a control inside the row taking it instead of the row.
//
//     auto list = test::listById("myAccountList");
//     ASSERT_TRUE(list);
//     ASSERT_TRUE(test::pressRow(*list, {0, 1}));
#pragma once

#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace veltrox::test {

::testing::AssertionResult pressRow(platform::TableView& table, platform::IndexPath path);

} // namespace veltrox::test
