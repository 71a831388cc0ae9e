/*
 * Stores a button's titles, colours and images in one map per kind, keyed by control state, and
 * works out which to show. The current... getters pass their map through lookup(), which applies
 * the fallback order to the live state. Sizing and the inspection text build on those getters, so
 * they follow state changes without any cached result.
 */
#include "platform/ui/Button.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Button> Button::create(ButtonType type, Rect frame) {
    return std::shared_ptr<Button>(new Button(type, frame));
}

Button::Button(ButtonType type, Rect frame)
    : Control(frame), m_type(type), m_titleFont(Font::systemFont(type == ButtonType::System ? 17 : 15)) {}

// Tries the exact state first, then Disabled, Selected and Highlighted where the state contains
// them, then Normal. With values for Highlighted and Normal only, a selected and highlighted
// button gets the Highlighted one. A stored null image or empty title counts as found, so it hides
// the Normal value instead of falling back to it.
template <typename T> std::optional<T> Button::lookup(const std::map<ControlState, T>& values) const {
    ControlState s = state();
    auto find = [&](ControlState key) -> std::optional<T> {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
    if (auto v = find(s)) return v;
    if (contains(s, ControlState::Disabled))
        if (auto v = find(ControlState::Disabled)) return v;
    if (contains(s, ControlState::Selected))
        if (auto v = find(ControlState::Selected)) return v;
    if (contains(s, ControlState::Highlighted))
        if (auto v = find(ControlState::Highlighted)) return v;
    return find(ControlState::Normal);
}

void Button::setTitle(std::string title, ControlState state) {
    m_titles[state] = std::move(title);
    setNeedsLayout();
}

std::string Button::title(ControlState state) const {
    auto it = m_titles.find(state);
    return it == m_titles.end() ? std::string() : it->second;
}

std::string Button::currentTitle() const {
    return lookup(m_titles).value_or("");
}

void Button::setTitleColor(Color color, ControlState state) {
    m_titleColors[state] = color;
}

// Looks at exactly this state and then the type's default; unlike currentTitleColor(), it does not
// try the Normal entry.
Color Button::titleColor(ControlState state) const {
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end()) return it->second;
    return m_type == ButtonType::System ? tintColor() : Color::white();
}

Color Button::currentTitleColor() const {
    if (auto c = lookup(m_titleColors)) return *c;
    Color base = m_type == ButtonType::System ? tintColor() : Color::white();
    // Reached only when lookup() found no colour, so a colour set for Normal also stays in use
    // while a system button is disabled.
    if (!isEnabled() && m_type == ButtonType::System) return Color::white(0.5);
    return base;
}

void Button::didMoveToWindow() {
    Control::didMoveToWindow();
    if (window()) return;
    for (const auto* images : {&m_images, &m_backgroundImages})
        for (const auto& [state, image] : *images)
            if (image) image->markOffScreen();
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    m_images[state] = std::move(image);
    setNeedsLayout();
}

std::shared_ptr<Image> Button::image(ControlState state) const {
    auto it = m_images.find(state);
    return it == m_images.end() ? nullptr : it->second;
}

std::shared_ptr<Image> Button::currentImage() const {
    return lookup(m_images).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    m_backgroundImages[state] = std::move(image);
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
    auto it = m_backgroundImages.find(state);
    return it == m_backgroundImages.end() ? nullptr : it->second;
}

std::shared_ptr<Image> Button::currentBackgroundImage() const {
    return lookup(m_backgroundImages).value_or(nullptr);
}

// Ignores the offered size and places image and title side by side: widths add up, the taller one
// sets the height. A 40x18 title, a 20x24 image and content insets of 5 on each side give 70x34.
// Title and image insets do not count.
Size Button::sizeThatFits(Size) const {
    Size text = TextMeasurer::current().measure(currentTitle(), m_titleFont, 0, 1, 0);
    auto image = currentImage();
    Size img = image ? image->size() : Size{};
    double w = text.width + img.width + m_contentInsets.left + m_contentInsets.right;
    double h = std::max(text.height, img.height) + m_contentInsets.top + m_contentInsets.bottom;
    return {w, h};
}

std::string Button::inspectionLine() const {
    std::string title = currentTitle();
    std::string line = "[" + (title.empty() ? accessibilityLabel() : title) + "]";
    if (line == "[]" && !accessibilityIdentifier().empty()) line = "[#" + accessibilityIdentifier() + "]";
    // Tested before the state suffixes are added, so a button without title, label or identifier
    // yields an empty line even when disabled. One with only the identifier "save" gives "[#save]
    // (disabled)".
    if (line == "[]") return {};
    if (!isEnabled()) line += " (disabled)";
    if (isSelected()) line += " (selected)";
    return line;
}

} // namespace platform
