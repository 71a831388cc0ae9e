// Looking at the shop screens as a user does, through the inspector: a list found by its id, and
// the texts a row (or any view) shows.
//
//     auto list = test::listById("myAccountList");
//     EXPECT_EQ(test::textsIn(*list->cellForRowAtIndexPath({0, 1})), (std::set<std::string>{"我的消费券",
//     "0"}));
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veltrox::test {

// The visible table of that accessibility id, or nullptr.
std::shared_ptr<platform::TableView> listById(const std::string& id);
// The texts of the visible labels inside `view`.
std::set<std::string> textsIn(const platform::View& view);
// The visible label inside `view` that shows `text`, or nullptr.
std::shared_ptr<platform::Label> labelIn(const platform::View& view, const std::string& text);
// A user's pull down on `list` (its first page again), or up at its end (its next page).
::testing::AssertionResult pullDown(const std::shared_ptr<platform::TableView>& list);
::testing::AssertionResult pullUp(const std::shared_ptr<platform::TableView>& list);
// Row by row of `section`, each scrolled into view as a finger would bring it up, the first text
// the row shows that begins with `prefix` ("(no text)" for a row without one).
std::vector<std::string> rowTexts(platform::TableView& list, int section, const std::string& prefix);

} // namespace veltrox::test
