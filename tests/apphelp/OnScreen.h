// Looking at the screens as a user does, through the inspector: a list found by its id, the texts
// a row (or any view) shows, a pull on a list, and the segmented lists of the orders and vouchers.
//
//     auto list = test::listById("myAccountList");
//     auto row = list->cellForRowAtIndexPath({0, 1});
//     EXPECT_EQ(test::textsIn(*row), (std::set<std::string>{"我的消费券", "0"}));
//     SegmentedLists orders{"orders"};          // "ordersTable0", "ordersEmpty0", "ordersPages"
//     EXPECT_EQ(colourOf(*cell, "退款中"), orange);
#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veltrox::test {

// The visible table of that accessibility id, or nullptr.
std::shared_ptr<platform::TableView> listById(const std::string& id);
// The texts of the visible labels inside `view`.
std::set<std::string> textsIn(const platform::View& view);
// The visible view of kind T (a label, a button) inside `view` that shows `text`, or nullptr.
template <typename T> std::shared_ptr<T> shownIn(const platform::View& view, const std::string& text) {
    for (const auto& shown : platform::Inspector::findAllText(text))
        if (auto found = std::dynamic_pointer_cast<T>(shown); found && found->isDescendantOfView(&view))
            return found;
    return nullptr;
}
// The visible label inside `view` that shows `text`, or nullptr.
inline std::shared_ptr<platform::Label> labelIn(const platform::View& view, const std::string& text) {
    return shownIn<platform::Label>(view, text);
}
// The visible button inside `view` titled `title`, or nullptr.
inline std::shared_ptr<platform::Button> buttonIn(const platform::View& view, const std::string& title) {
    return shownIn<platform::Button>(view, title);
}
// A user's pull down on `list` (its first page again), or up at its end (its next page): a drag
// past the edge of its content, beyond its pull-to-refresh header or load-more footer, released
// there (a list without content has nothing to drag past: its footer takes a tap). The list springs
// back on the loop's clock.
::testing::AssertionResult pullDown(const std::shared_ptr<platform::TableView>& list);
::testing::AssertionResult pullUp(const std::shared_ptr<platform::TableView>& list);
// What the pull-to-refresh header (id "refreshHeader") or the load-more footer ("refreshFooter") of
// `list` shows while in sight: "正在刷新数据中..." while a pull refreshes, "正在加载更多的数据..."
// while a next page loads, "已经全部加载完毕" at the end; "" while out of sight.
std::string headerText(const platform::View& list);
std::string footerText(const platform::View& list);
// Whether `list` shows a refresh or a next page under way (its header or footer says so).
bool showsLoading(const platform::View& list);
// Row by row of `section`, each scrolled into view as a finger would bring it up, the first text
// the row shows that begins with `prefix` ("(no text)" for a row without one).
std::vector<std::string> rowTexts(platform::TableView& list, int section, const std::string& prefix);

// Side-by-side lists that carry the ids "<name>Table<i>", "<name>Empty<i>" (the empty view) and
// "<name>Pages" (the paging view holding them).
struct SegmentedLists {
    std::string name;
    // Segment `index`'s list as shown; nullptr while another segment shows.
    std::shared_ptr<platform::TableView> table(int64_t index) const;
    std::shared_ptr<platform::ScrollView> pages() const;
    bool showsEmpty(int64_t index) const;
};

// The visible view of accessibility id `id` inside `view`, or nullptr.
std::shared_ptr<platform::View> idIn(const platform::View& view, const std::string& id);
// The text of the visible label of accessibility id `id` inside `view` ("<no id>" when none shows).
std::string textOf(const platform::View& view, const std::string& id);
// The colour of the visible label showing `text` inside `view`; a failure when there is none.
platform::Color colourOf(const platform::View& view, const std::string& text);

} // namespace veltrox::test
