/*
 * Builds the screen that covers the app while a payment waits. create() picks the subject and
 * amount out of the order string, so the controller keeps only the texts that loadView() lays out.
 * The cancel button does not dismiss the screen itself: it ends the payment through
 * SimulatedPaymentService, and PaymentKit then takes the screen away.
 */
#include "platform/device/PaymentSheetController.h"

#include "platform/device/PaymentKit.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform {

namespace {
constexpr double kBarHeight = 64;
constexpr double kMargin = 15;
const Color kBlue = Color::rgb(16, 142, 233);
const Color kDark = Color::rgb(51, 51, 51);
const Color kGrey = Color::rgb(128, 128, 128);

std::shared_ptr<Label> label(Rect frame, std::string text, Font font, Color color) {
    auto made = Label::create(frame, std::move(text));
    made->setFont(font);
    made->setTextColor(color);
    made->setTextAlignment(TextAlignment::Center);
    return made;
}
} // namespace

std::shared_ptr<PaymentSheetController> PaymentSheetController::create(const std::string& orderString,
                                                                       bool viaApp) {
    return std::shared_ptr<PaymentSheetController>(new PaymentSheetController(
        orderField(orderString, "subject"), orderField(orderString, "total_fee"), viaApp));
}

PaymentSheetController::PaymentSheetController(std::string subject, std::string amount, bool viaApp)
    : m_subject(std::move(subject)), m_amount(std::move(amount)), m_viaApp(viaApp) {}

std::string PaymentSheetController::orderField(const std::string& orderString, const std::string& key) {
    // Values are not escaped: a pair starts at the text's start or after "&" and ends at the next
    // quote followed by "&" or by the end.
    const std::string opening = key + "=\"";
    size_t at = 0;
    // A hit counts only at the start or right after "&", so a longer key with the same ending is
    // passed over. Looking for "subject" in xsubject="a"&subject="b", the hit at 1 follows "x" and
    // is skipped, and the one at 13 follows "&" and is taken.
    while ((at = orderString.find(opening, at)) != std::string::npos) {
        if (at == 0 || orderString[at - 1] == '&') break;
        at += opening.size();
    }
    if (at == std::string::npos) return {};
    size_t start = at + opening.size();
    // A quote inside the value does not end it. In subject="a"b"&total_fee="1" the value starts at
    // 9; the quote at 10 is followed by "b" and passed over, the one at 12 is followed by "&", so
    // the result is a"b.
    for (size_t end = orderString.find('"', start); end != std::string::npos;
         end = orderString.find('"', end + 1))
        if (end + 1 == orderString.size() || orderString[end + 1] == '&')
            return orderString.substr(start, end - start);
    // A value whose closing quote is missing counts as absent.
    return {};
}

void PaymentSheetController::loadView() {
    Rect screen = Screen::main().bounds();
    double width = screen.width();
    auto root = View::create(screen);
    root->setBackgroundColor(Color::rgb(245, 245, 245));
    root->setAccessibilityIdentifier("paymentSheet");
    setView(root);

    auto bar = View::create({0, 0, width, kBarHeight});
    bar->setBackgroundColor(kBlue);
    bar->addSubview(label({0, 20, width, kBarHeight - 20}, "收银台", Font::systemFont(18), Color::white()));
    root->addSubview(bar);

    // The frames below are fixed offsets from the bar: the card covers 84 to 234, the spinner is
    // centred at 264 and the button covers 304 to 348. A change to the card's height means moving
    // the other two.
    auto card = View::create({0, kBarHeight + 20, width, 150});
    card->setBackgroundColor(Color::white());
    card->addSubview(label({kMargin, 20, width - 2 * kMargin, 22}, m_subject, Font::systemFont(15), kGrey));
    // An order without an amount leaves the label blank instead of showing a lone "¥".
    card->addSubview(label({kMargin, 52, width - 2 * kMargin, 40}, m_amount.empty() ? "" : "¥" + m_amount,
                           Font::boldSystemFont(32), kDark));
    auto note = label({kMargin, 104, width - 2 * kMargin, 36},
                      m_viaApp ? "请在支付应用中完成付款" : "正在等待支付结果…", Font::systemFont(14), kGrey);
    note->setNumberOfLines(2);
    card->addSubview(note);
    root->addSubview(card);

    auto spinner = ActivityIndicator::create();
    spinner->setCenter({width / 2, kBarHeight + 200});
    spinner->startAnimating();
    root->addSubview(spinner);

    auto cancel = Button::create(ButtonType::Custom, {kMargin, kBarHeight + 240, width - 2 * kMargin, 44});
    cancel->setTitle("取消付款");
    cancel->setTitleColor(kBlue);
    cancel->setBackgroundColor(Color::white());
    cancel->setCornerRadius(6);
    cancel->setBorderWidth(1);
    cancel->setBorderColor(Color::rgb(220, 220, 220));
    // The target is passed weakly, so the button does not keep alive the controller whose view
    // contains it. If no payment waits any more, finish() returns nothing and the tap has no
    // effect.
    cancel->addTarget(weak_from_this(), ControlEvent::TouchUpInside,
                      [](Control&) { (void)SimulatedPaymentService::finish("6001", "用户中途取消"); });
    root->addSubview(cancel);
}

} // namespace platform
