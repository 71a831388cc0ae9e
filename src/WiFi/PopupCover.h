// The dimmed full-screen cover that carries each of the Wi-Fi tab's pop-ups over the whole window
// (tab bar included), and where a pop-up sits on it for the screen's width in pixels.
//
//     auto cover = PopupCover::wrap(RemindView::loadFromNib(), PopupKind::Remind, pixelWidth);
//     window->addSubview(cover);
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

enum class PopupKind { ContinueAd, Remind, Disconnect };

class PopupCover {
public:
    PopupCover() = delete;

    // The pop-up's top-left corner on the cover: phones 750 and 640 pixels wide have their own
    // places, every other width a third.
    static platform::Point origin(PopupKind kind, int pixelWidth);
    // A new cover the size of the screen (black at alpha 0.6) holding `popup`, framed at origin()
    // in the pop-up's own size. The cover is not on screen yet.
    static std::shared_ptr<platform::View> wrap(const std::shared_ptr<platform::View>& popup, PopupKind kind,
                                                int pixelWidth);
};

} // namespace veltrox
