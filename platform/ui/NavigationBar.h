// The bar at the top of a navigation controller: the top item's title (or title view), its
// left items or a back button, and its right items, shown as buttons that hit-testing reaches.
// Its look starts from the navigation-bar appearance defaults.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <functional>

namespace platform {

class Button;
class Label;
class NavigationItem;

class NavigationBar : public View {
public:
    static constexpr double height = 44;
    static std::shared_ptr<NavigationBar> create();

    Color barTintColor() const { return m_barTint; }
    void setBarTintColor(Color color) {
        m_barTint = color;
        setBackgroundColor(color);
    }
    Font titleFont() const { return m_titleFont; }
    void setTitleFont(Font font);
    Color titleColor() const { return m_titleColor; }
    void setTitleColor(Color color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }

    // The items shown: the top one and the one below it (for the back button's title).
    void setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> previous);
    std::shared_ptr<NavigationItem> topItem() const { return m_top; }
    // Called when the back button is tapped.
    void setOnBack(std::function<void()> onBack) { m_onBack = std::move(onBack); }

    // The views now shown, for renderers and inspection.
    std::shared_ptr<Label> titleLabel() const { return m_titleLabel; }
    std::shared_ptr<Button> backButton() const { return m_backButton; }
    std::vector<std::shared_ptr<View>> leftViews() const { return m_leftViews; }
    std::vector<std::shared_ptr<View>> rightViews() const { return m_rightViews; }

    void layoutSubviews() override;
    std::string inspectionLine() const override;
    bool inspectsSubviews() const override { return false; }
    int inspectionOrder() const override { return -1; }
    std::string className() const override { return "NavigationBar"; }

private:
    NavigationBar();
    void rebuild();
    std::shared_ptr<NavigationItem> m_top, m_previous;
    Color m_barTint;
    Font m_titleFont;
    Color m_titleColor;
    bool m_translucent = true;
    std::function<void()> m_onBack;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Button> m_backButton;
    std::vector<std::shared_ptr<View>> m_leftViews, m_rightViews;
};

} // namespace platform
