/*
 * Fetches the launch advertisement that is valid now and the list of advert slots, both through
 * one service code. Each reply's body goes to a parser that works on plain JSON, without the
 * network. A slots reply is stored first, then put into ServiceContext, and the caller hears only
 * "success" and reads the list there. When the transport fails, the slots call turns to the stored
 * reply; the launch call sets up no such fallback.
 */
#include "Service/AdvertisementService.h"

#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceContext.h"
#include "Service/StoredReply.h"

#include "platform/foundation/RunLoop.h"

#include <cctype>
#include <ctime>
#include <optional>

namespace veltrox {

namespace {

const ServiceCode kAdvert = ServiceCalls::code("IFAPP0005", ServiceCalls::Key::BuiltIn);
// getAdvertImg stores and looks up its reply under this one key.
constexpr const char* kStoredSlots = "getAdvertImg";

// Reads `count` digits at `pos`; nothing when any is missing.
std::optional<int> digits(const std::string& text, size_t pos, size_t count) {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        // The cast matters: isdigit is undefined for negative values, which the bytes of non-ASCII
        // text are where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-MM-dd HH" in the device's time zone, or nothing when the text does not read as such a date.
std::optional<platform::TimeInterval> readHour(const std::string& text) {
    // The length is tested first, which makes the fixed positions after it valid. "2024-03-05 09"
    // passes; "2024-3-5 9" does not.
    if (text.size() != 13 || text[4] != '-' || text[7] != '-' || text[10] != ' ') return std::nullopt;
    auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2),
         hour = digits(text, 11, 2);
    if (!year || !month || !day || !hour || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23)
        return std::nullopt;
    std::tm fields{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    fields.tm_year = *year - 1900;
    fields.tm_mon = *month - 1;
    fields.tm_mday = *day;
    fields.tm_hour = *hour;
    // -1 lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    std::tm normalised = fields;
    std::time_t seconds = std::mktime(&normalised);
    // mktime rolls 31 February over into March: such a date does not read.
    if (seconds == static_cast<std::time_t>(-1) || normalised.tm_mday != *day ||
        normalised.tm_mon != *month - 1)
        return std::nullopt;
    return static_cast<platform::TimeInterval>(seconds);
}

std::optional<platform::TimeInterval> itemDate(const nlohmann::json& item, const char* key) {
    std::string text;
    ModelFill::text(item, key, text);
    return text.empty() ? std::nullopt : readHour(text);
}

// Rebuilds the slots from a usable reply and hands "success".
void takeSlots(const nlohmann::json& reply, const Success<nlohmann::json>& success) {
    // The shared list is replaced before the callback, so a caller that reads it on "success"
    // finds the new slots.
    ServiceContext::current().setAdvertList(AdvertisementService::advertList(ReplyCheck::body(reply)));
    callBack(success, nlohmann::json("success"));
}

} // namespace

void AdvertisementService::getLaunchImg(const nlohmann::json&, Success<LaunchInfo> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kAdvert, "IF00051004", nlohmann::json::object(), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        // The clock is read when the reply arrives, not when the request is sent.
        callBack(success, launchInfo(ReplyCheck::body(reply), platform::RunLoop::main().now()));
    };
    ServiceRequest::send(std::move(call));
}

void AdvertisementService::getAdvertImg(const nlohmann::json&, Success<nlohmann::json> success,
                                        Failure failed) {
    // failed is copied here, not moved, because transportFailed below needs it as well.
    ServiceCall call = ServiceCalls::make(kAdvert, "IF00051005", nlohmann::json::object(), failed);
    call.accepted = [success](const nlohmann::json& reply) {
        ServiceRequest::storeReply(kStoredSlots, reply); // kept before anyone hears of it
        takeSlots(reply, success);
    };
    call.transportFailed = [success, failed](const platform::Error& error) {
        // The inner function borrows success by reference, so it may only be called before answer
        // returns.
        StoredReply::answer(kStoredSlots, error, failed,
                            [&success](const nlohmann::json& stored) { takeSlots(stored, success); });
    };
    ServiceRequest::send(std::move(call));
}

void AdvertisementService::cancelRequst() {
    ServiceRequest::cancelAPIRequests();
}

LaunchInfo AdvertisementService::launchInfo(const nlohmann::json& body, platform::TimeInterval now) {
    LaunchInfo info;
    const nlohmann::json* items = ModelFill::member(body, "adList");
    if (!items || !items->is_array()) return info;
    for (const nlohmann::json& item : *items) {
        auto start = itemDate(item, "startDate");
        auto end = itemDate(item, "endDate");
        // Both ends count as inside. An end of "2024-03-05 09" means 09:00:00 sharp, so one second
        // later the item is over. An item with an unreadable or missing date is skipped.
        if (!start || !end || now < *start || now > *end) continue;
        ModelFill::text(item, "advId", info.advId);
        ModelFill::text(item, "url", info.url);
        ModelFill::text(item, "jumpUrl", info.jumpUrl);
        // The first item that is valid now wins; if there is none, info keeps its defaults.
        break;
    }
    return info;
}

std::shared_ptr<AdvertList> AdvertisementService::advertList(const nlohmann::json& body) {
    auto list = std::make_shared<AdvertList>();
    const nlohmann::json* items = ModelFill::member(body, "adList");
    // A body without a usable "adList" gives an empty list, not null, and takeSlots then replaces
    // the former slots with it.
    if (!items || !items->is_array()) return list;
    for (const nlohmann::json& item : *items) {
        auto slot = std::make_shared<AdvertInfo>();
        ModelFill::text(item, "id", slot->adId);
        ModelFill::text(item, "plan", slot->plan);
        ModelFill::textList(item, "type", slot->type);
        ModelFill::textList(item, "jumpUrl", slot->jumpUrl);
        ModelFill::textList(item, "adUrl", slot->adUrl);
        ModelFill::textList(item, "advId", slot->advId);
        ModelFill::textList(item, "adName", slot->title);
        slot->indexRandom();
        list->setSlot(std::move(slot));
    }
    return list;
}

} // namespace veltrox
