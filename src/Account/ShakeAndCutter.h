// Shake feedback from any screen: a finished shake on a controller (while the shake screen is not
// already open) captures the key window into "feedback.png" in the caches folder, plays the shake
// tone and pushes the scene "shakeFeedbackController" on the controller's navigation stack.
#pragma once

#include "Account/ShakeFlags.h"

#include "platform/foundation/Error.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veltrox {

class ShakeAndCutter {
public:
    // Makes every view controller answer a shake; `flags` says whether a shake is accepted.
    static void install(std::shared_ptr<ShakeFlags> flags);
    static void uninstall();
    // The installed flags; null when none are installed (a shake is then refused).
    static std::shared_ptr<ShakeFlags> flags();

    // What one controller does with a finished shake.
    static void motionEnded(platform::ViewController& receiver);
    // Writes the key window, rendered at scale 1, to "feedback.png" (atomically).
    static platform::Result<void> cutterViewToDocument();
    static std::string screenshotPath();
    // The screenshot file's picture (scale 1); nullptr when there is none or it is no picture within
    // kLargestShotPixels. A file that is a link, no regular file or longer than such a picture takes
    // is set aside as damaged (Files::readKept), and a shake writes the next one anew.
    static std::shared_ptr<platform::Image> screenshot();
    // The most pixels a screenshot file is taken with: the largest screen the app lays out (414 x 736
    // points) at its scale 3, so that a shot rendered at any scale up to the screen's fits.
    static constexpr uint64_t kLargestShotPixels = 1242 * 2208;

    // The screenshot of a view tree at scale 1 (pixel size = the view's size in points); by default the
    // view renderer.
    using Renderer = std::function<std::shared_ptr<platform::Image>(const platform::View&)>;
    static void setRenderer(Renderer renderer); // an empty one restores the default
    // Tests: nothing installed and the default renderer; run by the test environment
    // (platform::ProcessState).
    static void resetForTesting();

    static constexpr int kShakeSound = 1108;
};

} // namespace veltrox
