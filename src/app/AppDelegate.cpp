#include "app/AppDelegate.h"

#include "Account/ShakeAndCutter.h"
#include "Account/SharedProfile.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/ScreenKit.h"
#include "app/CrashLog.h"
#include "app/HotspotProbe.h"
#include "app/PushPayload.h"
#include "app/PushRouter.h"
#include "app/ReloginPresenter.h"
#include "app/UsageUploader.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/CipherWarmUp.h"
#include "Common/Util/Common.h"
#include "Common/Util/DBUtil.h"
#include "Common/Views/MessageView.h"
#include "News/MyCollectionController.h"
#include "Service/AdvertisementService.h"
#include "Service/ServiceContext.h"
#include "Service/UserService.h"
#include "WiFi/PortalPage.h"

#include "platform/device/MediaPlayer.h"
#include "platform/device/PaymentKit.h"
#include "platform/device/ShareKit.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/HeapTrim.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace veltrox {

namespace {

const platform::Color kBackground = ScreenKit::pageBackground();
platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

std::string stringDefault(const std::string& key) {
    return defaults().stringForKey(key).value_or("");
}

// Removes the temporaries that writes killed before their rename left (Files::writeAtomically) in
// the folders whose files the start-up and what follows write: the documents (user.plist, the
// server key), the error log's folder and the caches (the feedback draft, the shake screenshot).
// No write of this process has begun yet. The picture cache removes its own when first read.
void removeKilledWrites() {
    const auto sandbox = platform::Sandbox::current();
    const std::string logFolder = std::filesystem::path(Common::getLogFilePath()).parent_path().string();
    for (const std::string& folder : {sandbox.documents(), logFolder, sandbox.caches()})
        platform::Files::removeStaleTemporaries(folder);
}

// What the services read of the delegate: the portal parameters and the advert slots.
class DelegateContext : public ServiceContext {
public:
    explicit DelegateContext(std::weak_ptr<AppDelegate> delegate) : m_delegate(std::move(delegate)) {}
    std::string nasIp() const override {
        auto d = m_delegate.lock();
        return d ? d->nasIp : std::string();
    }
    std::string userIp() const override {
        auto d = m_delegate.lock();
        return d ? d->userIp : std::string();
    }
    std::shared_ptr<AdvertList> advertList() const override {
        auto d = m_delegate.lock();
        return d ? d->advertList : nullptr;
    }
    void setAdvertList(std::shared_ptr<AdvertList> list) override {
        if (auto d = m_delegate.lock()) d->advertList = std::move(list);
    }

private:
    std::weak_ptr<AppDelegate> m_delegate;
};

// The delegate's `isShake` and `shakeTipsFlg`; once the delegate has gone a shake is refused.
class DelegateShakeFlags : public ShakeFlags {
public:
    explicit DelegateShakeFlags(std::weak_ptr<AppDelegate> delegate) : m_delegate(std::move(delegate)) {}
    bool isShake() const override {
        auto d = m_delegate.lock();
        return !d || d->isShake;
    }
    void setShake(bool isShake) override {
        if (auto d = m_delegate.lock()) d->isShake = isShake;
    }
    bool shakeTipsFlg() const override {
        auto d = m_delegate.lock();
        return !d || d->shakeTipsFlg;
    }
    void setShakeTipsFlg(bool shown) override {
        if (auto d = m_delegate.lock()) d->shakeTipsFlg = shown;
    }

private:
    std::weak_ptr<AppDelegate> m_delegate;
};

// "pubHeader" as stored: a dictionary of texts.
platform::PlistValue pubHeaderPlist() {
    platform::PlistValue::Dictionary header;
    const auto built = AppDelegate::buildPubHeader();
    for (const auto& [key, value] : built.items())
        header[key] = value.get<std::string>();
    return platform::PlistValue(std::move(header));
}

} // namespace

AppDelegate::AppDelegate() : m_probe(HotspotProbe::create()), m_uploader(UsageUploader::create()) {
    // Pictures and page snapshots come and go by the megabyte: their pages go back to the system
    // when they do, instead of staying with the heap; the background queues share one arena.
    platform::HeapTrim::useLeanSettings();
    // Before the launch: its requests (the launch scene's among them) then wait for OpenSSL's first
    // use on a thread of its own instead of paying for it in the launch turn.
    CipherWarmUp::begin(AppSettings::shared().string("serverPublicKey"));
}

std::shared_ptr<AppDelegate> AppDelegate::create() {
    return std::shared_ptr<AppDelegate>(new AppDelegate());
}

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return std::dynamic_pointer_cast<AppDelegate>(platform::Application::shared().delegate());
}

void AppDelegate::connectAreaPicker() {
    AreaController::setProfileService(
        {&UserService::updateUserInfo, &UserService::cancelRequst, [](const std::string& areaCode) {
             SharedProfile::apply(nullptr, [&](UserInfo& info) { info.areaCode = areaCode; });
         }});
}

bool AppDelegate::application_didFinishLaunchingWithOptions(platform::Application& app,
                                                            const nlohmann::json& options) {
    removeKilledWrites();
    isPlay = true;
    if (auto w = window()) w->setBackgroundColor(kBackground);
    isShake = true;
    MessageView::setRouter(&PushRouter::route);
    // A forced re-login from any reply: the alert, then the log-on scene.
    ReloginAlert::setPresenter(ReloginPresenter::create());
    // The account screens and the area picker reach the shell and the user service through these
    // (the after-log-on sequence comes with the storyboard, registerMainStoryboard).
    // Every screen answers a shake while `isShake` is NO. Without a delegate a shake is refused.
    ShakeAndCutter::install(std::make_shared<DelegateShakeFlags>(weak_from_this()));
    connectAreaPicker();
    if (auto w = window()) w->addSubview(MessageView::sharedInstanceWithDirection(0));
    advDict.clear();
    ServiceContext::install(std::make_shared<DelegateContext>(weak_from_this()));

    platform::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), platform::SimulatedDevice::kReachabilityChangedNotification,
        &AppDelegate::reachabilityChanged);
    updateInterfaceWithReachability();

    if (std::atof(platform::Device::systemVersion().c_str()) >= 8.0)
        app.registerUserNotificationSettings(uint32_t(platform::NotificationType::Badge) |
                                             uint32_t(platform::NotificationType::Sound) |
                                             uint32_t(platform::NotificationType::Alert));

    if (options.is_object() && options.contains(platform::LaunchOptionsRemoteNotificationKey)) {
        const auto& payload = options[platform::LaunchOptionsRemoteNotificationKey];
        if (PushPayload::detailType(payload)) {
            pushFlg = "2";
            pushDict = payload;
        } else {
            pushFlg = "1";
        }
    }

    auto share = AppSettings::shared().value("shareKit");
    auto text = [&](const char* key) {
        return share.is_object() && share.contains(key) && share[key].is_string()
                   ? share[key].get<std::string>()
                   : std::string();
    };
    platform::ShareKit::shared().registerApp(text("appKey"));
    platform::ShareKit::shared().setWeChat(text("wechatAppId"), text("wechatAppSecret"), text("link"));
    platform::ShareKit::shared().setQQ(text("qqAppId"), text("qqAppKey"), text("link"));

    if (!defaults().objectForKey(DefaultsKey::account)) {
        defaults().setString(DefaultsKey::account, "");
        Defaults::store();
    }
    defaults().setObject(DefaultsKey::requestHeader, pubHeaderPlist());
    Defaults::store();

    app.setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
    auto& bar = platform::Appearance::navigationBar();
    bar.barTintColor = kBackground;
    bar.titleFont = platform::Font::systemFont(18);
    bar.titleColor = platform::Color::rgb(51, 51, 51);
    bar.translucent = false;
    auto& item = platform::Appearance::tabBarItem();
    item.normalFont = platform::Font::systemFont(10);
    item.normalColor = platform::Color::rgb(102, 102, 102);
    item.selectedFont = platform::Font::systemFont(10);
    item.selectedColor = ScreenKit::green();

    redirectNSLogToDocumentFolder();
    DBUtil::copyFileFromResourceTOSandbox();
    storeCurrentSSID();
    if (!defaults().objectForKey(DefaultsKey::pushEnabled)) {
        defaults().setString(DefaultsKey::pushEnabled, "true");
        Defaults::store();
    }

    AdvertisementService::getAdvertImg(nlohmann::json::object(), nullptr, nullptr);

    if (Session::isLoggedOn())
        UserService::getFavorList(
            {{"mainType", "0"}},
            [](const FavorListInfo& reply) { MyCollectionController::updateDataBase(reply.favorList); },
            nullptr);

    m_uploader->start();
    return true;
}

void AppDelegate::applicationDidEnterBackground(platform::Application&) {
    if (movie) movie->pause();
    isBackground = true;
    platform::NotificationCenter::defaultCenter().post("backgroundNotification");
}

void AppDelegate::applicationWillEnterForeground(platform::Application&) {
    if (movie) movie->play();
    isBackground = false;
    storeCurrentSSID();
    platform::NotificationCenter::defaultCenter().post("foregroundNotification");
}

void AppDelegate::applicationDidBecomeActive(platform::Application&) {
    updateAppUseTimes();
}

void AppDelegate::applicationWillTerminate(platform::Application&) {
    platform::NotificationCenter::defaultCenter().post("backgroundNotification");
}

bool AppDelegate::application_openURL_sourceApplication_annotation(platform::Application&,
                                                                   const std::string& url, const std::string&,
                                                                   const nlohmann::json&) {
    return handleIncomingURL(url);
}

bool AppDelegate::application_openURL_options(platform::Application&, const std::string& url,
                                              const nlohmann::json&) {
    return handleIncomingURL(url);
}

bool AppDelegate::handleIncomingURL(const std::string& url) {
    // The payment kit takes its return addresses (only a payment it is waiting for completes);
    // every other address is answered as opened and handed to nobody.
    auto host = platform::PaymentKit::hostOf(url);
    if (host == "safepay") {
        // The waiting payment hears the outcome through its own callback; the address is ours either way.
        (void)platform::PaymentKit::shared().processOrderWithPaymentResult(url);
    } else if (host == "platformapi") {
        // The app asks for no authorisation; an address the kit does not take is still only ours to drop.
        (void)platform::PaymentKit::shared().processAuthResult(url, [](const nlohmann::json&) {});
    }
    return true;
}

// ---- Device header

nlohmann::json AppDelegate::buildPubHeader() {
    auto token = stringDefault(DefaultsKey::deviceToken);
    auto mac = stringDefault(DefaultsKey::macAddress);
    auto width = static_cast<int>(platform::Device::screenWidth() * platform::Device::screenScale());
    auto height = static_cast<int>(platform::Device::screenHeight() * platform::Device::screenScale());
    return {{"osType", "iOS"},
            {"osVer", platform::Device::systemVersion()},
            {"phoneModel", platform::Device::model()},
            {"brand", "Apple"},
            {"channelId", "app store"},
            {"imei", platform::Device::identifierForVendor()},
            {"imsi", token.empty() ? "111111111111111" : token},
            // A value an older version kept from a portal page unchecked is not sent on.
            {"mac", PortalPage::isMacAddress(mac) ? mac : "11:11:11:11:11:11"},
            {"resolution", std::to_string(width) + "*" + std::to_string(height)}};
}

// ---- Remote notifications

void AppDelegate::application_didRegisterUserNotificationSettings(platform::Application& app, uint32_t) {
    app.registerForRemoteNotifications();
}

void AppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application&, const std::vector<uint8_t>& token) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : token) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    defaults().setString(DefaultsKey::deviceToken, text);
    Defaults::store();
    if (stringDefault(DefaultsKey::pushEnabled) == "true") {
        defaults().setObject(DefaultsKey::requestHeader, pubHeaderPlist());
        Defaults::store();
    }
}

void AppDelegate::application_didReceiveRemoteNotification(platform::Application& app,
                                                           const nlohmann::json& payload) {
    auto state = app.applicationState();
    if (state == platform::ApplicationState::Inactive || state == platform::ApplicationState::Background) {
        PushRouter::route(payload, PushRouter::mainTabBar());
    } else {
        PushRouter::showInForeground(payload);
    }
    Defaults::store();
}

// ---- Hotspot detection

std::optional<nlohmann::json> AppDelegate::fetchSSIDInfo() {
    auto ssid = platform::Device::currentSSID();
    if (ssid.empty()) return std::nullopt;
    return nlohmann::json{{"SSID", ssid}};
}

void AppDelegate::storeCurrentSSID() {
    auto info = fetchSSIDInfo();
    defaults().setString(DefaultsKey::ssid, info ? info->value("SSID", "") : "");
    Defaults::store();
}

bool AppDelegate::isInnerIP() const {
    return m_probe->isInnerIP();
}

bool AppDelegate::openPushContent(const nlohmann::json& payload,
                                  const std::shared_ptr<platform::NavigationController>& navigation) {
    return PushRouter::openContent(payload, navigation);
}

void AppDelegate::reachabilityChanged() {
    updateInterfaceWithReachability();
}

void AppDelegate::updateInterfaceWithReachability() {
    storeCurrentSSID();
    if (isOperatorSSID(stringDefault(DefaultsKey::ssid))) {
        m_probe->start();
        return;
    }
    m_probe->markOutside();
    platform::NotificationCenter::defaultCenter().post("wifiNotification");
}

void AppDelegate::ckeckConnect() {
    m_probe->ckeckConnect();
}

// ---- Usage statistics and the error log

void AppDelegate::updateAppUseTimes() {
    UsageUploader::updateAppUseTimes();
}

void AppDelegate::updateAppUseTimeOnce() {
    UsageUploader::updateAppUseTimeOnce();
}

void AppDelegate::uploadCounters() {
    UsageUploader::uploadCounters();
}

void AppDelegate::uploadStatistics() {
    UsageUploader::uploadStatistics();
}

// ---- Windows and the exception handler

void AppDelegate::redirectNSLogToDocumentFolder() {
    CrashLog::install();
}

} // namespace veltrox
