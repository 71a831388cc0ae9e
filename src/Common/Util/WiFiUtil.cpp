#include "Common/Util/WiFiUtil.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <mutex>

namespace veltrox {

using platform::Files;
using platform::PlistValue;

namespace {

std::string userPlistPath() {
    return platform::Sandbox::current().documents() + "/user.plist";
}

// The file's dictionary; an empty one when there is none. A file that is damage (Files::readKept)
// or holds no dictionary of a property list is set aside as "user.plist.corrupt-<time>", so that
// the next change starts the record afresh and writes over nothing; a missing or unreadable file
// stays.
PlistValue::Dictionary readUserPlist() {
    const std::string path = userPlistPath();
    auto bytes = Files::readKept(path, platform::PropertyList::kLargestFile);
    if (!bytes.ok()) return {};
    auto plist = platform::PropertyList::parse(bytes.value());
    if (plist.ok())
        if (const auto* dictionary = plist.value().dictionary()) return *dictionary;
    (void)Files::setAside(path, "WiFiUtil: " + path + " holds no dictionary" +
                                    (plist.ok() ? std::string() : " (" + plist.error().description + ")"));
    return {};
}

int64_t storedSeconds(const PlistValue& value) {
    if (const auto* text = value.string()) return platform::Text::intValue(*text);
    if (auto number = value.number()) return static_cast<int64_t>(*number);
    return 0;
}

// Keeps the stored count within the 32-bit range its readers expect.
int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The daily-count operations run from the main thread's timers, but never two at once.
std::mutex& plistMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

void WiFiUtil::showMessage(const std::string& text) {
    showToast(text, std::nullopt);
}

void WiFiUtil::showMessage_withY(const std::string& text, double y) {
    showToast(text, y);
}

void WiFiUtil::showToast(const std::string& text, std::optional<double> y) {
    auto window = platform::Application::shared().keyWindow();
    if (!window) return;
    auto box = platform::View::create();
    box->setBackgroundColor(platform::Color::black());
    box->setAlpha(1.0);
    box->setCornerRadius(5);
    box->setClipsToBounds(true);
    window->addSubview(box);

    // Measured in a larger font than the label draws with, which leaves a margin around the text.
    platform::Size size =
        platform::TextMeasurer::current().measure(text, platform::Font::systemFont(17), 290, 0, 0);
    size.height = std::min(size.height, 9000.0);
    auto label = platform::Label::create({10, 5, size.width, size.height}, text);
    label->setTextColor(platform::Color::white());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clear());
    label->setFont(platform::Font::boldSystemFont(12));
    label->setNumberOfLines(0);
    box->addSubview(label);

    platform::Rect screen = platform::Screen::main().bounds();
    box->setFrame({(screen.width() - size.width - 20) / 2, y.value_or(screen.height() - 100), size.width + 20,
                   size.height + 10});
    platform::View::animate(
        {.duration = 2.5}, [&] { box->setAlpha(0); },
        [weakBox = std::weak_ptr<platform::View>(box)](bool) {
            if (auto shown = weakBox.lock()) shown->removeFromSuperview();
        });
}

std::optional<PlistValue::Dictionary> WiFiUtil::getWiFiTime() {
    std::lock_guard lock(plistMutex());
    const PlistValue::Dictionary root = readUserPlist();
    auto wifi = root.find("wifi");
    if (wifi == root.end() || !wifi->second.dictionary()) return std::nullopt;
    return *wifi->second.dictionary();
}

void WiFiUtil::plusWiFiTimeForDay() {
    changeToday(Change::Add, 1);
}

void WiFiUtil::plusWiFiTimeForTimes(int32_t seconds) {
    changeToday(Change::Add, seconds);
}

void WiFiUtil::setPlusWiFiTimeForDay(int32_t seconds) {
    changeToday(Change::Set, seconds);
}

void WiFiUtil::changeToday(Change change, int64_t seconds) {
    std::lock_guard lock(plistMutex());
    PlistValue::Dictionary root = readUserPlist();
    std::string today = platform::Dates::format(platform::RunLoop::main().now(), "YYYYMMdd");
    int64_t time = seconds;
    if (auto it = root.find("wifi"); change == Change::Add && it != root.end()) {
        const PlistValue* day = it->second.find("day");
        const PlistValue* stored = it->second.find("time");
        if (day && day->string() && *day->string() == today && stored) time += storedSeconds(*stored);
    }
    root["wifi"] =
        PlistValue::Dictionary{{"day", today}, {"time", platform::Text::format("%d", clampToInt32(time))}};
    // A failed write leaves the previous file; the count of this second is lost, nothing else.
    (void)platform::PropertyList::writeFile(userPlistPath(), root);
}

uint64_t WiFiUtil::fileSizeAtPath(const std::string& path) {
    // The entry's own size: a file's bytes, a folder's own directory entry (not what it holds).
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return static_cast<uint64_t>(info.st_size);
}

float WiFiUtil::folderSizeAtPath(const std::string& path) {
    if (!Files::isDirectory(path)) return 0;
    // Every entry of the recursive listing, files and folders alike (links are not followed).
    uint64_t total = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        total += fileSizeAtPath(it->path().string());
    return static_cast<float>(total) * (1.0f / 1048576.0f);
}

float WiFiUtil::sumCaches() {
    return folderSizeAtPath(platform::Sandbox::current().caches());
}

void WiFiUtil::delCaches() {
    std::string caches = platform::Sandbox::current().caches();
    for (const auto& name : Files::list(caches).valueOr({}))
        (void)Files::remove(caches + "/" + name); // a file that stays is counted by the next sum
}

std::optional<PlistValue> WiFiUtil::getPlistDataForKey(const std::string& key) {
    auto path = platform::Bundle::main().pathForResource("configure", "plist");
    if (!path) return std::nullopt;
    auto plist = platform::PropertyList::readFile(*path);
    if (!plist.ok()) return std::nullopt;
    const PlistValue* value = plist.value().find(key);
    return value ? std::optional<PlistValue>(*value) : std::nullopt;
}

std::optional<std::string> WiFiUtil::getNewsFlg(const std::string& flag) {
    static constexpr std::array<const char*, 8> kLabels = {"专题", "图集", "活动", "直播",
                                                           "独家", "热门", "推荐", "视频"};
    int value = platform::Text::intValue(flag);
    if (value < 1 || value > static_cast<int>(kLabels.size())) return std::nullopt;
    return kLabels[static_cast<size_t>(value - 1)];
}

} // namespace veltrox
