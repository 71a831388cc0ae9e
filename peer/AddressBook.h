// The delivery addresses of each account, kept for the peer's life: those accounts.json gives it, or
// none. An account keeps up to five; a new one takes the next receiver id of the peer (R301 on), and
// the one marked default ("is_default" "1") takes the mark from the others. Each address is kept in
// the shape of the receiver list's rows, with its "user_account".
//
//     AddressBook book;
//     json reply = book.set("100001", request.body); // added or changed, or refused with why
//
// Not thread-safe: the services call it under their lock.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace peer {

class AddressBook {
public:
    // Gives the account the addresses of its seed (accounts.json's "receivers").
    void seed(const std::string& account, nlohmann::json list);
    // The account's addresses, in the order they were added.
    const nlohmann::json& of(const std::string& account);
    // Adds an address (an empty "receiver_id") or changes the one named, from the request's
    // "ship_name", "mobile", "area_store", "address", "zip_code" and "is_default". Answers the whole
    // reply: an empty body, or a refusal past five addresses or for an id the account has none of.
    nlohmann::json set(const std::string& account, const nlohmann::json& request);
    // Removes the address named; a refusal when the account has none of that id.
    nlohmann::json remove(const std::string& account, const std::string& receiverId);
    // The account's default address as a goods page names it ("receiver_id", "ship_name", "mobile",
    // "address"); an empty object when it has none.
    nlohmann::json defaultOf(const std::string& account);
    // The account's address `receiverId`; nullptr when it has none of that id.
    const nlohmann::json* find(const std::string& account, const std::string& receiverId);

private:
    nlohmann::json* named(const std::string& account, const std::string& receiverId);

    std::map<std::string, nlohmann::json> lists; // account -> its addresses
    int nextReceiver = 0;
};

} // namespace peer
