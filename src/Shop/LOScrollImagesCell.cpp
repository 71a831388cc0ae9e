/*
 * Runs a carousel over a list of image names with just three page positions. The loader builds the
 * views, applies the options and puts the first image in the middle; a drag or a timer step then
 * places neighbours beside it. Both kinds of movement end in scrollViewDidEndDecelerating, which
 * turns the resting offset into a new m_currentPage, keeps the image that came to rest and drops
 * the others. resetIndex does the wrapping for loading and settling alike, so the two agree on
 * which image is shown.
 */
#include "Shop/LOScrollImagesCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cstdlib>

namespace veltrox {

namespace {

double screenWidth() {
    return platform::Screen::main().bounds().width();
}

// Goes through text, so numbers and numeric strings both work; text that does not begin with a
// number reads as 0.
float numberOf(const nlohmann::json& value) {
    return std::strtof(ModelFill::textOf(value).c_str(), nullptr);
}

// A picture of the bundle; a name that could reach outside it names nothing.
std::shared_ptr<platform::Image> bundleImage(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return nullptr;
    return platform::Image::named(name);
}

} // namespace

std::shared_ptr<LOScrollImagesCell>
LOScrollImagesCell::loadXibWithImageNames(const std::vector<std::string>& imgNames,
                                          const nlohmann::json& options) {
    // The instance loader copies the placeholder of the object it is called on, so a blank object
    // stands in here and is dropped afterwards.
    auto blank = std::shared_ptr<LOScrollImagesCell>(new LOScrollImagesCell());
    return blank->loadXibWithImageNames_instance(imgNames, options);
}

std::shared_ptr<LOScrollImagesCell>
LOScrollImagesCell::loadXibWithImageNames_instance(const std::vector<std::string>& names,
                                                   const nlohmann::json& options) const {
    auto cell = std::shared_ptr<LOScrollImagesCell>(new LOScrollImagesCell());
    cell->build();
    // Must come before the frames below, which use the m_height it may change. The placeholder
    // likewise has to be set before loadScrollImage hands it to the remote loader.
    cell->applyOptions(options);
    cell->m_imgNames = names;
    cell->placeholder = placeholder;
    double width = screenWidth();
    cell->m_scrollView->setFrame({0, 0, width, cell->m_height});
    cell->m_scrollView->setContentSize({3 * width, 0});
    cell->m_scrollView->setDelegate(cell);
    // With a single image there is no neighbour to swipe to, so dragging is turned off.
    if (names.size() == 1) cell->m_scrollView->setScrollEnabled(false);
    if (names.empty()) {
        auto only = platform::ImageView::create({0, 0, width, cell->m_height});
        only->setImage(cell->placeholder);
        only->setContentMode(platform::ContentMode::ScaleAspectFill);
        only->setClipsToBounds(true);
        cell->m_scrollView->addSubview(only);
    } else {
        cell->m_pageControl->setNumberOfPages(int(names.size()));
        // Each dot gets 15 points; layoutSubviews reads this constant back as the indicator's
        // width.
        cell->m_pageConW->setConstant(15.0 * double(names.size()));
        cell->loadScrollImage(*cell->m_scrollView, 0, 0);
    }
    cell->setFrame({0, 0, width, cell->m_height});
    return cell;
}

LOScrollImagesCell::LOScrollImagesCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void LOScrollImagesCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_scrollView = platform::ScrollView::create();
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAccessibilityIdentifier("carousel");
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_pageControl = platform::PageControl::create();
    m_pageControl->setAccessibilityIdentifier("carouselDots");
    m_pageControl->setCurrentPageIndicatorTintColor(ScreenKit::green());
    m_pageControl->setPageIndicatorTintColor(platform::Color::rgb(220, 220, 220));
    m_pageConW = platform::LayoutConstraint::create("pageConW", 0);
    BottomLineHeight = platform::LayoutConstraint::create("BottomLineHeight", ScreenKit::hairline());
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    contentView()->addSubview(m_scrollView);
    contentView()->addSubview(m_pageControl);
    contentView()->addSubview(m_bottomLine);
    addConstraint(m_pageConW);
    addConstraint(BottomLineHeight);
}

// Ratio is read last, so it overwrites a height given beside it. The early return for a missing
// colon therefore skips nothing else.
void LOScrollImagesCell::applyOptions(const nlohmann::json& options) {
    if (const auto* value = ModelFill::member(options, "height")) m_height = numberOf(*value);
    if (const auto* value = ModelFill::member(options, "time")) setTimerWithTime(numberOf(*value));
    if (const auto* value = ModelFill::member(options, "ratio")) {
        std::string ratio = ModelFill::textOf(*value);
        auto colon = ratio.find(':');
        if (colon == std::string::npos) return;
        float wide = std::strtof(ratio.substr(0, colon).c_str(), nullptr);
        float high = std::strtof(ratio.substr(colon + 1).c_str(), nullptr);
        // On a screen 375 wide, "3:2" gives 375 * 2 / 3 = 250. The zero check keeps the division
        // defined and the height above nothing.
        if (wide != 0 && high != 0) m_height = screenWidth() * double(high) / double(wide);
    }
}

void LOScrollImagesCell::setTimerWithTime(double seconds) {
    auto self = this->self<LOScrollImagesCell>();
    m_timer =
        platform::Timer::scheduled(seconds, platform::Repeats::Yes, self, &LOScrollImagesCell::autoScroll);
    platform::RunLoop::main().performAfter(3.0, self, &LOScrollImagesCell::fireTimer);
}

// Runs from the delayed call in setTimerWithTime, by which time the timer may have been
// invalidated.
void LOScrollImagesCell::fireTimer() {
    if (m_timer && m_timer->isValid()) m_timer->fire();
}

// Puts the next image on the right page and slides to it. The completion settles exactly as a
// finished swipe does: offset 2 * width reads as page 2, so m_currentPage moves on by one.
void LOScrollImagesCell::autoScroll() {
    if (m_imgNames.empty()) return;
    loadScrollImage(*m_scrollView, m_currentPage + 1, Right);
    auto self = this->self<LOScrollImagesCell>();
    platform::View::animate(
        {.duration = 0.5, .curve = platform::AnimationCurve::Linear},
        [&] {
            m_scrollView->setContentOffset({2 * screenWidth(), 0});
        },
        platform::bindWeak(self, [](LOScrollImagesCell& cell,
                                    bool) { cell.scrollViewDidEndDecelerating(*cell.m_scrollView); }),
        self);
}

int64_t LOScrollImagesCell::resetIndex(int64_t index, int64_t max) {
    if (index > max) return 0;
    if (index < 0) return max;
    return index;
}

void LOScrollImagesCell::loadScrollImage(platform::ScrollView& carousel, int64_t index, int direction) {
    // Without names the largest index would be -1, resetIndex would return 0 and the lookup below
    // would read past the empty vector.
    if (m_imgNames.empty()) return;
    index = resetIndex(index, int64_t(m_imgNames.size()) - 1);
    double width = screenWidth();
    auto image = platform::ImageView::create();
    image->setContentMode(platform::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    // Back to the middle page before the new image goes in, so each movement starts with a page
    // free on either side.
    carousel.setContentOffset({width, 0});
    int page = direction == 2 ? Right : direction == 1 ? Left : Middle;
    image->setFrame({page * width, 0, width, m_height});
    // The tag records the page position, and settling relies on it to find the image that came to
    // rest.
    image->setTag(page);
    image->setAccessibilityIdentifier("carouselPicture");
    carousel.addSubview(image);
    const std::string& name = m_imgNames[size_t(index)];
    if (name.rfind("http:", 0) == 0)
        platform::RemoteImageViews::setImage(image, name, placeholder);
    else
        image->setImage(bundleImage(name));
}

// Neighbours are loaded only when a drag begins. With two images and the first one showing, both
// sides get the second: index 1 directly, and -1 wrapped to 1.
void LOScrollImagesCell::scrollViewWillBeginDragging(platform::ScrollView& carousel) {
    if (m_imgNames.empty()) return;
    loadScrollImage(carousel, m_currentPage + 1, 2);
    loadScrollImage(carousel, m_currentPage - 1, 1);
}

void LOScrollImagesCell::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& carousel,
                                                                 bool decelerate) {
    if (!decelerate) scrollViewDidEndDecelerating(carousel);
}

void LOScrollImagesCell::scrollViewDidEndDecelerating(platform::ScrollView& carousel) {
    if (m_imgNames.empty()) return;
    double width = screenWidth();
    // Offset divided by width gives the page at rest, 0 to 2; the clamp covers an offset beyond
    // either end.
    int page = std::clamp(int(carousel.contentOffset().x / width), 0, 2);
    // Page 0 steps back, 1 stays and 2 steps forward. With three images, index 2 and page 2 give
    // 3, which wraps to 0; index 0 and page 0 give -1, which wraps to 2.
    m_currentPage = resetIndex(m_currentPage + page - 1, int64_t(m_imgNames.size()) - 1);
    m_pageControl->setCurrentPage(int(m_currentPage));
    // A copy of the list, so removing views inside the loop does not disturb the iteration.
    auto views = carousel.subviews();
    for (const auto& view : views) {
        if (!std::dynamic_pointer_cast<platform::ImageView>(view)) continue;
        // The image at rest becomes the middle one. After a drag that returns to page 1 this keeps
        // the current image and removes both neighbours.
        if (view->tag() == page) {
            view->setFrame({width, 0, width, m_height});
            view->setTag(Middle);
        } else {
            view->removeFromSuperview();
        }
    }
    // Follows the move of the kept image to the middle, so the same picture stays in view.
    carousel.setContentOffset({width, 0});
}

void LOScrollImagesCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    double pages = m_pageConW->constant();
    // Centred and 24 points above the lower edge of the images: four dots are 60 wide, so in a
    // 375-point row they start at x 157.5.
    m_pageControl->setFrame({(width - pages) / 2, m_height - 24, pages, 20});
    double line = BottomLineHeight->constant();
    m_bottomLine->setFrame({0, bounds().size.height - line, width, line});
}

} // namespace veltrox
