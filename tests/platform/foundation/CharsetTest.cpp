/*
 * Checks that Charset::decode turns bytes of a named charset into UTF-8, and gives nullopt for an
 * unknown charset or bytes invalid in it.
 */
#include "platform/foundation/Charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Charset;

TEST(Charset, DecodesToUtf8) {
    struct Case {
        std::string bytes;
        const char* charset;
        std::optional<std::string> expected;
    };
    // An empty charset name hands the bytes back unchanged, even when they are not UTF-8.
    const Case cases[] = {
        {"\xbd\xe2\xc3\xdc\xb3\xf6\xb4\xed", "gbk", "解密出错"},
        {"\xbd\xe2\xc3\xdc\xb3\xf6\xb4\xed", "GB2312", "解密出错"},
        {"\xbd\xe2\xc3\xdc\xb3\xf6\xb4\xed", "", "\xbd\xe2\xc3\xdc\xb3\xf6\xb4\xed"},
        {"caf\xe9", "iso-8859-1", "café"},
        {"解密", "utf-8", "解密"},
        {"03009", "no-such-charset", std::nullopt},
        {"\xff\xfe\x80", "utf-8", std::nullopt},
        {"", "gbk", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Charset::decode(c.bytes, c.charset), c.expected) << c.charset;
}
