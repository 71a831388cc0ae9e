/*
 * Makes the user log on again when a reply says the session is over. handle() raises an atomic
 * flag for the case and posts the alert to the main thread; the tap ends the session, opens the
 * log-on scene and lowers the flag. Maintenance differs in ending the session before the alert is
 * shown. The presenter sits behind a mutex because it can be replaced while other code is fetching
 * it.
 */
#include "Service/ReloginAlert.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Service/ServiceRequest.h"

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <mutex>

namespace veltrox {

namespace {

// One flag per case, true from the moment handle() accepts the case until the tap has been dealt
// with or clearFlags() runs. Being separate, they let different cases be pending together.
std::atomic<bool> g_elsewhere{false};
std::atomic<bool> g_lostKey{false};
std::atomic<bool> g_maintenance{false};

std::mutex g_presenterMutex;
std::shared_ptr<ReloginAlert::Presenter> g_presenter;

// The flags have static storage, so the pointer can be kept in a posted task. None has no flag and
// gives null, which callers must test.
std::atomic<bool>* flagOf(ReloginCase kind) {
    switch (kind) {
    case ReloginCase::LoggedInElsewhere:
        return &g_elsewhere;
    case ReloginCase::ServerLostKey:
        return &g_lostKey;
    case ReloginCase::Maintenance:
        return &g_maintenance;
    case ReloginCase::None:
        break;
    }
    return nullptr;
}

// The presenter and the flags are process-wide: the test environment puts them back.
void registerReset() {
    // A function-local static is initialised once, so repeated calls register the reset a single
    // time.
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&ReloginAlert::resetForTesting);
}

// Returns a copy of the shared_ptr: the presenter stays alive while the caller uses it, even if
// setPresenter replaces it after the lock is released.
std::shared_ptr<ReloginAlert::Presenter> presenter() {
    std::lock_guard lock(g_presenterMutex);
    return g_presenter;
}

void showLogon() {
    if (auto shown = presenter()) shown->showLogonScene();
}

// The session ends: what is still under way for it (an automatic log-on, say) must not store it
// again when its answer comes.
void endSession() {
    ServiceRequest::cancelAPIRequests();
    ReloginAlert::resetSession();
}

} // namespace

void ReloginAlert::setPresenter(std::shared_ptr<Presenter> presenter) {
    registerReset();
    std::lock_guard lock(g_presenterMutex);
    g_presenter = std::move(presenter);
}

std::string ReloginAlert::message(ReloginCase kind) {
    switch (kind) {
    case ReloginCase::LoggedInElsewhere:
        return "账号在其他地方登录，请重新登录";
    case ReloginCase::ServerLostKey:
        return "服务器异常，请重新登录";
    case ReloginCase::Maintenance:
        return "服务器维护中，请重新登录";
    case ReloginCase::None:
        break;
    }
    return {};
}

bool ReloginAlert::isPending(ReloginCase kind) {
    std::atomic<bool>* flag = flagOf(kind);
    return flag && flag->load();
}

void ReloginAlert::clearFlags() {
    g_elsewhere = false;
    g_lostKey = false;
    g_maintenance = false;
}

void ReloginAlert::resetForTesting() {
    setPresenter(nullptr);
    clearFlags();
}

bool ReloginAlert::handle(ReloginCase kind) {
    registerReset();
    std::atomic<bool>* flag = flagOf(kind);
    // exchange() tests and sets in one step. If two replies report ServerLostKey, the first gets
    // the old value false and goes on; the second gets true and returns.
    if (!flag || flag->exchange(true)) return false;
    platform::RunLoop::main().post([kind, flag] {
        bool maintenance = kind == ReloginCase::Maintenance;
        if (maintenance) endSession();
        auto onTap = [flag, maintenance] {
            if (!maintenance) endSession();
            showLogon();
            // Lowered last, so a reply of the same case that arrives while the session is being
            // ended raises no second alert.
            flag->store(false);
        };
        // Looked up when the task runs, not when handle() was called, so a presenter set in
        // between is used.
        if (auto shown = presenter())
            shown->showAlert("提示", message(kind), "重新登录", onTap);
        else
            onTap(); // no window to ask in: end the session and go to the log-on scene directly
    });
    return true;
}

void ReloginAlert::resetSession() {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The entries are overwritten with empty text, not removed, so code that reads them must treat
    // "" as not logged on.
    for (const char* key : {DefaultsKey::rsaPublicKey, DefaultsKey::account, DefaultsKey::phoneNumber,
                            DefaultsKey::userInfoReply})
        defaults.setString(key, "");
    defaults.setString(DefaultsKey::wifiTimeGranted, "0");
    defaults.setDate(DefaultsKey::wifiTimeGrantedAt, platform::RunLoop::main().now());
    Defaults::store();
}

} // namespace veltrox
