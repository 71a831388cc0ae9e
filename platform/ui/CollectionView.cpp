/*
 * Turns the counts and sizes from a data source and delegate into frames, then keeps cells and
 * section views only for the frames that meet the visible rectangle. computeLayout fills
 * m_sections, and the frame lookups, hit tests and scrolling read that stored result instead of
 * asking the data source again. reloadData empties the screen into the reuse pools, computes the
 * frames anew and calls layoutVisibleItems, which also runs by itself when the offset changes. The
 * layout must therefore exist before scrolling can bring in cells, which m_loaded records.
 */
#include "platform/ui/CollectionView.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// A delegate that does not override this gives the same sizes as having no delegate.
Size CollectionViewDelegate::collectionView_layout_sizeForItemAtIndexPath(CollectionView& view, IndexPath) {
    return view.collectionViewLayout()->itemSize;
}

std::shared_ptr<CollectionView> CollectionView::create(Rect frame,
                                                       std::shared_ptr<CollectionViewFlowLayout> layout) {
    return std::shared_ptr<CollectionView>(new CollectionView(frame, std::move(layout)));
}

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), m_layout(layout ? std::move(layout) : CollectionViewFlowLayout::create()) {}

// The base class keeps its own delegate pointer for scroll events, so both are set here. With an
// expired delegate, lock() gives null and the base receives an empty pointer.
void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void CollectionView::registerCell(const std::string& reuseIdentifier,
                                  CellReusePool<CollectionViewCell>::Factory factory) {
    m_cells.registerFactory(reuseIdentifier, std::move(factory));
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                               CellReusePool<CollectionReusableView>::Factory factory) {
    m_supplementary[kind].registerFactory(reuseIdentifier, std::move(factory));
}

std::shared_ptr<CollectionViewCell>
CollectionView::dequeueReusableCellWithReuseIdentifier_forIndexPath(const std::string& reuseIdentifier,
                                                                    IndexPath indexPath) {
    // As on the phone, a view comes out of the queue at its place in the layout, so what the data
    // source lays out in it fits the size it is shown at.
    auto cell = m_cells.dequeue(reuseIdentifier);
    if (!cell) {
        Log::warn("CollectionView: no cell registered for \"" + reuseIdentifier + "\" (item " +
                  indexPath.toString() + ")");
        cell = CollectionViewCell::create();
        cell->setReuseIdentifier(reuseIdentifier);
    }
    // A path outside the computed layout has an empty frame, and the cell then keeps the frame it
    // came with.
    if (Rect frame = frameForItemAtIndexPath(indexPath); !frame.isEmpty()) cell->setFrame(frame);
    return cell;
}

std::shared_ptr<CollectionReusableView>
CollectionView::dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(
    const std::string& kind, const std::string& reuseIdentifier, IndexPath indexPath) {
    // operator[] creates an empty pool for a kind that was never registered, so the lookup ends in
    // the fallback below.
    auto view = m_supplementary[kind].dequeue(reuseIdentifier);
    if (!view) {
        Log::warn("CollectionView: no " + kind + " view registered for \"" + reuseIdentifier +
                  "\" (section " + std::to_string(indexPath.section) + ")");
        view = CollectionReusableView::create();
        view->setReuseIdentifier(reuseIdentifier);
    }
    // The section is checked for being negative before the cast to size_t, which would turn -1
    // into a huge index.
    if (indexPath.section >= 0 && size_t(indexPath.section) < m_sections.size()) {
        const auto& section = m_sections[size_t(indexPath.section)];
        // Compares text, since kind is a std::string here. A kind other than the header's is given
        // the footer's frame.
        Rect frame = kind == CollectionElementKindSectionHeader ? section.header : section.footer;
        if (!frame.isEmpty()) view->setFrame(frame);
    }
    return view;
}

// Answers from the last computed layout, not from the data source: zero before the first layout
// and for a section out of range.
int CollectionView::numberOfItemsInSection(int section) const {
    return section >= 0 && section < numberOfSections() ? int(m_sections[size_t(section)].items.size()) : 0;
}

// Walks the sections with two cursors, m along the scrolling axis and c across it, so one loop
// serves both directions. Example: vertical, 320 wide, the default 50 x 50 items and spacing of
// 10, no insets or headers. Items start at c = 0, 60, 120, 180 and 240; the sixth would end at 300
// + 50 = 350, so it wraps to m = 60. Seven items make the section 110 high.
void CollectionView::computeLayout() {
    auto ds = dataSource();
    auto d = collectionDelegate();
    auto& l = *m_layout;
    bool vertical = l.scrollDirection == ScrollDirection::Vertical;
    // Main axis: the scrolling one. Cross axis: across the view, where lines wrap.
    auto main = [&](Size s) { return vertical ? s.height : s.width; };
    auto cross = [&](Size s) { return vertical ? s.width : s.height; };
    auto rect = [&](double c, double m, Size s) {
        return vertical ? Rect{c, m, s.width, s.height} : Rect{m, c, s.width, s.height};
    };
    double extent = vertical ? bounds().width() : bounds().height();
    double crossStart = vertical ? l.sectionInset.left : l.sectionInset.top;
    double crossEnd = extent - (vertical ? l.sectionInset.right : l.sectionInset.bottom);
    // Negative counts from the data source are taken as zero; without a data source the layout is
    // empty.
    int count = ds ? std::max(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
    m_sections.assign(size_t(count), {});
    double m = 0;
    for (int s = 0; s < count; ++s) {
        Section& section = m_sections[size_t(s)];
        // Headers and footers span the whole extent and ignore the section inset, which applies
        // only to the items between them.
        section.header = main(l.headerReferenceSize) > 0
                             ? rect(0, m,
                                    vertical ? Size{extent, l.headerReferenceSize.height}
                                             : Size{l.headerReferenceSize.width, extent})
                             : Rect{};
        m += main(l.headerReferenceSize) + (vertical ? l.sectionInset.top : l.sectionInset.left);
        double c = crossStart, lineExtent = 0;
        int items = std::max(0, ds->collectionView_numberOfItemsInSection(*this, s));
        for (int i = 0; i < items; ++i) {
            Size size = d ? d->collectionView_layout_sizeForItemAtIndexPath(*this, {s, i}) : l.itemSize;
            // The first item of a line stays even when it is too wide, as wrapping it would only
            // add an empty line's spacing. The 1e-9 keeps rounding errors from wrapping items that
            // exactly fill the line.
            if (c > crossStart && c + cross(size) > crossEnd + 1e-9) {
                m += lineExtent + l.minimumLineSpacing;
                c = crossStart;
                lineExtent = 0;
            }
            section.items.push_back(rect(c, m, size));
            c += cross(size) + l.minimumInteritemSpacing;
            // A line is as thick as its largest item; smaller items stay at its leading edge.
            lineExtent = std::max(lineExtent, main(size));
        }
        // The last line is added here without line spacing, since only a wrap adds that.
        m += lineExtent + (vertical ? l.sectionInset.bottom : l.sectionInset.right);
        section.footer = main(l.footerReferenceSize) > 0
                             ? rect(0, m,
                                    vertical ? Size{extent, l.footerReferenceSize.height}
                                             : Size{l.footerReferenceSize.width, extent})
                             : Rect{};
        m += main(l.footerReferenceSize);
    }
    m_loaded = true;
    // Remembered so that layoutSubviews can tell when the size, and with it the wrapping, has
    // changed.
    m_lastSize = bounds().size;
    setContentSize(vertical ? Size{extent, m} : Size{m, extent});
}

Rect CollectionView::frameForItemAtIndexPath(IndexPath indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section)) return {};
    return m_sections[size_t(indexPath.section)].items[size_t(indexPath.row)];
}

// Expects a point in content coordinates, like the stored frames. Where items overlap, the first
// in section and item order wins; gaps, headers and footers give no path.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) const {
    for (size_t s = 0; s < m_sections.size(); ++s)
        for (size_t i = 0; i < m_sections[s].items.size(); ++i)
            if (m_sections[s].items[i].contains(point)) return IndexPath{int(s), int(i)};
    return std::nullopt;
}

// Null for an item that is not on show, even if it exists in the layout.
std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath indexPath) const {
    auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (auto& [path, _] : m_visible)
        paths.push_back(path);
    return paths;
}

// The views go back to their pools before computeLayout, because the paths they were stored under
// may mean other items afterwards.
void CollectionView::reloadData() {
    for (auto& [_, cell] : m_visible) {
        cell->removeFromSuperview();
        cell->setIndexPath(std::nullopt);
        m_cells.enqueue(cell);
    }
    m_visible.clear();
    for (auto& [key, view] : m_visibleSupplementary) {
        view->removeFromSuperview();
        m_supplementary[key.first].enqueue(view);
    }
    m_visibleSupplementary.clear();
    computeLayout();
    Point offset = contentOffset();
    Point limited{std::clamp(offset.x, minimumOffset().x, maximumOffset().x),
                  std::clamp(offset.y, minimumOffset().y, maximumOffset().y)};
    // Shorter content can leave the offset past its end, so it is brought back into range, but not
    // under a finger that is still dragging.
    if (limited != offset && !isDragging()) setContentOffset(limited);
    layoutVisibleItems();
}

// The first layout loads the data, and a changed size reloads it because lines wrap at the view's
// extent.
void CollectionView::layoutSubviews() {
    if (!m_loaded || bounds().size != m_lastSize) {
        reloadData();
        return;
    }
    layoutVisibleItems();
}

void CollectionView::contentOffsetDidChange() {
    if (m_loaded) layoutVisibleItems();
}

// Brings the views in line with the visible rectangle. Views already on show are left alone, so
// repeated calls ask the data source only for what has newly appeared.
void CollectionView::layoutVisibleItems() {
    auto ds = dataSource();
    // Callbacks below may scroll or lay out this view; the flag makes such a nested call return
    // instead of changing m_visible in the middle of the loops.
    if (m_configuring || !ds) return;
    m_configuring = true;
    auto protector = self<CollectionView>();
    Rect visible = bounds();
    // Items that left.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // Departed cells are pooled before new ones are requested, so one pass can reuse them.
        if (frameForItemAtIndexPath(it->first).intersects(visible)) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        it->second->setIndexPath(std::nullopt);
        m_cells.enqueue(it->second);
        it = m_visible.erase(it);
    }
    for (size_t s = 0; s < m_sections.size(); ++s) {
        for (size_t i = 0; i < m_sections[s].items.size(); ++i) {
            IndexPath path{int(s), int(i)};
            Rect frame = m_sections[s].items[i];
            if (!frame.intersects(visible) || m_visible.count(path)) continue;
            auto cell = ds->collectionView_cellForItemAtIndexPath(*this, path);
            if (!cell) cell = CollectionViewCell::create();
            cell->setIndexPath(path);
            cell->setFrame(frame);
            // Index 0 puts cells behind the section views, which are added on top.
            if (cell->superview().get() != this) insertSubview_atIndex(cell, 0);
            // Stored before the delegate is told, so cellForItemAtIndexPath already finds the cell
            // during that call.
            m_visible[path] = cell;
            if (auto d = collectionDelegate())
                d->collectionView_willDisplayCell_forItemAtIndexPath(*this, *cell, path);
            // Comes after the delegate call so that changes made there are laid out too.
            cell->layoutIfNeeded();
        }
        for (const char* kind : {CollectionElementKindSectionHeader, CollectionElementKindSectionFooter}) {
            // Compares pointers, which works because the loop takes its values from these same
            // constants.
            Rect frame =
                kind == CollectionElementKindSectionHeader ? m_sections[s].header : m_sections[s].footer;
            auto key = std::make_pair(std::string(kind), int(s));
            auto it = m_visibleSupplementary.find(key);
            bool shows = !frame.isEmpty() && frame.intersects(visible);
            if (!shows && it != m_visibleSupplementary.end()) {
                it->second->removeFromSuperview();
                m_supplementary[kind].enqueue(it->second);
                m_visibleSupplementary.erase(it);
            } else if (shows && it == m_visibleSupplementary.end()) {
                auto view = ds->collectionView_viewForSupplementaryElementOfKind_atIndexPath(*this, kind,
                                                                                             {int(s), 0});
                // Nothing is recorded for a null view, so the data source is asked again on the
                // next pass.
                if (!view) continue;
                view->setFrame(frame);
                addSubview(view);
                m_visibleSupplementary[key] = view;
            }
        }
    }
    m_configuring = false;
}

void CollectionView::scrollToItemAtIndexPath(IndexPath indexPath, bool animated) {
    // Allows scrolling to an item before the first layout pass has run.
    if (!m_loaded) computeLayout();
    Rect frame = frameForItemAtIndexPath(indexPath);
    if (frame.isEmpty()) return;
    scrollRectToVisible(frame, animated);
}

// Reports the tap as unhandled when it hits no item. The view is held while the delegate runs,
// since selecting an item may close the screen that owns it.
bool CollectionView::handleTap(Point point) {
    auto path = indexPathForItemAtPoint(point);
    if (!path) return false;
    auto protector = self<CollectionView>();
    if (auto d = collectionDelegate()) d->collectionView_didSelectItemAtIndexPath(*this, *path);
    return true;
}

std::vector<std::shared_ptr<View>> CollectionView::inspectionSubviews() const {
    auto views = subviews();
    // Cells are inserted at the back, so subview order says little about position; sorting by y
    // and then x gives reading order.
    std::stable_sort(views.begin(), views.end(), [](const auto& a, const auto& b) {
        return a->frame().y() != b->frame().y() ? a->frame().y() < b->frame().y()
                                                : a->frame().x() < b->frame().x();
    });
    return views;
}

} // namespace platform
