/*
 * Keeps the button's ring turning and its two ripples spreading as chains of short animations.
 * Each step asks m_wanted for the session's state, animates, and lets its completion begin the
 * next step. A flag per chain keeps a second chain from starting beside the first and is cleared
 * when the session no longer wants the motion. Completions hold the object weakly, so a chain ends
 * with its owner.
 */
#include "WiFi/WiFiAnimations.h"

#include "WiFi/WiFiPage.h"

#include "platform/foundation/Bind.h"
#include "platform/ui/ImageView.h"

#include <numbers>

namespace veltrox {

std::shared_ptr<WiFiAnimations> WiFiAnimations::create(const WiFiPage& page, Wanted wanted) {
    return std::shared_ptr<WiFiAnimations>(new WiFiAnimations(page, std::move(wanted)));
}

WiFiAnimations::WiFiAnimations(const WiFiPage& page, Wanted wanted)
    : m_wanted(std::move(wanted)), animationImg(page.ring()), pervasionView(page.ripple()),
      pervasionCloseView(page.closeRipple()) {
    recordRest();
}

// One resting place serves both ripples: it is read from pervasionView and used for
// pervasionCloseView too.
void WiFiAnimations::recordRest() {
    pervasionCenter = pervasionView->center();
    pervasionSize = float(pervasionView->frame().size.width);
}

void WiFiAnimations::startRing() {
    // One chain of steps at a time: a start while the ring turns changes nothing.
    if (m_ringTurning) return;
    turnRing();
}

void WiFiAnimations::turnRing() {
    // The flag takes the session's answer before anything moves, so a stopped ring can be started
    // again by startRing().
    m_ringTurning = m_wanted().ringTurning;
    if (!m_ringTurning) return;
    // Degrees to radians: 90 becomes pi/2. At 10 degrees per 0.03-second step a full turn takes 36
    // steps, about 1.08 seconds. The angle is kept when the ring stops, so the next start goes on
    // from there.
    const double angle = imageviewAngle * (std::numbers::pi / 180);
    platform::View::animate(
        {.duration = 0.03, .curve = platform::AnimationCurve::Linear},
        [&] { animationImg->setTransform(platform::AffineTransform::rotation(angle)); },
        platform::bindWeak(shared_from_this(),
                           [](WiFiAnimations& me, bool) {
                               me.imageviewAngle += 10;
                               me.turnRing();
                           }),
        weak_from_this());
}

// Builds a square around the recorded centre: side 100 around (160, 200) gives the origin (110,
// 150).
void WiFiAnimations::resetRipple(const std::shared_ptr<platform::ImageView>& ripple) {
    const double side = pervasionSize;
    ripple->setFrame({pervasionCenter.x - side / 2, pervasionCenter.y - side / 2, side, side});
    ripple->setAlpha(1.0);
}

void WiFiAnimations::animateRipple(const std::shared_ptr<platform::ImageView>& ripple, bool forClose) {
    // A reference, so the assignments below change the member flag of the chosen ripple; the two
    // chains run independently.
    bool& running = forClose ? m_closeRippleRunning : m_rippleRunning;
    const auto wanted = m_wanted();
    if (!(forClose ? wanted.closingRipple : wanted.connectingRipple)) {
        running = false;
        return;
    }
    running = true;
    platform::View::animate(
        {.duration = 0.7},
        [&] {
            const auto size = ripple->frame().size;
            // Growing by 150 around the fixed centre turns a side of 100 into 250, with the origin
            // moving 75 up and left.
            const double w = size.width + 150, h = size.height + 150;
            ripple->setFrame({pervasionCenter.x - w / 2, pervasionCenter.y - h / 2, w, h});
            ripple->setAlpha(0.1);
        },
        platform::bindWeak(shared_from_this(),
                           [forClose](WiFiAnimations& me, bool) {
                               auto& view = forClose ? me.pervasionCloseView : me.pervasionView;
                               // Back to rest before the session is asked again: each step then
                               // grows from the resting size instead of the last grown one, and a
                               // chain that ends leaves its ripple at rest.
                               me.resetRipple(view);
                               me.animateRipple(view, forClose);
                           }),
        weak_from_this());
}

void WiFiAnimations::startConnectingRipple() {
    resetRipple(pervasionView);
    if (m_rippleRunning) return;
    animateRipple(pervasionView, false);
}

// Does not stop a running chain; that happens when the session's answer changes.
void WiFiAnimations::resetConnectingRipple() {
    resetRipple(pervasionView);
}

void WiFiAnimations::startClosingRipple() {
    resetRipple(pervasionCloseView);
    if (m_closeRippleRunning) return;
    animateRipple(pervasionCloseView, true);
}

} // namespace veltrox
