// The in-app banner of a push received in the foreground: one process-wide view, added to the
// window at start-up, that slides in over 1.25 s with the push's text, rests, and slides out the
// display time after the show began (the user default "PointOutShowTime", 3 s unless set). A tap
// slides it out and opens the push's content once, on the selected tab of the main tab bar.
//
// The banner is always the screen's width and 50 pt high; the text wraps in a 200 by 40 pt label
// right of the icon, and a message longer than that is cut at the label's end, as labels are (the
// content the tap opens says it all).
//
// Opening content belongs to the app's push routing, which the app installs with setRouter. A
// tap while the scene on top is not the main tab bar (launch or log-on scene) opens nothing and
// forgets the payload.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>

namespace veltrox {

class MessageView : public platform::View {
public:
    static constexpr double slideDuration = 1.25;
    static constexpr double bannerHeight = 50;

    // Opens a payload's content on the main tab bar's selected tab.
    using Router = std::function<void(const nlohmann::json& payload,
                                      const std::shared_ptr<platform::TabBarController>& tabBar)>;
    static void setRouter(Router router);

    static std::shared_ptr<MessageView> sharedInstance();
    // Creates the banner on the first call (direction 0 from the top, else from the bottom); every
    // call refreshes the display time from "PointOutShowTime", storing "3.000000" when absent.
    static std::shared_ptr<MessageView> sharedInstanceWithDirection(int direction);
    // Drops the shared banner and the router (a fresh process, for tests).
    static void resetForTesting();
    static float displayTime();

    static platform::Rect defaultMsgInitFrameFromTop();
    static platform::Rect defaultMsgShowFrameToTop();
    static platform::Rect defaultMsgInitFrameFromBottom();
    static platform::Rect defaultMsgShowFrameToBottom();

    void show(const std::string& message);
    void show_withDuration(const std::string& message, float duration);
    void performDismiss();
    void msgViewTapGesture(const std::any& recognizer = {});

    // The app's top view controller, found as the application delegate finds it.
    static std::shared_ptr<platform::ViewController> activityViewController();

    std::shared_ptr<platform::Label> messageLabel;
    int direction = 0;
    nlohmann::json pushDict; // null when empty

    std::string className() const override { return "MessageView"; }

private:
    explicit MessageView(platform::Rect frame);
    void initWithFrame();
    platform::Rect hiddenFrame() const;
    platform::Rect shownFrame() const;
    void slideTo(const platform::Rect& frame);
};

} // namespace veltrox
