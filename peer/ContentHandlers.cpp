#include "peer/Handlers.h"

#include "peer/Reply.h"

#include <algorithm>
#include <string>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

// getSpecialTopicList: a topic of topics.json, "pageSize" items a page after the item "start".
json getSpecialTopicList(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(id, "id");
    NEED(start, "start");
    json data = s.fixtures->json("topics.json").value_or(json::object());
    json topic = data.value("topics", json::object()).value(id, json());
    if (!topic.is_object()) return rejection("04002", "专题不存在");
    json items = topic.value("newsList", json::array());
    topic["newsListCount"] = std::to_string(items.size());
    topic["newsList"] = pageAfter(items, start, data.value("pageSize", 5));
    return ok(topic);
}

// getPictureList: a gallery of galleries.json.
json getPictureList(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(id, "id");
    json gallery =
        s.fixtures->json("galleries.json").value_or(json::object()).value("galleries", json::object());
    if (!gallery.contains(id)) return rejection("04003", "图集不存在");
    return ok(gallery[id]);
}

// getPrizeList: the user's prize records of IF00041005.json, "pageSize" a page after the record
// "start"; "myLotteryCount" counts them all.
json getPrizeList(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(start, "start");
    json data = s.fixtures->json("IF00041005.json").value_or(json::object());
    json items = data.value("myLotteryList", json::array());
    return ok({{"myLotteryCount", std::to_string(items.size())},
               {"myLotteryList", pageAfter(items, start, data.value("pageSize", 10))}});
}

// getPrizeInfo: a prize of IF00041006.json by its id.
json getPrizeInfo(ServerState& s, const RecordedRequest& r, const std::string&) {
    if (const char* key = lacking(r.body, {"type"})) return missing(key);
    NEED(id, "id");
    json prizes =
        s.fixtures->json("IF00041006.json").value_or(json::object()).value("prizes", json::object());
    if (!prizes.contains(id)) return rejection("04004", "奖品不存在");
    return ok(prizes[id]);
}

// getSearchList: the items of search.json whose title holds the key, a page after "start".
json getSearchList(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(key, "key");
    NEED(start, "start");
    json data = s.fixtures->json("search.json").value_or(json::object());
    json found = json::array();
    for (const auto& item : data.value("newsList", json::array()))
        if (item.value("title", "").find(key) != std::string::npos) found.push_back(item);
    return ok({{"newsListCount", std::to_string(found.size())},
               {"newsList", pageAfter(found, start, data.value("pageSize", 5))}});
}

// getTitleList: a channel's list from news.json, "pageSize" items a page after the item "start";
// the carousel comes with the first page. "updateNum" counts the items newer than the marker the
// app sent ("updateTime", the newest item's time of its last first page).
json getTitleList(ServerState& s, const RecordedRequest& r, const std::string&) {
    if (const char* key = lacking(r.body, {"id", "start", "updateTime"})) return missing(key);
    NEED(id, "id");
    NEED(start, "start");
    NEED(since, "updateTime");
    json news = s.fixtures->json("news.json").value_or(json::object());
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
}

// getAppList: a category's (or a topic's) apps from IF00121004.json, "pageSize" apps a page after
// the app "start" ("0" or "" for the first page); "total" counts the whole list. An unknown list
// id answers an empty list.
json getAppList(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(id, "id");
    NEED(start, "start");
    json data = s.fixtures->json("IF00121004.json").value_or(json::object());
    json list = data.value("lists", json::object()).value(id, json::object());
    json apps = list.value("list", json::array());
    return ok({{"total", std::to_string(apps.size())},
               {"imgUrl", list.value("imgUrl", "")},
               {"summary", list.value("summary", "")},
               {"list", pageAfter(apps, start == "0" ? std::string() : start, data.value("pageSize", 10))}});
}

// bindBPush
json bindBPush(ServerState&, const RecordedRequest& r, const std::string&) {
    if (const char* key = lacking(r.body, {"BDUserId", "BDChannelId"})) return missing(key);
    return ok();
}

// getPushInfo: a push server hands each account its messages once; later asks get what came
// since, which here is nothing.
json getPushInfo(ServerState& s, const RecordedRequest&, const std::string& account) {
    json body = s.fixtures->json("IF00151002.json").value_or(json{{"pushList", json::array()}});
    if (!account.empty() && !s.pushedTo.insert(account).second) body["pushList"] = json::array();
    return ok(body);
}

} // namespace

void addContentHandlers(HandlerTable& table, ServerState& state) {
    add(table, state, "IF00041001", getSpecialTopicList);
    add(table, state, "IF00041002", getPictureList);
    add(table, state, "IF00041005", getPrizeList);
    add(table, state, "IF00041006", getPrizeInfo);
    add(table, state, "IF00041007", getSearchList);
    add(table, state, "IF00041003", getTitleList);
    add(table, state, "IF00121004", getAppList);
    add(table, state, "IF00151001", bindBPush);
    add(table, state, "IF00151002", getPushInfo);
}

} // namespace peer
