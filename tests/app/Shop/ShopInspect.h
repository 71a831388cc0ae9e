// Looking at the shop screens as a user does, through the inspector: a list found by its id, and
// the texts a row (or any view) shows.
//
//     auto list = test::listById("myAccountList");
//     EXPECT_EQ(test::textsIn(*list->cellForRowAtIndexPath({0, 1})), (std::set<std::string>{"我的消费券",
//     "0"}));
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <memory>
#include <set>
#include <string>

namespace veltrox::test {

// The visible table of that accessibility id, or nullptr.
std::shared_ptr<platform::TableView> listById(const std::string& id);
// The texts of the visible labels inside `view`.
std::set<std::string> textsIn(const platform::View& view);

} // namespace veltrox::test
