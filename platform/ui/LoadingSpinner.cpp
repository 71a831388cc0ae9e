/*
 * Shows a turning ring above a centred title in whatever view it is given. The ring exists from
 * construction, while the label is made on the first show. The animation key on the ring serves as
 * the spinning state, so showing, dismissing and querying share it and there is no separate flag
 * to keep in step.
 */
#include "platform/ui/LoadingSpinner.h"

#include "platform/ui/Label.h"
#include "platform/ui/SpinnerRing.h"

#include <cmath>

namespace platform {

namespace {
constexpr const char* kRotation = "rotation";
} // namespace

std::shared_ptr<LoadingSpinner> LoadingSpinner::create(std::string title) {
    auto spinner = std::shared_ptr<LoadingSpinner>(new LoadingSpinner(std::move(title)));
    spinner->addSubview(spinner->m_ring);
    return spinner;
}

// The ring's x is (120 - 40) / 2 = 40, which centres it in the 120-point width.
LoadingSpinner::LoadingSpinner(std::string title)
    : View({0, 0, 120, 70}), m_title(std::move(title)),
      m_ring(SpinnerRing::create({(120 - ringSize) / 2, 0, ringSize, ringSize}, Color::rgb(57, 180, 74))) {
    setUserInteractionEnabled(false);
}

void LoadingSpinner::setTitle(std::string title) {
    m_title = std::move(title);
    if (m_label) m_label->setText(m_title);
}

Color LoadingSpinner::ringColor() const {
    return m_ring->color();
}

void LoadingSpinner::setRingColor(Color color) {
    m_ring->setColor(color);
}

bool LoadingSpinner::isSpinning() const {
    return m_ring->animationForKey(kRotation) != nullptr;
}

void LoadingSpinner::showInView(const std::shared_ptr<View>& view) {
    if (!view) return;
    // The label survives a dismiss and is reused; setTitle keeps its text current.
    if (!m_label) {
        m_label = Label::create({0, ringSize + 8, frame().width(), 20}, m_title);
        m_label->setFont(Font::systemFont(13));
        m_label->setTextAlignment(TextAlignment::Center);
        m_label->setTextColor(Color::rgb(102, 102, 102));
        addSubview(m_label);
    }
    Rect b = view->bounds();
    setCenter({b.midX(), b.midY()});
    view->addSubview(self<View>());
    // Only the ring turns: the title stays upright under it.
    auto rotation = LayerAnimation::basic("transform.rotation.z", 0, 2 * M_PI, turnDuration);
    // Without this the ring would stop after one turn of 0.8 seconds.
    rotation.repeatCount = LayerAnimation::forever();
    m_ring->addAnimation(rotation, kRotation);
}

void LoadingSpinner::dismiss() {
    m_ring->removeAnimationForKey(kRotation);
    removeFromSuperview();
}

} // namespace platform
