// A window with a navigation stack, on the manual clock in a fresh sandbox, and small photos.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace veltrox::test {

class FeedbackFixture : public ::testing::Test {
protected:
    FeedbackFixture();
    ~FeedbackFixture() override;

    // `controller` pushed on the window's navigation stack, on screen.
    void show(const std::shared_ptr<platform::ViewController>& controller);
    // A photo of one colour.
    static std::shared_ptr<platform::Image> photo(platform::Color color, int width = 8, int height = 6);
    // The toasts shown on the key window, oldest first.
    std::vector<std::string> toasts() const;
    // The message of the alert on show ("" when none).
    std::string alertMessage() const;
    std::string caches() const { return env.sandbox().caches(); }

    platform::test::TestEnvironment env;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

} // namespace veltrox::test
