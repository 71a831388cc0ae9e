#include "platform/ui/LoadingSpinner.h"

#include "platform/ui/Label.h"

#include <cmath>

namespace platform {

std::shared_ptr<LoadingSpinner> LoadingSpinner::create(std::string title) {
    return std::shared_ptr<LoadingSpinner>(new LoadingSpinner(std::move(title)));
}

LoadingSpinner::LoadingSpinner(std::string title) : View({0, 0, 120, 70}), m_title(std::move(title)) {
    setUserInteractionEnabled(false);
}

void LoadingSpinner::setTitle(std::string title) {
    m_title = std::move(title);
    if (m_label) m_label->setText(m_title);
}

void LoadingSpinner::showInView(const std::shared_ptr<View>& view) {
    if (!view) return;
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
    auto rotation = LayerAnimation::basic("transform.rotation.z", 0, 2 * M_PI, 0.8);
    rotation.repeatCount = LayerAnimation::forever();
    addAnimation(rotation, "rotation");
}

void LoadingSpinner::dismiss() {
    removeAnimationForKey("rotation");
    removeFromSuperview();
}

} // namespace platform
