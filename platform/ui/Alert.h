// Alerts and action sheets: a modal overlay on the key window with a title, a message, buttons
// and one handler per button. The title (bold) and the message are drawn above the buttons, on as
// many lines as they need; the box fits the window (above the keyboard when it has a field), and a
// text taller than that scrolls inside it, the buttons always in view below it. A button closes the overlay,
// then runs its handler; whatever happens afterwards (taps on a closing overlay, a second dismiss), each
// alert runs at most one handler, once. An action sheet may host an accessory view (a date picker) above its
// buttons; a title of line breaks only is the room reserved for it, and the accessory takes that room. An
// alert may ask for a line of text: its field lies under the message and has the keyboard while
// the alert shows. A message shows at most kShownLines lines of at most kShownLength UTF-16 units
// in all, ending in "…" where it was cut (a web page's alert may say anything at any length), so
// that laying one out never holds the main thread.
//
//     auto alert = Alert::create("提示", "确定要清空搜索记录吗？");
//     alert->addButton("取消", AlertActionStyle::Cancel);
//     alert->addButton("确定", AlertActionStyle::Default, self<T>(), &T::doClear);
//     alert->show();
#pragma once

#include "platform/foundation/Bind.h"
#include "platform/ui/View.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Button;
class Label;
class ScrollView;
class TextField;

enum class AlertStyle { Alert, ActionSheet };
enum class AlertActionStyle { Default, Cancel, Destructive };

class Alert : public View {
public:
    using Handler = std::function<void()>;
    static std::shared_ptr<Alert> create(std::string title, std::string message,
                                         AlertStyle style = AlertStyle::Alert);
    static constexpr size_t kShownLines = 100;
    static constexpr size_t kShownLength = 3000;
    // What an alert shows of `message`: all of it within the bounds, else its start within them
    // (whole characters, whole lines where the line count cuts it) and "…".
    static std::string shownMessage(std::string_view message);

    const std::string& title() const { return m_title; }
    // The message as shown (see shownMessage()).
    const std::string& message() const { return m_message; }
    AlertStyle style() const { return m_style; }
    // Buttons show in the order added, except that an action sheet's cancel button comes last.
    void addButton(std::string title, AlertActionStyle style = AlertActionStyle::Default,
                   Handler handler = {});
    // A button whose handler calls `method` on `receiver`, if it still lives then:
    //     alert->addButton("删除", AlertActionStyle::Destructive, self<T>(), &T::deleteAll);
    template <typename T, ReceiverMethod<T> M>
    void addButton(std::string title, AlertActionStyle style, const std::shared_ptr<T>& receiver, M method) {
        addButton(std::move(title), style, Handler(bindWeak(receiver, std::move(method))));
    }
    std::vector<std::string> buttonTitles() const;
    void setAccessoryView(std::shared_ptr<View> view);
    std::shared_ptr<View> accessoryView() const { return m_accessory; }
    // Gives the alert a one-line text field holding `text`, under the message (once; a second call
    // sets the same field's text). The buttons' handlers read what was typed from it.
    std::shared_ptr<TextField> addTextField(std::string text = {});
    std::shared_ptr<TextField> textField() const { return m_field; }

    // Shows the alert over the key window (or `window`). Nothing when there is no window.
    void show(std::shared_ptr<View> inView = nullptr);
    bool isShown() const { return superview() != nullptr; }
    // Closes the alert as if button `index` was tapped (its handler runs).
    void dismissWithButtonIndex(size_t index);
    // Closes it without running any handler.
    void dismiss();

    void layoutSubviews() override;
    std::string inspectionLine() const override;
    bool inspectsSubviews() const override { return false; }
    int inspectionOrder() const override { return 2; }
    std::string className() const override { return "Alert"; }

private:
    Alert(std::string title, std::string message, AlertStyle style);
    struct Action {
        std::string title;
        AlertActionStyle style;
        Handler handler;
        std::shared_ptr<Button> button;
    };
    std::vector<Action*> ordered();
    void build();
    // Lays the box out with `shownText` points of the text in view; gives the box's height.
    double layOut(double shownText, double textHeight);

    std::string m_title, m_message;
    AlertStyle m_style;
    std::vector<Action> m_actions;
    std::shared_ptr<View> m_accessory;
    std::shared_ptr<TextField> m_field;
    std::shared_ptr<View> m_fieldBox; // the field's white, framed box
    std::shared_ptr<View> m_box;
    std::shared_ptr<ScrollView> m_texts; // the title and the message
    std::shared_ptr<Label> m_titleLabel, m_messageLabel;
    std::vector<std::shared_ptr<View>> m_separators; // hairlines above and between the buttons
    bool m_done = false;
};

} // namespace platform
