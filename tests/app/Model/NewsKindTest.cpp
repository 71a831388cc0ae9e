// What a news item's "type" makes of it: the lists read the exact text, the search its number.
#include "Model/NewsKind.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

TEST(NewsKind, TheListsReadTheTextAndTheSearchItsNumber) {
    struct Case {
        const char* type;
        NewsKind asText, asNumber;
    };
    // The two readings part where the text isn't exactly the digit: "09", "+9" and "9.0" count as
    // 9 and " 1" as 1 for the number, but none matches as text. "2a" gives 2 from its leading
    // digit. "19" and "-1" are other numbers, and "news" has none, so they are articles both ways.
    const Case cases[] = {
        {"1", NewsKind::Special, NewsKind::Special},  {"2", NewsKind::Gallery, NewsKind::Gallery},
        {"9", NewsKind::Advert, NewsKind::Advert},    {"0", NewsKind::Article, NewsKind::Article},
        {"", NewsKind::Article, NewsKind::Article},   {"3", NewsKind::Article, NewsKind::Article},
        {"09", NewsKind::Article, NewsKind::Advert},  {" 1", NewsKind::Article, NewsKind::Special},
        {"2a", NewsKind::Article, NewsKind::Gallery}, {"+9", NewsKind::Article, NewsKind::Advert},
        {"19", NewsKind::Article, NewsKind::Article}, {"news", NewsKind::Article, NewsKind::Article},
        {"-1", NewsKind::Article, NewsKind::Article}, {"9.0", NewsKind::Article, NewsKind::Advert},
    };
    for (const auto& c : cases) {
        // The quotes make blank or empty types visible in a failure.
        EXPECT_EQ(newsKindOf(c.type), c.asText) << '"' << c.type << '"';
        EXPECT_EQ(newsKindOfNumber(c.type), c.asNumber) << '"' << c.type << '"';
    }
}

} // namespace
} // namespace veltrox::test
