/*
 * Decides whether a share may go to a named platform, records the accepted ones and posts each
 * result to the main run loop. share() first asks refusal(), which looks at the name, the
 * registered keys and the needed app. A refused share leaves no record; an accepted one is stored
 * and takes the outcome held in the shared instance, which SimulatedShareService sets.
 */
#include "platform/device/ShareKit.h"

#include "platform/device/SharedKit.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

#include <algorithm>

namespace platform {

namespace {

Error shareError(int code, std::string description) {
    return {ShareKit::kErrorDomain, code, std::move(description)};
}

bool isWeChat(const std::string& platform) {
    return platform == "wxsession" || platform == "wxtimeline";
}

bool isQQ(const std::string& platform) {
    return platform == "qq" || platform == "qzone";
}

} // namespace

ShareKit& ShareKit::shared() {
    return sharedKit<ShareKit>();
}

void ShareKit::registerApp(std::string appKey) {
    m_appKey = std::move(appKey);
}

void ShareKit::setWeChat(std::string appId, std::string appSecret, std::string url) {
    m_weChat = Credentials{std::move(appId), std::move(appSecret), std::move(url)};
}

void ShareKit::setQQ(std::string appId, std::string appKey, std::string url) {
    m_qq = Credentials{std::move(appId), std::move(appKey), std::move(url)};
}

const std::vector<std::string>& ShareKit::platformNames() {
    static const std::vector<std::string> names{"wxsession", "wxtimeline", "qq", "qzone", "sina"};
    return names;
}

std::string ShareKit::requiredAppURL(const std::string& platform) {
    if (isWeChat(platform)) return "weixin://";
    if (isQQ(platform)) return "mqq://";
    return {};
}

// The first failing check decides the error: an unknown name gives UnknownPlatform even with
// nothing registered, and "qq" without setQQ() gives NotRegistered whether or not its app is
// installed.
std::optional<Error> ShareKit::refusal(const std::string& platform) const {
    const auto& names = platformNames();
    if (std::find(names.begin(), names.end(), platform) == names.end())
        return shareError(UnknownPlatform, "ShareKit: unknown platform \"" + platform + "\"");
    if (m_appKey.empty()) return shareError(NotRegistered, "ShareKit: the app key was not registered");
    // "sina" matches neither helper, so the app key alone is enough for it.
    if ((isWeChat(platform) && !m_weChat) || (isQQ(platform) && !m_qq))
        return shareError(NotRegistered, "ShareKit: no credentials registered for \"" + platform + "\"");
    std::string appURL = requiredAppURL(platform);
    if (!appURL.empty() && !Application::shared().canOpenURL(appURL))
        return shareError(AppNotInstalled, "ShareKit: the app for \"" + platform + "\" is not installed");
    return std::nullopt;
}

void ShareKit::share(const std::string& platform, ShareContent content, Completion completion) {
    ShareResult result;
    if (auto error = refusal(platform)) {
        result = {ShareStatus::Failed, *error};
    } else {
        // Recorded whatever the outcome, so a cancelled or failed share is listed too, even when
        // no completion was given.
        m_shares.push_back({platform, std::move(content)});
        result = m_outcome;
    }
    if (!completion) return;
    // The result is captured by value: a setOutcome() made before the loop runs this does not
    // change it.
    RunLoop::main().post([completion = std::move(completion), result] { completion(result); });
}

void ShareKit::resetForTesting() {
    m_appKey.clear();
    m_weChat.reset();
    m_qq.reset();
    m_shares.clear();
    m_outcome = {};
}

void SimulatedShareService::setOutcome(ShareStatus status, Error error) {
    // An error without a description is replaced whole, its code included.
    if (status == ShareStatus::Failed && error.description.empty())
        error = shareError(ShareKit::PlatformFailed, "ShareKit: the platform could not share");
    // Keeps the error empty for Success and Cancelled, even if the caller passed one.
    ShareKit::shared().m_outcome = {status, status == ShareStatus::Failed ? std::move(error) : Error{}};
}

const std::vector<ShareRecord>& SimulatedShareService::shares() {
    return ShareKit::shared().m_shares;
}

} // namespace platform
