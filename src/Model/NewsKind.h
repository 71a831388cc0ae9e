// What a news item is, by the "type" of a list item (NewsInfo::type) or of a carousel item
// (TopInfo::type): "1" a special topic, "2" a picture gallery, "9" an advert row, anything else a
// web article. The news tab's lists, its carousel and the special topic read the type as exact text
// (newsKindOf: "09" or the empty text is an article); the search reads its number
// (newsKindOfNumber: "09" is an advert, " 1" a special topic). NewsOpener::open opens every kind.
//
//     if (newsKindOf(item.type) == NewsKind::Advert) return advertRow(table, item);
#pragma once

#include "platform/foundation/Text.h"

#include <string_view>

namespace veltrox {

enum class NewsKind { Special, Gallery, Advert, Article };

// The kind of a type read as exact text.
constexpr NewsKind newsKindOf(std::string_view type) {
    if (type == "1") return NewsKind::Special;
    if (type == "2") return NewsKind::Gallery;
    if (type == "9") return NewsKind::Advert;
    return NewsKind::Article;
}

// The kind of a type read as the number it starts with (a text without one reads as 0, an article).
inline NewsKind newsKindOfNumber(std::string_view type) {
    switch (platform::Text::intValue(type)) {
    case 1:
        return NewsKind::Special;
    case 2:
        return NewsKind::Gallery;
    case 9:
        return NewsKind::Advert;
    default:
        return NewsKind::Article;
    }
}

} // namespace veltrox
