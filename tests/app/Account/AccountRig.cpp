/*
 * Puts the app's scenes into a key window for the account tests and reads back what that window
 * shows. The rig registers the storyboard, then showScene or showPushed builds the window, and the
 * free helpers look at whichever window is key at the time of the call. They keep no state of
 * their own, so a scene must be shown before they can find anything.
 */
#include "tests/app/Account/AccountRig.h"

#include "app/Scenes.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

#include <algorithm>

namespace veltrox::test {

using namespace platform;

AccountRig::AccountRig() {
    // Registration is idempotent, so every rig can repeat it within one test process.
    registerMainStoryboard();
    // The guide has been seen unless a test says otherwise.
    UserDefaults::standard().setString("first", "1");
}

AccountRig::~AccountRig() = default;

// The pixel height is the height in points times the scale: 568 x 2 = 1136 and 736 x 3 = 2208. A
// height without a case of its own gets the default screen, 667 x 2 = 1334, without any error.
void setScreen(int pixelHeight) {
    switch (pixelHeight) {
    case 960:
        Screen::main().setSize({320, 480}, 2);
        break;
    case 1136:
        Screen::main().setSize({320, 568}, 2);
        break;
    case 2208:
        Screen::main().setSize({414, 736}, 3);
        break;
    default:
        Screen::main().setSize({375, 667}, 2);
    }
}

std::shared_ptr<ViewController> AccountRig::showScene(const std::string& id) {
    auto scene = Storyboard::named("Main")->instantiateViewControllerWithIdentifier(id);
    window = Window::create();
    window->setRootViewController(scene);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // Advancing by zero leaves the virtual time where it is, so a test starts from the same moment
    // it set up.
    env.advance(0);
    return scene;
}

void AccountRig::showPushed(const std::shared_ptr<ViewController>& controller) {
    auto nav = NavigationController::create(controller);
    window = Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    env.advance(0);
}

std::shared_ptr<ViewController> root() {
    auto key = Window::keyWindow();
    return key ? key->rootViewController() : nullptr;
}

// Walks down from the root until nothing lies further in front. At each step a presented
// controller goes before a navigation stack's top, because it covers the whole stack. Other
// containers, such as a tab bar controller, are not entered, and an empty stack gives null.
std::shared_ptr<ViewController> frontController() {
    auto controller = root();
    while (controller) {
        if (auto presented = controller->presentedViewController())
            controller = presented;
        else if (auto nav = std::dynamic_pointer_cast<NavigationController>(controller))
            controller = nav->topViewController();
        else
            break;
    }
    return controller;
}

// The placeholder serves as the inspector's id for the field. The result is null when nothing has
// that id or the view found is not a text field.
std::shared_ptr<TextField> field(const std::string& placeholder) {
    return std::dynamic_pointer_cast<TextField>(Inspector::findId(placeholder));
}

// A label may carry the same text as a button, so the matches are searched for the first that
// really is a button.
std::shared_ptr<Button> button(const std::string& title) {
    for (auto& view : Inspector::findAllText(title))
        if (auto b = std::dynamic_pointer_cast<Button>(view)) return b;
    return nullptr;
}

bool shows(const std::string& text) {
    return Inspector::findText(text) != nullptr;
}

// Only labels directly inside a layer above the root view are collected; one nested deeper is not
// seen.
std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    auto key = Window::keyWindow();
    if (!key) return texts;
    const auto& layers = key->subviews();
    for (size_t i = 1; i < layers.size(); ++i) // the first subview is the root controller's view
        for (auto& inner : layers[i]->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(inner)) texts.push_back(label->text());
    return texts;
}

bool toasted(const std::string& text) {
    auto all = toasts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

bool AccountRig::waitForRequests(const std::string& tid, size_t count) {
    return env.runUntil([&] { return peer.requests(tid).size() >= count; });
}

// The result is taken before the fade, and the clock advances even when the condition was not
// reached.
bool AccountRig::settle(const std::function<bool()>& done) {
    bool reached = env.runUntil(done);
    env.advance(ProgressHUD::fadeDuration);
    return reached;
}

// Dismisses the alert by the index of the first matching title. False means there is no alert or
// no button with that title.
bool tapAlertButton(const std::string& title) {
    auto alert = Inspector::find<Alert>();
    if (!alert) return false;
    auto titles = alert->buttonTitles();
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) {
            alert->dismissWithButtonIndex(i);
            return true;
        }
    return false;
}

} // namespace veltrox::test
