/*
 * Shows a header row followed by the titles of the first few items, and hands a tapped item to a
 * callback. Row 0 is the header, so row n stands for items[n - 1] throughout. The items are a
 * public field and changing them does not reload the table; the owner does that.
 */
#include "News/HotNewsList.h"

#include "News/HotNewsCell.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

std::shared_ptr<HotNewsList> HotNewsList::create(std::function<void(const NewsInfo&)> open) {
    auto list = std::shared_ptr<HotNewsList>(new HotNewsList());
    list->m_open = std::move(open);
    // Kept weak so that the list does not keep itself alive; attach() needs it to pass the list on
    // as data source and delegate.
    list->m_self = list;
    return list;
}

void HotNewsList::attach(const std::shared_ptr<platform::TableView>& table) {
    table->registerCell(HotNewsCell::reuseIdentifier, [] { return HotNewsCell::loadFromNib(); });
    table->setDataSource(m_self);
    table->setDelegate(m_self);
}

int HotNewsList::tableView_numberOfRowsInSection(platform::TableView&, int) {
    // No items means no header either; 3 items give 4 rows and 8 items give 6.
    return items.empty() ? 0 : int(std::min(items.size(), kHotRows)) + 1;
}

std::shared_ptr<platform::TableViewCell>
HotNewsList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    size_t row = size_t(path.row);
    auto cell = std::dynamic_pointer_cast<HotNewsCell>(
        table.dequeueReusableCellWithIdentifier(HotNewsCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    if (row == 0 || row > items.size()) {
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        return cell; // the header row, as laid out
    }
    // A reused cell may last have been the header, whose selection style is None.
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
    cell->leftLineWidth->setConstant(0);
    cell->topLine->setHidden(true);
    cell->titleLbl->setText(items[row - 1].title);
    cell->titleLbl->setFont(platform::Font::thinSystemFont(15));
    cell->setNeedsLayout();
    return cell;
}

double HotNewsList::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void HotNewsList::tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    size_t row = size_t(path.row);
    if (row >= 1 && row <= items.size() && m_open) {
        // The handler and the item are copied first, so the call stays valid even if it replaces
        // m_open or items.
        auto open = m_open;
        open(NewsInfo(items[row - 1]));
    }
}

} // namespace veltrox
