/*
 * Setters for what a controller shows in the navigation bar. They store the new value first and
 * then run the single change callback, so a listener reading the getters sees the new state. The
 * title and the back-button flag skip the callback when nothing changed; the views and items do
 * not compare, so setting the same one again still notifies.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

namespace platform {

void NavigationItem::setTitle(std::string title) {
    if (title == m_title) return;
    m_title = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    m_titleView = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    m_left = std::move(items);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    // A null item clears the side: it becomes an empty list, not a list with one null entry.
    setLeftBarButtonItems(item ? std::vector{std::move(item)}
                               : std::vector<std::shared_ptr<BarButtonItem>>{});
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    m_right = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setRightBarButtonItems(item ? std::vector{std::move(item)}
                                : std::vector<std::shared_ptr<BarButtonItem>>{});
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    m_back = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    if (hides == m_hidesBack) return;
    m_hidesBack = hides;
    changed();
}

} // namespace platform
