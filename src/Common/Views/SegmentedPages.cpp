#include "Common/Views/SegmentedPages.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/PageTable.h"

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <cmath>

namespace veltrox {

void SegmentedPagesFrame::build(Look look, const Prepare& prepare) {
    auto self = shared_from_this();
    m_settled = std::move(look.settled);
    m_scrolled = std::move(look.scrolled);
    double width = look.frame.width(), height = look.frame.height();
    m_view = platform::ScrollView::create(look.frame);
    m_view->setContentSize({static_cast<double>(look.segments) * width, 0});
    m_view->setPagingEnabled(true);
    m_view->setBounces(false);
    m_view->setDelegate(self);
    for (int64_t index = 0; index < look.segments; ++index) {
        auto table = platform::TableView::create({static_cast<double>(index) * width, 0, width, height});
        table->setTag(static_cast<int>(index));
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table->setTableFooterView(platform::View::create());
        table->setDataSource(look.dataSource);
        table->setDelegate(look.delegate);
        table->setRefreshHeader(platform::RefreshHeader::create(
            self,
            platform::bindWeak(self, [index](SegmentedPagesFrame& pages) { pages.headerRefresh(index); })));
        table->setRefreshFooter(platform::RefreshFooter::create(
            self,
            platform::bindWeak(self, [index](SegmentedPagesFrame& pages) { pages.footerRefresh(index); })));
        auto empty = NoDataView::loadFromNib();
        empty->setHidden(true);                  // until a reply says the segment is empty
        empty->setUserInteractionEnabled(false); // an empty list can still be pulled
        if (prepare) prepare(index, *table, *empty);
        auto box = empty->frame();
        empty->setFrame({table->frame().midX() - box.width() / 2, table->frame().midY() - box.height() / 2,
                         box.width(), box.height()});
        m_view->addSubview(table);
        m_view->addSubview(empty);
        m_segments.push_back({table, empty, {}, false});
    }
}

void SegmentedPagesFrame::autoRefresh() {
    if (m_current < 0 || m_current >= segments() || at(m_current).loaded) return;
    at(m_current).table->refreshHeader()->beginRefreshing();
}

void SegmentedPagesFrame::didLoad(int64_t index, bool applied, const std::string& haveNext, bool empty) {
    auto& segment = at(index);
    if (applied) {
        segment.haveNext = haveNext;
        segment.empty->setHidden(!empty);
        segment.loaded = true;
        segment.table->reloadData();
    }
    PageTable::stopRefreshing(*segment.table);
}

void SegmentedPagesFrame::didFail(int64_t index, const platform::Error& error) {
    PageTable::stopRefreshing(*at(index).table);
    WiFiUtil::showMessage(error.description);
}

void SegmentedPagesFrame::endOfList(int64_t index, const char* noMore) {
    PageTable::endOfList(*at(index).table, noMore);
}

// ---- Scrolling

void SegmentedPagesFrame::tableDidScroll(platform::ScrollView& scrolled) {
    if (m_current < 0 || m_current >= segments()) return;
    const auto& segment = at(m_current);
    if (&scrolled != segment.table.get() || segment.empty->superview() != m_view) return;
    auto frame = segment.empty->frame();
    frame.origin.y = (segment.table->frame().height() - frame.height()) / 2 - scrolled.contentOffset().y;
    segment.empty->setFrame(frame);
}

void SegmentedPagesFrame::scrollViewDidScroll(platform::ScrollView& scrolled) {
    if (m_scrolled) m_scrolled(scrolled.contentOffset().x);
}

void SegmentedPagesFrame::scrollViewDidEndDecelerating(platform::ScrollView& scrolled) {
    pagesDidSettle(scrolled);
}

void SegmentedPagesFrame::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrolled,
                                                                  bool decelerate) {
    // A swipe released right on a page does not decelerate: the pages have stopped all the same.
    if (!decelerate) pagesDidSettle(scrolled);
}

void SegmentedPagesFrame::pagesDidSettle(platform::ScrollView& scrolled) {
    auto index = static_cast<int64_t>(std::trunc(scrolled.contentOffset().x / scrolled.frame().width()));
    if (index < 0 || index >= segments()) return;
    if (m_settled) m_settled(index);
}

} // namespace veltrox
