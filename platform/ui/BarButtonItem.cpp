/*
 * Builds bar items and runs their target-action. The factories fill a new item directly, while
 * setters for title, image, tint and enabled state call changed() so that a listening bar can
 * update. perform() reads the enabled flag, target and action at the tap, so setTarget() notifies
 * nobody.
 */
#include "platform/ui/BarButtonItem.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::string title, std::weak_ptr<const void> target,
                                                     Action action) {
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->m_title = std::move(title);
    item->setTarget(std::move(target), std::move(action));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithImage(std::shared_ptr<Image> image,
                                                              std::weak_ptr<const void> target,
                                                              Action action) {
    auto item = create({}, std::move(target), std::move(action));
    item->m_image = std::move(image);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithCustomView(std::shared_ptr<View> view) {
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->m_customView = std::move(view);
    return item;
}

void BarButtonItem::setTitle(std::string title) {
    if (title == m_title) return;
    m_title = std::move(title);
    changed();
}

void BarButtonItem::setImage(std::shared_ptr<Image> image) {
    m_image = std::move(image);
    changed();
}

void BarButtonItem::setTintColor(Color color) {
    m_tint = color;
    changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    changed();
}

void BarButtonItem::setTarget(std::weak_ptr<const void> target, Action action) {
    m_target = WeakTarget(std::move(target));
    m_action = std::move(action);
}

void BarButtonItem::perform() {
    if (!m_enabled || !m_action) return;
    // The action may drop the last outside reference to this item, so the item holds itself until
    // the call returns.
    auto protector = shared_from_this();
    auto keep = m_target.hold();
    if (!keep) return;
    // Runs a copy, since an action that calls setTarget() on this item would otherwise replace the
    // function object while it executes.
    auto action = m_action;
    action(*this);
}

} // namespace platform
