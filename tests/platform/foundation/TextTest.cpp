/*
 * Pins down the results of the Text helpers for awkward input: lengths and cuts counted in UTF-16
 * units over UTF-8 strings, case folding, trimming, number reading, percent escaping, whole-text
 * patterns and printf-style formatting. Each test calls the helpers directly and needs no
 * environment or order. The larger sets of inputs are tables whose rows name the text and the
 * expected result, and a failing row prints its text.
 */
#include "platform/foundation/Text.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

namespace {
// Three emoji of two units each and two joiners of one unit: 3 * 2 + 2 = 8.
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // 8 UTF-16 units, one character
const std::string kFlag = "\U0001F1E8\U0001F1F3";                         // 4 units, one character
} // namespace

TEST(Text, CountsUtf16Units) {
    EXPECT_EQ(Text::utf16Length(""), 0u);
    EXPECT_EQ(Text::utf16Length("abc"), 3u);
    EXPECT_EQ(Text::utf16Length("中文"), 2u);
    // A code point above U+FFFF takes a surrogate pair, hence two units for one emoji.
    EXPECT_EQ(Text::utf16Length("\U0001F600"), 2u);
    EXPECT_EQ(Text::utf16Length(kFamily), 8u);
    EXPECT_EQ(Text::utf16Length("a\xff"), 2u) << "a bad byte counts as one unit";
}

TEST(Text, CutsAtCharacterBoundariesAndDropsACharacterThatDoesNotFit) {
    struct Case {
        std::string text;
        // An upper limit, not a length to reach: the cut may come out shorter.
        size_t units;
        std::string expected;
    };
    // Two flags are 8 units, and a limit of 6 falls inside the second, so only the first 4 units
    // stay. "x" with the family is 9 units: at 5 the whole family goes, at 9 it all fits. An
    // accented e here is 2 units, so a limit of 3 keeps one of them.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"中文字", 2, "中文"},
        {"a\U0001F600b", 1, "a"},
        {"a\U0001F600b", 2, "a"}, // would split the surrogate pair
        {"a\U0001F600b", 3, "a\U0001F600"},
        {"x" + kFamily, 5, "x"}, // would split the family emoji after its second person
        {"x" + kFamily, 9, "x" + kFamily},
        {kFlag + kFlag, 6, kFlag},
        {"e\u0301e\u0301", 3, "e\u0301"}, // a letter keeps its accent
        {"short", 100, "short"},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        std::string cut = Text::prefixUtf16(c.text, c.units);
        EXPECT_EQ(cut, c.expected) << c.text << " to " << c.units;
        EXPECT_LE(Text::utf16Length(cut), c.units);
    }
}

TEST(Text, FoldsCaseOfOneCodePoint) {
    EXPECT_EQ(Text::foldCase(U'A'), Text::foldCase(U'a'));
    EXPECT_EQ(Text::foldCase(U'\uFF21'), Text::foldCase(U'\uFF41')); // full-width A and a
    EXPECT_EQ(Text::foldCase(U'\u0394'), Text::foldCase(U'\u03B4')); // Greek delta
    // A character without case folds to itself.
    EXPECT_EQ(Text::foldCase(U'新'), U'新');
    EXPECT_NE(Text::foldCase(U'a'), Text::foldCase(U'b'));
}

TEST(Text, TrimsBlanksAndOnlyOptionallyNewlines) {
    // Both are several bytes long in UTF-8, so a trim that tested single bytes for blanks would
    // miss them.
    const std::string ideographicSpace = "\u3000", noBreakSpace = "\u00A0";
    EXPECT_EQ(Text::trimWhitespace(" \t" + ideographicSpace + "中 文" + noBreakSpace + " "), "中 文");
    // The newlines stand outermost and are not blanks here, so they also shield the spaces behind
    // them.
    EXPECT_EQ(Text::trimWhitespace("\n a \n"), "\n a \n");
    // U+2028, the line separator, counts as a newline too.
    EXPECT_EQ(Text::trimWhitespaceAndNewlines("\r\n\t a b\u2028\n"), "a b");
    EXPECT_EQ(Text::trimWhitespaceAndNewlines(" \n "), "");
    EXPECT_EQ(Text::trimWhitespace(""), "");
}

TEST(Text, ReadsNumbersAsThePhoneDoes) {
    struct Case {
        const char* text;
        int asInt;
        long long asLongLong;
        double asDouble;
    };
    // Reading skips leading blanks, stops at the first character that does not fit and gives 0
    // when no digit was read. Integers out of range stop at the type's limit: "99999999999" is
    // INT_MAX as an int but exact as a long long. An exponent counts only when complete, so "1e3x"
    // is 1000 and "1e" is 1. Hexadecimal and "inf" give 0 even as doubles, where strtod would
    // accept them.
    const Case cases[] = {
        {"  12abc", 12, 12, 12.0},
        {"-3", -3, -3, -3.0},
        {"abc", 0, 0, 0.0},
        {"+7", 7, 7, 7.0},
        {"3.9", 3, 3, 3.9},
        {"", 0, 0, 0.0},
        {"- 5", 0, 0, 0.0},
        {"\t\n 42 ", 42, 42, 42.0},
        {"99999999999", INT_MAX, 99999999999LL, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999LL, -99999999999.0},
        {"99999999999999999999", INT_MAX, LLONG_MAX, 1e20},
        {"-9223372036854775808", INT_MIN, LLONG_MIN, -9223372036854775808.0},
        {".5", 0, 0, 0.5},
        {"1e3x", 1, 1, 1000.0},
        {"1e", 1, 1, 1.0},
        {"0x10", 0, 0, 0.0},
        {"inf", 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::intValue(c.text), c.asInt) << c.text;
        EXPECT_EQ(Text::longLongValue(c.text), c.asLongLong) << c.text;
        EXPECT_DOUBLE_EQ(Text::doubleValue(c.text), c.asDouble) << c.text;
    }
    EXPECT_FLOAT_EQ(Text::floatValue("2.5kg"), 2.5f);
}

TEST(Text, PercentEscapingRoundTripsChineseText) {
    const std::string text = "http://10.0.0.1/portal?user=张三&note=a b%";
    const std::string escaped = Text::percentEscape(text);
    // The delimiters of the address stay as they are, while a bare "%" becomes "%25"; otherwise
    // unescaping could not tell it from an escape.
    EXPECT_EQ(escaped, "http://10.0.0.1/portal?user=%E5%BC%A0%E4%B8%89&note=a%20b%25");
    EXPECT_EQ(Text::percentUnescape(escaped), text);
    // With kUnreserved the delimiters are escaped as well, as a single part of an address needs.
    EXPECT_EQ(Text::percentEscape("a/b?c=d e", Text::kUnreserved), "a%2Fb%3Fc%3Dd%20e");
}

TEST(Text, PercentUnescapingRefusesMalformedEscapes) {
    EXPECT_EQ(Text::percentUnescape("a%2"), std::nullopt);
    EXPECT_EQ(Text::percentUnescape("%zz"), std::nullopt);
    // The escape is well formed, but the byte FF occurs in no UTF-8 text, so the decoded result is
    // refused.
    EXPECT_EQ(Text::percentUnescape("%FF"), std::nullopt) << "not UTF-8";
    EXPECT_EQ(Text::percentUnescape("%e4%b8%ad"), "中");
    // A plus stays a plus; it is not read as a space, as form decoding would.
    EXPECT_EQ(Text::percentUnescape("plain+text"), "plain+text");
}

TEST(Text, RegularExpressionsMatchTheWholeText) {
    EXPECT_TRUE(Text::matchesWhole("13812345678", "1[3-9]\\d{9}"));
    EXPECT_FALSE(Text::matchesWhole("138123456789", "1[3-9]\\d{9}")) << "a longer text does not match";
    EXPECT_FALSE(Text::matchesWhole("x13812345678", "1[3-9]\\d{9}"));
    // Two characters but six bytes: counted in bytes, the text would overrun {2,4}.
    EXPECT_TRUE(Text::matchesWhole("张三", "[\\u4e00-\\u9fa5]{2,4}")) << "characters, not bytes";
    EXPECT_FALSE(Text::matchesWhole("张", "[\\u4e00-\\u9fa5]{2,4}"));
    EXPECT_TRUE(Text::matchesWhole("a@b.cn", "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
    EXPECT_FALSE(Text::matchesWhole("anything", "([unclosed")) << "an invalid pattern matches nothing";
}

TEST(Text, FormatsLikePrintf) {
    EXPECT_EQ(Text::format("%d", 42), "42");
    // One beyond 2^53 in size, which a double cannot hold exactly, so a detour through one would
    // change the last digit.
    EXPECT_EQ(Text::format("%lld", -9007199254740993LL), "-9007199254740993");
    EXPECT_EQ(Text::format("%f", 1.5), "1.500000");
    EXPECT_EQ(Text::format("%.f", 2.6), "3");
    EXPECT_EQ(Text::format("%.2f", 3.14159), "3.14");
    EXPECT_EQ(Text::format("%s分钟", "10"), "10分钟");
    // Long output must arrive whole, not cut to some fixed buffer.
    EXPECT_EQ(Text::format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
}
