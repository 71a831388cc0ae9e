// The kind of content a push names by "aps" -> "detailType".
#include "app/PushPayload.h"

#include <gtest/gtest.h>

#include <optional>

namespace veltrox::test {
namespace {

TEST(PushPayload, EachDetailTypeIsItsKind) {
    using Kind = PushPayload::Kind;
    struct Case {
        nlohmann::json aps;
        // nullopt stands for a payload that names no detailType at all, and is kept apart from
        // Kind::Other, the answer for a detailType without a kind of its own, the empty one
        // included.
        std::optional<Kind> kind;
    };
    // The number 3 counts as the string "3", but "01" is Other: read as a number it would be 1, a
    // Gallery.
    const Case cases[] = {
        {{{"detailType", "0"}}, Kind::WebPage},       {{{"detailType", "3"}}, Kind::WebPage},
        {{{"detailType", 3}}, Kind::WebPage},         {{{"detailType", "1"}}, Kind::Gallery},
        {{{"detailType", "2"}}, Kind::Special},       {{{"detailType", 2}}, Kind::Special},
        {{{"detailType", "6"}}, Kind::FeedbackReply}, {{{"detailType", "5"}}, Kind::Other},
        {{{"detailType", "01"}}, Kind::Other},        {{{"detailType", ""}}, Kind::Other},
        {{{"alert", "新消息"}}, std::nullopt},        {nlohmann::json::array(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PushPayload::kind({{"aps", c.aps}}), c.kind) << c.aps.dump();
    // A payload without "aps" gives the same answer as an "aps" without detailType.
    EXPECT_EQ(PushPayload::kind(nlohmann::json::object()), std::nullopt);
}

} // namespace
} // namespace veltrox::test
