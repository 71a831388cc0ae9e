/*
 * Keeps each account's delivery addresses as a JSON array that is created empty on first access,
 * even by a mere read. Adding and editing both go through set, which limits additions and clears
 * the other defaults when an address becomes the default; defaultOf then picks that one out for
 * the caller.
 */
#include "peer/AddressBook.h"

#include "peer/Reply.h"

namespace peer {

namespace {

using json = nlohmann::json;

// Applies to additions through set; seed takes a list of any length.
constexpr size_t kMostAddresses = 5;

json unknownAddress() {
    return reply::rejection("05002", "收货地址不存在");
}

} // namespace

void AddressBook::seed(const std::string& account, json list) {
    // Replaces what the account had; anything but an array counts as an empty list.
    json& kept = lists[account] = list.is_array() ? std::move(list) : json::array();
    for (auto& item : kept)
        item["user_account"] = account;
}

const json& AddressBook::of(const std::string& account) {
    return lists.try_emplace(account, json::array()).first->second;
}

// The pointer leads into the array, so adding or erasing an address may invalidate it.
json* AddressBook::named(const std::string& account, const std::string& receiverId) {
    for (auto& item : lists.try_emplace(account, json::array()).first->second)
        if (item.value("receiver_id", "") == receiverId) return &item;
    return nullptr;
}

const json* AddressBook::find(const std::string& account, const std::string& receiverId) {
    return named(account, receiverId);
}

json AddressBook::set(const std::string& account, const json& request) {
    json& list = lists.try_emplace(account, json::array()).first->second;
    const std::string id = request.value("receiver_id", "");
    json* target = nullptr;
    if (id.empty()) {
        if (list.size() >= kMostAddresses) return reply::rejection("05001", "收货地址最多保存5个");
        // With nextReceiver at 4 the id is "R305"; removal does not lower the counter, so ids it
        // gave out do not return.
        list.push_back(
            {{"receiver_id", "R" + std::to_string(301 + nextReceiver++)}, {"user_account", account}});
        target = &list.back();
    } else if (!(target = named(account, id))) {
        return unknownAddress();
    }
    // An edit replaces all six fields: one missing from the request becomes "", not its former
    // value.
    for (const char* key : {"ship_name", "mobile", "area_store", "address", "zip_code", "is_default"})
        (*target)[key] = request.value(key, json(""));
    // Saving the current default with another value leaves the account without a default.
    if ((*target)["is_default"] == "1")
        for (auto& item : list)
            if (&item != target) item["is_default"] = "0";
    return reply::ok();
}

json AddressBook::remove(const std::string& account, const std::string& receiverId) {
    json& list = lists.try_emplace(account, json::array()).first->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("receiver_id", "") == receiverId) {
            list.erase(i);
            return reply::ok();
        }
    return unknownAddress();
}

json AddressBook::defaultOf(const std::string& account) {
    // Stays an empty object without a default; if a seeded list marks several, the last one wins.
    json receiver = json::object();
    for (const auto& item : of(account))
        if (item.value("is_default", "") == "1")
            for (const char* key : {"receiver_id", "ship_name", "mobile", "address"})
                receiver[key] = item.value(key, "");
    return receiver;
}

} // namespace peer
