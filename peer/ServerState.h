// What the operator's server keeps for the peer's life: the accounts (password, profile, channels,
// favourites, feedback, invitation codes), the session keys it issued, the SMS codes it sent, the
// files uploaded to it, each account's delivery addresses and the shop (its two books and its
// rules), all read from the fixtures when the peer starts. The handlers of every area read and
// change it through the services, which hold it under their lock.
//
//     ServerState state(fixtures);
//     if (ServerState::Account* a = state.byPhone("13800138000")) state.issue(*a);
//
// Not thread-safe: the services call it under their lock.
#pragma once

#include "peer/AddressBook.h"
#include "peer/Fixtures.h"
#include "peer/LotteryBook.h"
#include "peer/Multipart.h"
#include "peer/OrderBook.h"
#include "peer/Regions.h"
#include "peer/RsaKey.h"
#include "peer/ShopRules.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace peer {

class ServerState {
public:
    struct Account {
        std::string userAccount, phoneNo, passwordMd5;
        nlohmann::json profile, favorites, columnIds, feedback, inviteCodes;
    };
    struct Session {
        std::shared_ptr<RsaKey> key;
        std::string userAccount;
        std::string phoneNo;
    };
    struct Upload {
        std::string contentType;
        std::string bytes;
    };

    // Throws std::runtime_error when the account fixture is missing or broken. `regions` write out the
    // area of an order's delivery address.
    ServerState(std::shared_ptr<const Fixtures> fixtures, Regions regions);
    ServerState(const ServerState&) = delete;
    ServerState& operator=(const ServerState&) = delete;

    Account* byPhone(const std::string& phone);
    Account* byAccount(const std::string& userAccount);
    // A new session key of the account, as a log-on issues it.
    Session issue(const Account& account);
    // Whether `code` is the one sent to the phone for `type`; a code is taken once.
    bool takeVerifyCode(const std::string& phone, const std::string& type, const std::string& code);
    // Keeps an uploaded part under a name of the owner's; answers where the web server serves it.
    std::string storeUpload(const std::string& owner, const MultipartPart& part);
    // The account's vouchers to use (its paid orders' and its prizes) or used, newest first.
    nlohmann::json vouchersOf(const std::string& account, bool used);
    // The peer's local time in a strftime `format`.
    std::string now(const char* format) const;

    std::shared_ptr<const Fixtures> fixtures;
    std::vector<Account> accounts;
    int nextAccount = 0;
    std::set<std::string> pushedTo;                  // accounts that have had their push messages
    nlohmann::json columns;                          // every channel of the service
    nlohmann::json catalogue;                        // content id -> favourite record
    std::string code;                                // the SMS code the test service sends
    std::map<std::string, std::string> pendingCodes; // phone + "/" + type -> code
    std::vector<Session> issued;
    size_t nextKey = 0;
    std::map<std::string, Upload> uploads;
    int nextUpload = 0;
    std::function<void(bool)> admitHook; // flips the hotspot's switch
    // The shop, read once when the peer starts: the goods (goods.json), each account's orders, the
    // lottery and the delivery addresses, and the rules that tie them.
    nlohmann::json goodsSeed;
    std::map<std::string, nlohmann::json> readOnce; // interface code -> the reply body of its file
    size_t entryPageSize = 10, voucherPageSize = 10;
    OrderBook orders;
    LotteryBook lottery;
    AddressBook addresses;
    ShopRules rules;

private:
    void catalogueContent();
    // How a draw names the account among its winners.
    nlohmann::json winnerName(const std::string& userAccount);
};

} // namespace peer
