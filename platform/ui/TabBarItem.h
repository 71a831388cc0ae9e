// A controller's entry in a tab bar: title, image, selected image, badge and tag.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;

// Holds the values a tab bar draws and reports changes to a single listener. The setters for the
// title, images and badge end in changed(), so the bar can lay itself out again without polling.
class TabBarItem {
public:
    static std::shared_ptr<TabBarItem> create(std::string title = {}, std::shared_ptr<Image> image = nullptr,
                                              std::shared_ptr<Image> selectedImage = nullptr, int tag = 0) {
        // The fields are written directly, as nobody can be listening to an item that is still
        // being made.
        auto item = std::shared_ptr<TabBarItem>(new TabBarItem());
        item->m_title = std::move(title);
        item->m_image = std::move(image);
        item->m_selectedImage = std::move(selectedImage);
        item->m_tag = tag;
        return item;
    }

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) {
        m_title = std::move(title);
        changed();
    }
    std::shared_ptr<Image> image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image) {
        m_image = std::move(image);
        changed();
    }
    std::shared_ptr<Image> selectedImage() const { return m_selectedImage; }
    void setSelectedImage(std::shared_ptr<Image> image) {
        m_selectedImage = std::move(image);
        changed();
    }
    // No badge when unset; an empty text shows a dot-less empty badge, as on the phone.
    const std::optional<std::string>& badgeValue() const { return m_badge; }
    void setBadgeValue(std::optional<std::string> badge) {
        m_badge = std::move(badge);
        changed();
    }
    int tag() const { return m_tag; }
    // Sends no change: the tag is not drawn, and a bar copies it to the button at its next layout.
    void setTag(int tag) { m_tag = tag; }

    // There is one slot, so a new callback replaces the previous one, and an empty function
    // detaches the listener. An item shared by two bars would report only to the last one that set
    // it.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    TabBarItem() = default;
    void changed() {
        if (m_onChange) m_onChange();
    }
    std::string m_title;
    std::shared_ptr<Image> m_image, m_selectedImage;
    std::optional<std::string> m_badge;
    int m_tag = 0;
    std::function<void()> m_onChange;
};

} // namespace platform
