/*
 * Holds the helpers the handlers share: filing a handler under its code, reading text members, and
 * paging lists by the id of the last row seen.
 */
#include "peer/Handlers.h"

#include "peer/Reply.h"

namespace peer {

using json = nlohmann::json;

void add(HandlerTable& table, ServerState& state, const char* tid, AreaHandler handler) {
    // The state is captured by reference and must outlive the table; a second handler for the same
    // code replaces the first.
    table[tid] = [&state, handler](const RecordedRequest& r, const std::string& account) {
        return handler(state, r, account);
    };
}

std::optional<std::string> text(const json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return std::nullopt;
    return body[key].get<std::string>();
}

json missing(const char* key) {
    return reply::rejection("01002", std::string("参数错误：缺少") + key);
}

const char* lacking(const json& body, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!text(body, key)) return key;
    return nullptr;
}

json pageAfter(const json& items, const std::string& start, size_t pageSize, const char* idKey) {
    size_t from = 0;
    if (!start.empty()) {
        // An unknown start leaves this at the end, giving an empty page. With ids a, b, c, d and
        // start b, it becomes 2.
        from = items.size();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].value(idKey, "") == start) from = i + 1;
    }
    json page = json::array();
    for (size_t i = from; i < items.size() && page.size() < pageSize; ++i)
        page.push_back(items[i]);
    return page;
}

json pageOf(const json& all, const std::string& start, size_t pageSize, const char* cursor) {
    json page = pageAfter(all, start, pageSize, cursor);
    // Asks for a single row after the page's last one; an empty page reports none.
    bool more = !page.empty() && !pageAfter(all, page.back().value(cursor, ""), 1, cursor).empty();
    return {{"haveNext", more ? "1" : "0"}, {"list", page}};
}

} // namespace peer
