// A view a collection view hands out again once it scrolled away: cells and section headers and
// footers.
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

class CollectionReusableView : public View {
public:
    static std::shared_ptr<CollectionReusableView> create(Rect frame = {}) {
        return std::shared_ptr<CollectionReusableView>(new CollectionReusableView(frame));
    }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    virtual void prepareForReuse() {}
    // Set by the collection view.
    std::optional<IndexPath> indexPath() const { return m_indexPath; }
    void setIndexPath(std::optional<IndexPath> indexPath) { m_indexPath = indexPath; }
    std::string className() const override { return "CollectionReusableView"; }

protected:
    explicit CollectionReusableView(Rect frame) : View(frame) {}

private:
    std::string m_reuseIdentifier;
    std::optional<IndexPath> m_indexPath;
};

} // namespace platform
