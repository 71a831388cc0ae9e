/*
 * Puts a controller on a real window and reads back what it shows. The constructor builds a
 * navigation stack in a window and points the shared image loader at a map that serve() fills;
 * show() then pushes the controller and plays a second of the clock. The remaining helpers are
 * static and work on the row or window they are handed, or on whatever alert is up. The map lives
 * behind a shared pointer that the loader's fetcher also holds, so a late fetch stays valid after
 * the rig has gone.
 */
#include "tests/app/Account/FeedbackRig.h"
#include "tests/apphelp/OnScreen.h"

#include "Account/FeedbackController.h"
#include "Account/ShakeAndCutter.h"
#include "app/Scenes.h"
#include "platform/foundation/Files.h"
#include "platform/graphics/Canvas.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "tests/support/SolidPng.h"

#include <algorithm>
#include <cmath>

namespace veltrox::test {

FeedbackRig::FeedbackRig() {
    registerMainStoryboard();
    (void)platform::Files::createDirectories(env.sandbox().caches());
    // A blank controller is the root, so what show() pushes has a page beneath it and can be
    // popped.
    nav = platform::NavigationController::create(platform::ViewController::create());
    window = platform::Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    platform::RemoteImageLoader::shared()->setFetcher(
        [served = m_served](const std::string& url) -> platform::Result<std::vector<uint8_t>> {
            // The bytes are copied into the result before the guard lets go, so a serve() on
            // another thread cannot change them halfway.
            std::lock_guard lock(served->mutex);
            auto found = served->bytes.find(url);
            if (found == served->bytes.end())
                return platform::Error{"FeedbackRig", 404, url + ": not served"};
            return found->second;
        });
}

FeedbackRig::~FeedbackRig() {
    // env is declared first and so destroyed last; the pages are released while it still exists.
    nav.reset();
    window.reset();
}

void FeedbackRig::serve(const std::string& url, const std::shared_ptr<platform::Image>& image) {
    auto png = image->pngData();
    // A failed assertion leaves serve() but not the calling test, which then gets the 404 answer
    // for this address.
    ASSERT_TRUE(png.ok());
    std::lock_guard lock(m_served->mutex);
    m_served->bytes[url] = png.value();
}

std::string FeedbackRig::textIn(const platform::View& row, const std::string& id) {
    // A view with this id that is not a label also reads as "<hidden>", because the cast gives
    // null.
    auto label = std::dynamic_pointer_cast<platform::Label>(idIn(row, id));
    return label ? label->text() : "<hidden>";
}

std::shared_ptr<platform::ImageView> FeedbackRig::imageIn(const platform::View& row, const std::string& id) {
    return std::dynamic_pointer_cast<platform::ImageView>(idIn(row, id));
}

void FeedbackRig::show(const std::shared_ptr<platform::ViewController>& controller) {
    nav->pushViewController(controller, false);
    env.advance(1.0);
}

std::shared_ptr<platform::Image> FeedbackRig::photo(platform::Color color, int width, int height) {
    platform::Canvas canvas({double(width), double(height)}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(color);
    canvas.fillRect({0, 0, double(width), double(height)});
    return canvas.makeImage();
}

platform::Image::Bytes FeedbackRig::solidPng(int width, int height, platform::Color color) {
    // Expects components from 0 to 1 and rounds to the nearest byte: 0.5 * 255 = 127.5 becomes
    // 128.
    auto channel = [](double value) { return uint8_t(std::lround(value * 255)); };
    return platform::test::solidPng(uint32_t(width), uint32_t(height), channel(color.red),
                                    channel(color.green), channel(color.blue));
}

std::shared_ptr<platform::Image> FeedbackRig::squareOnWidePhoto() {
    platform::Canvas canvas({400, 300}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(platform::Color::white());
    canvas.fillRect({0, 0, 400, 300});
    canvas.setFillColor(platform::Color::black());
    // Centred: (400 - 150) / 2 = 125 and (300 - 150) / 2 = 75. Squashed into 100 by 100, the
    // square becomes 37.5 wide and 50 high.
    canvas.fillRect({125, 75, 150, 150});
    return canvas.makeImage();
}

std::string FeedbackRig::alertMessage() {
    auto alert = platform::Inspector::find<platform::Alert>();
    return alert ? alert->message() : std::string();
}

std::vector<std::string> FeedbackRig::toastsOn(const platform::Window& window) {
    std::vector<std::string> texts;
    auto views = window.subviews();
    // A toast is a rounded black box on the window holding one label.
    for (size_t i = 1; i < views.size(); ++i) {
        // The first subview is passed over, so a window with fewer than two subviews gives an
        // empty list.
        const auto& box = views[i];
        if (box->subviews().size() != 1 || box->backgroundColor() != platform::Color::black() ||
            box->cornerRadius() != 5)
            continue;
        if (auto label = std::dynamic_pointer_cast<platform::Label>(box->subviews()[0]))
            texts.push_back(label->text());
    }
    return texts;
}

} // namespace veltrox::test
