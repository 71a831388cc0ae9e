/*
 * Loads accounts, content and the shop from the fixtures at construction, then answers and changes
 * that data in memory. A lookup by phone or account gives a pointer into the account list, from
 * which a session can be issued. The voucher list joins rows of the order book and the lottery,
 * and the lottery calls back here to name its winners. Pointers from the lookups last only until
 * the account list grows.
 */
#include "peer/ServerState.h"

#include <algorithm>
#include <stdexcept>

namespace peer {

namespace {

using json = nlohmann::json;

} // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// rules take the goods, both books and the addresses, so those must stay declared before them. The
// parameter f is moved from at once, which is why the later initialisers read the member. The
// winner callback captures this, so it is tied to this very object.
ServerState::ServerState(std::shared_ptr<const Fixtures> f, Regions regions)
    : fixtures(std::move(f)), goodsSeed(fixtures->json("goods.json").value_or(json::object())),
      orders(fixtures->json("orders.json").value_or(json()), fixtures->clock()),
      lottery(fixtures->json("lottery.json").value_or(json::object()), ShopRules::pagesOf(goodsSeed),
              fixtures->clock(), [this](const std::string& account) { return winnerName(account); }),
      rules(goodsSeed, orders, lottery, addresses, fixtures->clock(), std::move(regions)) {
    entryPageSize = fixtures->json("lottery.json").value_or(json::object()).value("pageSize", size_t(10));
    voucherPageSize =
        fixtures->json("orders.json").value_or(json::object()).value("voucherPageSize", size_t(10));
    auto data = fixtures->json("accounts.json");
    // The account fixture has no fallback, while the others read here default to an empty value or
    // are skipped when absent.
    if (!data) throw std::runtime_error("fixture accounts.json is missing in " + fixtures->dir().string());
    code = data->value("verifyCode", "");
    columns = data->value("columns", json::array());
    catalogue = data->value("catalogue", json::object());
    // Has to run after the catalogue is loaded, because records already there win over those found
    // in the other fixtures.
    catalogueContent();
    for (const auto& a : data->value("accounts", json::array())) {
        Account account;
        // These three fields are required: at() throws when one is missing, while the rest of the
        // account falls back to empty values.
        account.userAccount = a.at("userAccount");
        account.phoneNo = a.at("phoneNo");
        account.passwordMd5 = a.at("passwordMd5");
        account.profile = a.value("profile", json::object());
        account.favorites = a.value("favorites", json::array());
        account.columnIds = a.value("columnIds", json::array());
        account.feedback = a.value("feedback", json::array());
        account.inviteCodes = a.value("inviteCode", json::array());
        // Must come before the account is moved into the list, as the move may empty the
        // userAccount read here.
        addresses.seed(account.userAccount, a.value("receivers", json::array()));
        accounts.push_back(std::move(account));
    }
    nextAccount = data->value("nextAccount", 100100);
    // The shop's refund reasons, carriers and payment ways do not change while the peer runs.
    for (const char* tid : {"IF00171014", "IF00171016", "IF00171019"})
        if (auto body = fixtures->json(std::string(tid) + ".json")) readOnce[tid] = std::move(*body);
}

// Adds to the catalogue every news item, topic item, search result and gallery of the other fixtures
// that it lacks, so that what a passenger marks as a favourite keeps its real title and share
// fields. The first file that names an id gives its record.
void ServerState::catalogueContent() {
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const json&)> walk = [&](const json& value) {
        if (value.is_array()) {
            for (const auto& item : value)
                walk(item);
            return;
        }
        if (!value.is_object()) return;
        // A missing member becomes null here, so the type tests below simply fail instead of
        // throwing.
        const json id = value.value("id", json());
        const json title = value.value("title", json());
        if (id.is_string() && title.is_string() && !catalogue.contains(id.get<std::string>())) {
            auto first = [&](const char* key) {
                const json list = value.value(key, json());
                return list.is_array() && !list.empty() && list[0].is_string() ? list[0].get<std::string>()
                                                                               : "";
            };
            std::string url = first("url");
            if (url.empty())
                url = fixtures->substitute("{{web}}/pages/news/" + id.get<std::string>() + ".html");
            json share = value.value("shareInfo", json());
            // Only a list that starts with an object counts as share data; anything else becomes
            // {}, and each share field below then takes its fallback.
            share = share.is_array() && !share.empty() && share[0].is_object() ? share[0] : json::object();
            auto text = [](const json& from, const char* key, const std::string& fallback) {
                const json member = from.value(key, json());
                return member.is_string() ? member.get<std::string>() : fallback;
            };
            catalogue[id.get<std::string>()] = {
                {"title", title},
                {"url", url},
                {"shareUrl", text(share, "shareUrl", url)},
                {"sharePic", text(share, "sharePic", first("img"))},
                {"shareTitle", text(share, "shareTitle", title.get<std::string>())},
                {"shareContent", text(share, "shareContent", text(value, "content", ""))}};
        }
        // Members are walked even when the object itself was recorded or lacks an id, so items
        // nested at any depth are found.
        for (const auto& [key, member] : value.items())
            walk(member);
    };
    for (const char* file : {"news.json", "search.json", "topics.json", "galleries.json"})
        walk(fixtures->json(file).value_or(json()));
}

ServerState::Account* ServerState::byPhone(const std::string& phone) {
    for (auto& a : accounts)
        if (a.phoneNo == phone) return &a;
    return nullptr;
}

ServerState::Account* ServerState::byAccount(const std::string& userAccount) {
    for (auto& a : accounts)
        if (a.userAccount == userAccount) return &a;
    return nullptr;
}

bool ServerState::takeVerifyCode(const std::string& phone, const std::string& type,
                                 const std::string& given) {
    auto it = pendingCodes.find(phone + "/" + type);
    // A wrong code leaves the pending one in place, so the right one can still be given
    // afterwards; only a match erases it.
    if (it == pendingCodes.end() || it->second != given) return false;
    pendingCodes.erase(it);
    return true;
}

std::string ServerState::storeUpload(const std::string& owner, const MultipartPart& part) {
    // The counter is raised first and shared by all owners: if "a" and then "b" upload, the names
    // are "a-1.jpg" and "b-2.jpg". The extension is fixed, and the real content type is kept
    // beside the bytes.
    std::string name = owner + "-" + std::to_string(++nextUpload) + ".jpg";
    uploads[name] = Upload{part.contentType, part.bytes};
    return fixtures->substitute(std::string("{{web}}/uploads/") + name);
}

json ServerState::vouchersOf(const std::string& account, bool used) {
    auto rows = orders.vouchers(account, used);
    if (!used)
        for (auto& prize : lottery.prizes(account))
            rows.push_back(std::move(prize));
    // Sorts the joined rows by their time, latest first. The sort is stable, so at equal times an
    // order's voucher stays ahead of a prize.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    json list = json::array();
    for (auto& [when, row] : rows)
        list.push_back(std::move(row));
    return list;
}

json ServerState::winnerName(const std::string& userAccount) {
    const Account* a = byAccount(userAccount);
    if (!a) return json::object();
    // A name and a phone number shown in part: "地**", "138****8000".
    std::string name = a->profile.value("nickname", "");
    // Steps over UTF-8 continuation bytes (binary 10xxxxxx) so the cut never splits a character:
    // "地" takes three bytes, so first ends at 3. An empty name stays at 0 and shows as "**".
    size_t first = name.empty() ? 0 : 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80)
        ++first;
    const std::string& phone = a->phoneNo;
    return {{"user_name", name.substr(0, first) + "**"},
            {"user_phone", phone.size() == 11 ? phone.substr(0, 3) + "****" + phone.substr(7) : phone}};
}

ServerState::Session ServerState::issue(const Account& account) {
    // Each issue takes the next slot of the process-wide key list, starting at 0, so two states in
    // one process hand out the same keys in the same order.
    Session session{RsaKey::pooled(nextKey++), account.userAccount, account.phoneNo};
    issued.push_back(session);
    return session;
}

std::string ServerState::now(const char* format) const {
    return fixtures->clock().format(format);
}

} // namespace peer
