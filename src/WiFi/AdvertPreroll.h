// The full-screen advert played before the free Wi-Fi starts or is extended (the Wi-Fi tab's two
// pre-rolls, and the browser's own start of the free Wi-Fi).
//
// show() puts the advert on the app window above everything, hides the status bar and starts a
// 1-second countdown: 6 for a picture, 15 for a video. A picture loads from its address with
// "default_launch" as placeholder; a video plays in a new player (AppDelegate::movie) turned a
// quarter turn to landscape. Over the advert: a dark strip with the countdown and the caption,
// and, when the creative has a page, the "详细了解" box whose tap halts the countdown and asks the
// delegate to open the page. The fallback (no slot, or nothing the slot can show) is the picture
// "default_launch" without the box.
//
// Ticks: none counts while AppDelegate::isBackground is YES or AppDelegate::isPlay is NO (the
// seconds that passed meanwhile are dropped). A tick takes off the whole seconds that passed on the
// clock (CountdownTicks: one on a running phone, more after a sleep or when the app fell behind),
// telling the delegate each value it passes on the way down; the second after 0 stops the timer
// and tells the delegate, which removes the advert (remove()) or keeps it for its own ending. So a
// picture shows 6 ... 0 and ends at the 7th second, a video at the 16th, and a late tick that
// passes several values still lets the delegate act at each.
//
// The pre-roll's timer holds it weakly; the screen owns the pre-roll. remove() is idempotent.
//
//     auto creative = CreativeSelection::take(app->advertList->ad0009, m_fields0009);
//     m_preroll = AdvertPreroll::show(creative, m_fields0009, self<WiFiController>());
#pragma once

#include "Common/Util/CountdownTicks.h"
#include "WiFi/AdvertPrerollDelegate.h"
#include "WiFi/AdvertSlotFields.h"
#include "WiFi/CreativeSelection.h"
#include "platform/device/Forward.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>

namespace veltrox {

class AdvertPreroll : public std::enable_shared_from_this<AdvertPreroll> {
public:
    static constexpr int kImageSeconds = 6;
    static constexpr int kVideoSeconds = 15;
    static constexpr const char* kCaption = "播放完毕后即可获得半小时免费上网时间";

    // Shows `creative` (a Fallback or Nothing creative shows the fallback picture) and starts the
    // countdown. `fields` are the slot's fields after the selection: the box shows when its page
    // address is not empty.
    static std::shared_ptr<AdvertPreroll> show(const CreativeSelection::Creative& creative,
                                               const AdvertSlotFields& fields,
                                               std::weak_ptr<AdvertPrerollDelegate> delegate);

    bool isRunning() const { return m_adTimer.isRunning(); }
    const AdvertSlotFields& fields() const { return m_fields; }

    // The advert's view on the window: the picture view, or the player's view.
    std::shared_ptr<platform::View> advertView() const;
    std::shared_ptr<platform::Label> timeLabel() const { return m_timeLabel; }
    std::shared_ptr<platform::Label> caption() const { return m_caption; }

    // One tick of the countdown (the timer's target): `seconds` passed.
    void tick(int64_t seconds);
    // Stops the countdown, takes the advert off the window and shows the status bar again; a video's
    // player stops and AppDelegate::movie is cleared.
    void remove();
    // Brings the advert back in front on the window, and plays a halted video (a screen calls this
    // when it is shown again after the advert's page).
    void bringToFront();

protected:
    AdvertPreroll(AdvertSlotFields fields, std::weak_ptr<AdvertPrerollDelegate> delegate)
        : m_fields(std::move(fields)), m_delegate(std::move(delegate)) {}

private:
    void build(const CreativeSelection::Creative& creative);
    // The strip, the countdown, the caption and the box over `host`, whose own width is `w` and
    // height `h`.
    void addOverlay(platform::View& host, double w, double h, bool hasPage);
    void learnMore(platform::Control& sender);

    AdvertSlotFields m_fields;
    std::weak_ptr<AdvertPrerollDelegate> m_delegate;
    std::weak_ptr<platform::Window> m_window;
    int m_playIndex = 0;
    CountdownTicks m_adTimer;
    std::shared_ptr<platform::ImageView> m_adImgView;
    std::shared_ptr<platform::MediaPlayer> m_movie;
    std::shared_ptr<platform::Label> m_timeLabel;
    std::shared_ptr<platform::Label> m_caption;
    std::shared_ptr<platform::Button> m_learnMore;
};

} // namespace veltrox
