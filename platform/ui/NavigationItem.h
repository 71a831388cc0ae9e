// What a controller shows in the navigation bar while it is on top: a title (or a title view),
// left and right bar button items, the back item its successors show, and whether to hide the
// back button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BarButtonItem;
class View;

class NavigationItem {
public:
    static std::shared_ptr<NavigationItem> create() {
        return std::shared_ptr<NavigationItem>(new NavigationItem());
    }

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    std::shared_ptr<View> titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<View> view);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const {
        return m_left.empty() ? nullptr : m_left.front();
    }
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const {
        return m_right.empty() ? nullptr : m_right.front();
    }
    // The item the next controller's back button shows (its title replaces this item's title).
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides);

    // The bar showing the item is told of changes (set by the navigation bar).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    NavigationItem() = default;
    void changed() {
        if (m_onChange) m_onChange();
    }
    std::string m_title;
    std::shared_ptr<View> m_titleView;
    std::vector<std::shared_ptr<BarButtonItem>> m_left, m_right;
    std::shared_ptr<BarButtonItem> m_back;
    bool m_hidesBack = false;
    std::function<void()> m_onChange;
};

} // namespace platform
