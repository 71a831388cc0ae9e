/*
 * Builds a cell from a content view that follows the cell's bounds and an optional background
 * behind it, and describes it in one line of text for inspection.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(Rect frame) {
    return std::shared_ptr<CollectionViewCell>(new CollectionViewCell(frame));
}

CollectionViewCell::CollectionViewCell(Rect frame)
    : CollectionReusableView(frame), m_contentView(View::create(frame)) {}

std::shared_ptr<View> CollectionViewCell::contentView() {
    // Checked on each call, so a content view that was taken out is put back.
    if (m_contentView->superview().get() != this) addSubview(m_contentView);
    return m_contentView;
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (m_backgroundView) m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    // Index 0 keeps the background behind the content view, whichever was installed first.
    if (m_backgroundView) insertSubview_atIndex(m_backgroundView, 0);
    setNeedsLayout();
}

void CollectionViewCell::layoutSubviews() {
    contentView()->setFrame(bounds());
    if (m_backgroundView) m_backgroundView->setFrame(bounds());
}

std::string CollectionViewCell::inspectionLine() const {
    std::string line = "item";
    if (auto path = indexPath()) line += " " + path->toString();
    line += ":";
    auto texts = descendantTexts();
    // Texts "A" and "B" in a selected cell without a path give "item: A | B (selected)".
    for (size_t i = 0; i < texts.size(); ++i)
        line += (i ? " | " : " ") + texts[i];
    if (m_selected) line += " (selected)";
    return line;
}

} // namespace platform
