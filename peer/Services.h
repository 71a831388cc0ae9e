// The operator's interfaces behind the envelope: one handler per interface code, with the server's
// data (accounts, sessions, profiles, favourites, feedback). An interface without a handler answers
// the body in its fixture file "<tid>.json" when there is one. Thread-safe.
#pragma once

#include "peer/Fixtures.h"
#include "peer/LotteryBook.h"
#include "peer/OrderBook.h"
#include "peer/RecordedRequest.h"
#include "peer/Regions.h"
#include "peer/RsaKey.h"
#include "peer/ShopRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace peer {

class Services {
public:
    // A handler gets the decrypted request and the account of its session key ("" for the built-in
    // key) and returns the whole reply object {"header", "body"}. It runs under the services' lock.
    using Handler = std::function<nlohmann::json(const RecordedRequest& request, const std::string& account)>;

    struct Session {
        std::shared_ptr<RsaKey> key;
        std::string userAccount;
        std::string phoneNo;
    };
    struct Upload {
        std::string contentType;
        std::string bytes;
    };

    // Throws std::runtime_error when the account fixture is missing or broken.
    // `regions` write out the area of an order's delivery address.
    explicit Services(std::shared_ptr<const Fixtures> fixtures, Regions regions = {});

    nlohmann::json answer(const RecordedRequest& request, const std::string& account);
    void setHandler(const std::string& tid, Handler handler);

    std::vector<Session> sessions() const;
    // Issues a session key to the account of a phone number as a log-on would; nothing for an
    // unknown number.
    std::optional<Session> openSession(const std::string& phoneNo);
    // Ends every session of the account (the server forgets its keys).
    void dropSessions(const std::string& userAccount);
    std::optional<Upload> upload(const std::string& name) const;
    std::string verifyCode() const;
    // The hotspot switch is flipped by the grant and stop interfaces.
    void setAdmitHook(std::function<void(bool)> hook);

    // The peer's local time in a strftime `format`.
    std::string now(const char* format) const;

private:
    struct Account {
        std::string userAccount, phoneNo, passwordMd5;
        nlohmann::json profile, favorites, columnIds, feedback, inviteCodes;
    };
    Account* byPhone(const std::string& phone);
    Account* byAccount(const std::string& userAccount);
    void catalogueContent();
    void registerHandlers();
    void registerAccountHandlers();
    void registerProfileHandlers();
    void registerWiFiHandlers();
    void registerOtherHandlers();
    void registerShopHandlers();
    void registerOrderHandlers();
    // The account's vouchers to use (its paid orders' and its prizes) or used, newest first.
    nlohmann::json vouchersOf(const std::string& account, bool used);
    // How a draw names the account among its winners.
    nlohmann::json winnerName(const std::string& userAccount);
    std::string storeUpload(const std::string& owner, const MultipartPart& part);
    Session issue(const Account& account);
    bool takeVerifyCode(const std::string& phone, const std::string& type, const std::string& code);

    mutable std::mutex mutex;
    std::shared_ptr<const Fixtures> fixtures;
    std::map<std::string, Handler> handlers;
    std::vector<Account> accounts;
    std::set<std::string> pushedTo;                  // accounts that have had their push messages
    nlohmann::json columns;                          // every channel of the service
    nlohmann::json catalogue;                        // content id -> favourite record
    std::string code;                                // the SMS code the test service sends
    std::map<std::string, std::string> pendingCodes; // phone + "/" + type -> code
    std::vector<Session> issued;
    size_t nextKey = 0;
    int nextAccount = 0;
    std::map<std::string, Upload> uploads;
    int nextUpload = 0;
    std::function<void(bool)> admitHook;
    std::map<std::string, nlohmann::json> receivers; // account -> its delivery addresses, read at start
    int nextReceiver = 0;
    // The shop, read once when the peer starts: the goods (goods.json), each account's orders and the
    // lottery, and the rules that tie them.
    nlohmann::json goodsSeed;
    std::map<std::string, nlohmann::json> readOnce; // interface code -> the reply body of its file
    size_t entryPageSize = 10, voucherPageSize = 10;
    OrderBook orders;
    LotteryBook lottery;
    ShopRules rules;
};

} // namespace peer
