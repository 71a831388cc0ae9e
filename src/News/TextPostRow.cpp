/*
 * Fills a cell in two stages: text, author and tag at once, and the picture's final height when
 * the picture arrives. fill() leaves the list-dependent text to fillContent(), collapses the
 * picture area for an item without images, and otherwise starts the load. The cell's shownId has
 * to be set to the item's id by the caller's side, because the late height is applied only while
 * the two match.
 */
#include "News/TextPostRow.h"

#include "News/NewsCell.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {

using List = NewsRow::List;

void fillContent(platform::Label& content, const NewsInfo& item, const TextPostRow::Drawn& drawn) {
    // The cut is made on a copy, so the item keeps its text as it was.
    std::string text = item.content;
    NewsRow::cutTextPost(text, drawn.list);
    content.setNumberOfLines(0);
    switch (drawn.list) {
    case List::Channel: {
        content.setTextColor(NewsRow::titleColor(drawn.read));
        platform::AttributedString styled(text);
        // The range counts UTF-16 units; the string's byte count would overshoot for Chinese text.
        styled.addFont({0, platform::Text::utf16Length(text)},
                       platform::Font::systemFont(NewsRow::kTextPostFont));
        styled.setLineSpacing(NewsRow::kTextPostLineSpacing);
        content.setAttributedText(styled);
        return;
    }
    case List::Search:
        content.setAttributedText(drawn.painted ? *drawn.painted : platform::AttributedString(text));
        return;
    case List::Topic:
        // Drawn dark as on the news tab: a text post on a topic's page shows no read mark.
        content.setText(text);
        content.setTextColor(NewsRow::titleColor(false));
        return;
    }
}

} // namespace

double TextPostRow::fill(NewsCell& cell, const NewsInfo& item, const Drawn& drawn, PictureArrived arrived) {
    fillContent(*cell.content, item, drawn);
    cell.author->setText(item.author);
    NewsRow::applyTag(*cell.newsTag, item.label);
    cell.newsTagWidth->setConstant(NewsRow::tagWidth(item.label));
    if (item.imgList.empty()) {
        // Height and gap both go to 0, so no blank strip stays between the text and what follows
        // it.
        cell.imgHeight->setConstant(0);
        cell.imgToContent->setConstant(0);
        cell.image->setHidden(true);
        return 0;
    }
    cell.image->setHidden(false);
    cell.imgToContent->setConstant(NewsRow::kMargin);
    if (drawn.pictureHeight) cell.imgHeight->setConstant(*drawn.pictureHeight);
    const double width = drawn.width;
    // The callback can run after this call has returned, so it captures copies of the id and width
    // instead of referring to `item` and `drawn`.
    std::string newsId = item.newsId;
    auto shown = std::static_pointer_cast<NewsCell>(cell.shared_from_this());
    platform::RemoteImageViews::setImage(
        cell.image, item.imgList[0], nullptr,
        platform::bindWeak(
            shown, [newsId, width, arrived](NewsCell& row,
                                            const platform::Result<std::shared_ptr<platform::Image>>& image) {
                // A picture for an item the cell no longer shows is not applied.
                if (row.shownId != newsId || !image.ok() || !image.value()) return;
                auto size = image.value()->size();
                if (size.width <= 0) return;
                double height = NewsRow::pictureHeight(width, size);
                row.imgHeight->setConstant(height);
                if (arrived) arrived(row, height);
            }));
    if (drawn.list == List::Channel) {
        // A picture the loader had at hand is already in place.
        auto atHand = cell.image->image();
        // This has to come after setImage(), whose result it reads back. It overrides a
        // pictureHeight set above: without a picture at hand a channel row starts at 0 and grows
        // when the callback runs.
        cell.imgHeight->setConstant(atHand ? NewsRow::pictureHeight(width, atHand->size()) : 0);
    }
    return cell.imgHeight->constant();
}

} // namespace veltrox
