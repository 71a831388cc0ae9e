// The handlers of the operator's interfaces, by area, one file each (AccountHandlers.cpp,
// ProfileHandlers.cpp, WiFiHandlers.cpp, ContentHandlers.cpp, ShopHandlers.cpp, OrderHandlers.cpp),
// and what they share to read a request and to page a list. A handler is a named function of the
// server's state, the decrypted request and the account of its session key ("" for the built-in
// key) that returns the whole reply object {"header", "body"}; an area adds its interfaces' handlers
// to the table by interface code. Handlers run under the services' lock.
//
//     json getUserInfo(ServerState& s, const RecordedRequest&, const std::string& account);
//     add(table, state, "IF00021007", getUserInfo);
#pragma once

#include "peer/RecordedRequest.h"
#include "peer/ServerState.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace peer {

using Handler = std::function<nlohmann::json(const RecordedRequest& request, const std::string& account)>;
using HandlerTable = std::map<std::string, Handler>;
using AreaHandler = nlohmann::json (*)(ServerState& state, const RecordedRequest& request,
                                       const std::string& account);

// Files the handler of `tid`, bound to the state.
void add(HandlerTable& table, ServerState& state, const char* tid, AreaHandler handler);

void addAccountHandlers(HandlerTable& table, ServerState& state);
void addProfileHandlers(HandlerTable& table, ServerState& state);
void addWiFiHandlers(HandlerTable& table, ServerState& state);
void addContentHandlers(HandlerTable& table, ServerState& state);
void addShopHandlers(HandlerTable& table, ServerState& state);
void addOrderHandlers(HandlerTable& table, ServerState& state);

// A request body member the interface needs, as text; nothing when it is absent or not text.
std::optional<std::string> text(const nlohmann::json& body, const char* key);
// The missing-parameter rejection (01002) naming `key`.
nlohmann::json missing(const char* key);
// The first of the keys that the body lacks as text; nullptr when it holds all of them.
const char* lacking(const nlohmann::json& body, std::initializer_list<const char*> keys);

// The items of `items` after the one whose `idKey` is `start` (from the first when `start` is empty;
// none when it is unknown), at most `pageSize`.
nlohmann::json pageAfter(const nlohmann::json& items, const std::string& start, size_t pageSize,
                         const char* idKey = "id");
// A page of `all` after the row whose `cursor` is `start`, with "haveNext" "1" while rows follow.
nlohmann::json pageOf(const nlohmann::json& all, const std::string& start, size_t pageSize,
                      const char* cursor);

} // namespace peer

// Declares `var`, the text member `key` of the request body `r`'s, or answers the missing-parameter
// rejection when the body lacks it.
#define NEED(var, key)                                                                                       \
    auto var##Opt = ::peer::text(r.body, key);                                                               \
    if (!var##Opt) return ::peer::missing(key);                                                              \
    const std::string& var = *var##Opt
