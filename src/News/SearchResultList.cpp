/*
 * Feeds a table from the search results, choosing for each item an advert row or a news row in its
 * template. Replacing or appending results does not reload the table; the caller does that. Text
 * posts take a second pass: they are first drawn without a known picture height, and when the
 * picture reports one it is stored by item id and the row is reloaded. The height method and the
 * drawing method both read that stored height, so they agree on the row's size.
 */
#include "News/SearchResultList.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/ListTable.h"
#include "Model/NewsKind.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/NewsRow.h"
#include "News/SearchKeyRule.h"
#include "News/TextPostRow.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <cmath>

namespace veltrox {

namespace {

using Template = NewsRow::Template;

// A result's template by the numeric value of its code: "01" is template 1, "7" and "" template 0.
Template templateOfResult(const NewsInfo& item) {
    return NewsRow::templateOf(std::to_string(platform::Text::intValue(item.newsTemplate)));
}

bool isAdvert(const NewsInfo& item) {
    return newsKindOfNumber(item.type) == NewsKind::Advert;
}

} // namespace

std::shared_ptr<SearchResultList> SearchResultList::create(std::function<double()> width,
                                                           std::function<void(const NewsInfo&)> open) {
    auto list = std::shared_ptr<SearchResultList>(new SearchResultList());
    list->m_width = std::move(width);
    list->m_open = std::move(open);
    // Weak, so that the list does not own itself; the table and the picture callbacks are given
    // this pointer.
    list->m_self = list;
    return list;
}

void SearchResultList::attach(const std::shared_ptr<platform::TableView>& table) {
    m_table = table;
    // Registers templates 1 to 6 under the same identifiers that getNewsCellWithTableView dequeues
    // by; the two must stay in step.
    for (int kind = 1; kind <= 6; ++kind)
        table->registerCell(NewsRow::reuseIdentifier(Template(kind)), NewsCell::nib(Template(kind)));
    table->registerCell(NewsAdCell::reuseIdentifier, [] { return NewsAdCell::create(); });
    table->setDataSource(m_self);
    table->setDelegate(m_self);
}

void SearchResultList::replace(std::vector<NewsInfo> items) {
    m_items = std::move(items);
    // Forgotten with the old results, so a text post counts as having no picture until its picture
    // reports again. append keeps the heights, because the earlier rows stay.
    m_textPostImageHeights.clear();
}

void SearchResultList::append(const std::vector<NewsInfo>& items) {
    m_items.insert(m_items.end(), items.begin(), items.end());
}

platform::AttributedString SearchResultList::getAttTitleWithTitle(const std::string& text,
                                                                  const std::string& keyword) {
    return SearchKeyRule::painted(text, keyword);
}

void SearchResultList::updateStatisticsWithAdvId(const std::string& advId) {
    if (!advId.empty()) SQLiteUtil::countStatistic("advView", advId);
}

int SearchResultList::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_items.size());
}

std::shared_ptr<platform::TableViewCell>
SearchResultList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    size_t row = size_t(path.row);
    // Covers a table that still asks for a row of an earlier, longer result list; the height
    // method answers 0 for such a row.
    if (row >= m_items.size()) return platform::TableViewCell::create();
    return isAdvert(m_items[row]) ? getAdCellWithTableView(table, path)
                                  : getNewsCellWithTableView(table, path);
}

double SearchResultList::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    if (size_t(path.row) >= m_items.size()) return 0;
    // Not const, because cutting a text post below changes the stored item.
    NewsInfo& item = m_items[size_t(path.row)];
    double width = m_width();
    if (isAdvert(item)) return NewsRow::advertHeight(width);
    auto kind = templateOfResult(item);
    if (kind != Template::Cell6) return NewsRow::height(kind, item, width);
    // Cut before measuring, so that the height belongs to the shortened text even if the row has
    // not been drawn yet.
    NewsRow::cutTextPost(item.content);
    auto picture = m_textPostImageHeights.find(item.newsId);
    // A picture that has not reported counts as 0 points; textPostImageArrived reloads the row
    // once the real height is known.
    return NewsRow::height(kind, item, width, picture == m_textPostImageHeights.end() ? 0 : picture->second);
}

void SearchResultList::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                         platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    size_t row = size_t(path.row);
    if (row < m_items.size() && m_open) {
        // Callback and item are both copied, so they stay valid if opening the item replaces the
        // results or releases this list.
        auto open = m_open;
        open(NewsInfo(m_items[row]));
    }
}

std::shared_ptr<platform::TableViewCell>
SearchResultList::getNewsCellWithTableView(platform::TableView& table, platform::IndexPath path) {
    NewsInfo& item = m_items[size_t(path.row)];
    auto kind = templateOfResult(item);
    auto cell = std::dynamic_pointer_cast<NewsCell>(
        table.dequeueReusableCellWithIdentifier(NewsRow::reuseIdentifier(kind)));
    // An identifier that yields no news cell gives a plain empty cell instead of a null one.
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    cell->read = false; // results are painted, never greyed
    NewsRow::applyTag(*cell->newsTag, item.label);
    cell->author->setText(item.author);
    // Text posts are finished by textPostRow, which paints the content; the other templates have
    // their title painted below.
    if (kind == Template::Cell6) {
        textPostRow(*cell, item, m_width());
        return cell;
    }
    cell->title->setTextColor(NewsRow::titleColor(false));
    cell->title->setAttributedText(getAttTitleWithTitle(item.title, m_key));
    // Template 5 gets an empty text rather than being skipped, because a reused cell may still
    // hold another item's content.
    cell->content->setText(kind == Template::Cell5 ? std::string() : item.content);
    cell->loadPictures(item.imgList);
    cell->setNeedsLayout();
    return cell;
}

void SearchResultList::textPostRow(NewsCell& cell, NewsInfo& item, double width) {
    NewsRow::cutTextPost(item.content, NewsRow::List::Search); // the cut text stays in the item
    TextPostRow::Drawn drawn{NewsRow::List::Search, width};
    // Painted after the cut, so that the coloured ranges lie within the text that is shown.
    drawn.painted = getAttTitleWithTitle(item.content, m_key);
    auto known = m_textPostImageHeights.find(item.newsId);
    drawn.pictureHeight = known == m_textPostImageHeights.end() ? 0 : known->second;
    // The callback takes its own copy of the id: the picture may arrive after the item has been
    // replaced, when a reference to it would dangle.
    std::string newsId = item.newsId;
    TextPostRow::fill(
        cell, item, drawn,
        platform::bindWeak(m_self, [newsId](SearchResultList& list, NewsCell& shown, double height) {
            shown.setNeedsLayout();
            list.textPostImageArrived(newsId, height);
        }));
    cell.setNeedsLayout();
}

void SearchResultList::textPostImageArrived(const std::string& newsId, double imageHeight) {
    auto known = m_textPostImageHeights.find(newsId);
    // Ends the cycle of reload, drawing and new report: once 120 is stored, a report of 120.3 is
    // ignored, while 121 is stored and reloads the row.
    if (known != m_textPostImageHeights.end() && std::abs(known->second - imageHeight) < 0.5) return;
    m_textPostImageHeights[newsId] = imageHeight;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].newsId != newsId) continue;
        platform::IndexPath path{0, int(i)};
        // Drawn again at its new height once the current drawing is over.
        platform::RunLoop::main().performAfter(0, m_self.lock(), [path](SearchResultList& list) {
            // Checked again when the reload runs, since the table may be gone or the results
            // shorter by then.
            auto table = list.m_table.lock();
            if (table && size_t(path.row) < list.m_items.size())
                table->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
        });
        return;
    }
}

std::shared_ptr<platform::TableViewCell> SearchResultList::getAdCellWithTableView(platform::TableView& table,
                                                                                  platform::IndexPath path) {
    const NewsInfo& item = m_items[size_t(path.row)];
    auto cell = std::dynamic_pointer_cast<NewsAdCell>(
        table.dequeueReusableCellWithIdentifier(NewsAdCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    // The creative's index: 0 for the first picture, -1 when the advert has none.
    cell->creative = item.imgList.empty() ? -1 : 0;
    if (!item.imgList.empty()) platform::RemoteImageViews::setImage(cell->image, item.imgList[0]);
    // Every building of the row counts a view of its first creative.
    if (!item.advId.empty()) updateStatisticsWithAdvId(item.advId[0]);
    return cell;
}

} // namespace veltrox
