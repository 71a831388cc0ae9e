// A grid of items in sections, placed by a flow layout. As with tables, only items inside the
// visible rectangle have cells; cells and headers are registered by reuse identifier and reused.
#pragma once

#include "platform/ui/CellReusePool.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ScrollView.h"

#include <map>
#include <vector>

namespace platform {

class CollectionView;

// These values are also the keys of m_supplementary, so views must be registered under the same
// text to be found.
inline constexpr const char* CollectionElementKindSectionHeader = "header";
inline constexpr const char* CollectionElementKindSectionFooter = "footer";

// Supplies counts during computeLayout and views during layoutVisibleItems, so the counts must
// still hold when the views are asked for.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int collectionView_numberOfItemsInSection(CollectionView&, int section) = 0;
    // Called when an item comes into view, not for the whole content. A null result is replaced by
    // a plain cell.
    virtual std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(CollectionView&,
                                                                                      IndexPath) = 0;
    // The path holds the section, with 0 as its item. It is called only where the layout reserves
    // a non-empty header or footer frame; null leaves that space blank.
    virtual std::shared_ptr<CollectionReusableView>
    collectionView_viewForSupplementaryElementOfKind_atIndexPath(CollectionView&, const std::string&,
                                                                 IndexPath) {
        return nullptr;
    }
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // Asked for each item of each section whenever the layout is computed, visible or not, so it
    // should be cheap.
    virtual Size collectionView_layout_sizeForItemAtIndexPath(CollectionView& view, IndexPath);
    virtual void collectionView_didSelectItemAtIndexPath(CollectionView&, IndexPath) {}
    // The cell already has its path, frame and superview here, and is laid out right after.
    virtual void collectionView_willDisplayCell_forItemAtIndexPath(CollectionView&, CollectionViewCell&,
                                                                   IndexPath) {}
};

class CollectionView : public ScrollView {
public:
    static std::shared_ptr<CollectionView> create(Rect frame,
                                                  std::shared_ptr<CollectionViewFlowLayout> layout);

    // Changes to the returned object show only once the layout is computed again, for example by
    // reloadData.
    std::shared_ptr<CollectionViewFlowLayout> collectionViewLayout() const { return m_layout; }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return m_dataSource.lock(); }
    // Does not reload: the frames of the previous source remain until the next reloadData.
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
        m_dataSource = std::move(dataSource);
    }
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return m_collectionDelegate.lock(); }
    // The delegate is also the scroll view's delegate.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    // Must come before the first dequeue with this identifier, or a plain cell is used.
    void registerCell(const std::string& reuseIdentifier, CellReusePool<CollectionViewCell>::Factory factory);
    void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                   CellReusePool<CollectionReusableView>::Factory factory);
    // An unregistered identifier is a programming error: reported on stderr, a plain cell stands in.
    std::shared_ptr<CollectionViewCell>
    dequeueReusableCellWithReuseIdentifier_forIndexPath(const std::string& reuseIdentifier,
                                                        IndexPath indexPath);
    // Sets the frame only if the section exists in the layout and has a non-empty frame for this
    // kind.
    std::shared_ptr<CollectionReusableView>
    dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(
        const std::string& kind, const std::string& reuseIdentifier, IndexPath indexPath);

    // Call after the data or the layout's properties change. It also returns the visible cells to
    // the pool, so cell pointers kept from before may come to show other items.
    void reloadData();
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItemsInSection(int section) const;
    Rect frameForItemAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    void scrollToItemAtIndexPath(IndexPath indexPath, bool animated);
    size_t madeCellCount() const { return m_cells.madeCount(); }

    bool handleTap(Point point) override;
    void layoutSubviews() override;
    std::vector<std::shared_ptr<View>> inspectionSubviews() const override;
    std::string className() const override { return "CollectionView"; }

protected:
    CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
    void contentOffsetDidChange() override;

private:
    // Frames of one section in content coordinates; an empty header or footer means there is none.
    struct Section {
        std::vector<Rect> items;
        Rect header, footer;
    };
    void computeLayout();
    void layoutVisibleItems();

    // The constructor makes a default layout when given null, so this can be used unchecked.
    std::shared_ptr<CollectionViewFlowLayout> m_layout;
    // Weak, so an owner of this view can be its data source without a reference cycle.
    std::weak_ptr<CollectionViewDataSource> m_dataSource;
    std::weak_ptr<CollectionViewDelegate> m_collectionDelegate;
    CellReusePool<CollectionViewCell> m_cells;
    std::map<std::string, CellReusePool<CollectionReusableView>> m_supplementary; // by kind
    std::vector<Section> m_sections;
    // Cells on show by path. A cell leaves this map when it goes back to m_cells.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> m_visible;
    // Keyed by kind and section number.
    std::map<std::pair<std::string, int>, std::shared_ptr<CollectionReusableView>> m_visibleSupplementary;
    // Set by computeLayout; until then offset changes bring in no cells.
    bool m_loaded = false;
    // True while layoutVisibleItems runs, to stop it from entering itself.
    bool m_configuring = false;
    // Bounds size the layout was computed for; -1 matches no real size.
    Size m_lastSize{-1, -1};
};

} // namespace platform
