// The Wi-Fi button's motion: the ring that turns around it while the tab is on, and the two ripples
// that spread from under it while a log-on or a switch-off is under way. Each runs as a chain of
// steps that asks, before every step, whether the tab's session still wants it (WiFiTabSession's
// ringTurning, connectingRipple, closingRipple) and stops when it does not; a start while a chain
// runs changes nothing.
//
//     m_animations = WiFiAnimations::create(*m_page, [weak] { ... return me->session->state(); });
//     m_animations->startRing();
#pragma once

#include "WiFi/WiFiTabSession.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>

namespace veltrox {

class WiFiPage;

class WiFiAnimations : public std::enable_shared_from_this<WiFiAnimations> {
public:
    // The session's state as it stands now (a default state, which wants nothing, once it is gone).
    using Wanted = std::function<WiFiTabSession::State()>;

    // Turns the ring and spreads the ripples of `page`; they rest where they are now.
    static std::shared_ptr<WiFiAnimations> create(const WiFiPage& page, Wanted wanted);

    // Records where the ripples rest: their centre and size now.
    void recordRest();
    void startRing();
    // The log-on ripple back to rest, then spreading.
    void startConnectingRipple();
    void resetConnectingRipple();
    // The switch-off ripple back to rest, then spreading.
    void startClosingRipple();

private:
    WiFiAnimations(const WiFiPage& page, Wanted wanted);
    // One 0.03-second step of the ring, then the next while the tab is on.
    void turnRing();
    // Ripple steps: grow and fade, then back to rest and again while the session wants it.
    void animateRipple(const std::shared_ptr<platform::ImageView>& ripple, bool forClose);
    void resetRipple(const std::shared_ptr<platform::ImageView>& ripple);

    Wanted m_wanted;
    std::shared_ptr<platform::ImageView> animationImg;
    std::shared_ptr<platform::ImageView> pervasionView, pervasionCloseView;
    double imageviewAngle = 0; // the ring's angle in degrees, 10 more each step
    platform::Point pervasionCenter;
    float pervasionSize = 0;
    bool m_ringTurning = false;
    bool m_rippleRunning = false;
    bool m_closeRippleRunning = false;
};

} // namespace veltrox
