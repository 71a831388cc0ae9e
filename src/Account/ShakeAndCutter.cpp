/*
 * Turns a finished shake into a screenshot file and a pushed feedback scene. install stores the
 * flags and sets one handler for view controllers, which leads to motionEnded; that marks the
 * shake as open, captures the key window, plays the tone and pushes the scene. The feedback screen
 * later loads the file through screenshot and clears the mark when it has disappeared. The flags
 * and the renderer live in function-local statics that the static methods share.
 */
#include "Account/ShakeAndCutter.h"

#include "platform/device/SystemSound.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {
std::shared_ptr<platform::Image> renderWithViewRenderer(const platform::View& view) {
    return platform::ViewRenderer::render(view, 1.0);
}
// Returns a reference to the one stored renderer, so setRenderer can replace it in place and
// cutterViewToDocument picks up the change on its next call.
ShakeAndCutter::Renderer& renderer() {
    static ShakeAndCutter::Renderer instance = renderWithViewRenderer;
    return instance;
}
} // namespace

namespace {
std::shared_ptr<ShakeFlags>& installedFlags() {
    static std::shared_ptr<ShakeFlags> instance;
    return instance;
}
} // namespace

std::shared_ptr<ShakeFlags> ShakeAndCutter::flags() {
    return installedFlags();
}

namespace {
void registerReset() {
    // The static initialiser runs once per process, so repeated calls from install and setRenderer
    // add a single reset entry.
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&ShakeAndCutter::resetForTesting);
}
} // namespace

void ShakeAndCutter::resetForTesting() {
    uninstall();
    setRenderer({});
}

void ShakeAndCutter::install(std::shared_ptr<ShakeFlags> f) {
    registerReset();
    installedFlags() = std::move(f);
    platform::ViewController::setShakeHandler(
        [](platform::ViewController& receiver) { motionEnded(receiver); });
}

void ShakeAndCutter::uninstall() {
    platform::ViewController::setShakeHandler({});
    installedFlags() = nullptr;
}

void ShakeAndCutter::setRenderer(Renderer r) {
    registerReset();
    renderer() = r ? std::move(r) : Renderer(renderWithViewRenderer);
}

std::string ShakeAndCutter::screenshotPath() {
    return platform::Sandbox::current().caches() + "/feedback.png";
}

void ShakeAndCutter::motionEnded(platform::ViewController& receiver) {
    auto f = flags();
    // A shake while the mark is set returns before the capture, so the file is not overwritten by
    // a picture of the feedback screen itself.
    if (!f || f->isShake()) return;
    f->setShake(true);
    (void)cutterViewToDocument(); // a failed capture leaves the previous screenshot
    platform::SystemSound::shared().play(kShakeSound);
    auto nav = receiver.navigationController();
    if (!nav) return;
    nav->pushViewController(platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(
                                "shakeFeedbackController"),
                            true);
}

std::shared_ptr<platform::Image> ShakeAndCutter::screenshot() {
    // Two limits apply: the file's length is bounded before it is read, and the pixel count (1242
    // x 2208 = 2742336) when it is decoded, since a short file can still describe a huge picture.
    auto bytes = platform::Files::readKept(
        screenshotPath(), platform::RemoteImageLoader::largestEncodedBytes(kLargestShotPixels));
    if (!bytes.ok()) return nullptr;
    auto shot = platform::Image::fromDataLimited(
        std::span(reinterpret_cast<const uint8_t*>(bytes.value().data()), bytes.value().size()),
        kLargestShotPixels);
    return shot.ok() ? shot.value() : nullptr;
}

platform::Result<void> ShakeAndCutter::cutterViewToDocument() {
    auto window = platform::Window::keyWindow();
    if (!window) return platform::Error{"ShakeAndCutter", 1, "no key window"};
    if (!renderer()) return platform::Error{"ShakeAndCutter", 2, "no screen renderer"};
    // Rendering and encoding both finish before the file is touched, so each early return leaves
    // the earlier screenshot in place.
    auto shot = renderer()(*window);
    if (!shot) return platform::Error{"ShakeAndCutter", 3, "the screen could not be rendered"};
    auto png = shot->pngData();
    if (!png.ok()) return png.error();
    return platform::Files::writeAtomically(screenshotPath(), png.value());
}

} // namespace veltrox
