/*
 * Builds a pale green strip with one centred green label that always fills it; the text is left to
 * the caller, who reaches the label through refreshCountLbl.
 */
#include "News/NewsRefreshCount.h"

#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<NewsRefreshCount> NewsRefreshCount::create(platform::Rect frame) {
    auto banner = std::shared_ptr<NewsRefreshCount>(new NewsRefreshCount(frame));
    banner->build();
    return banner;
}

NewsRefreshCount::NewsRefreshCount(platform::Rect frame) : View(frame) {}

void NewsRefreshCount::build() {
    setBackgroundColor(platform::Color::rgb(225, 243, 227));
    setUserInteractionEnabled(false);
    m_label = platform::Label::create();
    m_label->setFont(platform::Font::systemFont(14));
    m_label->setTextColor(platform::Color::rgb(54, 180, 74));
    m_label->setTextAlignment(platform::TextAlignment::Center);
    addSubview(m_label);
    refreshCountLbl = m_label;
}

void NewsRefreshCount::layoutSubviews() {
    // Uses m_label unchecked, so create() runs build() before it hands the banner out.
    m_label->setFrame(bounds());
}

} // namespace veltrox
