#include "platform/foundation/Device.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/WriteBatch.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;

DeviceFacts& facts() {
    static DeviceFacts* current = new DeviceFacts();
    return *current;
}

// The identifier file holds a UUID's 36 characters and perhaps a line end: a longer one is damage.
constexpr size_t kLargestIdentifierFile = 64;

// Upper-case 8-4-4-4-12 hexadecimal, as UUID::generate writes it. Checked by hand: this runs at
// every start, and a regular expression would bring up ICU's regex engine just for it.
bool isUuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

} // namespace

DeviceFacts Device::facts() {
    std::lock_guard lock(g_mutex);
    return platform::facts();
}

std::pair<DeviceFacts, DeviceFacts> Device::update(const std::function<void(DeviceFacts&)>& change) {
    std::lock_guard lock(g_mutex);
    DeviceFacts before = platform::facts();
    change(platform::facts());
    return {std::move(before), platform::facts()};
}

std::string Device::identifierForVendor() {
    static std::mutex mutex;
    static auto* known = new std::map<std::string, std::string>(); // sandbox root -> identifier
    std::lock_guard lock(mutex);
    Sandbox sandbox = Sandbox::current();
    if (auto it = known->find(sandbox.root()); it != known->end()) return it->second;

    const std::string path = sandbox.library() + "/identifierForVendor";
    Files::removeStaleTemporaries(sandbox.library(), "identifierForVendor");
    auto stored = Files::readKept(path, kLargestIdentifierFile);
    std::string identifier = stored.ok() ? Text::trimWhitespaceAndNewlines(stored.value()) : "";
    if (!isUuidText(identifier)) {
        identifier = UUID::generate();
        // Known from here on; the file is written with the start-up's other writes (WriteBatch).
        WriteBatch::write("Device " + path, [path, identifier] {
            auto written = Files::writeAtomically(path, identifier, 0600);
            if (!written.ok())
                Log::warn("Device: the vendor identifier lasts for this run only: " +
                          written.error().description);
        });
    }
    (*known)[sandbox.root()] = identifier;
    return identifier;
}

} // namespace platform
