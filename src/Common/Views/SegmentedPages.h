// Several paged lists side by side, one per segment of a bar the screen draws over them (my orders'
// six status tabs, my vouchers' two segments): one horizontally paging scroll view holding, per
// segment, a table and the empty view the table shows while it has no rows. Each segment keeps its
// own rows, "haveNext", loaded mark and Paging (Common/Views/Paging.h), and a reply fills the segment
// that asked, whatever segment shows when it arrives.
//   - autoRefresh() starts the current segment's pull-to-refresh header until a load of the segment
//     has succeeded; after that only a pull reloads it, so a failed first load is tried again on the
//     next showing;
//   - a pull asks the first page; load-more asks the page after the last row while the last reply's
//     "haveNext" is 1, and otherwise toasts `noMore` and stops without asking (also with no row);
//   - a reply goes through Paging: a dropped one (asked before a later pull, or a second "more") only
//     stops the spinners; an applied one takes its "haveNext", marks the segment loaded, shows the
//     empty view exactly when no row is left, redraws the table and stops its spinners;
//   - a failure toasts its description and stops the spinners; the segment's mark stays as it was;
//   - when the pages come to rest after a swipe, `settled` hears the segment they show; `scrolled`
//     hears every horizontal move (the pages' content offset);
//   - the current segment's empty view follows its table while the table is pulled: the tables'
//     delegate passes its scrollViewDidScroll on to tableDidScroll().
// The screen draws the bar, decides which segment is current (select) and stays the tables' data
// source and delegate: a table's tag is its segment, rows(tag) its rows. Replies are bound to the
// pages, not the screen; they end with it.
//
//     m_pages = SegmentedPages<Ticket>::create(
//         {.segments = 2, .frame = frame, .cursor = &Ticket::ticket_id, .noMore = "亲~您已看完全部内容",
//          .load = &MyVouchersController::loadDataWithIndex, .dataSource = self, .delegate = self,
//          .settled = platform::bindWeak(self, &MyVouchersController::pagesDidSettle), .scrolled = {}},
//         [](int64_t, platform::TableView& table, NoDataView&) { table.registerCell(...); });
//     view()->addSubview(m_pages->view());
#pragma once

#include "Common/Views/Paging.h"
#include "Model/ModelFill.h"
#include "Model/ShopPage.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Error.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class NoDataView;

// The views, marks and rules of the pages that do not depend on the kind of row.
class SegmentedPagesFrame : public platform::ScrollViewDelegate,
                            public std::enable_shared_from_this<SegmentedPagesFrame> {
public:
    // Finishes segment `index`'s new table and empty view (cells, identifiers, colours, the empty
    // view's size and text); the empty view is centred on the table afterwards.
    using Prepare = std::function<void(int64_t index, platform::TableView& table, NoDataView& empty)>;

    // The paging scroll view, for the screen to add to its view.
    const std::shared_ptr<platform::ScrollView>& view() const { return m_view; }
    int64_t segments() const { return static_cast<int64_t>(m_segments.size()); }
    const std::shared_ptr<platform::TableView>& table(int64_t index) const { return at(index).table; }

    // The segment shown; the screen makes it current as its bar is used.
    int64_t current() const { return m_current; }
    void select(int64_t index) { m_current = index; }
    // Starts the current segment's pull-to-refresh header unless a load of it has succeeded.
    void autoRefresh();
    // From the tables' delegate: the current segment's empty view follows its table's pull.
    void tableDidScroll(platform::ScrollView& scrolled);

    void scrollViewDidScroll(platform::ScrollView& scrolled) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrolled) override;
    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrolled, bool decelerate) override;

protected:
    struct Look {
        int64_t segments = 0;
        platform::Rect frame;
        std::weak_ptr<platform::TableViewDataSource> dataSource;
        std::weak_ptr<platform::TableViewDelegate> delegate;
        std::function<void(int64_t index)> settled;
        std::function<void(double offset)> scrolled;
    };
    struct Segment {
        std::shared_ptr<platform::TableView> table;
        std::shared_ptr<NoDataView> empty;
        std::string haveNext;
        bool loaded = false;
    };

    SegmentedPagesFrame() = default;
    // Builds the paging view and the segments' tables and empty views; their spinners call
    // headerRefresh/footerRefresh while the pages live.
    void build(Look look, const Prepare& prepare);
    virtual void headerRefresh(int64_t index) = 0;
    virtual void footerRefresh(int64_t index) = 0;
    // What every reply does after Paging has ruled on it.
    void didLoad(int64_t index, bool applied, const std::string& haveNext, bool empty);
    void didFail(int64_t index, const platform::Error& error);
    // Load-more found nothing to ask: the toast `noMore`, and the footer stops.
    void endOfList(int64_t index, const char* noMore);
    bool promisesMore(int64_t index) const {
        return haveNextPromisesMore(at(index).haveNext, HaveNext::IsOne);
    }

private:
    const Segment& at(int64_t index) const { return m_segments.at(static_cast<size_t>(index)); }
    Segment& at(int64_t index) { return m_segments.at(static_cast<size_t>(index)); }
    void pagesDidSettle(platform::ScrollView& scrolled);

    std::shared_ptr<platform::ScrollView> m_view;
    std::vector<Segment> m_segments;
    int64_t m_current = 0;
    std::function<void(int64_t)> m_settled;
    std::function<void(double)> m_scrolled;
};

template <typename Row> class SegmentedPages final : public SegmentedPagesFrame {
public:
    using Loaded = std::function<void(const ShopPage<Row>&)>;
    using Failed = std::function<void(const platform::Error&)>;
    // Asks the server for segment `index`'s page after `start` ("" for the first) and answers
    // through `loaded` or `failed`.
    using Load = std::function<void(int64_t index, const std::string& start, Loaded loaded, Failed failed)>;

    struct Setup {
        int64_t segments = 0;
        platform::Rect frame;               // of the paging view, in the screen's view
        std::string Row::*cursor = nullptr; // a row's cursor for the page after it
        const char* noMore = "";            // the toast when load-more finds nothing to ask
        Load load;
        std::weak_ptr<platform::TableViewDataSource> dataSource;
        std::weak_ptr<platform::TableViewDelegate> delegate;
        std::function<void(int64_t index)> settled;  // optional
        std::function<void(double offset)> scrolled; // optional
    };

    static std::shared_ptr<SegmentedPages> create(Setup setup, const Prepare& prepare) {
        auto pages = std::shared_ptr<SegmentedPages>(new SegmentedPages(setup));
        pages->m_rows.resize(static_cast<size_t>(setup.segments));
        pages->m_paging.resize(static_cast<size_t>(setup.segments));
        pages->build({setup.segments, setup.frame, std::move(setup.dataSource), std::move(setup.delegate),
                      std::move(setup.settled), std::move(setup.scrolled)},
                     prepare);
        return pages;
    }

    // The rows segment `index` shows.
    const std::vector<Row>& rows(int64_t index) const { return m_rows.at(static_cast<size_t>(index)); }
    // Lets `change` alter any row in place (it answers whether it changed one); each segment whose
    // rows changed redraws. Rows are neither added nor removed: that is a pull's work.
    void changeRows(const std::function<bool(Row&)>& change) {
        for (int64_t index = 0; index < segments(); ++index) {
            bool changed = false;
            for (Row& row : m_rows.at(static_cast<size_t>(index)))
                changed = change(row) || changed;
            if (changed) table(index)->reloadData();
        }
    }

private:
    explicit SegmentedPages(const Setup& setup)
        : m_cursor(setup.cursor), m_noMore(setup.noMore), m_load(setup.load) {}

    void headerRefresh(int64_t index) override { load(index, ""); }
    void footerRefresh(int64_t index) override {
        if (auto start = Paging::nextStart(promisesMore(index), rows(index), m_cursor))
            load(index, *start);
        else
            endOfList(index, m_noMore);
    }
    void load(int64_t index, const std::string& start) {
        auto self = std::static_pointer_cast<SegmentedPages>(shared_from_this());
        Paging::Ask ask = paging(index).ask(start);
        auto loaded = [index, ask](SegmentedPages& pages, const ShopPage<Row>& page) {
            pages.loaded(index, ask, page);
        };
        auto failed = [index](SegmentedPages& pages, const platform::Error& error) {
            pages.didFail(index, error);
        };
        m_load(index, start, platform::bindWeak(self, loaded), platform::bindWeak(self, failed));
    }
    void loaded(int64_t index, const Paging::Ask& ask, const ShopPage<Row>& page) {
        auto& shown = m_rows.at(static_cast<size_t>(index));
        bool applied = paging(index).apply(shown, ask, page.list, m_cursor);
        didLoad(index, applied, page.haveNext, shown.empty());
    }
    Paging& paging(int64_t index) { return m_paging.at(static_cast<size_t>(index)); }

    std::string Row::*m_cursor;
    const char* m_noMore;
    Load m_load;
    std::vector<std::vector<Row>> m_rows;
    std::vector<Paging> m_paging;
};

} // namespace veltrox
