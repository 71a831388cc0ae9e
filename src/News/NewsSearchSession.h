// The news search's rules: which search is current, what a load-more asks and what a reply
// changes. Every request carries the generation of the search it belongs to: a new keyword opens a
// new generation, a next page continues the generation of the results shown, and a reply of any
// other generation is dropped, so a late page of an older keyword never mixes into the results.
// Paging ends at an empty page (the reply's count is not used); a load-more with nothing loaded
// ends the list at once, and one under the results of an older keyword while a new search runs
// asks for nothing. `searching()` holds from a request until its reply or failure.
//
//     auto ask = m_session.search(keyword);          // the return key, a history row
//     send(ask);                                     // {"key": ask.key, "start": ask.start}
//     switch (m_session.replied(ask, reply.newsList.empty())) { ... }
#pragma once

#include "Common/Views/Generation.h"

#include <cstdint>
#include <string>

namespace veltrox {

class NewsSearchSession {
public:
    struct Ask {
        uint64_t generation = 0;
        std::string key;
        std::string start; // "" for a first page, else the last item's id
        bool firstPage() const { return start.empty(); }
    };

    // The keyword of the last search started, and whether a request is out.
    const std::string& key() const { return m_key; }
    bool searching() const { return m_searching; }

    // A search for `keyword` begins.
    Ask search(std::string keyword);

    enum class More {
        Ended, // nothing loaded: the list has ended ("亲~您已看完全部内容")
        Stale, // the results shown are an older keyword's while a new search runs
        Asked, // `ask` holds the next page's request
    };
    // The load-more under the results; `lastId` is the last result's id, `shown` whether any shows.
    More more(bool shown, const std::string& lastId, Ask& ask);

    enum class Change {
        Dropped,   // an older search's reply: nothing changes
        Replace,   // a first page with items: the results are these
        NoResults, // a first page without items, or a failure: the no-result view
        Append,    // a next page with items
        End,       // an empty next page: the list has ended
    };
    // The reply to `ask`, with or without items.
    Change replied(const Ask& ask, bool empty);
    // The failure of `ask`: Dropped, or NoResults.
    Change failed(const Ask& ask);

private:
    std::string m_key;
    bool m_searching = false;
    Generation m_searches;
    uint64_t m_shownGeneration = 0; // the search whose results show
};

} // namespace veltrox
