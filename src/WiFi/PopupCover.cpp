/*
 * Places a pop-up by a fixed table, in which the kind picks a set of three corners and the pixel
 * width picks one of them, then puts it on a dimmed cover.
 */
#include "WiFi/PopupCover.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace veltrox {

platform::Point PopupCover::origin(PopupKind kind, int pixelWidth) {
    struct Places {
        platform::Point w750, w640, other;
    };
    static const Places continueAd{{38, 130}, {10, 100}, {55, 150}};
    static const Places remind{{38, 230}, {10, 200}, {55, 250}};
    static const Places disconnect{{38, 190}, {10, 160}, {55, 210}};
    // Disconnect is the fallback, so a new kind without its own branch would take its places.
    const Places& places = kind == PopupKind::ContinueAd ? continueAd
                           : kind == PopupKind::Remind   ? remind
                                                         : disconnect;
    if (pixelWidth == 750) return places.w750;
    if (pixelWidth == 640) return places.w640;
    return places.other;
}

std::shared_ptr<platform::View> PopupCover::wrap(const std::shared_ptr<platform::View>& popup, PopupKind kind,
                                                 int pixelWidth) {
    auto cover = platform::View::create(platform::Screen::main().bounds());
    cover->setBackgroundColor(platform::Color::black().withAlpha(0.6));
    auto at = origin(kind, pixelWidth);
    // Only the corner changes: a 300 by 200 Remind pop-up at 750 pixels gets the frame {38, 230,
    // 300, 200}.
    popup->setFrame({at.x, at.y, popup->frame().size.width, popup->frame().size.height});
    cover->addSubview(popup);
    return cover;
}

} // namespace veltrox
