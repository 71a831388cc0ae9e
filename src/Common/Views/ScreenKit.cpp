#include "Common/Views/ScreenKit.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace veltrox {

double ScreenKit::hairline() {
    return 1.0 / platform::Screen::main().scale();
}

std::shared_ptr<platform::Label> ScreenKit::label(double size, platform::Color colour, std::string text,
                                                  platform::Rect frame) {
    auto made = platform::Label::create(frame, std::move(text));
    made->setFont(platform::Font::systemFont(size));
    made->setTextColor(colour);
    return made;
}

std::shared_ptr<platform::Label> ScreenKit::centredLabel(double size, platform::Color colour,
                                                         std::string text, platform::Rect frame) {
    auto made = label(size, colour, std::move(text), frame);
    made->setTextAlignment(platform::TextAlignment::Center);
    return made;
}

} // namespace veltrox
