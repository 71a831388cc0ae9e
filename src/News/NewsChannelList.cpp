/*
 * Feeds one channel's table from its fetched list and reports pulls, taps and scrolling to the
 * host. Section 0 holds the search row; section 1 holds the carousel, if there is one, and then
 * the items, so itemAt and the methods that build paths must shift by carouselRows(). Replies
 * enter through apply, and the table's questions are answered from the stored list. Row heights
 * are kept in the items themselves: most are computed when asked for, those of text posts when the
 * cell is filled and again when a late picture changes them. The host is held weakly, and calls to
 * it are skipped once it is gone.
 */
#include "News/NewsChannelList.h"

#include "Common/Views/ScreenKit.h"
#include "Model/NewsKind.h"

#include "Common/Views/ListTable.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/NewsChannelListHost.h"
#include "News/NewsRow.h"
#include "News/SearchBarCell.h"
#include "News/TextPostRow.h"
#include "News/TopImgCell.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

namespace {

constexpr double kSearchRow = SearchBarCell::height;
const platform::Color kPageGrey = ScreenKit::pageBackground();

} // namespace

std::shared_ptr<NewsChannelList> NewsChannelList::create(size_t page,
                                                         const std::shared_ptr<platform::TableView>& table,
                                                         std::weak_ptr<NewsChannelListHost> host) {
    auto channel = std::shared_ptr<NewsChannelList>(new NewsChannelList(page, table, std::move(host)));
    // Wiring waits until the shared pointer exists, because wire calls shared_from_this, which
    // does not work inside the constructor.
    if (table) channel->wire(*table);
    return channel;
}

void NewsChannelList::wire(platform::TableView& table) {
    auto me = shared_from_this();
    table.setDelegate(me);
    table.setDataSource(me);
    // The cast relies on the six templates having the values 1 to 6. newsCell dequeues by the same
    // identifiers, so a template left out here would have no cell to show.
    for (int kind = 1; kind <= 6; ++kind)
        table.registerCell(NewsRow::reuseIdentifier(NewsRow::Template(kind)),
                           NewsCell::nib(NewsRow::Template(kind)));
    table.registerCell(NewsAdCell::reuseIdentifier, [] { return NewsAdCell::create(); });
    table.registerCell(TopImgCell::reuseIdentifier, [] { return TopImgCell::create(); });
    table.registerCell(SearchBarCell::reuseIdentifier, [] { return SearchBarCell::create(); });
    const size_t page = m_page;
    // The closures of header and footer capture the weak host and a copy of the page number, so
    // they do not keep the host alive; after it is gone a pull asks for nothing.
    table.setRefreshHeader(platform::RefreshHeader::create(
        me,
        [host = m_host, page] {
            if (auto tab = host.lock()) tab->newsChannelPulled(page);
        },
        kPageGrey));
    table.setRefreshFooter(platform::RefreshFooter::create(me, [host = m_host, page] {
        if (auto tab = host.lock()) tab->newsChannelWantsMore(page);
    }));
    table.setSeparatorInset({});
    table.setLayoutMargins({});
    ListTable::hideExtraCellLines(table);
}

double NewsChannelList::width() {
    return platform::Screen::main().bounds().width();
}

// ---- Paging ---------------------------------------------------------------------------------------

bool NewsChannelList::apply(const Paging::Ask& ask, const TitleList& reply) {
    // An ask with an `after` id is for a further page, which m_paging merges into the present
    // items using newsId as the key.
    if (!ask.after.empty()) return m_paging.apply(m_list.newsList, ask, reply.newsList, &NewsInfo::newsId);
    // A first page brings the whole list (carousel and count too), unless a later pull was asked.
    if (ask.generation != m_paging.generation()) return false;
    // The old items go with their cached heights, and pointers handed out by itemAt become
    // invalid.
    m_list = reply;
    return true;
}

// The total comes as text: 20 items against "45" means there is more, 45 against "45" means the
// end. A negative total is raised to 0 first, since as a size_t it would become huge and the list
// would never end.
bool NewsChannelList::hasMore() const {
    // An empty list has no last item to go on from: it has ended too.
    return !m_list.newsList.empty() &&
           m_list.newsList.size() < size_t(std::max(0, platform::Text::intValue(m_list.newsListCount)));
}

std::string NewsChannelList::lastId() const {
    return m_list.newsList.empty() ? std::string() : m_list.newsList.back().newsId;
}

bool NewsChannelList::isStale(platform::TimeInterval now, platform::TimeInterval interval) const {
    // Also stale when nothing has been filled or no request time is noted. An age exactly equal to
    // the interval still counts as fresh.
    return !m_list.filled || !m_askedAt || now - *m_askedAt > interval;
}

// ---- Rows -----------------------------------------------------------------------------------------

NewsInfo* NewsChannelList::itemAt(platform::IndexPath path) {
    // The pointer leads into m_list.newsList and is good only until that list changes, so it must
    // not be kept. With one carousel row, row 3 is item 2, and row 0 gives -1 and so null.
    if (path.section != 1) return nullptr;
    int row = path.row - carouselRows();
    if (row < 0 || size_t(row) >= m_list.newsList.size()) return nullptr;
    return &m_list.newsList[size_t(row)];
}

// The paths include the carousel shift: item 4 below one carousel row is row 5 of section 1.
std::vector<platform::IndexPath> NewsChannelList::advertRows() const {
    std::vector<platform::IndexPath> rows;
    for (size_t i = 0; i < m_list.newsList.size(); ++i)
        if (newsKindOf(m_list.newsList[i].type) == NewsKind::Advert)
            rows.push_back({1, int(i) + carouselRows()});
    return rows;
}

// The advert test comes first, as it does when the cell is chosen: an advert gets an advert cell
// whatever its template says, and its height must follow the same choice.
bool NewsChannelList::isTextPost(const NewsInfo& item) {
    return newsKindOf(item.type) != NewsKind::Advert &&
           NewsRow::templateOf(item.newsTemplate) == NewsRow::Template::Cell6;
}

int NewsChannelList::tableView_numberOfRowsInSection(platform::TableView& table, int section) {
    if (section == 0) return 1;
    // Separators are switched together with the row count, so a list without items draws none.
    table.setSeparatorStyle(m_list.newsList.empty() ? platform::TableViewCellSeparatorStyle::None
                                                    : platform::TableViewCellSeparatorStyle::SingleLine);
    return int(m_list.newsList.size()) + carouselRows();
}

double NewsChannelList::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    if (path.section == 0) return kSearchRow;
    // carouselCell gives its cell the same half of the screen width; the two must change together.
    if (carouselRows() && path.row == 0) return width() * 0.5;
    NewsInfo* item = itemAt(path);
    if (!item) return 0;
    // A text post is measured when it first shows (the table then asks its cell); until then its
    // estimate stands in. A list of thousands of posts measures only those that show.
    if (isTextPost(*item)) return platform::TableView::automaticDimension;
    // A height of 0 or less means not yet computed. Afterwards the stored value answers, so
    // scrolling does not compute it again.
    if (item->cellHeight <= 0) item->cellHeight = NewsRow::height(*item, width());
    return item->cellHeight;
}

double NewsChannelList::tableView_estimatedHeightForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    NewsInfo* item = itemAt(path);
    // Search and carousel rows have no item and take the table's general estimate.
    if (!item) return table.estimatedRowHeight();
    return item->cellHeight > 0 ? item->cellHeight : NewsRow::estimatedHeight(*item, width());
}

double NewsChannelList::measureTextPost(NewsInfo& item, double imageHeight) {
    // Stored in the item because the estimate reads it from there and textPostImageArrived
    // compares against it.
    item.cellHeight = NewsRow::textPostHeight(item, NewsRow::measureTextPost(item, width()), imageHeight);
    return item.cellHeight;
}

void NewsChannelList::textPostImageArrived(const std::string& newsId, double imageHeight) {
    // The item is sought by id because the list may have changed while the picture loaded; if the
    // id is gone, nothing happens.
    for (size_t i = 0; i < m_list.newsList.size(); ++i) {
        NewsInfo& item = m_list.newsList[i];
        if (item.newsId != newsId) continue;
        // Must be read before measureTextPost, which overwrites the stored height.
        const double before = item.cellHeight;
        // A change below half a point keeps the old height and the row: 300 against 300.3 stops
        // here, 300 against 320 goes on to a reload. It also ends the round if the redrawn row
        // reports the same picture again.
        if (std::abs(measureTextPost(item, imageHeight) - before) < 0.5) {
            item.cellHeight = before;
            return;
        }
        platform::IndexPath path{1, int(i) + carouselRows()};
        // Drawn again once the current drawing is over; the picture is then at hand.
        platform::RunLoop::main().performAfter(0, shared_from_this(), [path](NewsChannelList& channel) {
            if (auto table = channel.table())
                table->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
        });
        return;
    }
}

void NewsChannelList::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                  platform::TableViewCell& cell,
                                                                  platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void NewsChannelList::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                        platform::IndexPath path) {
    // Deselecting comes before the early returns, so the search row does not stay highlighted
    // either.
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 0) return;
    NewsInfo* item = itemAt(path);
    if (!item) return; // the carousel row has its own tap
    if (auto host = m_host.lock()) host->newsChannelOpen(*this, *item, path);
}

void NewsChannelList::scrollViewWillBeginDragging(platform::ScrollView& table) {
    if (auto host = m_host.lock()) host->newsChannelWillBeginDragging(table);
}

void NewsChannelList::scrollViewDidScroll(platform::ScrollView& table) {
    if (auto host = m_host.lock()) host->newsChannelDidScroll(table);
}

// The host is told of the release in the same way whether or not the table coasts on, as the flag
// is dropped.
void NewsChannelList::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& table, bool) {
    if (auto host = m_host.lock()) host->newsChannelDidEndDragging(table);
}

// ---- Cells ----------------------------------------------------------------------------------------

std::shared_ptr<platform::TableViewCell>
NewsChannelList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<SearchBarCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath(SearchBarCell::reuseIdentifier, path));
        if (auto host = m_host.lock(); cell && host) host->newsChannelWireSearchBar(*cell);
        return cell;
    }
    if (carouselRows() && path.row == 0) return carouselCell(table);
    NewsInfo* item = itemAt(path);
    // A path outside the list gets a blank cell, matching the height of 0 it is given above.
    if (!item) return platform::TableViewCell::create();
    if (newsKindOf(item->type) == NewsKind::Advert) return advertCell(table, *item);
    return newsCell(table, *item);
}

std::shared_ptr<platform::TableViewCell> NewsChannelList::carouselCell(platform::TableView& table) {
    auto cell = std::dynamic_pointer_cast<TopImgCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(TopImgCell::reuseIdentifier, {1, 0}));
    if (!cell) return platform::TableViewCell::create();
    auto frame = cell->frame();
    // Only the height is changed, to 187.5 on a screen 375 wide, and before updateUI runs, since a
    // dequeued cell may have a different size.
    cell->setFrame({frame.x(), frame.y(), frame.width(), width() * 0.5});
    cell->topInfoList = m_list.topList;
    cell->updateUI();
    if (auto host = m_host.lock()) host->newsChannelWireCarousel(*cell);
    return cell;
}

std::shared_ptr<platform::TableViewCell> NewsChannelList::advertCell(platform::TableView& table,
                                                                     NewsInfo& item) {
    auto cell = NewsAdCell::dequeue(table, item);
    if (!cell) return platform::TableViewCell::create();
    // Every drawing shows the item's next creative.
    if (auto shown = cell->drawNext(item)) {
        // The picture is empty when the creative's position lies beyond the item's addresses; the
        // row then stays blank, yet the host still hears of the drawing.
        if (!shown->image.empty()) platform::RemoteImageViews::setImage(cell->image, shown->image);
        if (auto host = m_host.lock()) host->newsChannelAdvertShown(item, *shown);
    }
    return cell;
}

std::shared_ptr<platform::TableViewCell> NewsChannelList::newsCell(platform::TableView& table,
                                                                   NewsInfo& item) {
    auto kind = NewsRow::templateOf(item.newsTemplate);
    auto cell = std::dynamic_pointer_cast<NewsCell>(
        table.dequeueReusableCellWithIdentifier(NewsRow::reuseIdentifier(kind)));
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    auto host = m_host.lock();
    // Set before the templates part ways, because fillTextPost passes the mark on to the drawing.
    // Without a host the row counts as unread.
    cell->read = host && host->newsChannelReadMark(item.newsId);
    if (kind == NewsRow::Template::Cell6) {
        // The row is as high as the post measures as it first shows.
        cell->rowHeight = fillTextPost(*cell, item);
        cell->setNeedsLayout();
        return cell;
    }
    // Captures the item by reference, which holds because it is called only within this method. A
    // missing or empty address starts no load.
    auto image = [&item](const std::shared_ptr<platform::ImageView>& view, size_t at) {
        if (view && at < item.imgList.size() && !item.imgList[at].empty())
            platform::RemoteImageViews::setImage(view, item.imgList[at]);
    };
    cell->title->setText(item.title);
    cell->title->setTextColor(NewsRow::titleColor(cell->read));
    cell->author->setText(item.author);
    cell->content->setText(item.content);
    if (kind == NewsRow::Template::Cell3) {
        image(cell->img1, 0);
        image(cell->img2, 1);
        image(cell->img3, 2);
    } else {
        image(cell->image, 0);
    }
    NewsRow::applyTag(*cell->newsTag, item.label);
    // The widths of source and tag are measured from their texts, so a reused cell must be laid
    // out again after these change.
    cell->setNeedsLayout();
    return cell;
}

double NewsChannelList::fillTextPost(NewsCell& cell, NewsInfo& item) {
    const double width = NewsChannelList::width();
    // The content is cut and measured once, when the post first shows.
    cell.textHeight = NewsRow::measureTextPost(item, width);
    TextPostRow::Drawn drawn{NewsRow::List::Channel, width};
    drawn.read = cell.read;
    // The callback keeps a copy of the id, not the item, since the items may have been replaced by
    // the time a picture arrives. The channel is bound weakly, so a waiting load does not keep it
    // alive.
    std::string newsId = item.newsId;
    double imageHeight =
        TextPostRow::fill(cell, item, drawn,
                          platform::bindWeak(weak_from_this(), [newsId](NewsChannelList& channel,
                                                                        NewsCell& shown, double height) {
                              shown.setNeedsLayout();
                              channel.textPostImageArrived(newsId, height);
                          }));
    // Uses the picture height that fill returns now; a picture arriving later corrects the row
    // through the callback above. The result becomes the cell's rowHeight.
    return measureTextPost(item, imageHeight);
}

} // namespace veltrox
