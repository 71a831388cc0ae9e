/*
 * Builds the views of a navigation bar from a top item and the one below it. setItems rebuilds at
 * once, while a changed item or title style requests layout, whose pass takes the old views off
 * and places a new set. Views placed beside the title are remembered in the left and right lists,
 * which the next rebuild uses to remove them and inspectionLine uses to describe the bar.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

namespace {
std::string describeItemView(const std::shared_ptr<View>& view) {
    if (auto button = std::dynamic_pointer_cast<Button>(view)) {
        std::string line = button->inspectionLine();
        return line.empty() ? "[?]" : line;
    }
    std::string text = view->displayedText();
    return text.empty() ? "[" + view->className() + "]" : "[" + text + "]";
}
} // namespace

std::shared_ptr<NavigationBar> NavigationBar::create() {
    return std::shared_ptr<NavigationBar>(new NavigationBar());
}

NavigationBar::NavigationBar() : View({}) {
    // Defaults are copied once here, so later changes to the appearance leave an existing bar as
    // it is.
    auto& look = Appearance::navigationBar();
    m_barTint = look.barTintColor;
    m_titleFont = look.titleFont;
    m_titleColor = look.titleColor;
    m_translucent = look.translucent;
    setBackgroundColor(m_barTint);
    setTintColor(look.tintColor);
}

void NavigationBar::setTitleFont(Font font) {
    m_titleFont = std::move(font);
    setNeedsLayout();
}

void NavigationBar::setTitleColor(Color color) {
    m_titleColor = color;
    setNeedsLayout();
}

void NavigationBar::setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> previous) {
    // The outgoing item must stop asking this bar for layout; an unchanged item gets its callback
    // anew below.
    if (m_top && m_top != top) m_top->setOnChange({});
    m_top = std::move(top);
    m_previous = std::move(previous);
    if (m_top) {
        std::weak_ptr<View> weak = self<View>();
        m_top->setOnChange([weak] {
            if (auto bar = weak.lock()) bar->setNeedsLayout();
        });
    }
    rebuild();
}

void NavigationBar::layoutSubviews() {
    rebuild();
}

// Takes down what the last call placed, then lays out left views, right views and the title in
// that order, because the title's room depends on where both sides end. It runs again on each
// layout pass, so held references to the created buttons and label go stale; fetch them from the
// accessors.
void NavigationBar::rebuild() {
    for (auto& v : m_leftViews)
        v->removeFromSuperview();
    for (auto& v : m_rightViews)
        v->removeFromSuperview();
    if (m_titleLabel) m_titleLabel->removeFromSuperview();
    m_leftViews.clear();
    m_rightViews.clear();
    m_backButton.reset();
    m_titleLabel.reset();
    if (!m_top) return;
    double w = bounds().width(), h = bounds().height();
    std::weak_ptr<View> weakBar = self<View>();

    auto makeItemView = [&](const std::shared_ptr<BarButtonItem>& item) -> std::shared_ptr<View> {
        // A custom view is used as it is, with its own size, and is not connected here to the
        // item's action.
        if (item->customView()) return item->customView();
        auto button = Button::create(ButtonType::System);
        button->setTitle(item->title());
        button->setImage(item->image());
        button->setEnabled(item->isEnabled());
        // The title is drawn in the tint, as a system button's is: a disabled item (a save button
        // held while its request is out) is then drawn greyed, as every disabled system button is.
        button->setTintColor(item->tintColor().value_or(tintColor()));
        // Weak, so a button does not keep its item alive; a tap after the item is gone does
        // nothing.
        std::weak_ptr<BarButtonItem> weakItem = item;
        button->addTarget({}, ControlEvent::TouchUpInside, [weakItem](Control&) {
            if (auto it = weakItem.lock()) it->perform();
        });
        item->setOnChange([weakBar] {
            if (auto bar = weakBar.lock()) bar->setNeedsLayout();
        });
        Size s = button->sizeThatFits({});
        // At least 44 wide: a fitted width of 20 gives 36 and is raised to 44, while 50 gives 66.
        button->setFrame({0, 0, std::max(44.0, s.width + 16), h});
        return button;
    };

    double x = 8;
    if (!m_top->leftBarButtonItems().empty()) {
        for (auto& item : m_top->leftBarButtonItems())
            m_leftViews.push_back(makeItemView(item));
    } else if (m_previous && !m_top->hidesBackButton()) {
        // A back item on the previous screen takes precedence over its title, even when empty; an
        // empty result is replaced by the default word below.
        std::string backTitle =
            m_previous->backBarButtonItem() ? m_previous->backBarButtonItem()->title() : m_previous->title();
        m_backButton = Button::create(ButtonType::System);
        m_backButton->setTitle("< " + (backTitle.empty() ? std::string("返回") : backTitle));
        m_backButton->setTitleColor(tintColor());
        m_backButton->addTarget({}, ControlEvent::TouchUpInside, [weakBar](Control&) {
            auto bar = std::static_pointer_cast<NavigationBar>(weakBar.lock());
            if (!bar || !bar->m_onBack) return;
            // Works on a copy, so the running function stays alive if it sets another back
            // handler.
            auto onBack = bar->m_onBack;
            onBack();
        });
        Size s = m_backButton->sizeThatFits({});
        m_backButton->setFrame({0, 0, s.width + 16, h});
        m_leftViews.push_back(m_backButton);
    }
    for (auto& v : m_leftViews) {
        v->setFrame({x, (h - v->frame().height()) / 2, v->frame().width(), v->frame().height()});
        addSubview(v);
        x += v->frame().width();
    }
    // Filled from the right edge inwards, so the first item is outermost: at width 320 a 44-wide
    // item starts at 268.
    double right = w - 8;
    for (auto& item : m_top->rightBarButtonItems()) {
        auto v = makeItemView(item);
        right -= v->frame().width();
        v->setFrame({right, (h - v->frame().height()) / 2, v->frame().width(), v->frame().height()});
        addSubview(v);
        m_rightViews.push_back(v);
    }
    if (auto titleView = m_top->titleView()) {
        titleView->setCenter({w / 2, h / 2});
        addSubview(titleView);
        m_leftViews.push_back(titleView); // removed with the items on the next rebuild
        return;
    }
    m_titleLabel = Label::create({}, m_top->title());
    m_titleLabel->setFont(m_titleFont);
    m_titleLabel->setTextColor(m_titleColor);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    // Both sides reserve the wider side's extent, so the centred title clears both: with width
    // 320, x = 118 and right = 268 it gets 320 - 2 * 118 = 84.
    Size s = m_titleLabel->sizeThatFits({w - 2 * std::max(x, w - right), 0});
    m_titleLabel->setFrame({(w - s.width) / 2, (h - s.height) / 2, s.width, s.height});
    addSubview(m_titleLabel);
}

std::string NavigationBar::inspectionLine() const {
    // Item views hidden (or faded out) keep their place on the bar but show nothing: not listed.
    std::string line = "nav:";
    // The title view sits in the left list for removal, but is described in the title's place.
    for (auto& v : m_leftViews)
        if ((!m_top || v != m_top->titleView()) && v->isPresented()) line += " " + describeItemView(v);
    std::string title = m_top ? m_top->title() : std::string();
    std::string titleControl; // a title view without text (segments) describes itself
    if (m_top && m_top->titleView()) {
        std::string t = m_top->titleView()->displayedText();
        if (!t.empty())
            title = t;
        else
            titleControl = m_top->titleView()->inspectionLine();
    }
    line += titleControl.empty() ? " \"" + title + "\"" : " " + titleControl;
    for (auto& v : m_rightViews)
        if (v->isPresented()) line += " " + describeItemView(v);
    return line;
}

} // namespace platform
