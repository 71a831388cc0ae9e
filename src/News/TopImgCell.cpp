/*
 * Shows pictures in a paging strip that loops, with a caption and page dots over its lower edge.
 * The owner assigns topInfoList and then calls updateUI(), which rebuilds the pages and goes to
 * item 0. From there scrollViewDidScroll() turns the strip's offset into an item index, moves the
 * dot and the caption, and leaves the copies at either end. The dots' current page is the one
 * record of the item shown, and shownItem() reads it. layoutSubviews() places the views but
 * creates no pages.
 */
#include "News/TopImgCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace veltrox {

namespace {
// Height of the bar that the shade, the caption and the dots share at the cell's bottom edge.
constexpr double kCaptionHeight = 30;
} // namespace

std::shared_ptr<TopImgCell> TopImgCell::create() {
    auto cell = std::shared_ptr<TopImgCell>(new TopImgCell());
    // build() passes the cell itself on as the strip's delegate, which needs the owning shared_ptr
    // to exist, so the constructor cannot do this.
    cell->build();
    return cell;
}

TopImgCell::TopImgCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void TopImgCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_strip = platform::ScrollView::create();
    m_strip->setPagingEnabled(true);
    m_strip->setBounces(false);
    m_strip->setShowsHorizontalScrollIndicator(false);
    m_strip->setShowsVerticalScrollIndicator(false);
    m_strip->setAccessibilityIdentifier("topImgStrip");
    m_strip->setDelegate(self<TopImgCell>());
    auto shade = platform::View::create();
    shade->setBackgroundColor(platform::Color::black().withAlpha(0.4));
    // The shade lies over the strip; without this it would take the swipes that start on it.
    shade->setUserInteractionEnabled(false);
    // layoutSubviews() finds the shade by this tag, as no member holds it.
    shade->setTag(1);
    m_caption = platform::Label::create();
    m_caption->setFont(platform::Font::systemFont(15));
    m_caption->setTextColor(platform::Color::white());
    m_dots = platform::PageControl::create();
    m_dots->setCurrentPageIndicatorTintColor(platform::Color::rgb(54, 180, 74));
    m_dots->setUserInteractionEnabled(false);
    auto box = contentView();
    box->addSubview(m_strip);
    box->addSubview(shade);
    box->addSubview(m_caption);
    box->addSubview(m_dots);
    scrollView = m_strip;
}

void TopImgCell::updateUI() {
    double width = platform::Screen::main().bounds().width();
    // The frame is set before the pages are built because their size is read back from the strip's
    // bounds. A 320 wide screen gives pages of 320 by 160.
    m_strip->setFrame({0, 0, width, width * 0.5});
    double w = m_strip->bounds().width(), hs = m_strip->bounds().height();
    // The loop runs over a copy of the list, since removing a view changes the strip's own list of
    // subviews.
    for (auto& view : std::vector(m_strip->subviews()))
        view->removeFromSuperview();

    size_t n = topInfoList.size();
    // Adds one page at `x`: a placeholder mark and, over it, the picture. An item without a
    // picture leaves its page blank, but the other pages keep their places because `x` comes from
    // the index.
    auto addPage = [&](const TopInfo& item, double x) {
        if (item.imgList.empty()) return;
        auto holder = platform::View::create({x, 0, w, hs});
        holder->setBackgroundColor(ScreenKit::pageBackground());
        auto mark = platform::ImageView::create({(w - 62) / 2, (hs - 40) / 2, 62, 40});
        mark->setImageNamed("default_load_img");
        holder->addSubview(mark);
        m_strip->addSubview(holder);
        auto picture = platform::ImageView::create({x, 0, w, hs});
        picture->setContentMode(platform::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        m_strip->addSubview(picture);
        platform::RemoteImageViews::setImage(picture, item.imgList[0]);
    };
    if (n >= 2) {
        // With 3 items and a width of 320, the copy of item 2 stands at 0, items 0 to 2 at 320,
        // 640 and 960, and the copy of item 0 at 1280.
        addPage(topInfoList[n - 1], 0);
        for (size_t i = 0; i < n; ++i)
            addPage(topInfoList[i], double(i + 1) * w);
        addPage(topInfoList[0], double(n + 1) * w);
    } else if (n == 1) {
        addPage(topInfoList[0], 0);
    }
    m_dots->setNumberOfPages(int(n));
    m_dots->setCurrentPage(0);
    m_caption->setText(n ? topInfoList[0].title : "");
    page = 0;
    if (n >= 2) {
        // The content height of 0 leaves nothing to scroll vertically. The offset starts one page
        // in, past the leading copy.
        m_strip->setContentSize({double(n + 2) * w, 0});
        m_strip->setContentOffset({w, 0});
    } else {
        m_strip->setContentSize({n ? w : 0, 0});
        m_strip->setContentOffset({0, 0});
    }
    setNeedsLayout();
}

// The pointer leads into topInfoList and is good only until that list is changed.
const TopInfo* TopImgCell::shownItem() const {
    int dot = m_dots->currentPage();
    return dot >= 0 && size_t(dot) < topInfoList.size() ? &topInfoList[size_t(dot)] : nullptr;
}

void TopImgCell::scrollViewDidScroll(platform::ScrollView& strip) {
    int n = int(topInfoList.size());
    double w = strip.bounds().width();
    if (n < 2 || w <= 0) return;
    double x = strip.contentOffset().x;
    // Taking off 1 skips the leading copy. At a width of 320, offset 640 gives item 1, and so does
    // 800, halfway to the next. Offset 160 gives -0.5, which truncates to 0, so -1 comes up only
    // once the strip has fully reached the leading copy.
    page = int32_t(std::trunc(x / w - 1));
    m_dots->setCurrentPage(page);
    if (page == n) {
        m_dots->setCurrentPage(0);
        strip.setContentOffset({w, 0});
        return;
    }
    if (page == -1 && x == 0) {
        m_dots->setCurrentPage(n - 1);
        strip.setContentOffset({double(n) * w, 0});
        return;
    }
    if (auto item = shownItem()) m_caption->setText(item->title);
    // Only an offset exactly on a page boundary is reported. At a width of 320, offset 500 has
    // page 0, whose boundary is 320, so the delegate hears nothing in mid-swipe.
    if (x == double(page + 1) * w)
        if (auto d = delegate.lock(); d && shownItem()) d->topImgCellScrolledWith(*shownItem());
}

void TopImgCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width(), height = bounds().height();
    m_strip->setFrame({0, 0, width, width * 0.5});
    if (auto shade = contentView()->viewWithTag(1))
        shade->setFrame({0, height - kCaptionHeight, width, kCaptionHeight});
    // Three items give dots 52 wide. At a width of 320 the caption then runs from 10 to 258 and
    // the dots from 263 to 315, so a long title does not run under them.
    double dots = 14.0 * double(topInfoList.size()) + 10;
    m_caption->setFrame({10, height - kCaptionHeight, width - dots - 20, kCaptionHeight});
    m_dots->setFrame({width - dots - 5, height - kCaptionHeight, dots, kCaptionHeight});
}

std::string TopImgCell::inspectionLine() const {
    std::string line = "carousel";
    if (!topInfoList.empty())
        line += " " + std::to_string(m_dots->currentPage() + 1) + "/" + std::to_string(topInfoList.size());
    return line + ": " + m_caption->text();
}

} // namespace veltrox
