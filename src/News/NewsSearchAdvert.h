// The search advert (the advert list's slot "0019") under the news pages' top: the slot's current
// creative, centred, at its own size or scaled down to the screen's width. It shows only behind a
// page whose list is filled; each load() takes the slot's next creative.
//
//     m_searchAdvert = NewsSearchAdvert::create(top, width);
//     root->addSubview(m_searchAdvert->view());
//     m_searchAdvert->load();
#pragma once

#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class NewsSearchAdvert : public std::enable_shared_from_this<NewsSearchAdvert> {
public:
    static std::shared_ptr<NewsSearchAdvert> create(double top, double width);

    const std::shared_ptr<platform::ImageView>& view() const { return m_view; }
    // Shows the slot's current creative and moves the slot on; nothing without the slot.
    void load();
    // The advert id of the creative loaded last ("" before any).
    const std::string& advertId() const { return m_advertId; }
    // Shown behind a filled list, hidden behind an empty one.
    void showBehindList(bool filled);

private:
    NewsSearchAdvert() = default;
    void sizeTo(double pictureWidth, double pictureHeight);

    double m_width = 0;
    std::shared_ptr<platform::ImageView> m_view;
    std::shared_ptr<platform::LayoutConstraint> m_widthConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_heightConstraint;
    std::string m_advertId;
};

} // namespace veltrox
