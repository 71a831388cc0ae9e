/*
 * Shows a push message in one shared banner that slides in from the top or bottom edge, leaves
 * after a set time, and on a tap passes the push payload to the router. The banner, its display
 * time and the router live in one state object, and sharedInstance must run first, since it
 * creates the banner and loads the time. A caller sets pushDict for the tap to use; the tap
 * consumes it. Routing also needs a tab bar controller at the front of the app's normal window.
 */
#include "Common/Views/MessageView.h"

#include "Common/Util/DefaultsKeys.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageDecoder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace veltrox {

namespace {

constexpr const char* kShowTimeKey = DefaultsKey::messageBannerSeconds;
constexpr const char* kIconName = "message_icon";

struct Shared {
    std::shared_ptr<MessageView> banner;
    float displayTime = 3.0f;
    MessageView::Router router;
};

Shared& shared() {
    // NoDestructor leaves the state alive at exit, so late callers never meet a destroyed banner.
    // The second static registers the test reset once, on first use.
    static platform::NoDestructor<Shared> state;
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&MessageView::resetForTesting);
    return *state;
}

platform::Size screenSize() {
    return platform::Screen::main().bounds().size;
}

// The user default as a number: a stored number, or text that reads as one.
std::optional<float> storedShowTime() {
    auto value = platform::UserDefaults::standard().objectForKey(kShowTimeKey);
    if (!value) return std::nullopt;
    if (auto text = platform::UserDefaults::standard().stringForKey(kShowTimeKey)) {
        try {
            // stof reads the leading number, so "5s" gives 5; text with no number, or one out of
            // float's range, throws and ends up as 0.
            return std::stof(*text);
        } catch (const std::exception&) {
            return 0.0f; // text that is no number counts as 0, as a number value of it would
        }
    }
    return float(platform::UserDefaults::standard().doubleForKey(kShowTimeKey));
}

} // namespace

MessageView::MessageView(platform::Rect frame) : platform::View(frame) {}

void MessageView::setRouter(Router router) {
    shared().router = std::move(router);
}

std::shared_ptr<MessageView> MessageView::sharedInstance() {
    return sharedInstanceWithDirection(0);
}

std::shared_ptr<MessageView> MessageView::sharedInstanceWithDirection(int direction) {
    auto& state = shared();
    // The direction counts only for the call that creates the banner; later calls return the same
    // banner with its first direction.
    if (!state.banner) {
        auto frame = direction == 0 ? defaultMsgInitFrameFromTop() : defaultMsgInitFrameFromBottom();
        state.banner = std::shared_ptr<MessageView>(new MessageView(frame));
        state.banner->direction = direction;
        // Not done in the constructor, because the tap recognizer needs self(), which works only
        // once a shared_ptr owns the view.
        state.banner->initWithFrame();
    }
    // Read again on each call, so a changed user default takes effect the next time the banner is
    // fetched.
    if (auto stored = storedShowTime()) {
        state.displayTime = *stored;
    } else {
        state.displayTime = 3.0f;
        char text[32];
        std::snprintf(text, sizeof text, "%f", double(state.displayTime));
        // Stores the default as the text "3.000000", which storedShowTime reads back as 3 on the
        // next call.
        platform::UserDefaults::standard().setString(kShowTimeKey, text);
    }
    return state.banner;
}

void MessageView::resetForTesting() {
    auto& state = shared();
    // Taken off its superview first, which would otherwise keep the old banner alive and on screen
    // after the state is cleared.
    if (state.banner) state.banner->removeFromSuperview();
    state = Shared();
}

float MessageView::displayTime() {
    return shared().displayTime;
}

platform::Rect MessageView::defaultMsgInitFrameFromTop() {
    // Parked directly above the top edge; sliding in moves y from minus the banner height to 0.
    return {0, -bannerHeight, screenSize().width, bannerHeight};
}
platform::Rect MessageView::defaultMsgShowFrameToTop() {
    return {0, 0, screenSize().width, bannerHeight};
}
platform::Rect MessageView::defaultMsgInitFrameFromBottom() {
    // Parked 10 points below the bottom edge: on a 568 point high screen y is 578.
    return {0, screenSize().height + 10, screenSize().width, bannerHeight};
}
platform::Rect MessageView::defaultMsgShowFrameToBottom() {
    return {0, screenSize().height - bannerHeight, screenSize().width, bannerHeight};
}

void MessageView::initWithFrame() {
    setBackgroundColor(platform::Color::black());
    auto icon = platform::ImageView::create({10, 10, 30, 30});
    // Decoded off the launch turn, which adds the banner (still out of sight): the icon shows from
    // the turn its picture arrives in.
    platform::ImageDecoder::named(kIconName, [weak = std::weak_ptr<platform::ImageView>(icon)](auto) {
        if (auto view = weak.lock()) view->setImageNamed(kIconName); // decoded and cached by now
    });
    addSubview(icon);
    messageLabel = platform::Label::create({50, 5, 200, 40}); // right of the icon
    messageLabel->setTextAlignment(platform::TextAlignment::Left);
    messageLabel->setBackgroundColor(platform::Color::clear());
    messageLabel->setTextColor(platform::Color::white());
    messageLabel->setFont(platform::Font::systemFont(12));
    messageLabel->setLineBreakMode(platform::LineBreakMode::WordWrap);
    // 0 means no limit on lines, so a long message wraps as far as the label's 40 points allow.
    messageLabel->setNumberOfLines(0);
    addSubview(messageLabel);
    auto tap = platform::TapGestureRecognizer::create(
        self<MessageView>(), [](MessageView& view, platform::GestureRecognizer& recognizer) {
            view.msgViewTapGesture(&recognizer);
        });
    tap->setNumberOfTapsRequired(1);
    addGestureRecognizer(tap);
}

// Worked out from the screen's size at each call, so the banner slides to the right place even if
// that size has changed since it was made.
platform::Rect MessageView::hiddenFrame() const {
    return direction == 0 ? defaultMsgInitFrameFromTop() : defaultMsgInitFrameFromBottom();
}

platform::Rect MessageView::shownFrame() const {
    return direction == 0 ? defaultMsgShowFrameToTop() : defaultMsgShowFrameToBottom();
}

void MessageView::slideTo(const platform::Rect& frame) {
    platform::View::animate({.duration = slideDuration}, [&] { setFrame(frame); });
}

void MessageView::show(const std::string& message) {
    // Uses the time loaded by the latest sharedInstance call, not a fresh read of the user
    // default.
    show_withDuration(message, shared().displayTime);
}

void MessageView::show_withDuration(const std::string& message, float duration) {
    messageLabel->setText(message);
    slideTo(shownFrame());
    // An earlier show's dismissal stays scheduled: the banner leaves at the first one due.
    platform::Timer::scheduled(duration, platform::Repeats::No, self<MessageView>(),
                               &MessageView::performDismiss);
}

void MessageView::performDismiss() {
    slideTo(hiddenFrame());
}

void MessageView::msgViewTapGesture(const std::any&) {
    // The banner leaves on every tap, whether or not there is a payload to open.
    performDismiss();
    if (pushDict.is_null() || pushDict.empty()) return;
    auto payload = std::move(pushDict);
    // Cleared before the checks below, so a payload is used at most once: a second tap finds
    // nothing, even if this one ends without routing.
    pushDict = nullptr;
    auto tabBar = std::dynamic_pointer_cast<platform::TabBarController>(activityViewController());
    if (!tabBar) return;
    const auto aps = payload.find("aps");
    // A payload without an "aps" object holding "detailType" opens nothing.
    if (aps == payload.end() || !aps->is_object() || !aps->contains("detailType")) return;
    // The feedback-reply marker ("6") acted when the push arrived; its tap opens nothing.
    const auto& type = (*aps)["detailType"];
    // The type may arrive as text or as a number, so "6" and 6 both match; dump() writes the
    // number 6 as "6".
    if ((type.is_string() && type.get<std::string>() == "6") || (type.is_number() && type.dump() == "6"))
        return;
    if (shared().router) shared().router(payload, tabBar);
}

std::shared_ptr<platform::ViewController> MessageView::activityViewController() {
    auto window = platform::Application::shared().keyWindow();
    // An alert or similar window may be the key window, so the first window at normal level is
    // taken instead; if there is none, the key window stays.
    if (window && window->windowLevel() != platform::WindowLevel::Normal) {
        for (const auto& candidate : platform::Application::shared().windows()) {
            if (candidate->windowLevel() == platform::WindowLevel::Normal) {
                window = candidate;
                break;
            }
        }
    }
    if (!window || window->subviews().empty()) return nullptr;
    auto front = window->subviews().front();
    // A controller's root view has that controller as its next responder; for any other view the
    // window's root controller is the answer.
    if (auto controller = std::dynamic_pointer_cast<platform::ViewController>(front->nextResponder()))
        return controller;
    return window->rootViewController();
}

} // namespace veltrox
