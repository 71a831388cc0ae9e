/*
 * Gathers pages of apps into one list: first() opens a generation, next() stays in the current
 * one, and apply() checks it before touching any state.
 */
#include "Shop/Recommend/AppPages.h"

#include "Model/ModelFill.h"

namespace veltrox {

AppPages::Load AppPages::first() {
    return {m_generation.open(), "0"};
}

std::optional<AppPages::Load> AppPages::next() const {
    if (int64_t(m_apps.size()) >= ModelFill::integerOf(m_reply.total) || m_apps.empty() ||
        m_apps.back().appId.empty())
        return std::nullopt;
    return Load{m_generation.current(), m_apps.back().appId};
}

bool AppPages::apply(const Load& load, const AppList& reply) {
    if (isStale(load)) return false;
    // Kept even when its apps are not appended below, so next() then measures against this reply's
    // total.
    m_reply = reply;
    if (load.firstPage())
        m_apps = reply.appList;
    else if (!m_apps.empty() && m_apps.back().appId == load.start)
        m_apps.insert(m_apps.end(), reply.appList.begin(), reply.appList.end());
    return true;
}

AppPages::Advert AppPages::advertOf(const AdvertInfo* slot) {
    Advert advert;
    auto position = slot ? slot->currentPosition() : std::nullopt;
    if (!position || *position >= slot->type.size()) return advert;
    size_t p = *position;
    // Only type "0" with a picture address gets a picture and a link; the title and the id are
    // filled for other types too.
    if (slot->type[p] == "0" && p < slot->adUrl.size()) {
        advert.picture = true;
        advert.img = slot->adUrl[p];
        if (p < slot->jumpUrl.size()) advert.url = slot->jumpUrl[p];
    }
    if (p < slot->title.size()) advert.title = slot->title[p];
    if (p < slot->advId.size()) advert.advId = slot->advId[p];
    return advert;
}

} // namespace veltrox
