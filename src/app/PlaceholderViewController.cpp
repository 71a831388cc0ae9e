/*
 * Shows a centred grey text naming the scene id, and keeps properties as a short list of key and
 * value pairs. Openers reach that list through handOver(), which needs no knowledge of the scene's
 * real type.
 */
#include "app/PlaceholderViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace veltrox {

std::shared_ptr<PlaceholderViewController> PlaceholderViewController::create(std::string sceneId) {
    return std::shared_ptr<PlaceholderViewController>(new PlaceholderViewController(std::move(sceneId)));
}

void PlaceholderViewController::setProperty(const std::string& key, std::string value) {
    // An existing key is overwritten in place, so each key occurs once and property() can stop at
    // its first match; an unknown key reads as empty text.
    for (auto& [k, v] : m_properties)
        if (k == key) {
            v = std::move(value);
            return;
        }
    m_properties.emplace_back(key, std::move(value));
}

std::string PlaceholderViewController::property(const std::string& key) const {
    for (const auto& [k, v] : m_properties)
        if (k == key) return v;
    return {};
}

void PlaceholderViewController::handOver(const std::shared_ptr<platform::ViewController>& scene,
                                         const std::string& key, const std::string& value) {
    if (auto placeholder = std::dynamic_pointer_cast<PlaceholderViewController>(scene))
        placeholder->setProperty(key, value);
}

void PlaceholderViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle(m_sceneId);
    auto bounds = view()->bounds();
    // The label is centred with margins of 20: bounds of 320 by 480 give x 20, y 200, width 280
    // and height 80.
    auto label =
        platform::Label::create(platform::Rect(20, bounds.height() / 2 - 40, bounds.width() - 40, 80),
                                "This screen is not built yet.\n(" + m_sceneId + ")");
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(platform::Color::rgb(153, 153, 153));
    view()->addSubview(label);
}

} // namespace veltrox
