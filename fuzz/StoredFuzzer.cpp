// Feeds arbitrary files to what the app reads back from its own sandbox, as they may be found after
// an older install, a damaged disk or anyone with access changed them. The first byte picks the
// reader (see FuzzTarget.h):
//   0  area.db: opened (checked, repaired or replaced by the bundle's copy) and queried
//   1  Documents/Log/Error.log: read back for the upload, written to and cut after the upload
//   2  Library/identifierForVendor: the vendor identifier
//   3  the user defaults: the property list, then after "\n--8<--\n" one large value's file (its key
//      on the first line); the stored portal values become the request header, and what is then
//      written is read back at the next start without anything set aside
//   4  the image disk cache: files separated by "\n--8<--\n", each its name on the first line and its
//      bytes after; the first is named for the one address read back, the index keeps to its limit
// Each input gets a fresh sandbox, removed after it.
#include "Common/Util/Common.h"
#include "Common/Util/SQLiteUtil.h"
#include "app/AppDelegate.h"
#include "fuzz/FuzzTarget.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageDiskIndex.h"
#include "platform/net/RemoteImageLoader.h"

#include <openssl/sha.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {

constexpr std::string_view kSeparator = "\n--8<--\n";

// The run's own folder, removed when the run ends; each input gets a sandbox below it.
struct RunFolder {
    std::string root;
    RunFolder() {
        char name[] = "/tmp/veltrox-fuzz-stored-XXXXXX";
        if (const char* made = ::mkdtemp(name)) root = made;
    }
    ~RunFolder() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
};

// A new sandbox for one input: the readers keep what they read per sandbox (the vendor identifier).
struct InputSandbox {
    std::string root;
    InputSandbox() {
        static const RunFolder run;
        static uint64_t count = 0;
        root = run.root + "/" + std::to_string(++count);
        platform::Sandbox::setCurrent(root);
    }
    ~InputSandbox() {
        SQLiteUtil::sharedInstance().resetForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

std::vector<std::string_view> pieces(std::string_view input) {
    std::vector<std::string_view> out;
    while (true) {
        size_t cut = input.find(kSeparator);
        out.push_back(input.substr(0, cut));
        if (cut == std::string_view::npos) return out;
        input.remove_prefix(cut + kSeparator.size());
    }
}

std::string hex(std::string_view bytes) {
    std::string out;
    for (unsigned char byte : bytes) {
        out += "0123456789abcdef"[byte >> 4];
        out += "0123456789abcdef"[byte & 15];
    }
    return out;
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// How many files were set aside as damaged beside `prefix` (a file's path, or a folder's with "/").
size_t setAsideIn(const std::string& prefix) {
    const std::filesystem::path folder = std::filesystem::path(prefix).parent_path();
    const std::string stem = std::filesystem::path(prefix).filename().string();
    size_t count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        count += name.starts_with(stem) && name.find(".corrupt-") != std::string::npos;
    }
    return count;
}

void put(const std::string& path, std::string_view bytes) {
    (void)platform::Files::createDirectories(std::filesystem::path(path).parent_path().string());
    (void)platform::Files::writeAtomically(path, bytes);
}

void database(std::string_view bytes) {
    put(platform::Sandbox::current().documents() + "/area.db", bytes);
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return;
    (void)db.getLevel1CityInfo();
    db.insertPushInfo({"", "m", "false", "t", "d", ""});
    (void)db.getPushInfo();
    db.updateStatisticsWithName("appUse", "");
    (void)db.getAllStatistics();
    db.insertFavor("1");
    (void)db.getFavor("1");
    db.closeDataBase();
}

void errorLog(std::string_view bytes) {
    put(Common::getLogFilePath(), bytes);
    const std::string read = Common::readErrorLogFromFile();
    check(read.size() <= Common::kMaxLogBytes);
    check(platform::Text::isValidUtf8(read));
    Common::writeErrorLogToFile("entry");
    Common::deleteUploadedErrorLog(read);
    check(Common::readErrorLogFromFile().size() <= Common::kMaxLogBytes);
}

void vendorIdentifier(std::string_view bytes) {
    put(platform::Sandbox::current().library() + "/identifierForVendor", bytes);
    const std::string identifier = platform::Device::identifierForVendor();
    check(identifier.size() == 36);
}

void defaults(std::string_view bytes) {
    auto parts = pieces(bytes);
    auto& defaults = platform::UserDefaults::standard();
    platform::UserDefaults::resetForTesting(); // at this input's sandbox
    put(defaults.path(), parts[0]);
    if (parts.size() > 1) {
        std::string_view value = parts[1];
        size_t line = value.find('\n');
        std::string key(value.substr(0, line));
        std::string text(line == std::string_view::npos ? std::string_view() : value.substr(line + 1));
        // A key too long to name a file: the file is named by the key's hash and holds it.
        const bool hashed = key.size() > 120;
        if (hashed) text = std::to_string(key.size()) + "\n" + key + text;
        if (!key.empty())
            put(defaults.valuesFolder() + "/" + (hashed ? "~" + sha256Hex(key) : hex(key)), text);
    }
    platform::UserDefaults::resetForTesting();
    const auto header = AppDelegate::buildPubHeader();
    const std::string mac = header.value("mac", "");
    check(mac.size() == 17);
    (void)defaults.dateForKey("wifiTime");
    (void)defaults.integerForKey("wifiTimeSum");
    defaults.setString("backTime", "1");
    // What is written is read back whole at the next start: nothing more is set aside.
    const size_t setAside = setAsideIn(defaults.path()) + setAsideIn(defaults.valuesFolder() + "/");
    (void)defaults.synchronize();
    platform::UserDefaults::resetForTesting();
    check(setAsideIn(defaults.path()) + setAsideIn(defaults.valuesFolder() + "/") == setAside);
    check(defaults.stringForKey("backTime") == "1");
}

void imageCache(std::string_view bytes) {
    const std::string folder = platform::Sandbox::current().caches() + "/images";
    const std::string url = "http://images.example/a.png";
    const std::string urlName = sha256Hex(url); // the loader's file name for the address
    bool first = true;
    for (std::string_view file : pieces(bytes)) {
        size_t line = first ? 0 : file.find('\n');
        std::string name = first ? urlName : std::string(file.substr(0, line));
        std::string_view content = line == std::string_view::npos ? std::string_view()
                                   : first                        ? file
                                                                  : file.substr(line + 1);
        first = false;
        auto path = platform::Files::childPath(folder, name);
        if (path.ok()) put(path.value(), content);
    }
    auto loader = platform::RemoteImageLoader::create(folder);
    loader->setMaxPixels(1024 * 1024);
    loader->setDiskLimit(4096);
    if (auto image = loader->cachedImage(url))
        check(uint64_t(image->pixelWidth()) * uint64_t(image->pixelHeight()) <= 1024 * 1024);
    platform::RemoteImageDiskIndex index(folder);
    put(folder + "/new", std::string(100, 'n'));
    index.wrote("new", 100, 4096);
    index.used(urlName);
    check(index.totalBytes() <= 4096 || index.fileCount() <= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputSandbox sandbox;
    fuzz::readByFirstByte(data, size, {database, errorLog, vendorIdentifier, defaults, imageCache});
    return 0;
}
