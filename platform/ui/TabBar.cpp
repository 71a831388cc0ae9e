/*
 * Shows the items as equal-width buttons, with badges laid over them, all thrown away and rebuilt
 * in each layout pass. Changes to the items or the selection therefore only update the stored
 * state and ask for layout. A tap does not select anything here: it passes the button's index to
 * the onSelect callback, and the bar changes once its owner calls setSelectedIndex.
 */
#include "platform/ui/TabBar.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<TabBar> TabBar::create() {
    return std::shared_ptr<TabBar>(new TabBar());
}

TabBar::TabBar() : View({}) {
    setBackgroundColor(m_barTint);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    // The old items are unhooked before the new ones are hooked, so an item in both lists ends up
    // with a working callback and a dropped one no longer reaches this bar.
    for (auto& item : m_items)
        item->setOnChange({});
    m_items = std::move(items);
    // The bar owns its items, so a strong pointer in their callbacks would form a cycle.
    std::weak_ptr<View> weak = self<View>();
    for (auto& item : m_items)
        item->setOnChange([weak] {
            if (auto bar = weak.lock()) bar->setNeedsLayout();
        });
    // The selected index survives a change of items while it is still in range: index 3 with two
    // new items falls back to 0.
    if (m_selected >= m_items.size()) m_selected = 0;
    setNeedsLayout();
    layoutIfNeeded();
}

void TabBar::setSelectedIndex(size_t index) {
    if (index >= m_items.size() || index == m_selected) return;
    m_selected = index;
    setNeedsLayout();
    layoutIfNeeded();
}

namespace {

const Color badgeRed = Color::rgb(255, 59, 48);
constexpr double badgeHeight = 18;

// A red disc (a capsule for longer texts) with the text in white, its left edge at `left` and
// its top at `top`.
std::shared_ptr<View> makeBadge(const std::string& text, double left, double top,
                                std::shared_ptr<Label>& label) {
    const Font font = Font::systemFont(13);
    const double textWidth = text.empty() ? 0 : std::ceil(TextLayout(text, font).size().width);
    // The width never drops below the height, so short texts give a circle: a text 6 wide gives
    // max(18, 16) = 18, one 30 wide a capsule of 40.
    const double width = std::max(badgeHeight, textWidth + 10);
    auto disc = View::create({left, top, width, badgeHeight});
    disc->setBackgroundColor(badgeRed);
    disc->setCornerRadius(badgeHeight / 2);
    disc->setUserInteractionEnabled(false);
    label = Label::create({0, 0, width, badgeHeight}, text);
    label->setFont(font);
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    disc->addSubview(label);
    return disc;
}

} // namespace

void TabBar::layoutSubviews() {
    for (auto& b : m_buttons)
        b->removeFromSuperview();
    for (auto& b : m_badgeViews)
        b->removeFromSuperview();
    m_buttons.clear();
    m_badgeViews.clear();
    m_badges.clear();
    // Returning here also keeps the width below from being divided by zero items.
    if (m_items.empty()) return;
    auto& look = Appearance::tabBarItem();
    double w = bounds().width() / double(m_items.size());
    std::weak_ptr<View> weak = self<View>();
    for (size_t i = 0; i < m_items.size(); ++i) {
        auto& item = m_items[i];
        bool selected = i == m_selected;
        auto button = Button::create(ButtonType::Custom, {w * double(i), 0, w, bounds().height()});
        button->setTitle(item->title());
        button->setTitleFont(selected ? look.selectedFont : look.normalFont);
        // A clear selectedColor counts as not set and gives way to the tint colour.
        Color selectedColor = look.selectedColor.isClear() ? tintColor() : look.selectedColor;
        button->setTitleColor(selected ? selectedColor : look.normalColor);
        button->setImage(selected && item->selectedImage() ? item->selectedImage() : item->image());
        button->setSelected(selected);
        button->setTag(item->tag());
        button->addTarget({}, ControlEvent::TouchUpInside, [weak, i](Control&) {
            auto bar = std::static_pointer_cast<TabBar>(weak.lock());
            if (!bar || !bar->m_onSelect) return;
            // Works on a copy, since the callback may replace m_onSelect while it runs.
            auto onSelect = bar->m_onSelect;
            onSelect(i);
        });
        addSubview(button);
        m_buttons.push_back(button);
    }
    // Badges go over every button, at the top right of their item's image.
    for (size_t i = 0; i < m_items.size(); ++i) {
        std::shared_ptr<Label> label;
        if (auto& badge = m_items[i]->badgeValue()) {
            auto image = m_buttons[i]->currentImage();
            const double imageWidth = image ? image->size().width : 0;
            // With w = 80, i = 1 and an image 30 wide, the left edge is 80 + 40 + max(0, 15 - 8) =
            // 127. Without an image the badge starts at the button's centre.
            auto disc =
                makeBadge(*badge, w * double(i) + w / 2 + std::max(0.0, imageWidth / 2 - 8), 2, label);
            addSubview(disc);
            m_badgeViews.push_back(disc);
        }
        // Pushed even when null, so that m_badges keeps the same indexes as m_items.
        m_badges.push_back(label);
    }
}

std::string TabBar::inspectionLine() const {
    // Gives, for example, "tabs: [*Home (3)] [More]", with the star on the selected tab.
    std::string line = "tabs:";
    for (size_t i = 0; i < m_items.size(); ++i) {
        std::string entry = m_items[i]->title();
        if (auto& badge = m_items[i]->badgeValue()) entry += " (" + *badge + ")";
        line += i == m_selected ? " [*" + entry + "]" : " [" + entry + "]";
    }
    return line;
}

} // namespace platform
