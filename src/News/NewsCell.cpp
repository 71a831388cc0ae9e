/*
 * Builds a news row for one of six templates and places its parts by computed frames. The outlets
 * are made once per cell; the list then fills them, and layoutSubviews derives the frames from the
 * row's size and the texts. Text posts take a path of their own, stacking downwards from measured
 * heights, while the other templates use fixed offsets and share the code that places source and
 * tag. Reuse resets the measured heights and the pictures, so the next item starts without them.
 */
#include "News/NewsCell.h"

#include "Common/Views/ScreenKit.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

namespace {

using Template = NewsRow::Template;
constexpr double kMargin = NewsRow::kMargin;
constexpr double kTop = 10;
constexpr double kGap = 6;
// Cell2: the picture on the left.
constexpr double kThumbWidth = 100;
// The source line of Cell2 ends level with the foot of this picture, at 10 + 73 = 83 points,
// whatever the row's height.
constexpr double kThumbHeight = 73;

std::shared_ptr<platform::ImageView> picture() {
    auto view = platform::ImageView::create();
    view->setBackgroundColor(platform::Color::rgb(240, 240, 240));
    view->setContentMode(platform::ContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    return view;
}

} // namespace

std::shared_ptr<NewsCell> NewsCell::create(Template kind) {
    auto cell = std::shared_ptr<NewsCell>(new NewsCell(kind));
    cell->build();
    return cell;
}

std::function<std::shared_ptr<platform::TableViewCell>()> NewsCell::nib(Template kind) {
    return [kind] { return create(kind); };
}

NewsCell::NewsCell(Template kind)
    : TableViewCell(platform::TableViewCellStyle::Default, NewsRow::reuseIdentifier(kind)), m_kind(kind) {}

void NewsCell::build() {
    setBackgroundColor(platform::Color::white());
    title = ScreenKit::label(16, NewsRow::titleColor(false));
    title->setNumberOfLines(m_kind == Template::Cell2 ? 2 : 1);
    content = ScreenKit::label(13, platform::Color::rgb(153, 153, 153));
    content->setNumberOfLines(2);
    author = ScreenKit::label(11, platform::Color::rgb(153, 153, 153));
    newsTag = ScreenKit::centredLabel(10, ScreenKit::green());
    newsTag->setAccessibilityIdentifier("newsTag");
    // layoutTextPost reads these constants as plain numbers. The starting values give a gap of 8,
    // no picture height and no tag width until the row is filled.
    imgToContent = platform::LayoutConstraint::create("imgToContent", 8);
    imgHeight = platform::LayoutConstraint::create("imgHeight", 0);
    newsTagWidth = platform::LayoutConstraint::create("newsTagWidth", 0);
    addConstraint(imgToContent);
    addConstraint(imgHeight);
    addConstraint(newsTagWidth);

    auto box = contentView();
    switch (m_kind) {
    case Template::Cell1:
        break;
    case Template::Cell3:
        img1 = picture();
        img2 = picture();
        img3 = picture();
        img1->setAccessibilityIdentifier("newsPicture1");
        img2->setAccessibilityIdentifier("newsPicture2");
        img3->setAccessibilityIdentifier("newsPicture3");
        for (auto& view : {img1, img2, img3})
            box->addSubview(view);
        break;
    // A text post shows no title and its content may run to any number of lines, since the row
    // grows with it. It falls through because it needs the same single picture as Cell2, Cell4 and
    // Cell5.
    case Template::Cell6:
        content->setFont(platform::Font::systemFont(NewsRow::kTextPostFont));
        content->setNumberOfLines(0);
        title->setHidden(true);
        [[fallthrough]];
    default:
        image = picture();
        box->addSubview(image);
        break;
    }
    for (auto& view : {title, content, author, newsTag})
        box->addSubview(view);
}

void NewsCell::loadPictures(const std::vector<std::string>& urls) {
    if (m_kind == Template::Cell3) {
        const std::shared_ptr<platform::ImageView> views[] = {img1, img2, img3};
        // Stops at the shorter of three and the number of addresses: with two addresses img3 is
        // left alone.
        for (size_t i = 0; i < 3 && i < urls.size(); ++i)
            platform::RemoteImageViews::setImage(views[i], urls[i]);
    } else if (image && !urls.empty()) {
        platform::RemoteImageViews::setImage(image, urls[0]);
    }
}

void NewsCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    shownId.clear();
    read = false;
    // The -1 makes layoutTextPost measure the text itself, and the 0 below sends sizeThatFits to
    // the base class, so the former item's heights cannot size the next one.
    textHeight = -1;
    rowHeight = 0;
    for (auto& view : {image, img1, img2, img3})
        if (view) {
            platform::RemoteImageViews::cancel(*view);
            view->setImage(nullptr);
        }
}

void NewsCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width();
    double height = bounds().height();
    double inner = width - 2 * kMargin;
    // Source and tag stand 6 points above the row's lower edge; Cell2 replaces this line with one
    // tied to its picture.
    double bottomLine = height - kGap - NewsRow::kAuthorHeight;
    content->setHidden(false);
    switch (m_kind) {
    case Template::Cell1:
        title->setFrame({kMargin, kTop, inner, NewsRow::kTitleHeight});
        content->setNumberOfLines(1);
        content->setFrame({kMargin, kTop + NewsRow::kTitleHeight + kGap, inner, 18});
        break;
    case Template::Cell2: {
        double left = kMargin + kThumbWidth + kMargin;
        image->setFrame({kMargin, kTop, kThumbWidth, kThumbHeight});
        title->setFrame({left, kTop, width - left - kMargin, NewsRow::kTitleHeight});
        title->setNumberOfLines(1);
        content->setFrame({left, kTop + NewsRow::kTitleHeight + 4, width - left - kMargin, 32});
        bottomLine = kTop + kThumbHeight - NewsRow::kAuthorHeight;
        break;
    }
    case Template::Cell3: {
        content->setHidden(true); // the three pictures stand where a summary would
        title->setFrame({kMargin, kTop, inner, NewsRow::kTitleHeight});
        // At a width of 375 each picture is (375 − 29) / 3, about 115.3 points wide. Three of them
        // and two gaps of 6.5 take 359 points, which leaves 16 for the margins.
        double side = (width - 29) / 3;
        double y = kTop + NewsRow::kTitleHeight + kGap;
        double x = kMargin;
        for (auto& view : {img1, img2, img3}) {
            view->setFrame({x, y, side, NewsRow::tripleImageHeight(width)});
            x += side + 6.5;
        }
        break;
    }
    case Template::Cell4:
    case Template::Cell5: {
        title->setFrame({kMargin, kTop, inner, NewsRow::kTitleHeight});
        double y = kTop + NewsRow::kTitleHeight + kGap;
        double picture = NewsRow::wideImageHeight(m_kind, width);
        // An empty summary is hidden and takes no room. Cell4 sets it above the picture and moves
        // the picture down by 30, the line's 24 plus a gap of 6; Cell5 sets it below, so its
        // picture stays put.
        bool hasContent = !content->text().empty();
        content->setHidden(!hasContent);
        if (m_kind == Template::Cell4 && hasContent) {
            content->setFrame({kMargin, y, inner, 24});
            y += 30;
        }
        image->setFrame({kMargin, y, inner, picture});
        y += picture + kGap;
        if (m_kind == Template::Cell5 && hasContent) content->setFrame({kMargin, y, inner, 24});
        break;
    }
    case Template::Cell6:
        // Returns at once because a text post places its source and tag from its own running
        // height, not on the bottom line used below.
        layoutTextPost(width);
        return;
    }
    // The source gets its measured width but at most half the inner width, so a long name cannot
    // push the tag out of the row.
    double authorWidth = std::min(
        inner / 2, platform::TextMeasurer::current().measure(author->text(), author->font(), 0, 1, 0).width);
    double left = m_kind == Template::Cell2 ? 2 * kMargin + kThumbWidth : kMargin;
    author->setFrame({left, bottomLine, authorWidth, NewsRow::kAuthorHeight});
    // The text gets 6 points of padding; an empty tag gets no width at all, not a bare strip of 6.
    double tagWidth =
        newsTag->text().empty()
            ? 0
            : platform::TextMeasurer::current().measure(newsTag->text(), newsTag->font(), 0, 1, 0).width + 6;
    placeTag(left + authorWidth + kMargin, bottomLine, tagWidth, width);
}

// If x already lies beyond the margin, the room left is negative and the outer max turns it into a
// width of 0.
void NewsCell::placeTag(double x, double y, double tagWidth, double width) {
    // A tag longer than what the row leaves beside the source ends with an ellipsis at the margin.
    newsTag->setFrame({x, y, std::max(0.0, std::min(tagWidth, width - kMargin - x)), NewsRow::kTagHeight});
}

void NewsCell::layoutTextPost(double width) {
    double inner = width - 2 * kMargin;
    // A height of 0 counts as measured; only a negative one is worked out here.
    double text = textHeight >= 0 ? textHeight : NewsRow::textPostTextHeight(content->text(), width);
    content->setFrame({kMargin, kTop, inner, text});
    double y = kTop + text + imgToContent->constant();
    image->setFrame({kMargin, y, inner, imgHeight->constant()});
    // With imgHeight at 0 the source sits imgToContent plus one margin below the text.
    y += imgHeight->constant() + kMargin;
    double authorWidth = std::min(
        inner / 2, platform::TextMeasurer::current().measure(author->text(), author->font(), 0, 1, 0).width);
    author->setFrame({kMargin, y, authorWidth, NewsRow::kAuthorHeight});
    placeTag(kMargin + authorWidth + kMargin, y, newsTagWidth->constant(), width);
}

platform::Size NewsCell::sizeThatFits(platform::Size size) const {
    // Answers the height the list worked out, which keeps the row's height in step with the text
    // and picture it was filled with.
    if (rowHeight > 0) return {size.width, rowHeight};
    return TableViewCell::sizeThatFits(size);
}

std::string NewsCell::inspectionLine() const {
    std::string line = TableViewCell::inspectionLine();
    return read ? line + " (read)" : line;
}

} // namespace veltrox
