// The one rule of a list loaded page by page. A list asks its first page with an empty cursor and
// each later page after the cursor of its last row. Two rules decide whether a reply is applied:
//   - a reply for a page asked before a refresh is dropped: every first page asked opens a new
//     generation, and a reply of an older generation no longer belongs to the rows shown;
//   - a next page applies only while the rows still end at the row it was asked after, so that two
//     taps on "more" before the first reply add one page, not the same page twice.
// A first page replaces the rows, a later one extends them. A list keeps one Paging per list shown
// (a screen with tabs, one per tab) and hands the Ask of each request back with its reply.
//
//     auto ask = m_paging.ask(start);
//     ...request..., then in the reply:
//     m_paging.apply(rows, ask, page.list, &Ticket::ticket_id);
#pragma once

#include "Common/Views/Generation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class Paging {
public:
    // One page asked: the generation it was asked in and the cursor it follows ("" for a first page).
    struct Ask {
        uint64_t generation = 0;
        std::string after;
    };

    // Asks a first page: replies to every page asked before are dropped from now on.
    Ask first() { return {m_generation.open(), {}}; }
    // Asks the page after the row whose cursor is `cursor`.
    Ask after(std::string cursor) const { return {m_generation.current(), std::move(cursor)}; }
    // The first page for an empty `start`, else the page after it.
    Ask ask(std::string start) { return start.empty() ? first() : after(std::move(start)); }
    // The generation opened by the latest first page asked (0 before any).
    uint64_t generation() const { return m_generation.current(); }

    // The rule by itself: whether the reply to `ask` applies while the list is in `generation` and its
    // last row's cursor is `lastShown` (nothing when no row shows).
    static bool applies(const Ask& ask, uint64_t generation, const std::optional<std::string>& lastShown) {
        if (ask.generation != generation) return false;
        return ask.after.empty() || lastShown == ask.after;
    }

    // Applies the reply to `ask` (`page` the rows it brought) to `rows`, whose cursor is the member
    // `cursor`; false, changing nothing, when the rule drops it.
    template <typename Row>
    bool apply(std::vector<Row>& rows, const Ask& ask, const std::vector<Row>& page,
               std::string Row::*cursor) const {
        std::optional<std::string> last;
        if (!rows.empty()) last = rows.back().*cursor;
        if (!applies(ask, m_generation.current(), last)) return false;
        if (ask.after.empty()) rows.clear();
        rows.insert(rows.end(), page.begin(), page.end());
        return true;
    }

    // The cursor of the page after `rows`: the last row's `cursor` while `more` is promised; nothing at
    // the end of the list, or when no row (or a row without a cursor) is shown to go on from.
    template <typename Row>
    static std::optional<std::string> nextStart(bool more, const std::vector<Row>& rows,
                                                std::string Row::*cursor) {
        if (!more || rows.empty() || (rows.back().*cursor).empty()) return std::nullopt;
        return rows.back().*cursor;
    }

private:
    Generation m_generation;
};

} // namespace veltrox
