// An item of a collection view: a content view for the app's subviews, a background view and the
// selected state.
#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace platform {

class CollectionViewCell : public CollectionReusableView {
public:
    static std::shared_ptr<CollectionViewCell> create(Rect frame = {});

    // The content view (installed in the cell on first use).
    std::shared_ptr<View> contentView();
    std::shared_ptr<View> backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View> view);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    void prepareForReuse() override { m_selected = false; }

    void layoutSubviews() override;
    std::string inspectionLine() const override;
    bool inspectsSubviews() const override { return false; }
    std::string className() const override { return "CollectionViewCell"; }

protected:
    explicit CollectionViewCell(Rect frame);

private:
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<View> m_backgroundView;
    bool m_selected = false;
};

} // namespace platform
