/*
 * Builds a modal confirm box in code, shows it over the key window and takes it away again.
 * showAlertView has loadFromNib create the view tree and fill the weak outlets, awakeFromNib then
 * thins the separator lines, and only after that does the overlay join the window and fade in. The
 * cover and both buttons call back into the overlay, and each of these paths ends in dismiss,
 * which fades it out and removes it. Only the confirm path speaks to the delegate, which the
 * caller sets on the returned overlay.
 */
#include "Common/Views/AlertView.h"

#include "Common/Views/ScreenKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

constexpr double kBoxWidth = 270;
constexpr double kBoxHeight = 140;
constexpr double kButtonHeight = 44;
const platform::Color kLineColor = platform::Color::rgb(219, 219, 223);

// Shared by the fade-in and the fade-out, so both take the same time.
const platform::AnimationOptions kFade{.duration = AlertView::fadeDuration,
                                       .curve = platform::AnimationCurve::Linear};

} // namespace

AlertView::AlertView() : platform::View({}) {}

std::shared_ptr<AlertView> AlertView::loadFromNib() {
    // The constructor is private, so std::make_shared could not reach it; new is called from
    // inside the class instead.
    auto alert = std::shared_ptr<AlertView>(new AlertView());
    // Sized to the main screen's bounds.
    const auto screen = platform::Screen::main().bounds();
    const double width = screen.size.width;
    const double height = screen.size.height;
    alert->setFrame(screen);
    alert->setBackgroundColor(platform::Color{0, 0, 0, 0.4});

    // Tapping the cover around the box cancels.
    auto cover = platform::Button::create(platform::ButtonType::Custom, {0, 0, width, height});
    cover->setAccessibilityIdentifier("alertCover");
    cover->addTarget(alert, platform::ControlEvent::TouchUpInside,
                     [](AlertView& me, platform::Control& sender) { me.cancel(&sender); });
    // Added before the box so that the box lies on top of it; in the other order the cover would
    // lie over the two buttons.
    alert->addSubview(cover);

    // Centred on the screen: at a width of 390 the box starts at x (390 - 270) / 2 = 60.
    auto box =
        platform::View::create({(width - kBoxWidth) / 2, (height - kBoxHeight) / 2, kBoxWidth, kBoxHeight});
    box->setBackgroundColor(platform::Color::white());
    box->setClipsToBounds(true);
    alert->addSubview(box);

    // The height is 140 - 44 - 40 = 56, so the text area runs from 20 to 76 and leaves 20 above
    // the button row, which starts at 96.
    auto message =
        platform::Label::create({15, 20, kBoxWidth - 30, kBoxHeight - kButtonHeight - 40}, "确定要清空吗？");
    message->setTextAlignment(platform::TextAlignment::Center);
    message->setNumberOfLines(0);
    box->addSubview(message);

    const double buttonsTop = kBoxHeight - kButtonHeight;
    auto horLine = platform::View::create({0, buttonsTop, kBoxWidth, 1});
    horLine->setBackgroundColor(kLineColor);
    box->addSubview(horLine);
    auto verLine = platform::View::create({kBoxWidth / 2, buttonsTop, 1, kButtonHeight});
    verLine->setBackgroundColor(kLineColor);
    box->addSubview(verLine);

    auto cancelBtn =
        platform::Button::create(platform::ButtonType::Custom, {0, buttonsTop, kBoxWidth / 2, kButtonHeight});
    cancelBtn->setTitle("取消");
    cancelBtn->setTitleColor(platform::Color::rgb(102, 102, 102));
    cancelBtn->addTarget(alert, platform::ControlEvent::TouchUpInside,
                         [](AlertView& me, platform::Control& sender) { me.doCancel(&sender); });
    box->addSubview(cancelBtn);
    auto confirmBtn = platform::Button::create(platform::ButtonType::Custom,
                                               {kBoxWidth / 2, buttonsTop, kBoxWidth / 2, kButtonHeight});
    confirmBtn->setTitle("确定");
    confirmBtn->setTitleColor(ScreenKit::green());
    confirmBtn->addTarget(alert, platform::ControlEvent::TouchUpInside,
                          [](AlertView& me, platform::Control& sender) { me.doConfirm(&sender); });
    box->addSubview(confirmBtn);

    // The identifiers matter beyond naming: awakeFromNib finds the two separator lines among the
    // box's subviews by these exact strings, so both places must change together.
    auto horConstraint = platform::LayoutConstraint::create("horLineHeight", 1);
    auto verConstraint = platform::LayoutConstraint::create("verLineWidth", 1);
    horLine->addConstraint(horConstraint);
    verLine->addConstraint(verConstraint);

    box->setAccessibilityIdentifier("alertBox");
    alert->bgView = box;
    alert->horLineHeight = horConstraint;
    alert->verLineWidth = verConstraint;
    // Must follow the three outlet assignments: with empty outlets every lock in awakeFromNib
    // gives null, the corners stay square and the lines stay 1 thick.
    alert->awakeFromNib();
    return alert;
}

void AlertView::awakeFromNib() {
    const double hairline = ScreenKit::hairline();
    if (auto box = bgView.lock()) box->setCornerRadius(14);
    if (auto c = horLineHeight.lock()) c->setConstant(hairline);
    if (auto c = verLineWidth.lock()) c->setConstant(hairline);
    // The lines take their constraint's thickness.
    if (auto box = bgView.lock()) {
        // Setting the constant above does not touch the frames built in loadFromNib, so the
        // thickness is written there too: the height for the horizontal line, the width for the
        // vertical one. Subviews with neither constraint are left alone.
        for (const auto& line : box->subviews()) {
            if (line->constraintWithIdentifier("horLineHeight")) {
                auto f = line->frame();
                line->setFrame({f.x(), f.y(), f.size.width, hairline});
            } else if (line->constraintWithIdentifier("verLineWidth")) {
                auto f = line->frame();
                line->setFrame({f.x(), f.y(), hairline, f.size.height});
            }
        }
    }
}

std::shared_ptr<AlertView> AlertView::showAlertView() {
    auto window = platform::Window::keyWindow();
    if (!window) return nullptr;
    auto alert = loadFromNib();
    // Made transparent before it joins the window, so the fade starts from nothing and the overlay
    // is not seen at full strength first.
    alert->setAlpha(0);
    window->addSubview(alert);
    platform::View::animate(kFade, [&] { alert->setAlpha(1); });
    return alert;
}

void AlertView::doConfirm(const std::any& sender) {
    // The locked pointer keeps the delegate alive during the call; when it is unset or gone, the
    // overlay still closes.
    if (auto d = delegate.lock()) d->alertConfirm();
    doCancel(sender);
}

void AlertView::doCancel(const std::any&) {
    dismiss();
}

void AlertView::cancel(const std::any& sender) {
    doCancel(sender);
}

void AlertView::dismiss() {
    // The completion block holds this strong reference, so the overlay outlives its removal from
    // the window and can still have its alpha put back to 1.
    auto keep = self<AlertView>();
    platform::View::animate(
        kFade, [&] { keep->setAlpha(0); },
        [keep](bool) {
            keep->removeFromSuperview();
            keep->setAlpha(1);
        });
}

} // namespace veltrox
