// The social-share client kit: shares a page or a picture to WeChat chat ("wxsession"), WeChat
// moments ("wxtimeline"), QQ ("qq"), QQ zone ("qzone") and Sina Weibo ("sina").
//
// The app registers the kit's application key and the WeChat and QQ credentials once at start-up.
// A share names its platform and carries a text, an image, a title and a link; its result arrives
// later on the main loop, never inside share(). The WeChat platforms need the WeChat app
// ("weixin://") and the QQ ones the QQ app ("mqq://") to be installed (Application::canOpenURL); Weibo shares
// through its web page and needs no app. What the user does in the other app (send, cancel, or a
// failure there) is chosen by the simulated side, SimulatedShareService. Main thread.
//
//     ShareKit::shared().registerApp(appKey);
//     ShareKit::shared().setWeChat(wxId, wxSecret, link);
//     ShareKit::shared().share("wxsession", {text, image, title, url},
//         [weak](const ShareResult& result) { if (auto self = weak.lock()) ...; });
#pragma once

#include "platform/foundation/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image;

struct ShareContent {
    std::string text;
    std::shared_ptr<Image> image; // may be null
    std::string title;
    std::string url;
};

// A share that reached its platform.
struct ShareRecord {
    std::string platform;
    ShareContent content;
};

enum class ShareStatus { Success, Cancelled, Failed };

struct ShareResult {
    ShareStatus status = ShareStatus::Success;
    Error error; // set when status is Failed
};

class ShareKit {
public:
    using Completion = std::function<void(const ShareResult&)>;
    static constexpr const char* kErrorDomain = "ShareKit";
    enum ErrorCode { NotRegistered = 1, UnknownPlatform = 2, AppNotInstalled = 3, PlatformFailed = 4 };

    static ShareKit& shared();

    void registerApp(std::string appKey);
    void setWeChat(std::string appId, std::string appSecret, std::string url);
    void setQQ(std::string appId, std::string appKey, std::string url);

    // The platform names the kit knows, in the order of the share panel.
    static const std::vector<std::string>& platformNames();
    // The URL scheme of the app a platform needs ("weixin://", "mqq://"), or "" when it needs none.
    static std::string requiredAppURL(const std::string& platform);

    // Shares `content` to `platform`. Fails (asynchronously, like every result) when the kit or the
    // platform's credentials were not registered, the name is unknown, or the platform's app is
    // not installed; otherwise the simulated service's chosen outcome is the result.
    void share(const std::string& platform, ShareContent content, Completion completion);

    // Registered keys (the simulated side and tests read them).
    const std::string& appKey() const { return m_appKey; }
    struct Credentials {
        std::string appId, secret, url;
    };
    const std::optional<Credentials>& weChat() const { return m_weChat; }
    const std::optional<Credentials>& qq() const { return m_qq; }

    // Nothing registered, nothing shared, outcome Success.
    void resetForTesting();

private:
    template <typename T> friend T& sharedKit();
    ShareKit() = default;
    friend class SimulatedShareService;
    // The reason `platform` cannot share now, or nothing.
    std::optional<Error> refusal(const std::string& platform) const;

    std::string m_appKey;
    std::optional<Credentials> m_weChat;
    std::optional<Credentials> m_qq;
    std::vector<ShareRecord> m_shares;
    ShareResult m_outcome;
};

// The simulated side: what the user does in the platform's app, and what reached a platform.
class SimulatedShareService {
public:
    // The result of every later share that reaches its platform (by default Success).
    static void setOutcome(ShareStatus status, Error error = {});
    // Shares that reached their platform (refused ones are not here), oldest first.
    static const std::vector<ShareRecord>& shares();
};

} // namespace platform
