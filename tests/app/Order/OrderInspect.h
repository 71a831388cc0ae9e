// Looking at the order screens as a user does, through the inspector: the segmented lists of the
// orders and the vouchers, and what a row shows beyond its texts.
//
//     SegmentedLists orders{"orders"};          // "ordersTable0", "ordersEmpty0", "ordersPages"
//     EXPECT_TRUE(orders.showsEmpty(0));
//     EXPECT_EQ(colourOf(*cell, "退款中"), orange);
#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

namespace veltrox::test {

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
