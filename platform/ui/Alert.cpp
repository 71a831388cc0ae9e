#include "platform/ui/Alert.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr double alertWidth = 270;
constexpr double buttonHeight = 44;
constexpr double padding = 16;
} // namespace

std::shared_ptr<Alert> Alert::create(std::string title, std::string message, AlertStyle style) {
    return std::shared_ptr<Alert>(new Alert(std::move(title), std::move(message), style));
}

Alert::Alert(std::string title, std::string message, AlertStyle style)
    : View({}), m_title(std::move(title)), m_message(std::move(message)), m_style(style) {
    setBackgroundColor(Color::black().withAlpha(0.4));
}

void Alert::addButton(std::string title, AlertActionStyle style, Handler handler) {
    m_actions.push_back({std::move(title), style, std::move(handler), nullptr});
    if (isShown()) build();
}

std::vector<Alert::Action*> Alert::ordered() {
    std::vector<Action*> out;
    for (auto& a : m_actions)
        if (m_style == AlertStyle::Alert || a.style != AlertActionStyle::Cancel) out.push_back(&a);
    if (m_style == AlertStyle::ActionSheet)
        for (auto& a : m_actions)
            if (a.style == AlertActionStyle::Cancel) out.push_back(&a);
    return out;
}

std::vector<std::string> Alert::buttonTitles() const {
    std::vector<std::string> titles;
    for (auto* a : const_cast<Alert*>(this)->ordered())
        titles.push_back(a->title);
    return titles;
}

void Alert::setAccessoryView(std::shared_ptr<View> view) {
    m_accessory = std::move(view);
    if (isShown()) build();
}

void Alert::show(std::shared_ptr<View> inView) {
    if (!inView) inView = Window::keyWindow();
    if (!inView || m_done) return;
    setFrame(inView->bounds());
    inView->addSubview(self<View>());
    build();
}

void Alert::build() {
    if (m_box) m_box->removeFromSuperview();
    m_box = View::create();
    m_box->setBackgroundColor(Color::white(0.97));
    m_box->setCornerRadius(m_style == AlertStyle::Alert ? 13 : 0);
    addSubview(m_box);
    std::weak_ptr<Alert> weak = std::static_pointer_cast<Alert>(shared_from_this());
    size_t index = 0;
    for (auto* action : ordered()) {
        auto button = Button::create(ButtonType::System);
        button->setTitle(action->title);
        if (action->style == AlertActionStyle::Destructive) button->setTitleColor(Color::rgb(255, 59, 48));
        if (action->style == AlertActionStyle::Cancel) button->setTitleFont(Font::boldSystemFont(17));
        button->addTarget({}, ControlEvent::TouchUpInside, [weak, index](Control&) {
            if (auto alert = weak.lock()) alert->dismissWithButtonIndex(index);
        });
        action->button = button;
        m_box->addSubview(button);
        ++index;
    }
    if (m_accessory) m_box->addSubview(m_accessory);
    setNeedsLayout();
    layoutIfNeeded();
}

void Alert::layoutSubviews() {
    if (!m_box) return;
    Rect b = bounds();
    double width = m_style == AlertStyle::Alert ? alertWidth : b.width();
    auto& measurer = TextMeasurer::current();
    double y = padding;
    y += measurer.measure(m_title, Font::boldSystemFont(17), width - 2 * padding, 0, 0).height;
    y += measurer.measure(m_message, Font::systemFont(13), width - 2 * padding, 0, 0).height + padding;
    if (m_accessory) {
        m_accessory->setFrame({0, y, width, m_accessory->frame().height()});
        y += m_accessory->frame().height();
    }
    auto actions = ordered();
    bool sideBySide = m_style == AlertStyle::Alert && actions.size() == 2;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (sideBySide)
            actions[i]->button->setFrame({width / 2 * double(i), y, width / 2, buttonHeight});
        else
            actions[i]->button->setFrame({0, y + buttonHeight * double(i), width, buttonHeight});
    }
    y += sideBySide ? buttonHeight : buttonHeight * double(actions.size());
    if (m_style == AlertStyle::Alert)
        m_box->setFrame({(b.width() - width) / 2, (b.height() - y) / 2, width, y});
    else
        m_box->setFrame({0, b.height() - y, width, y});
}

void Alert::dismissWithButtonIndex(size_t index) {
    if (m_done) return;
    auto actions = ordered();
    Handler handler = index < actions.size() ? actions[index]->handler : Handler{};
    dismiss();
    if (handler) handler();
}

void Alert::dismiss() {
    if (m_done) return;
    m_done = true;
    auto protector = self<View>();
    removeFromSuperview();
}

std::string Alert::inspectionLine() const {
    std::string line = m_style == AlertStyle::Alert ? "alert:" : "sheet:";
    if (!m_title.empty()) line += " " + m_title;
    if (!m_message.empty()) line += " — " + m_message;
    if (m_accessory)
        for (auto& t : std::vector<std::string>{m_accessory->displayedText()})
            if (!t.empty()) line += " {" + t + "}";
    for (auto& t : buttonTitles())
        line += " [" + t + "]";
    return line;
}

} // namespace platform
