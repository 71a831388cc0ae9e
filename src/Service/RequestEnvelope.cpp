#include "Service/RequestEnvelope.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/CRSA.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/NSError_Helper.h"
#include "Common/Util/SecurityDES.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/UserDefaults.h"

#include <mutex>
#include <optional>

namespace veltrox {

namespace {

// The bundle is read-only: its build version is read once.
const std::string& buildVersion() {
    static const std::string version = platform::Bundle::main().infoValue("CFBundleVersion").value_or("");
    return version;
}

std::string storedText(const std::string& key) {
    return platform::UserDefaults::standard().stringForKey(key).value_or("");
}

// The device header is a property-list dictionary in the user defaults; the envelope carries it as
// JSON. Texts stay texts; other plist values take their natural JSON form.
nlohmann::json toJson(const platform::PlistValue& value) {
    using Type = platform::PlistValue::Type;
    switch (value.type()) {
    case Type::String:
        return *value.string();
    case Type::Integer:
        return *value.integer();
    case Type::Real:
        return *value.real();
    case Type::Boolean:
        return *value.boolean();
    case Type::Date:
        return value.date()->secondsSince1970;
    case Type::Data:
        return std::string(value.data()->begin(), value.data()->end());
    case Type::Array: {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : *value.array())
            items.push_back(toJson(item));
        return items;
    }
    case Type::Dictionary: {
        nlohmann::json members = nlohmann::json::object();
        for (const auto& [key, member] : *value.dictionary())
            members[key] = toJson(member);
        return members;
    }
    }
    return nullptr;
}

} // namespace

std::string RequestEnvelope::serverKey(const ServiceCode& code) {
    return code.builtInKey ? AppSettings::shared().string("serverPublicKey")
                           : storedText(DefaultsKey::rsaPublicKey);
}

namespace {

// The stored "pubHeader" as JSON, converted again only after the defaults changed: it is the same
// for nearly every request, and the envelope is made for each.
nlohmann::json deviceHeader() {
    struct Kept {
        nlohmann::json header = nlohmann::json::object();
        std::optional<uint64_t> changeCount;
    };
    static Kept kept;
    static std::mutex mutex;
    // Read before the value: a change made meanwhile shows as a new count on the next request.
    const uint64_t changeCount = platform::UserDefaults::changeCount();
    std::lock_guard lock(mutex);
    if (kept.changeCount != changeCount) {
        auto stored = platform::UserDefaults::standard().dictionaryForKey(DefaultsKey::requestHeader);
        kept.header = stored ? toJson(platform::PlistValue(*stored)) : nlohmann::json::object();
        kept.changeCount = changeCount;
    }
    return kept.header;
}

} // namespace

nlohmann::json RequestEnvelope::innerMessage(const nlohmann::json& body) {
    return nlohmann::json{{"header", deviceHeader()},
                          {"body", body.is_null() ? nlohmann::json::object() : body}};
}

platform::Result<nlohmann::json> RequestEnvelope::build(const ServiceCode& code, const nlohmann::json& body) {
    nlohmann::json inner = innerMessage(body);
    std::string desKey = SecurityDES::getDESKey();
    CRSA& rsa = CRSA::shareInstance();
    rsa.createRSAPublicKey(serverKey(code));
    std::optional<std::string> signature = rsa.encryptByRsa(desKey, CRSA::kPublicKey);
    if (!signature) return NSError_Helper::errorWithMsg();
    std::string msgId = platform::UUID::generate();
    std::string data = SecurityDES::encrypt(platform::Json::write(inner), desKey);
    if (data.empty()) return NSError_Helper::errorWithMsg();
    return nlohmann::json{
        {"useraccount", storedText(DefaultsKey::account)},
        {"sid", code.sid},
        {"rid", code.rid},
        {"tid", code.tid},
        {"tver", code.tver},
        {"sver", buildVersion()},
        {"data", data},
        {"signature", *signature},
        {"msgId", msgId},
    };
}

} // namespace veltrox
