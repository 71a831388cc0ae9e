/*
 * Shows a topic page: a table whose rows may be a lead picture, a summary, adverts and news items.
 * Pulling the header or the footer produces an Ask from m_list, loadNews sends it, and the reply
 * goes back into m_list before the table is reloaded. m_list also decides what each table row
 * stands for and what a tap opens. Each row builder sets its cell's frame, and the table's height
 * method builds the row and reads that frame. So a builder has to leave the final height in the
 * cell it returns.
 */
#include "News/SpecialController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Model/NewsKind.h"
#include "News/ImgViewCell.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/NewsController.h"
#include "News/NewsOpener.h"
#include "News/TextPostRow.h"
#include "Service/CmsService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace veltrox {

namespace {

using Template = NewsRow::Template;

const platform::Color kSummaryBackground = platform::Color::rgb(249, 249, 249);
const platform::Color kSummaryText = platform::Color::rgb(153, 153, 153);

// The lower edge in the parent's coordinates; it is meaningful only after the parent has been laid
// out, hence the calls to size() before it.
double bottom(const platform::View& view) {
    return view.frame().y() + view.frame().height();
}

// Gives `cell` the row width and `height`, and lays its parts out for it.
void size(platform::TableViewCell& cell, double width, double height) {
    cell.setFrame({0, 0, width, height});
    // Laid out at once rather than in the next pass, because callers read the frames of the cell's
    // parts straight afterwards to correct the height.
    cell.layoutIfNeeded();
}

} // namespace

std::shared_ptr<SpecialController> SpecialController::create() {
    return std::shared_ptr<SpecialController>(new SpecialController());
}

void SpecialController::viewDidLoad() {
    setTitle("专题");
    auto me = self<SpecialController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(me, &SpecialController::doBack));
    resolution_width = platform::Screen::main().pixelWidth();

    tableView = platform::TableView::create(view()->bounds());
    tableView->setAccessibilityIdentifier("topicList");
    // The identifiers registered here are the ones the row builders dequeue by. The summary row is
    // missing on purpose, as it is built anew each time.
    for (int kind = 1; kind <= 6; ++kind)
        tableView->registerCell(NewsRow::reuseIdentifier(Template(kind)), NewsCell::nib(Template(kind)));
    tableView->registerCell(NewsAdCell::reuseIdentifier, [] { return NewsAdCell::create(); });
    tableView->registerCell(ImgViewCell::reuseIdentifier, [] { return ImgViewCell::create(); });
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    // The callback is bound weakly: the page holds the table and the table its header, so a strong
    // reference back to the page would close a cycle.
    tableView->setRefreshHeader(platform::RefreshHeader::create(
        me, platform::bindWeak(me, &SpecialController::headerRereshing), platform::Color::white()));
    tableView->setRefreshFooter(
        platform::RefreshFooter::create(me, platform::bindWeak(me, &SpecialController::footerRereshing)));
    tableView->setSeparatorInset({});
    tableView->setLayoutMargins({});
    ListTable::hideExtraCellLines(*tableView);
    view()->addSubview(tableView);
    // Comes last, when the table has its cells, data source and refresh controls and stands in the
    // view. The first page is loaded through the header like any later refresh.
    tableView->refreshHeader()->beginRefreshing();
}

void SpecialController::viewDidLayoutSubviews() {
    PushedScreen::viewDidLayoutSubviews();
    // The view shrinks under the navigation bar after it loaded: the table follows it, so that its
    // last rows can be scrolled into view.
    if (tableView) tableView->setFrame(view()->bounds());
}

void SpecialController::doBack() {
    CmsService::cancelRequst();
    PushedScreen::doBack();
}

// ---- Loading --------------------------------------------------------------------------------------

void SpecialController::headerRereshing() {
    loadNews(m_list.first());
}

void SpecialController::footerRereshing() {
    auto ask = m_list.next();
    // No request goes out here, so no reply would end the footer's refreshing; it has to be ended
    // on the spot.
    if (!ask) {
        WiFiUtil::showMessage("亲，您已看完全部内容哦");
        tableView->refreshFooter()->endRefreshing();
        return;
    }
    loadNews(*ask);
}

void SpecialController::loadNews(const Ask& ask) {
    // The request carries its kind: a reply answers what was asked, whatever was asked since.
    auto me = self<SpecialController>();
    CmsService::getSpecialTopicList(
        {{"id", newsId}, {"start", ask.start}},
        platform::bindWeak(
            me, [ask](SpecialController& page, const SpecialList& reply) { page.listLoaded(ask, reply); }),
        platform::bindWeak(me, [ask](SpecialController& page, const platform::Error& error) {
            page.listFailed(ask, error);
        }));
}

void SpecialController::listLoaded(const Ask& ask, const SpecialList& reply) {
    // Must precede the reload, because the table's questions about row count and rows are answered
    // from m_list.
    m_list.apply(ask, reply);
    tableView->reloadData();
    endRefreshing(ask.kind);
}

void SpecialController::listFailed(const Ask& ask, const platform::Error& error) {
    // m_list is left as it was, so the rows already shown stay after a failed request.
    endRefreshing(ask.kind);
    WiFiUtil::showMessage(error.description);
}

void SpecialController::endRefreshing(Load kind) {
    // Each kind of request ends its own control: the first page is asked for by the header,
    // anything else by the footer.
    if (kind == Load::FirstPage)
        tableView->refreshHeader()->endRefreshing();
    else
        tableView->refreshFooter()->endRefreshing();
}

bool SpecialController::isRead(const std::string& id) {
    return NewsController::isRead(id);
}

// ---- Rows -----------------------------------------------------------------------------------------

int SpecialController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return m_list.rowCount();
}

// Sorts the screen by its width in pixels, not points: 640 is Narrow, exactly 750 is Standard and
// 1242 is Wide. The row builders keep the computed height for Standard and correct it for the
// other two.
SpecialController::WidthClass SpecialController::widthClass() const {
    if (resolution_width < 750) return WidthClass::Narrow;
    return resolution_width == 750 ? WidthClass::Standard : WidthClass::Wide;
}

std::shared_ptr<platform::TableViewCell>
SpecialController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    using RowKind = SpecialTopicList::RowKind;
    auto row = m_list.rowAt(path.row);
    switch (row.kind) {
    case RowKind::Image:
        return imageRow(table);
    case RowKind::Summary:
        return summaryRow();
    case RowKind::None:
        return platform::TableViewCell::create();
    // Only Item leaves the switch this way, so row.item is used as an index solely for rows that
    // stand for an item.
    case RowKind::Item:
        break;
    }
    const NewsInfo& item = m_list.items()[row.item];
    return newsKindOf(item.type) == NewsKind::Advert ? advertRow(table, item) : newsRow(table, item);
}

double SpecialController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    // Builds the whole row just to read its height, so height and content come from the same code.
    // It also means that the row builders, with their picture loading and advert bookkeeping, run
    // for height questions as well as for drawing. Anything added to them has to bear being
    // repeated.
    return tableView_cellForRowAtIndexPath(table, path)->frame().height();
}

void SpecialController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                    platform::TableViewCell& cell,
                                                                    platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

std::shared_ptr<platform::TableViewCell> SpecialController::imageRow(platform::TableView& table) {
    auto cell = std::dynamic_pointer_cast<ImgViewCell>(
        table.dequeueReusableCellWithIdentifier(ImgViewCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    // The reply is dereferenced without a check, so rowAt may name an image row only once m_list
    // holds a reply. The same goes for the summary row.
    platform::RemoteImageViews::setImage(cell->imgView, m_list.reply()->imgUrl);
    double width = view()->bounds().width();
    // The picture row is a third as high as it is wide: 125 points at a width of 375.
    size(*cell, width, width / 3);
    return cell;
}

std::shared_ptr<platform::TableViewCell> SpecialController::summaryRow() {
    // Created anew instead of dequeued: the label is added below, and a reused cell would collect
    // one more label each time.
    auto cell = platform::TableViewCell::create(platform::TableViewCellStyle::Default, "summaryCell");
    cell->contentView()->setBackgroundColor(kSummaryBackground);
    double width = view()->bounds().width();
    // The height of 80 is provisional and is replaced once the text has been measured.
    auto label = platform::Label::create({8, 14, width - 16, 80});
    label->setTextColor(kSummaryText);
    label->setFont(platform::Font::systemFont(13));
    // Zero means no limit on lines, which the measuring below needs in order to return the full
    // height of the text.
    label->setNumberOfLines(0);
    platform::AttributedString text(m_list.reply()->summary);
    text.setLineSpacing(8);
    label->setAttributedText(text);
    // Sized to its text within the row's width: as many lines as the summary takes.
    label->setFrame({8, 14, width - 16, label->sizeThatFits({width - 16, 0}).height});
    cell->contentView()->addSubview(label);
    // Leaves 14 points under the label as above it: a text 60 points high gives a row of 14 + 60 +
    // 14 = 88.
    size(*cell, width, bottom(*label) + 14);
    return cell;
}

std::shared_ptr<platform::TableViewCell> SpecialController::advertRow(platform::TableView& table,
                                                                      const NewsInfo& item) {
    auto cell = NewsAdCell::dequeue(table, item);
    if (!cell) return platform::TableViewCell::create();
    // When drawNext returns nothing, neither the picture nor m_list's record of the advert
    // changes; the row is still sized below.
    if (auto shown = cell->drawNext(item)) {
        size_t i = shown->creative;
        // The creative's number is checked against the pictures, as an item may have fewer of
        // them; the drawing is recorded either way.
        if (i < item.imgList.size()) platform::RemoteImageViews::setImage(cell->image, item.imgList[i]);
        m_list.advertDrawn(item.newsId, *shown, item);
    }
    double width = view()->bounds().width();
    // Gives the image its frame first, since the corrections below start from its lower edge. With
    // the image ending at 200, a Narrow row becomes 195 high and a Wide one 216.
    size(*cell, width, NewsRow::advertHeight(width));
    switch (widthClass()) {
    case WidthClass::Narrow:
        size(*cell, width, bottom(*cell->image) - 5);
        break;
    case WidthClass::Wide:
        size(*cell, width, bottom(*cell->image) + 16);
        break;
    case WidthClass::Standard:
        break;
    }
    return cell;
}

std::shared_ptr<platform::TableViewCell> SpecialController::newsRow(platform::TableView& table,
                                                                    const NewsInfo& item) {
    auto kind = NewsRow::templateOf(item.newsTemplate);
    auto cell = std::dynamic_pointer_cast<NewsCell>(
        table.dequeueReusableCellWithIdentifier(NewsRow::reuseIdentifier(kind)));
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    NewsRow::applyTag(*cell->newsTag, item.label);
    // Text posts leave here, because textPostRow fills the cell and works out its height by its
    // own rules.
    if (kind == Template::Cell6) {
        textPostRow(*cell, item);
        return cell;
    }
    // Read before the title is coloured, as the colour depends on it. The reload after a tap
    // passes here again and picks up the new state.
    cell->read = isRead(item.newsId);
    cell->title->setText(item.title);
    cell->title->setTextColor(NewsRow::titleColor(cell->read, kind, NewsRow::List::Topic));
    cell->author->setText(item.author);
    cell->content->setText(item.content);
    cell->loadPictures(item.imgList);
    double width = view()->bounds().width();
    // This height stands for Standard screens and for templates other than 3 and 5. It also lays
    // out the parts whose lower edges the corrections below measure from.
    size(*cell, width, NewsRow::height(kind, item, width));
    auto widths = widthClass();
    // Template 3 is corrected by its first picture: one ending at 150 gives 145 on Narrow and 166
    // on Wide. Template 5 ends with its image on Narrow and 30 points under its content on Wide.
    if (kind == Template::Cell3 && widths == WidthClass::Narrow)
        size(*cell, width, bottom(*cell->img1) - 5);
    else if (kind == Template::Cell3 && widths == WidthClass::Wide)
        size(*cell, width, bottom(*cell->img1) + 16);
    else if (kind == Template::Cell5 && widths == WidthClass::Narrow)
        size(*cell, width, bottom(*cell->image));
    else if (kind == Template::Cell5 && widths == WidthClass::Wide)
        size(*cell, width, bottom(*cell->content) + 30);
    return cell;
}

void SpecialController::textPostRow(NewsCell& cell, const NewsInfo& item) {
    double width = view()->bounds().width();
    // Author and tag sit 8 points under the text (or the picture); the row ends 8 points under the tag.
    auto fit = [width](NewsCell& row) {
        row.textHeight = NewsRow::textPostTextHeight(row.content->text(), width);
        // Adds up from top to bottom: a text of 60, the fixed 10, a gap of 8 and a picture of 120
        // make 198, before the tag and its two margins.
        double height = row.textHeight + 10 + row.imgToContent->constant() + row.imgHeight->constant() +
                        NewsRow::kMargin + NewsRow::kTagHeight + NewsRow::kMargin;
        size(row, width, height);
    };
    // With a picture the row keeps its height until the picture arrives (unless it has none yet).
    TextPostRow::fill(cell, item, {NewsRow::List::Topic, width},
                      [fit](NewsCell& shown, double) { fit(shown); });
    // Has to follow fill, since fit measures the content text that fill puts into the cell.
    if (item.imgList.empty() || cell.imgHeight->constant() <= 0) fit(cell);
}

// ---- Taps -----------------------------------------------------------------------------------------

void SpecialController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto row = m_list.rowAt(path.row);
    // The item is passed as a copy, so it stays intact if opening it changes the list. Picture and
    // summary rows open nothing.
    if (row.kind == SpecialTopicList::RowKind::Item) openItem(NewsInfo(m_list.items()[row.item]));
    // Comes after openItem has marked the item as read, so that its title is redrawn in the
    // matching colour.
    table.reloadData();
}

void SpecialController::openItem(const NewsInfo& item) {
    NewsOpener::markRead(item.newsId);
    // What to open is asked of m_list rather than read from the item, since m_list is also told
    // which creative an advert row drew.
    auto opening = m_list.opening(item);
    NewsOpener::open(navigationController(), opening.kind, opening.id, opening.url, opening.favor);
}

} // namespace veltrox
