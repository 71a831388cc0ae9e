/*
 * Decides by generation whether a request or a reply still counts: search() opens a generation,
 * more() continues it, and replied() and failed() ignore an ask of another one.
 */
#include "News/NewsSearchSession.h"

#include <utility>

namespace veltrox {

NewsSearchSession::Ask NewsSearchSession::search(std::string keyword) {
    m_key = std::move(keyword);
    m_searching = true;
    return {m_searches.open(), m_key, ""};
}

NewsSearchSession::More NewsSearchSession::more(bool shown, const std::string& lastId, Ask& ask) {
    if (!shown) return More::Ended;
    // The shown generation moves on only when a first page brings items, so during a newer search
    // it is still the older one.
    if (!m_searches.isCurrent(m_shownGeneration)) return More::Stale;
    // A last item without an id gives no place to go on from: the keyword is searched afresh.
    if (lastId.empty()) {
        ask = search(m_key);
        return More::Asked;
    }
    m_searching = true;
    ask = {m_searches.current(), m_key, lastId};
    return More::Asked;
}

NewsSearchSession::Change NewsSearchSession::replied(const Ask& ask, bool empty) {
    // A late reply must leave m_searching alone, because the newer request is still out.
    if (!m_searches.isCurrent(ask.generation)) return Change::Dropped;
    m_searching = false;
    if (!ask.firstPage()) return empty ? Change::End : Change::Append;
    if (empty) return Change::NoResults;
    m_shownGeneration = ask.generation;
    return Change::Replace;
}

NewsSearchSession::Change NewsSearchSession::failed(const Ask& ask) {
    if (!m_searches.isCurrent(ask.generation)) return Change::Dropped;
    m_searching = false;
    return Change::NoResults;
}

} // namespace veltrox
