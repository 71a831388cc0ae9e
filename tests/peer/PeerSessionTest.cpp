/*
 * Drives the peer over its client interface and checks log-on, session keys and the account state
 * behind them. Each post carries an operation id and a body and, once a session exists, the
 * account and key that logOn or openSession returned. A request whose key does not fit is answered
 * with bare text, read from raw; other refusals come as JSON with ret and errMsg in the header.
 * Replies depend on earlier posts in the same test, since reading pushes, saving favourites or
 * stopping WiFi changes what the peer holds.
 */
#include "PeerClient.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::json;
using peertest::Call;

class PeerSession : public testing::Test {
protected:
    // GoogleTest builds a new fixture, and with it a new rig, for each test, so a test may lean on
    // the seeded accounts but not on what another test did.
    peertest::PeerRig rig;
};

TEST_F(PeerSession, LogOnIssuesASessionKeyThatOpensLaterRequests) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    EXPECT_EQ(account, "100001");
    // An ASSERT leaves the test at once, so the later requests are not sent with a malformed key.
    ASSERT_EQ(key.size(), 216u);
    EXPECT_NE(key, rig.peer.serverPublicKey());

    auto flag = rig.client->post({"IF00081002", json::object(), account, key});
    EXPECT_EQ(flag.reply["header"]["ret"], "0") << flag.raw;
    EXPECT_EQ(flag.reply["body"]["showFlg"], "1");
    // The peer's own record shows which key opened the request, which the reply alone could not
    // prove.
    auto seen = rig.peer.requests("IF00081002");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].keyKind, peer::KeyKind::Session);
    EXPECT_EQ(seen[0].sessionAccount, "100001");

    auto profile = rig.client->post({"IF00021007", json::object(), account, key});
    EXPECT_EQ(profile.reply["body"]["nickname"], "地铁小王");
    EXPECT_EQ(profile.reply["body"]["headUrl"], rig.peer.webBaseUrl() + "/images/head_100001.jpg");
}

TEST_F(PeerSession, LogOnChecksThePasswordDigest) {
    // The password travels as an MD5 hex digest. This one is well formed but taken from a password
    // one digit short.
    auto wrong = rig.client->post(
        {"IF00021004",
         {{"phoneNo", "13800138000"}, {"rsaPubKey", ""}, {"password", peer::Codec::md5Hex("abc12345")}}});
    EXPECT_EQ(wrong.reply["header"]["errMsg"], "手机号或密码错误");
    // The right password in clear fails just like a wrong one, because the digest is what must
    // match.
    auto clear = rig.client->post(
        {"IF00021004", {{"phoneNo", "13800138000"}, {"rsaPubKey", ""}, {"password", "abc123456"}}});
    EXPECT_EQ(clear.reply["header"]["errMsg"], "手机号或密码错误");
    // An unregistered phone gets its own message even with no password and no key; a registered
    // phone sending the same two empty fields gets 02008.
    auto unknown =
        rig.client->post({"IF00021004", {{"phoneNo", "13600000000"}, {"rsaPubKey", ""}, {"password", ""}}});
    EXPECT_EQ(unknown.reply["header"]["errMsg"], "该手机号未注册");
}

TEST_F(PeerSession, SessionResumesOnlyWithAKeyIssuedToThatPhone) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    // An empty password with an earlier key in rsaPubKey asks to resume the session. The reply
    // carries a fresh key, not the one sent.
    auto resumed =
        rig.client->post({"IF00021004", {{"phoneNo", "13800138000"}, {"rsaPubKey", key}, {"password", ""}}});
    EXPECT_EQ(resumed.reply["header"]["ret"], "0");
    EXPECT_EQ(resumed.reply["body"]["userAccount"], "100001");
    EXPECT_NE(resumed.reply["body"]["rsaPubKey"], key);

    // The key is genuine but was issued to the other phone, so it resumes nothing here.
    auto foreign =
        rig.client->post({"IF00021004", {{"phoneNo", "13912345678"}, {"rsaPubKey", key}, {"password", ""}}});
    EXPECT_EQ(foreign.reply["header"]["ret"], "02008");
    auto empty =
        rig.client->post({"IF00021004", {{"phoneNo", "13800138000"}, {"rsaPubKey", ""}, {"password", ""}}});
    EXPECT_EQ(empty.reply["header"]["ret"], "02008");
}

TEST_F(PeerSession, PushMessagesReachEachAccountOnce) {
    auto first = rig.client->logOn("13800138000", "abc123456");
    // The session pair holds the key first and the account second, the reverse of the order a
    // request takes them in.
    auto count = [&](const std::pair<std::string, std::string>& session) {
        auto reply = rig.client->post({"IF00151002", json::object(), session.second, session.first});
        return reply.reply["body"]["pushList"].size();
    };
    EXPECT_EQ(count(first), 3u);
    // Reading the list uses it up, so the same account gets 3 messages and then 0, while the
    // second account still has its own 3.
    EXPECT_EQ(count(first), 0u);
    EXPECT_EQ(count(rig.peer.openSession("13912345678")), 3u);
}

TEST_F(PeerSession, SessionKeyOfAnotherAccountIsRefused) {
    auto first = rig.client->logOn("13800138000", "abc123456");
    auto answer = rig.client->post({"IF00021007", json::object(), "100002", first.first});
    EXPECT_EQ(answer.raw, "没有取到当前访问者的私钥");
    // A refused request is recorded too, with the reason in problem naming the account that owns
    // the key.
    EXPECT_NE(rig.peer.requests("IF00021007")[0].problem.find("belongs to account \"100001\""),
              std::string::npos);
}

TEST_F(PeerSession, PreSessionOperationSignedWithASessionKeyIsADecryptionError) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    // The body is the one that resumes a session when sent without credentials. Only the added
    // account and session key make it unreadable, as this operation runs before a session exists.
    auto answer = rig.client->post(
        {"IF00021004", {{"phoneNo", "13800138000"}, {"rsaPubKey", key}, {"password", ""}}, account, key});
    EXPECT_EQ(answer.raw, "解密出错");
}

TEST_F(PeerSession, SessionOpenedWithoutARequestIsAccepted) {
    auto [key, account] = rig.peer.openSession("13912345678");
    EXPECT_EQ(account, "100002");
    auto profile = rig.client->post({"IF00021007", json::object(), account, key});
    EXPECT_EQ(profile.reply["body"]["nickname"], "早班车");
    // openSession skips the password but still needs a phone the peer knows, and throws for one it
    // does not.
    EXPECT_THROW(rig.peer.openSession("13000000000"), std::invalid_argument);
}

TEST_F(PeerSession, DroppedSessionsAreNoLongerKnown) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    rig.peer.dropSessions(account);
    EXPECT_EQ(rig.client->post({"IF00081002", json::object(), account, key}).raw, "没有取到当前访问者的私钥");
}

TEST_F(PeerSession, RegistrationNeedsTheSmsCodeThenLogsOn) {
    const std::string phone = "13712345678";
    // No code has been requested for this phone yet, so any code is refused.
    auto early = rig.client->post(
        {"IF00021002",
         {{"phoneNo", phone}, {"verifyCode", "123456"}, {"password", peer::Codec::md5Hex("pass1234")}}});
    EXPECT_EQ(early.reply["header"]["errMsg"], "验证码错误或已过期");

    EXPECT_EQ(rig.client->post({"IF00021001", {{"phoneNo", phone}, {"type", "1"}}}).reply["header"]["ret"],
              "0");
    EXPECT_EQ(rig.client->post({"IF00021001", {{"phoneNo", "13800138000"}, {"type", "1"}}})
                  .reply["header"]["errMsg"],
              "该手机号已注册");
    // The wrong attempt does not use up the code: the next post succeeds with the one already
    // issued.
    auto wrongCode = rig.client->post(
        {"IF00021002",
         {{"phoneNo", phone}, {"verifyCode", "654321"}, {"password", peer::Codec::md5Hex("pass1234")}}});
    EXPECT_EQ(wrongCode.reply["header"]["ret"], "02006");
    auto done = rig.client->post({"IF00021002",
                                  {{"phoneNo", phone},
                                   {"verifyCode", rig.peer.verifyCode()},
                                   {"password", peer::Codec::md5Hex("pass1234")}}});
    EXPECT_EQ(done.reply["header"]["ret"], "0") << done.raw;

    auto [key, account] = rig.client->logOn(phone, "pass1234");
    EXPECT_FALSE(account.empty());
    auto columns = rig.client->post({"IF00021005", {{"ssid", "Veltrox"}}, account, key});
    EXPECT_EQ(columns.reply["body"]["add"].size(), 4u);
    EXPECT_EQ(columns.reply["body"]["notAdd"].size(), 4u);
}

TEST_F(PeerSession, MissingBodyKeyIsRejected) {
    // An absent rsaPubKey is a parameter error, unlike the empty string sent elsewhere, which
    // counts as present.
    auto answer = rig.client->post({"IF00021004", {{"phoneNo", "13800138000"}, {"password", ""}}});
    EXPECT_EQ(answer.reply["header"]["ret"], "01002");
    EXPECT_EQ(answer.reply["header"]["errMsg"], "参数错误：缺少rsaPubKey");
}

TEST_F(PeerSession, FavouritesAndColumnsFollowTheUpdates) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    auto post = [&](const std::string& tid, json body) {
        return rig.client->post({tid, std::move(body), account, key});
    };

    // Status 0 adds an item and 1 removes it. With 10232 added and 10231 removed, the list holds
    // two, the newest first: 10232, then 20015.
    EXPECT_EQ(post("IF00021015", {{"mainType", "0"}, {"subType", "0"}, {"id", "10232"}, {"status", "0"}})
                  .reply["header"]["ret"],
              "0");
    EXPECT_EQ(post("IF00021015", {{"mainType", "0"}, {"subType", "0"}, {"id", "10231"}, {"status", "1"}})
                  .reply["header"]["ret"],
              "0");
    auto favs = post("IF00021016", {{"mainType", "0"}}).reply["body"];
    EXPECT_EQ(favs["favorListCount"], "2");
    EXPECT_EQ(favs["favorList"][0]["id"], "10232");
    EXPECT_EQ(favs["favorList"][0]["title"], "早高峰列车加密 最小间隔缩至2分钟");
    EXPECT_EQ(favs["favorList"][1]["id"], "20015");

    // A news item outside the account's catalogue keeps its own title and share fields.
    EXPECT_EQ(post("IF00021015", {{"mainType", "0"}, {"subType", "0"}, {"id", "10236"}, {"status", "0"}})
                  .reply["header"]["ret"],
              "0");
    auto added = post("IF00021016", {{"mainType", "0"}}).reply["body"]["favorList"][0];
    EXPECT_EQ(added["title"], "新年音乐会地铁专列开行");
    EXPECT_EQ(added["shareTitle"], "新年音乐会地铁专列开行");
    EXPECT_NE(added["url"].get<std::string>().find("/pages/news/10236.html"), std::string::npos);

    // The posted list replaces the chosen columns as a whole and keeps its order, so two ids leave
    // exactly two columns; an unknown id such as 99 is refused.
    EXPECT_EQ(post("IF00021006", {{"add", {"3", "1"}}}).reply["header"]["ret"], "0");
    auto columns = post("IF00021005", {{"ssid", ""}}).reply["body"];
    ASSERT_EQ(columns["add"].size(), 2u);
    EXPECT_EQ(columns["add"][0]["name"], "本地");
    EXPECT_FALSE(columns["add"][0].contains("default"));
    EXPECT_EQ(post("IF00021006", {{"add", {"99"}}}).reply["header"]["ret"], "03002");
}

TEST_F(PeerSession, WiFiGrantAdmitsThePhoneAndStopReleasesIt) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    EXPECT_FALSE(rig.peer.admitted());
    auto grant = rig.client->post(
        {"IF00161002",
         {{"type", "0"}, {"nasIp", "10.254.12.1"}, {"userIp", "10.38.105.27"}, {"ssid", "Veltrox"}},
         account,
         key});
    EXPECT_EQ(grant.reply["body"]["time"], "1800");
    EXPECT_TRUE(rig.peer.admitted());
    // The stop names the same address as userIp in the grant.
    rig.client->post({"IF00161003", {{"ip", "10.38.105.27"}}, account, key});
    EXPECT_FALSE(rig.peer.admitted());
}

TEST_F(PeerSession, MonthlyUsagePagesByTheLastDateHeld) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    // An empty date asks for the first page: 10 rows, while count gives the full 23.
    auto first = rig.client->post({"IF00161001", {{"date", ""}}, account, key}).reply["body"];
    ASSERT_EQ(first["UsageStatistics"].size(), 10u);
    EXPECT_EQ(first["count"], "23");
    std::string last = first["UsageStatistics"][9]["date"];
    auto second = rig.client->post({"IF00161001", {{"date", last}}, account, key}).reply["body"];
    ASSERT_FALSE(second["UsageStatistics"].empty());
    // The date sent is itself excluded, so no row repeats across pages. The comparison is on text,
    // which follows time only while dates are written year first at fixed width.
    EXPECT_LT(second["UsageStatistics"][0]["date"].get<std::string>(), last);
}

} // namespace
