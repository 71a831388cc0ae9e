/*
 * Holds two pieces of process-wide state, the after-log-on callback and a fallback shake flag, and
 * swaps the root scene or the favourite rows on request. Both values live in function-local
 * statics, so each is created on its first use and registers resetForTesting with ProcessState at
 * that moment. Scene changes go through makeRoot, which picks its window with appWindow.
 */
#include "Account/AccountShell.h"

#include "Account/ShakeAndCutter.h"

#include "Common/Util/SQLiteUtil.h"
#include "Service/UserService.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace veltrox {

namespace {

std::function<void()>& afterLogonSequence() {
    static platform::NoDestructor<std::function<void()>> sequence;
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&AccountShell::resetForTesting);
    return *sequence;
}

// The shake flag when no application installed the shake flags (the account screens on their own).
bool& ownShakeFlag() {
    static bool flag = false;
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&AccountShell::resetForTesting);
    return flag;
}

// Tries the application's key window, then its first window, and asks Window::keyWindow() only
// when the window list is empty. The result can be null, which makeRoot checks.
std::shared_ptr<platform::Window> appWindow() {
    if (auto key = platform::Application::shared().keyWindow()) return key;
    auto windows = platform::Application::shared().windows();
    return windows.empty() ? platform::Window::keyWindow() : windows.front();
}

void makeRoot(const std::shared_ptr<platform::ViewController>& root) {
    auto window = appWindow();
    if (!window || !root) return;
    window->setRootViewController(root);
    window->makeKeyAndVisible();
}

} // namespace

void AccountShell::setAfterLogon(std::function<void()> sequence) {
    afterLogonSequence() = std::move(sequence);
}

void AccountShell::resetForTesting() {
    afterLogonSequence() = nullptr;
    ownShakeFlag() = false;
}

void AccountShell::afterLogon() {
    // `auto` copies the function, so a sequence that calls setAfterLogon while running does not
    // destroy itself.
    if (auto sequence = afterLogonSequence())
        sequence();
    else
        platform::Log::warn("AccountShell: no after-log-on sequence is installed");
}

void AccountShell::setShake(bool isShake) {
    if (auto flags = ShakeAndCutter::flags())
        flags->setShake(isShake);
    else
        ownShakeFlag() = isShake;
}

bool AccountShell::isShake() {
    // Looked up anew on each call, so installed flags take precedence over ownShakeFlag() at once.
    auto flags = ShakeAndCutter::flags();
    return flags ? flags->isShake() : ownShakeFlag();
}

void AccountShell::showLogonScene() {
    makeRoot(platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("logon"));
}

void AccountShell::refillFavourites() {
    UserService::getFavorList(
        {{"mainType", "0"}},
        [](const FavorListInfo& favours) {
            auto db = SQLiteUtil::use();
            if (!db) return;
            // Deleting inside the answer callback keeps the old rows until the new list has
            // arrived; an empty list leaves no favourites.
            db->deleFavor();
            for (const auto& favour : favours.favorList)
                db->insertFavor(favour.fId);
        },
        nullptr);
}

} // namespace veltrox
