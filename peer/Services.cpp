#include "peer/Services.h"

#include "peer/Codec.h"
#include "peer/Reply.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

// A request body member the interface needs, as text; nothing when it is absent or not text.
std::optional<std::string> text(const json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return std::nullopt;
    return body[key].get<std::string>();
}

json missing(const char* key) {
    return rejection("01002", std::string("参数错误：缺少") + key);
}

// The first of the keys that the body lacks as text; nullptr when it holds all of them.
const char* lacking(const json& body, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!text(body, key)) return key;
    return nullptr;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// "1" and ten more digits.
bool isPhone(const std::string& s) {
    return s.size() == 11 && s[0] == '1' && std::all_of(s.begin(), s.end(), isDigit);
}
// 32 lower-case hexadecimal digits.
bool isMd5(const std::string& s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); });
}

// The items of `items` after the one whose `idKey` is `start` (from the first when `start` is empty;
// none when it is unknown), at most `pageSize`.
json pageAfter(const json& items, const std::string& start, size_t pageSize, const char* idKey = "id") {
    size_t from = 0;
    if (!start.empty()) {
        from = items.size();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].value(idKey, "") == start) from = i + 1;
    }
    json page = json::array();
    for (size_t i = from; i < items.size() && page.size() < pageSize; ++i)
        page.push_back(items[i]);
    return page;
}

// A page of `all` after the row whose `cursor` is `start`, with "haveNext" "1" while rows follow.
json pageOf(const json& all, const std::string& start, size_t pageSize, const char* cursor) {
    json page = pageAfter(all, start, pageSize, cursor);
    bool more = !page.empty() && !pageAfter(all, page.back().value(cursor, ""), 1, cursor).empty();
    return {{"haveNext", more ? "1" : "0"}, {"list", page}};
}

// Declares `var`, the text member `key` of the request body, or answers the missing-parameter
// rejection when the body lacks it.
#define NEED(var, key)                                                                                       \
    auto var##Opt = text(r.body, key);                                                                       \
    if (!var##Opt) return missing(key);                                                                      \
    const std::string& var = *var##Opt

} // namespace

std::string Services::now(const char* format) const {
    return fixtures->clock().format(format);
}

Services::Services(std::shared_ptr<const Fixtures> f, Regions regions)
    : fixtures(std::move(f)), goodsSeed(fixtures->json("goods.json").value_or(json::object())),
      orders(fixtures->json("orders.json").value_or(json()), fixtures->clock()),
      lottery(fixtures->json("lottery.json").value_or(json::object()), ShopRules::pagesOf(goodsSeed),
              fixtures->clock(), [this](const std::string& account) { return winnerName(account); }),
      rules(goodsSeed, orders, lottery, fixtures->clock(), std::move(regions)) {
    entryPageSize = fixtures->json("lottery.json").value_or(json::object()).value("pageSize", size_t(10));
    voucherPageSize =
        fixtures->json("orders.json").value_or(json::object()).value("voucherPageSize", size_t(10));
    auto data = fixtures->json("accounts.json");
    if (!data) throw std::runtime_error("fixture accounts.json is missing in " + fixtures->dir().string());
    code = data->value("verifyCode", "");
    columns = data->value("columns", json::array());
    catalogue = data->value("catalogue", json::object());
    catalogueContent();
    for (const auto& a : data->value("accounts", json::array())) {
        Account account;
        account.userAccount = a.at("userAccount");
        account.phoneNo = a.at("phoneNo");
        account.passwordMd5 = a.at("passwordMd5");
        account.profile = a.value("profile", json::object());
        account.favorites = a.value("favorites", json::array());
        account.columnIds = a.value("columnIds", json::array());
        account.feedback = a.value("feedback", json::array());
        account.inviteCodes = a.value("inviteCode", json::array());
        json& book = receivers[account.userAccount] = a.value("receivers", json::array());
        for (auto& item : book)
            item["user_account"] = account.userAccount;
        accounts.push_back(std::move(account));
    }
    nextAccount = data->value("nextAccount", 100100);
    // The shop's refund reasons, carriers and payment ways do not change while the peer runs.
    for (const char* tid : {"IF00171014", "IF00171016", "IF00171019"})
        if (auto body = fixtures->json(std::string(tid) + ".json")) readOnce[tid] = std::move(*body);
    registerHandlers();
}

// Adds to the catalogue every news item, topic item, search result and gallery of the other fixtures
// that it lacks, so that what a passenger marks as a favourite keeps its real title and share
// fields. The first file that names an id gives its record.
void Services::catalogueContent() {
    std::function<void(const json&)> walk = [&](const json& value) {
        if (value.is_array()) {
            for (const auto& item : value)
                walk(item);
            return;
        }
        if (!value.is_object()) return;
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
        for (const auto& [key, member] : value.items())
            walk(member);
    };
    for (const char* file : {"news.json", "search.json", "topics.json", "galleries.json"})
        walk(fixtures->json(file).value_or(json()));
}

void Services::setHandler(const std::string& tid, Handler handler) {
    std::lock_guard lock(mutex);
    handlers[tid] = std::move(handler);
}

void Services::setAdmitHook(std::function<void(bool)> hook) {
    std::lock_guard lock(mutex);
    admitHook = std::move(hook);
}

std::vector<Services::Session> Services::sessions() const {
    std::lock_guard lock(mutex);
    return issued;
}

std::optional<Services::Session> Services::openSession(const std::string& phoneNo) {
    std::lock_guard lock(mutex);
    Account* a = byPhone(phoneNo);
    if (!a) return std::nullopt;
    return issue(*a);
}

Services::Session Services::issue(const Account& account) {
    Session session{RsaKey::pooled(nextKey++), account.userAccount, account.phoneNo};
    issued.push_back(session);
    return session;
}

void Services::dropSessions(const std::string& userAccount) {
    std::lock_guard lock(mutex);
    std::erase_if(issued, [&](const Session& s) { return s.userAccount == userAccount; });
}

std::optional<Services::Upload> Services::upload(const std::string& name) const {
    std::lock_guard lock(mutex);
    auto it = uploads.find(name);
    if (it == uploads.end()) return std::nullopt;
    return it->second;
}

std::string Services::verifyCode() const {
    std::lock_guard lock(mutex);
    return code;
}

json Services::answer(const RecordedRequest& r, const std::string& account) {
    std::lock_guard lock(mutex);
    if (auto it = handlers.find(r.tid); it != handlers.end()) return it->second(r, account);
    if (auto it = readOnce.find(r.tid); it != readOnce.end()) return ok(it->second);
    if (auto body = fixtures->json(r.tid + ".json")) return ok(*body);
    return rejection("01004", "接口暂未开放");
}

Services::Account* Services::byPhone(const std::string& phone) {
    for (auto& a : accounts)
        if (a.phoneNo == phone) return &a;
    return nullptr;
}

Services::Account* Services::byAccount(const std::string& userAccount) {
    for (auto& a : accounts)
        if (a.userAccount == userAccount) return &a;
    return nullptr;
}

bool Services::takeVerifyCode(const std::string& phone, const std::string& type, const std::string& given) {
    auto it = pendingCodes.find(phone + "/" + type);
    if (it == pendingCodes.end() || it->second != given) return false;
    pendingCodes.erase(it);
    return true;
}

std::string Services::storeUpload(const std::string& owner, const MultipartPart& part) {
    std::string name = owner + "-" + std::to_string(++nextUpload) + ".jpg";
    uploads[name] = Upload{part.contentType, part.bytes};
    return fixtures->substitute(std::string("{{web}}/uploads/") + name);
}

json Services::vouchersOf(const std::string& account, bool used) {
    auto rows = orders.vouchers(account, used);
    if (!used)
        for (auto& prize : lottery.prizes(account))
            rows.push_back(std::move(prize));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    json list = json::array();
    for (auto& [when, row] : rows)
        list.push_back(std::move(row));
    return list;
}

json Services::winnerName(const std::string& userAccount) {
    const Account* a = byAccount(userAccount);
    if (!a) return json::object();
    // A name and a phone number shown in part: "地**", "138****8000".
    std::string name = a->profile.value("nickname", "");
    size_t first = name.empty() ? 0 : 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80)
        ++first;
    const std::string& phone = a->phoneNo;
    return {{"user_name", name.substr(0, first) + "**"},
            {"user_phone", phone.size() == 11 ? phone.substr(0, 3) + "****" + phone.substr(7) : phone}};
}

void Services::registerHandlers() {
    registerAccountHandlers();
    registerProfileHandlers();
    registerWiFiHandlers();
    registerOtherHandlers();
    registerShopHandlers();
    registerOrderHandlers();
}

void Services::registerAccountHandlers() {
    // getVerifyCode: "1" registration, "2" password recovery, "3" phone change.
    handlers["IF00021001"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(phone, "phoneNo");
        NEED(type, "type");
        if (!isPhone(phone)) return rejection("02001", "手机号格式不正确");
        bool known = byPhone(phone) != nullptr;
        if ((type == "1" || type == "3") && known) return rejection("02002", "该手机号已注册");
        if (type == "2" && !known) return rejection("02003", "该手机号未注册");
        if (type != "1" && type != "2" && type != "3") return rejection("01002", "参数错误：type");
        pendingCodes[phone + "/" + type] = code;
        return ok();
    };
    // registerAccount
    handlers["IF00021002"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(phone, "phoneNo");
        NEED(verify, "verifyCode");
        NEED(password, "password");
        if (!isPhone(phone)) return rejection("02001", "手机号格式不正确");
        if (byPhone(phone)) return rejection("02002", "该手机号已注册");
        if (!isMd5(password)) return rejection("02005", "密码格式不正确");
        if (!takeVerifyCode(phone, "1", verify)) return rejection("02006", "验证码错误或已过期");
        Account a;
        a.userAccount = std::to_string(nextAccount++);
        a.phoneNo = phone;
        a.passwordMd5 = password;
        a.profile = {{"headUrl", ""}, {"nickname", ""}, {"birthday", ""}, {"sex", ""},
                     {"career", ""},  {"address", ""},  {"areaCode", ""}, {"step", ""}};
        a.favorites = json::array();
        a.columnIds = json::array();
        for (const auto& c : columns)
            if (c.value("default", false)) a.columnIds.push_back(c.at("id"));
        a.feedback = json::array();
        a.inviteCodes = json::array();
        accounts.push_back(std::move(a));
        return ok();
    };
    // forgetPWD
    handlers["IF00021003"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(phone, "phoneNo");
        NEED(verify, "verifyCode");
        NEED(password, "password");
        Account* a = byPhone(phone);
        if (!a) return rejection("02003", "该手机号未注册");
        if (!isMd5(password)) return rejection("02005", "密码格式不正确");
        if (!takeVerifyCode(phone, "2", verify)) return rejection("02006", "验证码错误或已过期");
        a->passwordMd5 = password;
        return ok();
    };
    // longon: a typed password, or the resume of a session with the key the server issued before.
    handlers["IF00021004"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(phone, "phoneNo");
        NEED(key, "rsaPubKey");
        NEED(password, "password");
        Account* a = byPhone(phone);
        if (!a) return rejection("02003", "该手机号未注册");
        if (password.empty()) {
            bool known = !key.empty() && std::any_of(issued.begin(), issued.end(), [&](const Session& s) {
                return s.userAccount == a->userAccount && s.key->publicKeyBase64() == key;
            });
            if (!known) return rejection("02008", "登录已失效，请重新登录");
        } else if (password != a->passwordMd5) {
            return rejection("02007", "手机号或密码错误");
        }
        Session session = issue(*a);
        return ok({{"rsaPubKey", session.key->publicKeyBase64()}, {"userAccount", session.userAccount}});
    };
    // updatePhoneNo
    handlers["IF00021009"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(phone, "phone");
        NEED(verify, "verifyCode");
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        if (!isPhone(phone)) return rejection("02001", "手机号格式不正确");
        if (byPhone(phone)) return rejection("02002", "该手机号已注册");
        if (!takeVerifyCode(phone, "3", verify)) return rejection("02006", "验证码错误或已过期");
        a->phoneNo = phone;
        for (auto& s : issued)
            if (s.userAccount == account) s.phoneNo = phone;
        return ok();
    };
    // updatePWD
    handlers["IF00021010"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(oldPwd, "oldPwd");
        NEED(newPwd, "newPwd");
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        if (!isMd5(newPwd)) return rejection("02005", "密码格式不正确");
        if (oldPwd != a->passwordMd5) return rejection("02010", "原密码错误");
        a->passwordMd5 = newPwd;
        return ok();
    };
}

void Services::registerProfileHandlers() {
    // getColumn: the account's channels in bar order, then the others.
    handlers["IF00021005"] = [this](const RecordedRequest& r, const std::string& account) {
        if (const char* key = lacking(r.body, {"ssid"})) return missing(key);
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        json add = json::array(), notAdd = json::array();
        for (const auto& id : a->columnIds)
            for (const auto& c : columns)
                if (c.at("id") == id) add.push_back(c);
        for (const auto& c : columns)
            if (std::find(a->columnIds.begin(), a->columnIds.end(), c.at("id")) == a->columnIds.end())
                notAdd.push_back(c);
        for (auto* list : {&add, &notAdd})
            for (auto& c : *list)
                c.erase("default");
        return ok({{"add", add}, {"notAdd", notAdd}});
    };
    // updateColumn
    handlers["IF00021006"] = [this](const RecordedRequest& r, const std::string& account) {
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        if (!r.body.contains("add") || !r.body["add"].is_array()) return missing("add");
        for (const auto& id : r.body["add"]) {
            bool known =
                std::any_of(columns.begin(), columns.end(), [&](const json& c) { return c.at("id") == id; });
            if (!known) return rejection("03002", "栏目不存在");
        }
        // The fixed channels the account has (and the list leaves out) stay first: the app sends only
        // the movable ones.
        json ids = json::array();
        for (const auto& id : a->columnIds)
            for (const auto& c : columns)
                if (c.at("id") == id && c.value("type", 2) != 2 &&
                    std::find(r.body["add"].begin(), r.body["add"].end(), id) == r.body["add"].end())
                    ids.push_back(id);
        for (const auto& id : r.body["add"])
            ids.push_back(id);
        a->columnIds = ids;
        return ok();
    };
    // getUserInfo
    handlers["IF00021007"] = [this](const RecordedRequest&, const std::string& account) {
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        return ok(a->profile);
    };
    // updateUserInfo (file server): the profile keys present, and the head photo part "file".
    handlers["IF00021008"] = [this](const RecordedRequest& r, const std::string& account) {
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        for (const char* key : {"nickname", "birthday", "sex", "career", "areaCode", "step"}) {
            if (!r.body.contains(key)) continue;
            if (!r.body[key].is_string()) return missing(key);
            a->profile[key] = r.body[key];
        }
        if (const MultipartPart* head = r.part("file")) {
            if (head->bytes.empty()) return rejection("03003", "头像上传失败");
            a->profile["headUrl"] = storeUpload(account, *head);
        }
        return ok();
    };
    // feedback (file server): the text and up to three pictures in the parts "0", "1" and "2".
    handlers["IF00021011"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(content, "content");
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        if (content.empty() && r.parts.size() <= 1) return rejection("03004", "反馈内容不能为空");
        json images = json::array();
        for (const char* name : {"0", "1", "2"})
            if (const MultipartPart* p = r.part(name)) images.push_back(storeUpload(account, *p));
        a->feedback.insert(a->feedback.begin(), json{{"commitDate", now("%Y-%m-%d %H:%M:%S")},
                                                     {"content", content},
                                                     {"reply", ""},
                                                     {"replyDate", ""},
                                                     {"img", images}});
        return ok();
    };
    // getPushTag
    handlers["IF00021012"] = [this](const RecordedRequest&, const std::string& account) {
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        return ok({{"tags", json::array({"veltrox_all", "user_" + a->userAccount})}});
    };
    // getInvitationCodeList
    handlers["IF00021013"] = [this](const RecordedRequest&, const std::string& account) {
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        return ok({{"inviteCode", a->inviteCodes}});
    };
    // getFeedbackList
    handlers["IF00021014"] = [this](const RecordedRequest&, const std::string& account) {
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        return ok({{"suggestionList", a->feedback}});
    };
    // updateFavor: status "0" adds, "1" removes.
    handlers["IF00021015"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(mainType, "mainType");
        NEED(subType, "subType");
        NEED(id, "id");
        NEED(status, "status");
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        if (id.empty()) return missing("id");
        auto& favs = a->favorites;
        auto it =
            std::find_if(favs.begin(), favs.end(), [&](const json& f) { return f.value("id", "") == id; });
        if (status == "1") {
            if (it != favs.end()) favs.erase(it);
            return ok();
        }
        if (status != "0") return rejection("01002", "参数错误：status");
        if (it != favs.end()) return ok();
        json item = catalogue.value(id, json::object());
        if (item.empty())
            item = {{"title", "收藏内容" + id},
                    {"url", fixtures->substitute("{{web}}/pages/news/" + id + ".html")},
                    {"shareUrl", fixtures->substitute("{{web}}/pages/news/" + id + ".html")},
                    {"sharePic", ""},
                    {"shareTitle", "收藏内容" + id},
                    {"shareContent", ""}};
        item["id"] = id;
        item["mainType"] = mainType;
        item["subType"] = subType;
        favs.insert(favs.begin(), item);
        return ok();
    };
    // getFavorList
    handlers["IF00021016"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(mainType, "mainType");
        Account* a = byAccount(account);
        if (!a) return rejection("02009", "用户不存在");
        json list = json::array();
        for (const auto& f : a->favorites)
            if (f.value("mainType", "") == mainType) list.push_back(f);
        return ok({{"favorListCount", std::to_string(list.size())}, {"favorList", list}});
    };
    // uploadStatisticsWithArray: rows of three texts (name, type id, count).
    handlers["IF00181001"] = [](const RecordedRequest& r, const std::string&) {
        if (!r.body.contains("statistics") || !r.body["statistics"].is_array()) return missing("statistics");
        for (const auto& row : r.body["statistics"]) {
            bool good = row.is_array() && row.size() == 3;
            for (const auto& cell : row)
                good = good && cell.is_string();
            if (!good) return rejection("01002", "参数错误：statistics");
        }
        return ok();
    };
    // uploadErrorLog
    handlers["IF00181002"] = [](const RecordedRequest& r, const std::string&) {
        if (const char* key = lacking(r.body, {"logs"})) return missing(key);
        return ok();
    };
}

void Services::registerWiFiHandlers() {
    // getWiFiInfoForMonth: ten days per page, newest first; "date" is the last day the app holds.
    handlers["IF00161001"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(date, "date");
        json usage = fixtures->json("usage.json").value_or(json::object());
        json rows = usage.value("UsageStatistics", json::array());
        json page = json::array();
        for (const auto& row : rows) {
            if (!date.empty() && row.value("date", "") >= date) continue;
            if (page.size() == 10) break;
            page.push_back(row);
        }
        usage["UsageStatistics"] = page;
        usage["count"] = std::to_string(rows.size());
        return ok(usage);
    };
    // startWiFi: grants the free period and lets the phone through the portal.
    handlers["IF00161002"] = [this](const RecordedRequest& r, const std::string&) {
        if (const char* key = lacking(r.body, {"nasIp", "userIp", "ssid"})) return missing(key);
        NEED(type, "type");
        if (type != "0" && type != "1" && type != "2") return rejection("05001", "参数错误：type");
        if (admitHook) admitHook(true);
        return ok({{"time", "1800"}});
    };
    // stopWiFi
    handlers["IF00161003"] = [this](const RecordedRequest& r, const std::string&) {
        if (const char* key = lacking(r.body, {"ip"})) return missing(key);
        if (admitHook) admitHook(false);
        return ok();
    };
}

void Services::registerOtherHandlers() {
    // getSpecialTopicList: a topic of topics.json, "pageSize" items a page after the item "start".
    handlers["IF00041001"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(id, "id");
        NEED(start, "start");
        json data = fixtures->json("topics.json").value_or(json::object());
        json topic = data.value("topics", json::object()).value(id, json());
        if (!topic.is_object()) return rejection("04002", "专题不存在");
        json items = topic.value("newsList", json::array());
        topic["newsListCount"] = std::to_string(items.size());
        topic["newsList"] = pageAfter(items, start, data.value("pageSize", 5));
        return ok(topic);
    };
    // getPictureList: a gallery of galleries.json.
    handlers["IF00041002"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(id, "id");
        json gallery =
            fixtures->json("galleries.json").value_or(json::object()).value("galleries", json::object());
        if (!gallery.contains(id)) return rejection("04003", "图集不存在");
        return ok(gallery[id]);
    };
    // getPrizeList: the user's prize records of IF00041005.json, "pageSize" a page after the record
    // "start"; "myLotteryCount" counts them all.
    handlers["IF00041005"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(start, "start");
        json data = fixtures->json("IF00041005.json").value_or(json::object());
        json items = data.value("myLotteryList", json::array());
        return ok({{"myLotteryCount", std::to_string(items.size())},
                   {"myLotteryList", pageAfter(items, start, data.value("pageSize", 10))}});
    };
    // getPrizeInfo: a prize of IF00041006.json by its id.
    handlers["IF00041006"] = [this](const RecordedRequest& r, const std::string&) {
        if (const char* key = lacking(r.body, {"type"})) return missing(key);
        NEED(id, "id");
        json prizes =
            fixtures->json("IF00041006.json").value_or(json::object()).value("prizes", json::object());
        if (!prizes.contains(id)) return rejection("04004", "奖品不存在");
        return ok(prizes[id]);
    };
    // getSearchList: the items of search.json whose title holds the key, a page after "start".
    handlers["IF00041007"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(key, "key");
        NEED(start, "start");
        json data = fixtures->json("search.json").value_or(json::object());
        json found = json::array();
        for (const auto& item : data.value("newsList", json::array()))
            if (item.value("title", "").find(key) != std::string::npos) found.push_back(item);
        return ok({{"newsListCount", std::to_string(found.size())},
                   {"newsList", pageAfter(found, start, data.value("pageSize", 5))}});
    };
    // getTitleList: a channel's list from news.json, "pageSize" items a page after the item "start";
    // the carousel comes with the first page. "updateNum" counts the items newer than the marker the
    // app sent ("updateTime", the newest item's time of its last first page).
    handlers["IF00041003"] = [this](const RecordedRequest& r, const std::string&) {
        if (const char* key = lacking(r.body, {"id", "start", "updateTime"})) return missing(key);
        NEED(id, "id");
        NEED(start, "start");
        NEED(since, "updateTime");
        json news = fixtures->json("news.json").value_or(json::object());
        json channel = news.value("channels", json::object()).value(id, json());
        if (!channel.is_object()) return rejection("04001", "频道不存在");
        json items = channel.value("newsList", json::array());
        size_t from = 0;
        if (!start.empty()) {
            from = items.size();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].value("id", "") == start) from = i + 1;
        }
        size_t pageSize = news.value("pageSize", 8);
        std::string newest;
        size_t newer = 0;
        json page = json::array();
        for (size_t i = 0; i < items.size(); ++i) {
            std::string time = items[i].value("time", "");
            newest = std::max(newest, time);
            if (!since.empty() && time > since) ++newer;
            if (i >= from && page.size() < pageSize) {
                page.push_back(items[i]);
                page.back().erase("time");
            }
        }
        return ok({{"newsListCount", std::to_string(items.size())},
                   {"topList", start.empty() ? channel.value("topList", json::array()) : json::array()},
                   {"newsList", page},
                   {"updateNum", std::to_string(start.empty() ? newer : 0)},
                   {"updateTime", newest}});
    };
    // getAppList: a category's (or a topic's) apps from IF00121004.json, "pageSize" apps a page after
    // the app "start" ("0" or "" for the first page); "total" counts the whole list. An unknown list
    // id answers an empty list.
    handlers["IF00121004"] = [this](const RecordedRequest& r, const std::string&) {
        NEED(id, "id");
        NEED(start, "start");
        json data = fixtures->json("IF00121004.json").value_or(json::object());
        json list = data.value("lists", json::object()).value(id, json::object());
        json apps = list.value("list", json::array());
        return ok(
            {{"total", std::to_string(apps.size())},
             {"imgUrl", list.value("imgUrl", "")},
             {"summary", list.value("summary", "")},
             {"list", pageAfter(apps, start == "0" ? std::string() : start, data.value("pageSize", 10))}});
    };
    // getLotteryList: the lottery goods, each in its running period; getMyLotteryList: the account's
    // entries. "pageSize" rows a page after the row whose cursor member is "start", "haveNext" "1"
    // while rows follow (else the lottery list's own).
    handlers["IF00171002"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(start, "start");
        json page = pageOf(rules.lotteryRows(account), start, rules.lotteryPageSize(), "goods_id");
        if (page["haveNext"] != "1") page["haveNext"] = rules.lotteryLastHaveNext();
        return ok(page);
    };
    handlers["IF00171007"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(start, "start");
        return ok(pageOf(lottery.entries(account), start, entryPageSize, "pk_id"));
    };
    // getLotteryResult: the draw of one of the account's entries, filed under its order number.
    handlers["IF00171008"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        return lottery.result(account, orderSn);
    };
    // bindBPush
    handlers["IF00151001"] = [](const RecordedRequest& r, const std::string&) {
        if (const char* key = lacking(r.body, {"BDUserId", "BDChannelId"})) return missing(key);
        return ok();
    };
    // getPushInfo: a push server hands each account its messages once; later asks get what came
    // since, which here is nothing.
    handlers["IF00151002"] = [this](const RecordedRequest&, const std::string& account) {
        json body = fixtures->json("IF00151002.json").value_or(json{{"pushList", json::array()}});
        if (!account.empty() && !pushedTo.insert(account).second) body["pushList"] = json::array();
        return ok(body);
    };
}

void Services::registerShopHandlers() {
    // getMyVouchers: pages of the account's vouchers of one state ("0" to use, "1" used) after the
    // voucher "start", newest first.
    handlers["IF00171006"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(status, "ticket_status");
        NEED(start, "start");
        return ok(pageOf(vouchersOf(account, status == "1"), start, voucherPageSize, "ticket_id"));
    };
    // getGoodsList: the goods of the day's sale periods, each running or coming as of now.
    handlers["IF00171001"] = [this](const RecordedRequest&, const std::string&) {
        return ok(rules.saleList());
    };
    // The delivery addresses of each account, kept for the peer's life: those accounts.json gives
    // it, or none.
    auto addressesOf = [this](const std::string& account) -> json& {
        return receivers.try_emplace(account, json::array()).first->second;
    };
    // getReceiverList
    handlers["IF00171009"] = [addressesOf](const RecordedRequest& r, const std::string& account) {
        if (const char* key = lacking(r.body, {"start"})) return missing(key);
        return ok({{"haveNext", "0"}, {"list", addressesOf(account)}});
    };
    // setReceiver: adds (empty "receiver_id", up to five addresses) or changes one address; a new
    // default takes the mark from the others.
    handlers["IF00171010"] = [this, addressesOf](const RecordedRequest& r, const std::string& account) {
        if (const char* key = lacking(r.body, {"ship_name", "mobile", "area_store", "address", "zip_code",
                                               "is_default", "receiver_id"}))
            return missing(key);
        json& list = addressesOf(account);
        NEED(id, "receiver_id");
        json* target = nullptr;
        if (id.empty()) {
            if (list.size() >= 5) return rejection("05001", "收货地址最多保存5个");
            json added = {{"receiver_id", "R" + std::to_string(301 + nextReceiver++)},
                          {"user_account", account}};
            list.push_back(added);
            target = &list.back();
        } else {
            for (auto& item : list)
                if (item.value("receiver_id", "") == id) target = &item;
            if (!target) return rejection("05002", "收货地址不存在");
        }
        for (const char* key : {"ship_name", "mobile", "area_store", "address", "zip_code", "is_default"})
            (*target)[key] = r.body[key];
        if (r.body["is_default"] == "1")
            for (auto& item : list)
                if (&item != target) item["is_default"] = "0";
        return ok();
    };
    // getGoodsDetail: a goods the shop sells, its sale running, coming or over as of now; a lottery goods
    // in its running period, telling the account whether it is in that draw already.
    // Its "defaultReceiver" is the account's own default address, nothing when it has none.
    handlers["IF00171017"] = [this, addressesOf](const RecordedRequest& r, const std::string& account) {
        if (const char* key = lacking(r.body, {"type", "goods_id", "ptId", "flag", "init_flag"}))
            return missing(key);
        auto page = rules.goodsPage(r.body["goods_id"], r.body["ptId"], account);
        if (!page) return rejection("06011", "商品不存在或已下架");
        json receiver = json::object();
        for (const auto& item : addressesOf(account))
            if (item.value("is_default", "") == "1")
                for (const char* key : {"receiver_id", "ship_name", "mobile", "address"})
                    receiver[key] = item.value(key, "");
        (*page)["goodsDetail"]["defaultReceiver"] = receiver;
        return ok(*page);
    };
    // submitOrders: a purchase in a goods' running sale or an entry in a lottery goods' running draw,
    // as the shop's rules take them.
    handlers["IF00171018"] = [this, addressesOf](const RecordedRequest& r, const std::string& account) {
        if (const char* key = lacking(r.body, {"goods_id", "ptId", "receiver_id", "phone_num", "memo",
                                               "count", "delivery_number", "type"}))
            return missing(key);
        // The chosen specification is a dictionary of names to values, empty for goods without one.
        if (!r.body.contains("specification") || !r.body["specification"].is_object())
            return missing("specification");
        return rules.submit(account, r.body, addressesOf(account));
    };
    // getOrdersFilter: what is left to the account of the goods' limit ("limit_count", what its row
    // and its notice tell) in the period its page shows.
    handlers["IF00171021"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(goodsId, "goods_id");
        NEED(ptId, "ptId");
        return rules.limitReply(account, goodsId, ptId);
    };
    // getPayParam: the parameters of an order of the account's book waiting for payment.
    handlers["IF00171023"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        return orders.payParams(account, orderSn);
    };
    // payOrder: the payment report of an order of the account's book.
    handlers["IF00171004"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        return orders.pay(account, orderSn);
    };
    // delReceiver
    handlers["IF00171011"] = [addressesOf](const RecordedRequest& r, const std::string& account) {
        NEED(id, "receiver_id");
        json& list = addressesOf(account);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].value("receiver_id", "") == id) {
                list.erase(i);
                return ok();
            }
        return rejection("05002", "收货地址不存在");
    };
}

void Services::registerOrderHandlers() {
    // getMyAccount: the vouchers to use and the account's lottery entries, as their lists hold them.
    handlers["IF00171020"] = [this](const RecordedRequest&, const std::string& account) {
        return ok({{"ticket_count", std::to_string(vouchersOf(account, false).size())},
                   {"luck_draw_count", std::to_string(lottery.entries(account).size())}});
    };
    // getMyOrders
    handlers["IF00171005"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(tab, "order_type");
        NEED(start, "start");
        return orders.list(account, tab, start);
    };
    // getOrderDetail
    handlers["IF00171012"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        return orders.detail(account, orderSn);
    };
    // changeOrder
    handlers["IF00171003"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        NEED(type, "type");
        return orders.change(account, orderSn, type);
    };
    // refund (refund only, JSON) and refundGoods (return of goods, file server: the photos in the
    // parts after "json").
    const std::pair<const char*, OrderBook::Kind> applications[] = {
        {"IF00171013", OrderBook::Kind::RefundOnly}, {"IF00171024", OrderBook::Kind::Return}};
    for (const auto& [tid, kind] : applications)
        handlers[tid] = [this, kind](const RecordedRequest& r, const std::string& account) {
            if (const char* key = lacking(r.body, {"order_sn", "reason", "refund_total", "remark"}))
                return missing(key);
            OrderBook::Application a{
                r.body["order_sn"], r.body["reason"], r.body["refund_total"], r.body["remark"], {}};
            for (const auto& part : r.parts)
                if (part.name != "json") a.images.push_back(storeUpload(account, part));
            return orders.apply(account, kind, a);
        };
    // refundDetail
    handlers["IF00171015"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        return orders.refundDetail(account, orderSn);
    };
    // submitDeliverySN: the carrier is one of the list of IF00171016.json.
    handlers["IF00171025"] = [this](const RecordedRequest& r, const std::string& account) {
        NEED(orderSn, "order_sn");
        NEED(waybill, "delivery_sn");
        NEED(carrier, "delivery_corp_id");
        for (const auto& c : readOnce["IF00171016"].value("list", json::array()))
            if (c.value("pk_id", "") == carrier)
                return orders.sendBack(account, orderSn, c.value("delivery_corp_name", ""), waybill);
        return rejection("06007", "物流公司不存在");
    };
}

} // namespace peer
