// What the feedback screens' tests stand on, held by each fixture: a window with a navigation stack, on the
// manual clock in a fresh sandbox, and small photos. The app's image loader fetches from the rig: an address
// given to serve() answers that photo, any other fails as an unreachable address would.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace veltrox::test {

class FeedbackRig {
public:
    FeedbackRig();
    // Ends with the app fixtures' check: the loop at rest, no web view alive.
    ~FeedbackRig();
    FeedbackRig(const FeedbackRig&) = delete;
    FeedbackRig& operator=(const FeedbackRig&) = delete;

    // `controller` pushed on the window's navigation stack, on screen.
    void show(const std::shared_ptr<platform::ViewController>& controller);
    // A photo of one colour.
    static std::shared_ptr<platform::Image> photo(platform::Color color, int width = 8, int height = 6);
    // A photo of one colour as the PNG file of an album: one bit a pixel and its palette's colour, so
    // that a phone camera's 48-megapixel photo is a few megabytes to make and to read.
    static platform::Image::Bytes solidPng(int width, int height, platform::Color color);
    // A 4:3 photo, white with a black square in its middle: drawn squashed into a square, the black
    // shows as an upright rectangle.
    static std::shared_ptr<platform::Image> squareOnWidePhoto();
    // The toasts shown on the rig's window (on `window`), oldest first.
    std::vector<std::string> toasts() const { return toastsOn(*window); }
    static std::vector<std::string> toastsOn(const platform::Window& window);
    // The message of the alert on show ("" when none).
    static std::string alertMessage();
    std::string caches() const { return env.sandbox().caches(); }
    // Photo `image` (PNG) at address `url` for the image loader.
    void serve(const std::string& url, const std::shared_ptr<platform::Image>& image);

    // What a feedback row on the window shows, through the inspector: the label of accessibility id
    // `id` in `row` ("feedbackText", "feedbackDate"; "<hidden>" when none shows), and the image view
    // ("replyMark", "ownMark", "feedbackPhoto1".."3"; nullptr while hidden).
    static std::string textIn(const platform::View& row, const std::string& id);
    static std::shared_ptr<platform::ImageView> imageIn(const platform::View& row, const std::string& id);

    platform::test::TestEnvironment env;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;

private:
    struct Served {
        std::mutex mutex; // the loader fetches on its own queue
        std::map<std::string, std::vector<uint8_t>> bytes;
    };
    std::shared_ptr<Served> m_served = std::make_shared<Served>();
};

} // namespace veltrox::test
