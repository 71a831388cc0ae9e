/*
 * Answers the interface calls about an account's channels, profile, feedback, invitation codes,
 * push tags and favourites, and accepts statistics and error logs. A handler that needs the
 * account finds it in the shared ServerState and reads or changes it in place, so the update calls
 * decide what the matching list and info calls return later. Bad input and unknown accounts come
 * back as rejection replies, not exceptions. addProfileHandlers ties each function to its
 * interface code.
 */
#include "peer/Handlers.h"

#include "peer/Reply.h"

#include <algorithm>
#include <string>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

// getColumn: the account's channels in bar order, then the others.
json getColumn(ServerState& s, const RecordedRequest& r, const std::string& account) {
    // The request has to carry ssid, but its value has no influence on the lists.
    if (const char* key = lacking(r.body, {"ssid"})) return missing(key);
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    json add = json::array(), notAdd = json::array();
    // The account's ids drive the outer loop, so the result follows the bar order; an id with no
    // matching channel is left out. With channels 1, 2, 3, 4 and account ids 3, 1, add holds 3, 1
    // and notAdd holds 2, 4.
    for (const auto& id : a->columnIds)
        for (const auto& c : s.columns)
            if (c.at("id") == id) add.push_back(c);
    for (const auto& c : s.columns)
        if (std::find(a->columnIds.begin(), a->columnIds.end(), c.at("id")) == a->columnIds.end())
            notAdd.push_back(c);
    // Removes the member from the copies being sent; the channels in the state keep it.
    for (auto* list : {&add, &notAdd})
        for (auto& c : *list)
            c.erase("default");
    return ok({{"add", add}, {"notAdd", notAdd}});
}

// updateColumn
json updateColumn(ServerState& s, const RecordedRequest& r, const std::string& account) {
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    if (!r.body.contains("add") || !r.body["add"].is_array()) return missing("add");
    // The whole list is checked before anything is stored, so one unknown id leaves the account's
    // bar unchanged.
    for (const auto& id : r.body["add"]) {
        bool known =
            std::any_of(s.columns.begin(), s.columns.end(), [&](const json& c) { return c.at("id") == id; });
        if (!known) return rejection("03002", "栏目不存在");
    }
    // The fixed channels the account has (and the list leaves out) stay first: the app sends only
    // the movable ones.
    json ids = json::array();
    // Type 2, also assumed when the type is absent, marks a movable channel. With ids 1, 2, 5
    // where only 1 is fixed, a posted 5, 2 is stored as 1, 5, 2. A fixed channel that is in the
    // posted list takes its posted place, and a movable one left out of it drops off the bar.
    for (const auto& id : a->columnIds)
        for (const auto& c : s.columns)
            if (c.at("id") == id && c.value("type", 2) != 2 &&
                std::find(r.body["add"].begin(), r.body["add"].end(), id) == r.body["add"].end())
                ids.push_back(id);
    for (const auto& id : r.body["add"])
        ids.push_back(id);
    a->columnIds = ids;
    return ok();
}

// getUserInfo
json getUserInfo(ServerState& s, const RecordedRequest&, const std::string& account) {
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    return ok(a->profile);
}

// updateUserInfo (file server): the profile keys present, and the head photo part "file".
json updateUserInfo(ServerState& s, const RecordedRequest& r, const std::string& account) {
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    // Only these keys can be changed; other members of the body are ignored, and an absent key
    // keeps its old value.
    for (const char* key : {"nickname", "birthday", "sex", "career", "areaCode", "step"}) {
        if (!r.body.contains(key)) continue;
        if (!r.body[key].is_string()) return missing(key);
        a->profile[key] = r.body[key];
    }
    // The photo is optional, but a part that is present must have bytes. What storeUpload returns
    // becomes the headUrl that getUserInfo sends.
    if (const MultipartPart* head = r.part("file")) {
        if (head->bytes.empty()) return rejection("03003", "头像上传失败");
        a->profile["headUrl"] = s.storeUpload(account, *head);
    }
    return ok();
}

// feedback (file server): the text and up to three pictures in the parts "0", "1" and "2".
json feedback(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(content, "content");
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    // The parts include the "json" one, so a count of 1 means no picture came along. Empty text is
    // accepted with a picture: "json" and "0" make 2 parts.
    if (content.empty() && r.parts.size() <= 1) return rejection("03004", "反馈内容不能为空");
    json images = json::array();
    // Looking the parts up by name puts the pictures in the order 0, 1, 2 however they were sent;
    // a gap is skipped and other part names are ignored.
    for (const char* name : {"0", "1", "2"})
        if (const MultipartPart* p = r.part(name)) images.push_back(s.storeUpload(account, *p));
    // Inserted at the front, so getFeedbackList returns the newest entry first.
    a->feedback.insert(a->feedback.begin(), json{{"commitDate", s.now("%Y-%m-%d %H:%M:%S")},
                                                 {"content", content},
                                                 {"reply", ""},
                                                 {"replyDate", ""},
                                                 {"img", images}});
    return ok();
}

// getPushTag
json getPushTag(ServerState& s, const RecordedRequest&, const std::string& account) {
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    // One tag is the same for every account and the other is unique to this one.
    return ok({{"tags", json::array({"veltrox_all", "user_" + a->userAccount})}});
}

// getInvitationCodeList
json getInvitationCodeList(ServerState& s, const RecordedRequest&, const std::string& account) {
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    return ok({{"inviteCode", a->inviteCodes}});
}

// getFeedbackList
json getFeedbackList(ServerState& s, const RecordedRequest&, const std::string& account) {
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    return ok({{"suggestionList", a->feedback}});
}

// updateFavor: status "0" adds, "1" removes.
json updateFavor(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(mainType, "mainType");
    NEED(subType, "subType");
    NEED(id, "id");
    NEED(status, "status");
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    if (id.empty()) return missing("id");
    auto& favs = a->favorites;
    // An entry is identified by its id alone; mainType and subType play no part in the match.
    auto it = std::find_if(favs.begin(), favs.end(), [&](const json& f) { return f.value("id", "") == id; });
    if (status == "1") {
        // Removing something that is not a favourite also succeeds, so a repeated removal does no
        // harm.
        if (it != favs.end()) favs.erase(it);
        return ok();
    }
    if (status != "0") return rejection("01002", "参数错误：status");
    // Adding an existing favourite again changes nothing: it keeps its position and the types it
    // was first stored with.
    if (it != favs.end()) return ok();
    // Works on a copy, so the catalogue is not changed. An id the catalogue lacks gets a made-up
    // entry; for id 42 its page is /pages/news/42.html on the web site.
    json item = s.catalogue.value(id, json::object());
    if (item.empty())
        item = {{"title", "收藏内容" + id},
                {"url", s.fixtures->substitute("{{web}}/pages/news/" + id + ".html")},
                {"shareUrl", s.fixtures->substitute("{{web}}/pages/news/" + id + ".html")},
                {"sharePic", ""},
                {"shareTitle", "收藏内容" + id},
                {"shareContent", ""}};
    // Written after the lookup so that the request's values replace any the catalogue entry
    // carries; getFavorList filters on this mainType.
    item["id"] = id;
    item["mainType"] = mainType;
    item["subType"] = subType;
    favs.insert(favs.begin(), item);
    return ok();
}

// getFavorList
json getFavorList(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(mainType, "mainType");
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    json list = json::array();
    for (const auto& f : a->favorites)
        if (f.value("mainType", "") == mainType) list.push_back(f);
    // The count is sent as text and covers only the entries of the requested mainType, so two
    // matches give "2".
    return ok({{"favorListCount", std::to_string(list.size())}, {"favorList", list}});
}

// uploadStatisticsWithArray: rows of three texts (name, type id, count).
json uploadStatisticsWithArray(ServerState&, const RecordedRequest& r, const std::string&) {
    if (!r.body.contains("statistics") || !r.body["statistics"].is_array()) return missing("statistics");
    // One bad row rejects the whole upload, while an empty array passes. A row of "home", "1", "3"
    // is good; with the number 3 in place of the text "3" it is not. Nothing is stored in the
    // state.
    for (const auto& row : r.body["statistics"]) {
        bool good = row.is_array() && row.size() == 3;
        for (const auto& cell : row)
            good = good && cell.is_string();
        if (!good) return rejection("01002", "参数错误：statistics");
    }
    return ok();
}

// uploadErrorLog
json uploadErrorLog(ServerState&, const RecordedRequest& r, const std::string&) {
    if (const char* key = lacking(r.body, {"logs"})) return missing(key);
    return ok();
}

} // namespace

// The handlers above are local to this file, so a new one can be reached only after it gets a row
// here with its interface code.
void addProfileHandlers(HandlerTable& table, ServerState& state) {
    add(table, state, "IF00021005", getColumn);
    add(table, state, "IF00021006", updateColumn);
    add(table, state, "IF00021007", getUserInfo);
    add(table, state, "IF00021008", updateUserInfo);
    add(table, state, "IF00021011", feedback);
    add(table, state, "IF00021012", getPushTag);
    add(table, state, "IF00021013", getInvitationCodeList);
    add(table, state, "IF00021014", getFeedbackList);
    add(table, state, "IF00021015", updateFavor);
    add(table, state, "IF00021016", getFavorList);
    add(table, state, "IF00181001", uploadStatisticsWithArray);
    add(table, state, "IF00181002", uploadErrorLog);
}

} // namespace peer
