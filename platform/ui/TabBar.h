// The bar at the bottom of a tab-bar controller: one button per item (title, image or selected
// image), the selected one in the tint colour, and a red badge with white text at the top right of
// the image of each item that has a badge value. A tap on a button asks the controller to select
// that tab.
#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform {

class Button;
class Label;
class TabBarItem;

class TabBar : public View {
public:
    static constexpr double height = 49;
    static std::shared_ptr<TabBar> create();

    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return m_items; }
    size_t selectedIndex() const { return m_selected; }
    void setSelectedIndex(size_t index);
    // The tint of the selected item (by default the system blue).
    Color selectedTintColor() const { return tintColor(); }
    Color barTintColor() const { return m_barTint; }
    void setBarTintColor(Color color) {
        m_barTint = color;
        setBackgroundColor(color);
    }
    // Called with the index of a tapped button.
    void setOnSelect(std::function<void(size_t)> onSelect) { m_onSelect = std::move(onSelect); }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return m_buttons; }
    // The badge of each item, in item order (nullptr for an item without a badge value).
    const std::vector<std::shared_ptr<Label>>& badges() const { return m_badges; }

    void layoutSubviews() override;
    std::string inspectionLine() const override;
    bool inspectsSubviews() const override { return false; }
    int inspectionOrder() const override { return 1; }
    std::string className() const override { return "TabBar"; }

private:
    TabBar();
    std::vector<std::shared_ptr<TabBarItem>> m_items;
    std::vector<std::shared_ptr<Button>> m_buttons;
    std::vector<std::shared_ptr<View>> m_badgeViews; // the red discs, holding m_badges
    std::vector<std::shared_ptr<Label>> m_badges;
    size_t m_selected = 0;
    Color m_barTint = Color::rgb(248, 248, 248);
    std::function<void(size_t)> m_onSelect;
};

} // namespace platform
