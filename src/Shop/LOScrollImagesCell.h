// A table row with an endlessly wrapping carousel of images: a scroll view three screen widths
// wide ("carousel") holds at most the previous, current and next image ("carouselPicture"), and
// after every page change the shown image moves back to the middle page, so the list can be swiped
// past either end. A page indicator follows ("carouselDots"); an optional timer steps forward by
// itself.
//
// An image name that begins with "http:" is loaded through the remote-image loader; any other
// name is a picture of the app bundle (a name with "/" or ".." names nothing and shows nothing).
//
//     auto cell = LOScrollImagesCell::loadXibWithImageNames(urls, {{"ratio", "3:2"}});
//     cell->BottomLineHeight->setConstant(ScreenKit::hairline());
//
// Options: "height" (points, 180 by default), "time" (seconds between automatic steps; none by
// default) and "ratio" ("width:height" of the images; wins over "height"). A ratio without a
// colon or with a zero part is ignored. The timer holds the cell weakly: it stops when the owner
// discards the cell.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class LOScrollImagesCell : public platform::TableViewCell, public platform::ScrollViewDelegate {
public:
    static constexpr double defaultHeight = 180;
    // Page tags of the image views: previous, current and next image.
    enum Page : int { Left = 0, Middle = 1, Right = 2 };

    // A new carousel from a blank object (no placeholder).
    static std::shared_ptr<LOScrollImagesCell> loadXibWithImageNames(const std::vector<std::string>& imgNames,
                                                                     const nlohmann::json& options);
    // A new carousel that takes over this object's placeholder.
    std::shared_ptr<LOScrollImagesCell>
    loadXibWithImageNames_instance(const std::vector<std::string>& imgNames,
                                   const nlohmann::json& options) const;

    std::shared_ptr<platform::LayoutConstraint> BottomLineHeight;
    std::shared_ptr<platform::Image> placeholder;

    // Steps forward every `seconds`, in the run loop's default mode only (so never while a finger
    // drags); the first step comes 3 seconds after the call, besides the regular ones.
    void setTimerWithTime(double seconds);
    void autoScroll();
    // Places image `index` (wrapped) in the middle (0), left (1) or right (2) page.
    void loadScrollImage(platform::ScrollView& carousel, int64_t index, int direction);
    // `index` wrapped into 0...max: above max gives 0, below 0 gives max.
    static int64_t resetIndex(int64_t index, int64_t max);

    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    // A drag released right on a page comes to rest without decelerating: it settles at once.
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView&, bool decelerate) override;

    void layoutSubviews() override;
    std::string className() const override { return "LOScrollImagesCell"; }

private:
    LOScrollImagesCell();
    void build();
    void applyOptions(const nlohmann::json& options);
    void fireTimer();
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::PageControl> m_pageControl;
    std::shared_ptr<platform::LayoutConstraint> m_pageConW;
    std::vector<std::string> m_imgNames;
    int64_t m_currentPage = 0;
    double m_height = defaultHeight;
    std::shared_ptr<platform::Timer> m_timer;
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
