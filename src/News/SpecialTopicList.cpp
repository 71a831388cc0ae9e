/*
 * Keeps a topic's loaded items and latest reply, and maps table rows and taps onto them. next()
 * builds the request for the following page, apply() merges its reply, and rowAt() takes off the
 * header rows before it indexes the items. advertDrawn() has to run before opening() can give an
 * advert its address, since nothing else fills the three advert maps.
 */
#include "News/SpecialTopicList.h"

#include "News/NewsOpener.h"

#include "platform/foundation/Text.h"

#include <algorithm>

namespace veltrox {

std::optional<SpecialTopicList::Ask> SpecialTopicList::next() const {
    // A negative count is clamped to 0 before the cast to size_t, where it would wrap to a huge
    // total and keep further pages being asked for.
    size_t total = m_reply ? size_t(std::max(0, platform::Text::intValue(m_reply->newsListCount))) : 0;
    // With nothing loaded there is no last item to go on from: the list has ended too.
    if (m_items.empty() || m_items.size() >= total) return std::nullopt;
    return Ask{Load::NextPage, m_listVersion, m_items.back().newsId};
}

bool SpecialTopicList::apply(const Ask& ask, const SpecialList& reply) {
    if (ask.kind == Load::FirstPage) {
        m_reply = reply;
        m_items = reply.newsList;
        // Raising the version is what makes a next page asked against the old list recognisable in
        // the check below.
        ++m_listVersion;
        return true;
    }
    // A next page of a list that a first page has replaced meanwhile does not follow on.
    if (ask.listVersion != m_listVersion) return false;
    m_reply = reply;
    m_items.insert(m_items.end(), reply.newsList.begin(), reply.newsList.end());
    return true;
}

int SpecialTopicList::headerRows() const {
    if (!m_reply) return 0;
    return int(!m_reply->imgUrl.empty()) + int(!m_reply->summary.empty());
}

SpecialTopicList::Row SpecialTopicList::rowAt(int row) const {
    if (m_reply && !m_reply->imgUrl.empty()) {
        if (row == 0) return {RowKind::Image};
        --row;
    }
    if (m_reply && !m_reply->summary.empty()) {
        if (row == 0) return {RowKind::Summary};
        --row;
    }
    // With both header rows and 3 items, row 4 has become 2 here, the last item; row 5 becomes 3
    // and yields RowKind::None.
    if (row < 0 || size_t(row) >= m_items.size()) return {};
    return {RowKind::Item, size_t(row)};
}

void SpecialTopicList::advertDrawn(const std::string& id, const NewsAdRotation::Shown& shown,
                                   const NewsInfo& item) {
    if (shown.hasJumpUrl) m_adJumpURL[id] = shown.jumpUrl;
    if (shown.hasAdvId) m_advId[id] = shown.advId;
    if (shown.creative < item.shareList.size()) m_adShare[id] = item.shareList[shown.creative];
}

SpecialTopicList::Opening SpecialTopicList::opening(const NewsInfo& item) const {
    const std::string& id = item.newsId;
    NewsKind kind = newsKindOf(item.type);
    if (kind != NewsKind::Advert)
        return {kind, id, item.urlList.empty() ? "" : item.urlList[0],
                NewsOpener::pageFavor(id, item.shareList)};
    // An advert that was not drawn yet has no entries here and opens with an empty address, id and
    // share list.
    auto jump = m_adJumpURL.find(id);
    auto advert = m_advId.find(id);
    auto share = m_adShare.find(id);
    return {kind, id, jump == m_adJumpURL.end() ? "" : jump->second,
            NewsOpener::pageFavor(advert == m_advId.end() ? "" : advert->second,
                                  share == m_adShare.end() ? std::vector<ShareInfo>{}
                                                           : std::vector<ShareInfo>{share->second})};
}

} // namespace veltrox
