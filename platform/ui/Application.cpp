/*
 * Drives the application's life: it launches the main window, moves m_state between active,
 * inactive and background, and forwards each event to the delegate. Every state change is stored
 * before the matching delegate call, so a delegate that reads the state sees the new one. Methods
 * that make several calls copy m_delegate first and so talk to one delegate throughout. URL
 * schemes, opened URLs and notification registration are kept as plain members, which
 * resetForTesting() clears along with the windows.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WriteBatch.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    // Taking the character as unsigned matters: std::tolower is undefined for negative values,
    // which bytes above 127 may be as plain char.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}
} // namespace

Application& Application::shared() {
    static NoDestructor<Application> app;
    // The static makes the registration happen once, however often shared() is called.
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting([] { Application::shared().resetForTesting(); });
    return *app;
}

bool Application::launch(const nlohmann::json& options, const std::string& storyboard) {
    // A repeated launch does nothing and answers true, whatever the delegate answered the first
    // time.
    if (m_launched) return true;
    m_launched = true;
    // The start-up's steps each store what they changed; each file is written once, after the
    // launch, on the write queue: the launch's turn never waits for a disk flush.
    WriteBatch writes(WriteBatch::End::OnTheWriteQueue);
    auto window = Window::create(Screen::main().bounds());
    m_mainWindow = window;
    auto board = Storyboard::named(storyboard);
    // A storyboard with no initial scene leaves the window without a root controller, for the
    // delegate to supply.
    if (!board->initialScene().empty())
        window->setRootViewController(board->instantiateInitialViewController());
    auto delegate = m_delegate;
    // The delegate gets the window before its launch method runs, so it can fill or replace it
    // there.
    if (delegate) delegate->setWindow(window);
    bool answer = delegate ? delegate->application_didFinishLaunchingWithOptions(*this, options) : true;
    // Only steps in when the delegate has made no window key itself.
    if (!Window::keyWindow()) window->makeKeyAndVisible();
    m_state = ApplicationState::Active;
    if (delegate) delegate->applicationDidBecomeActive(*this);
    return answer;
}

// Passes through Inactive on the way, and does nothing unless the application is active, so a
// repeated call sends no second round of callbacks.
void Application::enterBackground() {
    if (m_state != ApplicationState::Active) return;
    auto delegate = m_delegate;
    m_state = ApplicationState::Inactive;
    if (delegate) delegate->applicationWillResignActive(*this);
    m_state = ApplicationState::Background;
    if (delegate) delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (m_state != ApplicationState::Background) return;
    auto delegate = m_delegate;
    m_state = ApplicationState::Inactive;
    if (delegate) delegate->applicationWillEnterForeground(*this);
    m_state = ApplicationState::Active;
    if (delegate) delegate->applicationDidBecomeActive(*this);
}

void Application::terminate() {
    if (auto delegate = m_delegate) delegate->applicationWillTerminate(*this);
}

std::shared_ptr<Window> Application::keyWindow() const {
    return Window::keyWindow();
}

// Visible windows from the lowest level to the highest; the stable sort keeps windows of equal
// level in the order allWindows() gave.
std::vector<std::shared_ptr<Window>> Application::windows() const {
    auto all = Window::allWindows();
    std::erase_if(all, [](const auto& w) { return w->isHidden(); });
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return all;
}

// Walks down from the key window's root until nothing leads further. A presented controller wins
// over a container's own child: with a tab bar whose selected navigation controller shows a page,
// the result is that page, or whatever the page presents. Null without a key window or root.
std::shared_ptr<ViewController> Application::frontViewController() const {
    auto window = keyWindow();
    auto front = window ? window->rootViewController() : nullptr;
    while (front) {
        if (auto presented = front->presentedViewController()) {
            front = presented;
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(front);
                   tabs && tabs->selectedViewController()) {
            front = tabs->selectedViewController();
        } else if (auto nav = std::dynamic_pointer_cast<NavigationController>(front);
                   nav && nav->topViewController()) {
            front = nav->topViewController();
        } else {
            break;
        }
    }
    return front;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
    m_statusBarStyle = style;
}

void Application::setStatusBarHidden(bool hidden, bool) {
    m_statusBarHidden = hidden;
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication,
                                const nlohmann::json& annotation) {
    auto delegate = m_delegate;
    if (!delegate) return false;
    // The major number decides: the options form came with 9.0.
    if (std::atoi(Device::systemVersion().c_str()) < 9)
        return delegate->application_openURL_sourceApplication_annotation(*this, url, sourceApplication,
                                                                          annotation);
    // The options carry only what was given: an empty source application or a null annotation
    // leaves its key out.
    nlohmann::json options = nlohmann::json::object();
    if (!sourceApplication.empty()) options[OpenURLOptionsSourceApplicationKey] = sourceApplication;
    if (!annotation.is_null()) options[OpenURLOptionsAnnotationKey] = annotation;
    return delegate->application_openURL_options(*this, url, options);
}

// Four schemes are always accepted; others must have been added through setSchemeInstalled(). The
// comparison is on lower-case names.
bool Application::canOpenURL(const std::string& url) const {
    std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https" || scheme == "prefs" || scheme == "tel") return true;
    return m_installedSchemes.count(scheme) != 0;
}

// An accepted URL is recorded in m_openedURLs; a refused one leaves no trace.
bool Application::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    m_openedURLs.push_back(url);
    return true;
}

void Application::setSchemeInstalled(const std::string& scheme, bool installed) {
    // The added colon lets schemeOf() normalise a bare name, so "MyApp" is stored as "myapp", the
    // form canOpenURL() looks up.
    std::string lower = schemeOf(scheme + ":");
    if (installed)
        m_installedSchemes.insert(lower);
    else
        m_installedSchemes.erase(lower);
}

void Application::registerUserNotificationSettings(uint32_t types) {
    m_notificationTypes = types;
    // Posted rather than called directly, and the delegate is read when the task runs, so one set
    // in the meantime gets the callback.
    RunLoop::main().post([this, types] {
        if (auto delegate = m_delegate)
            delegate->application_didRegisterUserNotificationSettings(*this, types);
    });
}

void Application::setRemoteNotificationService(RemoteNotificationService service) {
    m_remoteService = std::move(service);
}

void Application::registerForRemoteNotifications() {
    // The flag is kept even when a service is set, but isRegisteredForRemoteNotifications() falls
    // back on it only when the service has no isRegistered function.
    m_remoteRegistered = true;
    if (m_remoteService.setRegistered) m_remoteService.setRegistered(true);
}

void Application::unregisterForRemoteNotifications() {
    m_remoteRegistered = false;
    if (m_remoteService.setRegistered) m_remoteService.setRegistered(false);
}

bool Application::isRegisteredForRemoteNotifications() const {
    return m_remoteService.isRegistered ? m_remoteService.isRegistered() : m_remoteRegistered;
}

void Application::deliverDeviceToken(const std::vector<uint8_t>& token) {
    if (auto delegate = m_delegate)
        delegate->application_didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::deliverRegistrationError(const Error& error) {
    if (auto delegate = m_delegate)
        delegate->application_didFailToRegisterForRemoteNotificationsWithError(*this, error);
}

void Application::deliverRemoteNotification(const nlohmann::json& payload) {
    if (auto delegate = m_delegate) delegate->application_didReceiveRemoteNotification(*this, payload);
}

// From the background this takes the same steps as enterForeground(), with the payload delivered
// in between: the delegate hears that it will enter the foreground, gets the notification while
// still Inactive, then becomes active. In other states the payload is simply delivered.
void Application::openRemoteNotification(const nlohmann::json& payload) {
    if (m_state != ApplicationState::Background) {
        deliverRemoteNotification(payload);
        return;
    }
    auto delegate = m_delegate;
    m_state = ApplicationState::Inactive;
    if (delegate) delegate->applicationWillEnterForeground(*this);
    deliverRemoteNotification(payload);
    m_state = ApplicationState::Active;
    if (delegate) delegate->applicationDidBecomeActive(*this);
}

void Application::shake() {
    // The first responder gets the shake; the front controller is the fallback, and with neither
    // nothing happens.
    std::shared_ptr<Responder> target = Responder::firstResponder();
    if (!target) target = frontViewController();
    if (!target) return;
    target->motionBegan(MotionType::Shake);
    target->motionEnded(MotionType::Shake);
}

void Application::resetForTesting() {
    // The order counts: the first responder gives way while its window still has contents, and the
    // windows are emptied before Window's own state is reset.
    if (auto first = Responder::firstResponder()) first->forceResignFirstResponder();
    for (auto& window : Window::allWindows())
        window->discardContents();
    Window::resetForTesting();
    // Has to come before the reset() below, while the delegate can still be reached to let go of
    // its window.
    if (m_delegate) m_delegate->setWindow(nullptr);
    m_delegate.reset();
    m_mainWindow.reset();
    m_state = ApplicationState::Inactive;
    m_launched = false;
    m_statusBarStyle = StatusBarStyle::Default;
    m_statusBarHidden = false;
    m_badge = 0;
    m_installedSchemes.clear();
    m_openedURLs.clear();
    m_notificationTypes = 0;
    m_remoteRegistered = false;
    m_remoteService = {};
    Keyboard::shared().resetForTesting();
    Storyboard::resetForTesting();
    Appearance::resetForTesting();
    Screen::main().resetForTesting();
}

} // namespace platform
