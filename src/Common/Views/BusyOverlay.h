// The progress overlay a screen shows over its view while it waits for the server: a spinner and
// "加载中" (or the text given), taking the taps meant for the screen until it hides. A screen keeps
// one as a member and calls show() and hide(); a hidden overlay leaves the view by itself, and a
// second show() takes the place of an overlay still showing, so at most one covers the screen.
//
//     m_busy.show(view());                      // before the request
//     m_busy.hide();                            // in the reply, success or failure
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class BusyOverlay {
public:
    static constexpr const char* kLoading = "加载中";
    // The shop and order pages' wording of it.
    static constexpr const char* kLoadingEllipsis = "加载中...";

    // Covers `view` with a new overlay showing `text`, faded in; an overlay still shown by this
    // member leaves at once. The top `uncoveredTop` points stay uncovered: a screen that draws its
    // own bar there keeps its back or cancel button while it waits.
    void show(const std::shared_ptr<platform::View>& view, std::string text = kLoading,
              double uncoveredTop = 0);
    // Hides the overlay (a 0.3 s fade when `animated`, after `afterDelay` seconds when given);
    // nothing when none shows.
    void hide(bool animated = true, platform::TimeInterval afterDelay = 0);
    // True from show() until the overlay has faded out.
    bool isShowing() const;
    // The overlay last shown (null before the first show()), for a screen that reads its text.
    const std::shared_ptr<platform::ProgressHUD>& hud() const { return m_hud; }

private:
    std::shared_ptr<platform::ProgressHUD> m_hud;
};

} // namespace veltrox
