// Reading replies (re-login codes, decryption, plain JSON) and the frame's reply check.
#include "Common/Util/NSError_Helper.h"
#include "Common/Util/SecurityDES.h"
#include "Service/ReplyCheck.h"
#include "Service/ReplyReader.h"

#include <gtest/gtest.h>

namespace veltrox {
namespace {

// Eight characters, the length of a DES key. It must not be empty: with an empty key read()
// reports no re-login code, as the last check of the first test shows.
const std::string kKey = "Qw3+/e7Z";

TEST(ReplyReader, ReloginCodesByPrefixFirstMatchWins) {
    struct Case {
        std::string text;
        ReloginCase expected;
    };
    // The code must stand at the very start: "03009 anything after" matches, while " 03009" and
    // the cut "0300" do not. 03066 to 03069 are maintenance codes but 03070 is not, so they cannot
    // be folded into a shorter prefix such as "030".
    const Case cases[] = {
        {"03009", ReloginCase::LoggedInElsewhere},
        {"03009 anything after", ReloginCase::LoggedInElsewhere},
        {"解密出错", ReloginCase::LoggedInElsewhere},
        {"没有取到当前访问者的私钥!", ReloginCase::ServerLostKey},
        {"03068", ReloginCase::Maintenance},
        {"03015x", ReloginCase::Maintenance},
        {"03066", ReloginCase::Maintenance},
        {"03069", ReloginCase::Maintenance},
        {"03067", ReloginCase::Maintenance},
        {"03070", ReloginCase::None},
        {" 03009", ReloginCase::None},
        {"0300", ReloginCase::None},
        {"", ReloginCase::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplyReader::reloginCase(c.text), c.expected) << c.text;
        // The same texts go through read(), which has to recognise the raw, unencrypted reply as a
        // code.
        EXPECT_EQ(ReplyReader::read(c.text, kKey).relogin, c.expected) << c.text;
    }
    EXPECT_EQ(ReplyReader::read("03009", "").relogin, ReloginCase::None) << "no DES key: no codes";
}

TEST(ReplyReader, DecryptsThenFallsBackToPlainJSON) {
    // Encrypted with the same key that read() gets, so this reply takes the decrypting path and
    // the flag is set.
    auto sealed = ReplyReader::read(
        SecurityDES::encrypt(R"({"header":{"ret":"0"},"body":{"showFlg":"1"}})", kKey), kKey);
    ASSERT_TRUE(sealed.value);
    EXPECT_TRUE(sealed.decrypted);
    EXPECT_EQ((*sealed.value)["body"]["showFlg"], "1");

    // Plain JSON is still read, but decrypted stays false; ReplyCheck takes that flag and refuses
    // to accept such a reply.
    auto plain = ReplyReader::read(R"({"header":{"ret":"1","errMsg":"维护"}})", kKey);
    ASSERT_TRUE(plain.value);
    EXPECT_FALSE(plain.decrypted);

    // Not a re-login code: it does not decrypt, and as plain JSON a leading zero is a parse error.
    auto notCode = ReplyReader::read("03070", kKey);
    EXPECT_EQ(notCode.relogin, ReloginCase::None);
    EXPECT_TRUE(notCode.error);

    // An empty reply gives neither a value nor an error, so a caller cannot take the absence of
    // one as proof of the other.
    auto empty = ReplyReader::read("", kKey);
    EXPECT_FALSE(empty.value);
    EXPECT_FALSE(empty.error);

    // Decryption succeeds here and the JSON parse fails afterwards, a different route to an error
    // than that of 03070 above, which does not decrypt.
    auto notJSON = ReplyReader::read(SecurityDES::encrypt("<html>oops</html>", kKey), kKey);
    ASSERT_TRUE(notJSON.error);
    EXPECT_EQ(notJSON.error->description, "服务器繁忙，请稍后再试!") << "the passenger's words";
    EXPECT_NE(notJSON.error->logText().find("the reply is not JSON"), std::string::npos)
        << "the log's reason";
    EXPECT_EQ(notJSON.error->logText().find("oops"), std::string::npos) << "never the reply itself";
    // A bare string is valid JSON, so read() returns it. Turning down a reply that is not an
    // object is left to ReplyCheck, which rejects an array below.
    auto scalar = ReplyReader::read(SecurityDES::encrypt("\"text\"", kKey), kKey);
    ASSERT_TRUE(scalar.value);
    EXPECT_EQ(*scalar.value, "text") << "any JSON value at the top level";
}

TEST(ReplyCheck, AcceptsOnlyDecryptedRetZero) {
    using nlohmann::json;
    struct Case {
        const char* name;
        std::optional<json> reply;
        bool decrypted;
        bool accepted;
        std::string description;
        // Whether the verdict asks for a log entry: true for the refused replies that are JSON
        // objects, false for the accepted one, for no reply and for the array.
        bool logged;
    };
    // Acceptance takes a decrypted reply whose ret is the string "0"; the number 0 is a rejection.
    // A string errMsg becomes the description, while null, absent or the number 5 gives the
    // default text. A plain reply with ret "0" also gets the default, so its "ok" is not shown as
    // an error.
    const Case cases[] = {
        {"accepted", json::parse(R"({"header":{"ret":"0"},"body":{}})"), true, true, "", false},
        {"rejected with text", json::parse(R"({"header":{"ret":"1","errMsg":"密码错误"}})"), true, false,
         "密码错误", true},
        {"errMsg null", json::parse(R"({"header":{"ret":"1","errMsg":null}})"), true, false, "发生错误!",
         true},
        {"errMsg absent", json::parse(R"({"header":{"ret":"9"}})"), true, false, "发生错误!", true},
        {"errMsg number", json::parse(R"({"header":{"ret":"9","errMsg":5}})"), true, false, "发生错误!",
         true},
        {"ret number 0", json::parse(R"({"header":{"ret":0,"errMsg":"x"}})"), true, false, "x", true},
        {"no header", json::parse(R"({"body":{}})"), true, false, "发生错误!", true},
        {"nothing", std::nullopt, true, false, "发生错误!", false},
        {"array", json::parse("[1]"), true, false, "发生错误!", false},
        {"plain rejection", json::parse(R"({"header":{"ret":"1","errMsg":"维护中"}})"), false, false,
         "维护中", true},
        {"plain ret 0 (forgery)",
         json::parse(R"({"header":{"ret":"0","errMsg":"ok"},"body":{"rsaPubKey":"x"}})"), false, false,
         "发生错误!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyVerdict verdict = ReplyCheck::check(c.reply, c.decrypted);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.name;
        EXPECT_EQ(verdict.shouldLog, c.logged) << c.name;
        if (!c.accepted) {
            // A refused reply must carry an error; asserting it first keeps the lines below from
            // reading an empty one.
            ASSERT_TRUE(verdict.error) << c.name;
            EXPECT_EQ(verdict.error->domain, "ERROR DOMAIN") << c.name;
            EXPECT_EQ(verdict.error->code, -1000) << c.name;
            EXPECT_EQ(verdict.error->description, c.description) << c.name;
        }
    }
}

// An operation's own failure text applies to every reply that reports a failure, encrypted or not,
// and never to an unencrypted one that reports success.
TEST(ReplyCheck, AnOperationsOwnErrorReadsEveryReportedFailure) {
    using nlohmann::json;
    // The "own:" prefix shows in the description whether this reader ran, and "-" shows that it
    // ran on a reply without an errMsg.
    const ReplyCheck::OwnError own = [](const json& reply) {
        return NSError_Helper::errorWithMsg("own:" + ReplyCheck::errMsg(reply).value_or("-"));
    };
    struct Case {
        const char* name;
        std::optional<json> reply;
        bool decrypted;
        std::string description;
    };
    // The reader runs for both failures and for an object without a header. It is passed over, and
    // the default text used, when a plain reply claims success and when there is no object to
    // read, be it an array or nothing.
    const Case cases[] = {
        {"encrypted failure", json::parse(R"({"header":{"ret":"1","errMsg":"满员"}})"), true, "own:满员"},
        {"plain failure", json::parse(R"({"header":{"ret":"1","errMsg":"满员"}})"), false, "own:满员"},
        {"plain without header", json::parse(R"({"body":{}})"), false, "own:-"},
        {"plain success (forgery)", json::parse(R"({"header":{"ret":"0","errMsg":"ok"}})"), false,
         "发生错误!"},
        {"no object", json::parse("[1]"), false, "发生错误!"},
        {"nothing", std::nullopt, true, "发生错误!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyVerdict verdict = ReplyCheck::check(c.reply, c.decrypted, own);
        // None of the cases is a decrypted ret "0", so each one must be refused, with or without
        // the reader's text.
        EXPECT_FALSE(verdict.accepted);
        ASSERT_TRUE(verdict.error);
        EXPECT_EQ(verdict.error->description, c.description);
    }
}

} // namespace
} // namespace veltrox
