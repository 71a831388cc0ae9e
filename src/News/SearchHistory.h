// The news search's history of keywords: the last four searched, newest first (SearchKeyRule),
// kept in the user default "searchHistory" as an array of texts. The history list shows a row per
// keyword and a last row that clears them all; with no keyword it has no row at all.
//
//     SearchHistory history = SearchHistory::stored();
//     history.file("地铁"); // first now, and stored
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace veltrox {

class SearchHistory {
public:
    static constexpr double kRowHeight = 45;

    // What the user default holds (no keyword when it is absent; entries that are no text are skipped).
    static SearchHistory stored();
    // Files `keyword` into what the user default holds now, for a page that is gone.
    static void fileStored(const std::string& keyword);

    const std::vector<std::string>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }
    // The history list's rows: each keyword and the clearing row; none without a keyword.
    int rows() const { return m_keys.empty() ? 0 : int(m_keys.size()) + 1; }

    // Puts `keyword` first (an earlier entry of it goes, at most four stay) and stores the list.
    void file(const std::string& keyword);
    // Removes the keyword at `index` (nothing when there is none) and stores what is left, also an
    // empty list.
    void removeAt(size_t index);
    // Forgets every keyword and removes the user default.
    void clear();

    // The history list's height with `keys` keywords: a row each and the clearing row, as long as
    // that leaves room under the search bar for the hot list's header and every hot item
    // (`hotItems`, also those it does not show) on a screen `screenHeight` high; otherwise the room
    // less 8 points, and the list scrolls. No keyword: height 0.
    struct ListHeight {
        double height = 0;
        bool scrolls = false;
    };
    static ListHeight listHeight(size_t keys, size_t hotItems, double screenHeight);

private:
    void store() const;
    std::vector<std::string> m_keys;
};

} // namespace veltrox
