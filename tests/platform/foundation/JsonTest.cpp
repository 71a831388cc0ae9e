/*
 * Tests the JSON writer, the general reader and the secret reader by comparing their results with
 * fixed texts, with nlohmann values and with each other. The writer tests pin the exact layout,
 * the replacement of invalid bytes and the cut at a size limit, while the reader tests take a
 * result object that must be asked with ok() before its value or error is read. The last test runs
 * both readers over the same texts and asks that they agree.
 */
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

using namespace platform;
using nlohmann::json;

TEST(Json, WriterPrintsTheAppsPrettyForm) {
    EXPECT_EQ(Json::write(json::parse(R"({"a":1,"b":[1,2]})")),
              "{\n  \"a\" : 1,\n  \"b\" : [\n    1,\n    2\n  ]\n}");
}

TEST(Json, WriterKeepsChineseTextAndNestsEveryLevel) {
    json reply = json::parse(R"({"ret":"0","errMsg":"成功","body":{"list":[{"id":1,"name":"新闻/头条"}],
        "empty":{},"none":[],"nil":null,"ok":true,"rate":0.5,"quote":"a\"b\\c\n"}})");
    // Keys come out sorted, not in the order of the input, because nlohmann's default object is a
    // sorted map: ret, errMsg, body is written as body, errMsg, ret. Empty containers stay on one
    // line at any indent.
    const std::string expected = R"({
  "body" : {
    "empty" : {},
    "list" : [
      {
        "id" : 1,
        "name" : "新闻/头条"
      }
    ],
    "nil" : null,
    "none" : [],
    "ok" : true,
    "quote" : "a\"b\\c\n",
    "rate" : 0.5
  },
  "errMsg" : "成功",
  "ret" : "0"
})";
    EXPECT_EQ(Json::write(reply), expected);
}

TEST(Json, WriterPrintsScalarsAndEmptyContainersBare) {
    EXPECT_EQ(Json::write(json::object()), "{}");
    EXPECT_EQ(Json::write(json::array()), "[]");
    EXPECT_EQ(Json::write(json("文本")), "\"文本\"");
    EXPECT_EQ(Json::write(json(-3)), "-3");
    EXPECT_EQ(Json::write(json(nullptr)), "null");
}

TEST(Json, WriterReplacesInvalidUtf8InsteadOfThrowing) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape. The lone byte 0xFF must come out as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(Json::write(json(std::string("a\xff"
                                           "b"))),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

TEST(Json, WrittenTextParsesBackToTheSameValue) {
    json value = json::parse(R"({"a":[1,2.5,"x",null,{"b":false}],"中":"文"})");
    auto back = Json::parse(Json::write(value));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), value);
}

TEST(Json, ParserAcceptsAnyTopLevelValue) {
    struct Case {
        const char* text;
        json expected;
    };
    const Case cases[] = {
        {"\"text\"", "text"},   {"42", 42},        {"-1.5", -1.5},
        {"true", true},         {"null", nullptr}, {" [1] ", json::array({1})},
        {"{}", json::object()},
    };
    for (const auto& c : cases) {
        auto parsed = Json::parse(c.text);
        // An assertion, not an expectation: without a value the next line would have nothing to
        // compare.
        ASSERT_TRUE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.value(), c.expected) << c.text;
    }
}

TEST(Json, MalformedTextIsAnError) {
    // The last input opens 100000 arrays and closes none, so the reader has to report an error on
    // deep input as well instead of running out of stack. "1 2" checks that text left over after a
    // complete value is refused.
    const std::string inputs[] = {"",
                                  "   ",
                                  "{",
                                  "{\"a\":}",
                                  "[1,]",
                                  "nul",
                                  "{'a':1}",
                                  "\"unterminated",
                                  "1 2",
                                  std::string("\"\xff\""),
                                  std::string(100000, '[')};
    for (const auto& input : inputs) {
        auto parsed = Json::parse(input);
        EXPECT_FALSE(parsed.ok()) << input.substr(0, 20);
        if (!parsed.ok()) {
            EXPECT_EQ(parsed.error().domain, "Json");
        }
    }
}

TEST(Json, WriterTakesAnyDepthAndStopsAtItsLimit) {
    // Deeper than any stack would take recursively; nlohmann's own reader builds it without recursing.
    const int depth = 200000;
    auto deep = json::parse(std::string(depth, '[') + std::string(depth, ']'));
    // The second argument caps the output in bytes; the whole text would be far longer, as each
    // level adds a line and more indent.
    auto cut = Json::write(deep, 4096);
    EXPECT_LE(cut.size(), 4096u);
    EXPECT_EQ(cut.substr(0, 6), "[\n  [\n");

    const std::string shallow = Json::write(json::parse("[[[1]]]"));
    EXPECT_EQ(shallow, "[\n  [\n    [\n      1\n    ]\n  ]\n]");
    // A limit equal to the full length must cut nothing, which catches an off-by-one at the
    // boundary.
    EXPECT_EQ(Json::write(json::parse("[[[1]]]"), shallow.size()), shallow);
    // A cut never splits a character.
    EXPECT_EQ(Json::write("汉字", 5), "\"汉");
}

TEST(Json, TheSecretReaderReadsWhatTheReaderReadsAndRefusesWhatItRefuses) {
    // Only agreement is asserted, so the grouping below is not itself checked. The strings with a
    // NUL inside are given an explicit length, as a plain literal would end at the first NUL. The
    // last two differ by one level of nesting, to catch readers whose depth limits are one apart
    // there.
    const std::string texts[] = {
        R"({"header":{"ret":"0"},"body":{"content":["杯子","1","39.00","MIICdgIBADAN+/="]}})",
        R"([1, -0, 0.5, -1.5e3, 1E+2, 18446744073709551615, 18446744073709551616, -9223372036854775808,
            -9223372036854775809, 1e-400, true, false, null, "", {}, []])",
        R"({"a":1,"a":2})", R"("\"\\\/\b\f\n\r\t\u0041\u00e9\u4e2d\ud83d\ude00\u0000")",
        "\xEF\xBB\xBF{\"bom\":1}", std::string("\"t\"\0@\0+", 7), std::string("12\0x", 4), " \t\r\n42 \n",
        "\"新闻\xF0\x9F\x98\x80\"",
        // Refused by both.
        "1e400", "[-1e400]", "", " ", "{", "[1,]", "{\"a\":1,}", "01", "1.", ".5", "+1", "-", "1e", "tru",
        "nul", "[1 2]", "{\"a\" 1}", "{1:2}", "\"\\x\"", "\"\\u12\"", "\"\\ud83d\"", "\"\\ud83dx\"",
        "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"a\nb\"", "\"\x01\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xE4\xB8\"", "\"\xFF\"", "\"abc", "\"abc\\", "[\"a\"]x", "{}{}",
        std::string(513, '[') + std::string(513, ']'), std::string(512, '[') + std::string(512, ']')};
    for (const std::string& text : texts) {
        auto general = Json::parse(text);
        auto secret = Json::parseSecret(text);
        ASSERT_EQ(secret.ok(), general.ok()) << text.substr(0, 80);
        // A refused text has no value to compare, and agreement on the refusal was checked above.
        if (!general.ok()) continue;
        // Compared as written: NaN-free, and a double keeps its kind apart from an integer.
        EXPECT_EQ(secret.value().dump(), general.value().dump()) << text.substr(0, 80);
        EXPECT_EQ(secret.value(), general.value()) << text.substr(0, 80);
    }
}
