// A button of a navigation bar: a title, an image or a custom view, with a tint and a
// target-action. The bar shows it as a button view; a tap runs the action (the target, held
// weakly, is kept alive while it runs).
//
//     navigationItem()->setRightBarButtonItem(BarButtonItem::create("编辑", self<T>(), &T::toggleEditing));
#pragma once

#include "platform/foundation/Bind.h"
#include "platform/graphics/Color.h"
#include "platform/ui/WeakTarget.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;
class View;

enum class BarButtonItemStyle { Plain, Done };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> create(std::string title, std::weak_ptr<const void> target = {},
                                                 Action action = {});
    static std::shared_ptr<BarButtonItem>
    createWithImage(std::shared_ptr<Image> image, std::weak_ptr<const void> target = {}, Action action = {});
    // A titled item calling `method` (with or without the item) on the receiver:
    //     BarButtonItem::create("编辑", self<T>(), &T::toggleEditing)
    template <typename T, ReceiverMethod<T, BarButtonItem&> M>
    static std::shared_ptr<BarButtonItem> create(std::string title, const std::shared_ptr<T>& receiver,
                                                 M method) {
        return create(std::move(title), std::weak_ptr<const void>(receiver),
                      Action(bindWeak(receiver, std::move(method))));
    }
    static std::shared_ptr<BarButtonItem> createWithCustomView(std::shared_ptr<View> view);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    std::shared_ptr<Image> image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image);
    std::shared_ptr<View> customView() const { return m_customView; }
    BarButtonItemStyle style() const { return m_style; }
    void setStyle(BarButtonItemStyle style) { m_style = style; }
    // Unset: the bar's tint colour.
    std::optional<Color> tintColor() const { return m_tint; }
    void setTintColor(Color color);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setTarget(std::weak_ptr<const void> target, Action action);

    // Runs the action (a tap on the item's button). Nothing when disabled or the target died.
    void perform();

    // The bar showing the item is told of changes (set by the navigation bar).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    BarButtonItem() = default;
    void changed() {
        if (m_onChange) m_onChange();
    }
    std::string m_title;
    std::shared_ptr<Image> m_image;
    std::shared_ptr<View> m_customView;
    BarButtonItemStyle m_style = BarButtonItemStyle::Plain;
    std::optional<Color> m_tint;
    bool m_enabled = true;
    int m_tag = 0;
    WeakTarget m_target;
    Action m_action;
    std::function<void()> m_onChange;
};

} // namespace platform
