// A push button: title, title colour, image and background image per control state, a title
// font and insets. A value missing for the current state falls back to the selected, then
// highlighted, then normal value. Custom buttons default to a white title, system buttons to the
// tint colour.
//
//     auto btn = Button::create(ButtonType::Custom, {0, 0, 320, 44});
//     btn->setTitle("登录", ControlState::Normal);
//     btn->addTarget(weak_from_this(), ControlEvent::TouchUpInside, [this](Control&) { onLoginClick(); });
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"

#include <map>
#include <optional>

namespace platform {

class Image;

enum class ButtonType { Custom, System };

class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom, Rect frame = {});

    ButtonType buttonType() const { return m_type; }

    void setTitle(std::string title, ControlState state = ControlState::Normal);
    // The title set for exactly `state` ("" when none).
    std::string title(ControlState state = ControlState::Normal) const;
    std::string currentTitle() const;
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    Color titleColor(ControlState state) const;
    Color currentTitleColor() const;
    void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> image(ControlState state) const;
    std::shared_ptr<Image> currentImage() const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> backgroundImage(ControlState state) const;
    std::shared_ptr<Image> currentBackgroundImage() const;

    // By default the system font of 15 points (17 for system buttons).
    Font titleFont() const { return m_titleFont; }
    void setTitleFont(Font font) { m_titleFont = std::move(font); }
    EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(EdgeInsets insets) { m_contentInsets = insets; }
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(EdgeInsets insets) { m_titleInsets = insets; }
    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(EdgeInsets insets) { m_imageInsets = insets; }

    Size sizeThatFits(Size size) const override;
    std::string displayedText() const override { return currentTitle(); }
    std::string inspectionLine() const override;
    std::string className() const override { return "Button"; }
    // Out of the window, the images are on no screen: their pixels may go (ImageSweep).
    void didMoveToWindow() override;

protected:
    Button(ButtonType type, Rect frame);

private:
    template <typename T> std::optional<T> lookup(const std::map<ControlState, T>& values) const;

    ButtonType m_type;
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color> m_titleColors;
    std::map<ControlState, std::shared_ptr<Image>> m_images;
    std::map<ControlState, std::shared_ptr<Image>> m_backgroundImages;
    Font m_titleFont;
    EdgeInsets m_contentInsets, m_titleInsets, m_imageInsets;
};

} // namespace platform
