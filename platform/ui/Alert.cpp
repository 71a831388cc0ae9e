#include "platform/ui/Alert.h"

#include "platform/foundation/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double alertWidth = 270;
constexpr double buttonHeight = 44;
constexpr double padding = 16;
constexpr double titleGap = 4;
constexpr double hairline = 0.5;
constexpr double fieldHeight = 28;
constexpr double fieldGap = 12;     // between the text above and the field
constexpr double fieldInset = 5;    // the text inside the field's frame
constexpr double windowMargin = 24; // kept free above and below an alert's box

Font titleFont(AlertStyle style) {
    return style == AlertStyle::Alert ? Font::boldSystemFont(17) : Font::boldSystemFont(13);
}
Font messageFont() {
    return Font::systemFont(13);
}
// A title of nothing but line breaks and spaces: the room an app reserves for its accessory view.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \n") == std::string::npos;
}
} // namespace

std::shared_ptr<Alert> Alert::create(std::string title, std::string message, AlertStyle style) {
    return std::shared_ptr<Alert>(new Alert(std::move(title), std::move(message), style));
}

namespace {

// The length in bytes of the line break starting at `at` (LF, CR, CR LF, NEL, U+2028, U+2029: what
// the text layout breaks a line at), 0 when none starts there.
size_t lineBreakAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if (byte(at) == '\n') return 1;
    if (byte(at) == '\r') return byte(at + 1) == '\n' ? 2 : 1;
    if (byte(at) == 0xC2 && byte(at + 1) == 0x85) return 2;
    if (byte(at) == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) return 3;
    return 0;
}

} // namespace

std::string Alert::shownMessage(std::string_view message) {
    // The first kShownLines lines; the rest goes.
    size_t lines = 1, end = message.size();
    for (size_t i = 0; i < message.size(); ++i) {
        const size_t length = lineBreakAt(message, i);
        if (length == 0) continue;
        if (lines == kShownLines) {
            end = i;
            break;
        }
        ++lines;
        i += length - 1;
    }
    // Each UTF-16 unit takes at most three bytes (four bytes make two units); the margin lets the
    // cut see the marks that complete the last character.
    std::string_view lead = message.substr(0, std::min(end, 3 * kShownLength + 64));
    std::string shown = Text::prefixUtf16(lead, kShownLength);
    if (shown.size() == message.size()) return shown;
    while (!shown.empty() && lineBreakAt(shown, shown.size() - 1) == 1)
        shown.pop_back();
    return shown + "…";
}

Alert::Alert(std::string title, std::string message, AlertStyle style)
    : View({}), m_title(std::move(title)), m_message(shownMessage(message)), m_style(style) {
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

std::shared_ptr<TextField> Alert::addTextField(std::string text) {
    if (!m_field) {
        m_field = TextField::create();
        m_field->setFont(messageFont());
        m_fieldBox = View::create();
        m_fieldBox->setBackgroundColor(Color::white());
        m_fieldBox->setBorderWidth(hairline);
        m_fieldBox->setBorderColor(Color::white(0.7));
        m_fieldBox->setCornerRadius(4);
        m_fieldBox->addSubview(m_field);
    }
    m_field->setText(std::move(text));
    if (isShown()) build();
    return m_field;
}

void Alert::show(std::shared_ptr<View> inView) {
    if (!inView) inView = Window::keyWindow();
    if (!inView || m_done) return;
    setFrame(inView->bounds());
    inView->addSubview(self<View>());
    build();
    if (m_field) m_field->becomeFirstResponder();
}

void Alert::build() {
    if (m_box) m_box->removeFromSuperview();
    m_box = View::create();
    m_box->setBackgroundColor(Color::white(0.97));
    m_box->setCornerRadius(m_style == AlertStyle::Alert ? 13 : 0);
    m_box->setClipsToBounds(true);
    addSubview(m_box);
    m_texts = ScrollView::create();
    m_texts->setBounces(false);
    m_box->addSubview(m_texts);
    // The title and the message, centred; an action sheet's in grey, as a heading to its choices.
    auto text = [this](const std::string& content, Font font) {
        auto label = Label::create({}, content);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::WordWrap);
        label->setTextAlignment(TextAlignment::Center);
        label->setTextColor(m_style == AlertStyle::Alert ? Color::black() : Color::white(0.45));
        m_texts->addSubview(label);
        return label;
    };
    m_titleLabel = isBlank(m_title) ? nullptr : text(m_title, titleFont(m_style));
    m_messageLabel = m_message.empty() ? nullptr : text(m_message, messageFont());
    m_separators.clear();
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
        auto line = View::create();
        line->setBackgroundColor(Color::white(0.8));
        line->setUserInteractionEnabled(false);
        m_box->addSubview(line);
        m_separators.push_back(line);
        ++index;
    }
    if (m_accessory) m_box->addSubview(m_accessory);
    if (m_fieldBox) m_box->addSubview(m_fieldBox);
    setNeedsLayout();
    layoutIfNeeded();
}

void Alert::layoutSubviews() {
    if (!m_box) return;
    const double width = m_style == AlertStyle::Alert ? alertWidth : bounds().width();
    auto& measurer = TextMeasurer::current();
    const double textWidth = width - 2 * padding;
    double textHeight = 0;
    for (auto* label : {m_titleLabel.get(), m_messageLabel.get()}) {
        if (!label) continue;
        if (label == m_messageLabel.get() && m_titleLabel) textHeight += titleGap;
        double height = measurer.measure(label->text(), label->font(), textWidth, 0, 0).height;
        label->setFrame({padding, textHeight, textWidth, height});
        textHeight += height;
    }
    m_texts->setContentSize({width, textHeight});
    // The box fits the window, above the keyboard its field brings: a text taller than the room
    // left beside the buttons scrolls.
    const double room = bounds().height() - 2 * windowMargin - (m_field ? Keyboard::height : 0);
    const double height = layOut(textHeight, textHeight);
    if (height > room) layOut(std::max(0.0, textHeight - (height - room)), textHeight);
}

double Alert::layOut(double shownText, double textHeight) {
    Rect b = bounds();
    double width = m_style == AlertStyle::Alert ? alertWidth : b.width();
    // An accessory lies at the top, over the room a blank title reserves for it (a date picker
    // drawn over the sheet's top on the phone OS), or under the title and message.
    const bool accessoryOnTop = m_accessory && isBlank(m_title);
    if (accessoryOnTop) m_accessory->setFrame({0, 0, width, m_accessory->frame().height()});
    double y = accessoryOnTop ? m_accessory->frame().height() : padding;
    m_texts->setFrame({0, y, width, shownText});
    if (shownText >= textHeight) m_texts->setContentOffset({0, 0});
    y += shownText;
    if (m_fieldBox) {
        if (m_titleLabel || m_messageLabel) y += fieldGap;
        m_fieldBox->setFrame({padding, y, width - 2 * padding, fieldHeight});
        m_field->setFrame({fieldInset, 0, width - 2 * padding - 2 * fieldInset, fieldHeight});
        y += fieldHeight;
    }
    if (m_titleLabel || m_messageLabel || m_fieldBox || !accessoryOnTop) y += padding;
    if (m_accessory && !accessoryOnTop) {
        m_accessory->setFrame({0, y, width, m_accessory->frame().height()});
        y += m_accessory->frame().height();
    }
    auto actions = ordered();
    bool sideBySide = m_style == AlertStyle::Alert && actions.size() == 2;
    for (size_t i = 0; i < actions.size(); ++i) {
        Rect frame = sideBySide ? Rect(width / 2 * double(i), y, width / 2, buttonHeight)
                                : Rect(0, y + buttonHeight * double(i), width, buttonHeight);
        actions[i]->button->setFrame(frame);
        // A line across the top of each button; the second of two side by side gets one down its left.
        if (i < m_separators.size())
            m_separators[i]->setFrame(sideBySide && i == 1
                                          ? Rect(frame.x(), frame.y(), hairline, buttonHeight)
                                          : Rect(frame.x(), frame.y(), frame.width(), hairline));
    }
    if (sideBySide && m_separators.size() == 2) m_separators[0]->setFrame({0, y, width, hairline});
    y += sideBySide ? buttonHeight : buttonHeight * double(actions.size());
    if (m_style == AlertStyle::Alert) {
        // Centred, and above the keyboard when a field brings it.
        double top = (b.height() - y) / 2;
        if (m_field)
            top = std::max(windowMargin, std::min(top, b.height() - Keyboard::height - windowMargin - y));
        m_box->setFrame({(b.width() - width) / 2, top, width, y});
    } else {
        m_box->setFrame({0, b.height() - y, width, y});
    }
    return y;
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
    if (m_field) m_field->resignFirstResponder(); // the keyboard goes with the alert
    removeFromSuperview();
}

std::string Alert::inspectionLine() const {
    std::string line = m_style == AlertStyle::Alert ? "alert:" : "sheet:";
    if (!isBlank(m_title)) line += " " + m_title;
    if (!m_message.empty()) line += " — " + m_message;
    if (m_accessory)
        for (auto& t : std::vector<std::string>{m_accessory->displayedText()})
            if (!t.empty()) line += " {" + t + "}";
    if (m_field) line += " {" + m_field->inspectionLine() + "}";
    for (auto& t : buttonTitles())
        line += " [" + t + "]";
    return line;
}

} // namespace platform
