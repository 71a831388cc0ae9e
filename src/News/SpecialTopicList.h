// The rows of a topic page and what its replies change, without a screen.
//
// Row map: the image row (when the latest reply has an image address), then the summary row (when
// it has a summary), then one row per loaded item.
//
// Each request carries its kind (first page or next page) and the list it extends, so a reply
// always ends its own spinner: a first page replaces the list; a next page extends it, unless a
// first page has replaced the list since it was asked, when it is dropped. A next page is asked
// after the last item while fewer items show than the topic counts ("newsListCount").
//
// An advert row remembers what it drew last (jump address, advert id, share record) by item id,
// and a tap opens that.
//
//     auto ask = list.next();                      // nothing: the list has ended
//     ...request(ask->start)..., then: list.apply(*ask, reply);
#pragma once

#include "Model/FavorInfo.h"
#include "Model/NewsInfo.h"
#include "Model/NewsKind.h"
#include "Model/ShareInfo.h"
#include "Model/SpecialList.h"
#include "News/NewsAdRotation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class SpecialTopicList {
public:
    enum class Load { FirstPage, NextPage };
    // One page asked: its kind, the list it extends and the item it follows ("" for a first page).
    struct Ask {
        Load kind = Load::FirstPage;
        uint64_t listVersion = 0;
        std::string start;
    };
    Ask first() const { return {Load::FirstPage, m_listVersion, {}}; }
    // The page after the last item; nothing once every item the topic counts shows, or when none
    // shows to go on from.
    std::optional<Ask> next() const;
    // Applies the reply to `ask`; false when it is dropped (its spinner ends all the same).
    bool apply(const Ask& ask, const SpecialList& reply);

    enum class RowKind { Image, Summary, Item, None };
    struct Row {
        RowKind kind = RowKind::None;
        size_t item = 0; // Item: the index into items()
    };
    // Number of header rows (image, summary) of the latest reply.
    int headerRows() const;
    int rowCount() const { return headerRows() + int(m_items.size()); }
    Row rowAt(int row) const;
    // The latest reply applied, for the header rows.
    const std::optional<SpecialList>& reply() const { return m_reply; }
    const std::vector<NewsInfo>& items() const { return m_items; }

    // What an advert row drew last for the item `id`.
    void advertDrawn(const std::string& id, const NewsAdRotation::Shown& shown, const NewsInfo& item);
    struct Opening {
        NewsKind kind = NewsKind::Article;
        std::string id, url;
        FavorInfo favor;
    };
    // What a tap on `item` opens: an advert its row's last creative, any other item its first
    // address, with its share record.
    Opening opening(const NewsInfo& item) const;

private:
    std::optional<SpecialList> m_reply;
    std::vector<NewsInfo> m_items;
    uint64_t m_listVersion = 0; // counts the first pages that replaced the list
    std::map<std::string, std::string> m_adJumpURL;
    std::map<std::string, std::string> m_advId;
    std::map<std::string, ShareInfo> m_adShare;
};

} // namespace veltrox
