/*
 * Draws one advert as a picture that fills the row over a page-coloured backing. A list first
 * calls dequeue, which notes the item and resets the creative, and then drawNext, which advances
 * the shared rotation record and returns what to show; loading the picture stays with the list.
 */
#include "News/NewsAdCell.h"

#include "Common/Views/ScreenKit.h"

#include "Common/Util/AppState.h"

#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

namespace veltrox {

std::shared_ptr<NewsAdCell> NewsAdCell::create() {
    auto cell = std::shared_ptr<NewsAdCell>(new NewsAdCell());
    cell->build();
    return cell;
}

std::shared_ptr<NewsAdCell> NewsAdCell::dequeue(platform::TableView& table, const NewsInfo& item) {
    auto cell =
        std::dynamic_pointer_cast<NewsAdCell>(table.dequeueReusableCellWithIdentifier(reuseIdentifier));
    if (!cell) return nullptr;
    cell->shownId = item.newsId;
    cell->creative = -1;
    return cell;
}

std::optional<NewsAdRotation::Shown> NewsAdCell::drawNext(const NewsInfo& item) {
    auto app = AppState::shared();
    if (!app) return std::nullopt;
    auto shown = NewsAdRotation::draw(app->advDict, item);
    // Without a creative the field keeps the -1 set by dequeue, and inspectionLine then prints no
    // creative.
    if (shown) creative = int(shown->creative);
    return shown;
}

NewsAdCell::NewsAdCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void NewsAdCell::build() {
    bgView = platform::View::create();
    bgView->setBackgroundColor(ScreenKit::pageBackground());
    image = platform::ImageView::create();
    image->setContentMode(platform::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    contentView()->addSubview(bgView);
    contentView()->addSubview(image);
}

void NewsAdCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // The load is cancelled before the picture is cleared, as a late arrival would otherwise put
    // the former advert's picture into the row's next use.
    platform::RemoteImageViews::cancel(*image);
    image->setImage(nullptr);
    shownId.clear();
    creative = -1;
}

void NewsAdCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    bgView->setFrame(bounds());
    image->setFrame(bounds());
}

std::string NewsAdCell::inspectionLine() const {
    std::string line = "advert";
    if (indexPath()) line += " " + indexPath()->toString();
    return creative < 0 ? line : line + ": creative " + std::to_string(creative);
}

} // namespace veltrox
