/*
 * Checks how a test can bend the peer's answers: scripts that change the body, status, content
 * type or delay, a replaced handler, and holds that keep requests waiting until they are released.
 * Each test sets a script or hold under an interface number or a path, sends real requests, then
 * compares what the client received with what the peer recorded. Scripts are filed before the
 * request they answer. Held requests block their callers, so those run on threads of their own
 * while the test thread polls the peer's counters and releases them.
 */
#include "PeerClient.h"

#include "peer/Reply.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using json = nlohmann::json;
using peer::Script;
using namespace std::chrono_literals;

class PeerScript : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test has its own rig; the exact hit
    // and request counts below depend on that.
    peertest::PeerRig rig;
};

TEST_F(PeerScript, RejectionIsEncryptedWithItsErrorCode) {
    rig.peer.script("IF00051005", Script::rejection("05003", "服务器繁忙", "E12"));
    auto answer = rig.client->post({"IF00051005"});
    EXPECT_EQ(answer.status, 200);
    // The header is compared whole, so an extra or missing key fails just as a wrong value does.
    EXPECT_EQ(answer.reply["header"], (json{{"ret", "05003"}, {"errMsg", "服务器繁忙"}, {"errCode", "E12"}}));
    EXPECT_EQ(answer.reply["body"], json::object());
}

TEST_F(PeerScript, RawBodiesGoOutUnencrypted) {
    rig.peer.script("IF00051005", Script::rawBody("03009"));
    // Filed second under the same number, so it answers the second request: one-shot scripts are
    // used in the order they were filed.
    rig.peer.script("IF00051005", Script::rawBody("{\"header\":{\"ret\":\"0\",\"errMsg\":\"\"},\"body\":{}}")
                                      .withContentType("text/plain"));
    auto first = rig.client->post({"IF00051005"});
    EXPECT_EQ(first.raw, "03009");
    EXPECT_EQ(first.contentType, "text/html;charset=UTF-8");
    auto second = rig.client->post({"IF00051005"});
    EXPECT_EQ(json::parse(second.raw)["header"]["ret"], "0");
    EXPECT_EQ(second.contentType, "text/plain");
    // One-shot scripts are used up: the usual answer again.
    auto third = rig.client->post({"IF00051005"});
    EXPECT_EQ(third.reply["header"]["ret"], "0");
    EXPECT_TRUE(third.reply["body"]["adList"].is_array());
    // The record keeps the reply text as it was sent, here the bare scripted body of the first
    // request.
    EXPECT_EQ(rig.peer.requests("IF00051005")[0].replyText, "03009");
}

TEST_F(PeerScript, StatusAndContentTypeKeepTheUsualBody) {
    rig.peer.script("IF00051004", Script::usual().withStatus(500));
    rig.peer.script("IF00051004", Script::usual().withContentType("application/octet-stream"));
    auto failed = rig.client->post({"IF00051004"});
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.reply["header"]["ret"], "0");
    // The 500 belonged to the first script alone; this answer is back at 200 and differs only in
    // its content type.
    auto odd = rig.client->post({"IF00051004"});
    EXPECT_EQ(odd.status, 200);
    EXPECT_EQ(odd.contentType, "application/octet-stream");
}

TEST_F(PeerScript, DelayHoldsTheAnswer) {
    rig.peer.script("IF00051004", Script::body({{"adList", json::array()}}).withDelay(150ms));
    // Taken before the request goes out, so the round trip can only lengthen the measured time.
    // That is why only a lower bound is checked.
    auto started = std::chrono::steady_clock::now();
    auto answer = rig.client->post({"IF00051004"});
    EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
    EXPECT_EQ(answer.reply["body"], (json{{"adList", json::array()}}));
}

TEST_F(PeerScript, StickyScriptStaysUntilClearedAndOneShotsGoFirst) {
    rig.peer.script("IF00051005", Script::rejection("9", "维护中").always());
    // Filed after the sticky script yet answered first. Its ret is the number 0, while the usual
    // answer has the string "0", so the two cannot be confused in the checks below.
    rig.peer.script("IF00051005", Script::reply({{"header", {{"ret", 0}}}, {"body", nullptr}}));
    EXPECT_EQ(rig.client->post({"IF00051005"}).reply["header"]["ret"], 0);
    EXPECT_EQ(rig.client->post({"IF00051005"}).reply["header"]["ret"], "9");
    EXPECT_EQ(rig.client->post({"IF00051005"}).reply["header"]["ret"], "9");
    rig.peer.clearScripts("IF00051005");
    EXPECT_EQ(rig.client->post({"IF00051005"}).reply["header"]["ret"], "0");
}

// Waits (real time, polling) until `done`; false after five seconds.
bool eventually(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        // The time is looked at only after `done` has said no, so a condition that already holds
        // passes however late it is. `done` runs many times and should only observe.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST_F(PeerScript, HeldRequestsAreLetGoOneAtATimeNewestOrOldest) {
    rig.peer.hold("IF00051005");
    std::vector<std::thread> callers;
    for (int n = 1; n <= 3; ++n) {
        // post() does not return while its request is held, so each caller needs its own thread,
        // and each uses its own client.
        callers.emplace_back([this, n] { peertest::PeerClient(rig.peer).post({"IF00051005", {{"n", n}}}); });
        ASSERT_TRUE(eventually([&] { return rig.peer.heldAnswers() == size_t(n); })); // arrival order 1, 2, 3
    }
    // Each release answers exactly one; requests are recorded as they are answered.
    const std::pair<peer::Peer::Pick, int> steps[] = {
        {peer::Peer::Pick::Newest, 3}, {peer::Peer::Pick::Oldest, 1}, {peer::Peer::Pick::Newest, 2}};
    size_t answered = 0;
    // With 1, 2 and 3 waiting, Newest lets 3 go, Oldest then takes 1, and 2 is left for the last
    // step; the held count falls 2, 1, 0.
    for (auto [pick, n] : steps) {
        ASSERT_TRUE(rig.peer.releaseOne("IF00051005", pick));
        ++answered;
        // The answer is finished on another thread, so the record may appear a moment after
        // releaseOne returns.
        ASSERT_TRUE(eventually([&] { return rig.peer.requests("IF00051005").size() == answered; }));
        EXPECT_EQ(rig.peer.requests("IF00051005").back().body["n"], n);
        EXPECT_EQ(rig.peer.heldAnswers(), 3 - answered);
    }
    // Nothing is waiting, so there is nothing to release, but the hold itself remains.
    EXPECT_FALSE(rig.peer.releaseOne("IF00051005"));
    for (auto& caller : callers)
        caller.join();
    // Still held: the next request waits too.
    std::thread late([this] { peertest::PeerClient(rig.peer).post({"IF00051005"}); });
    EXPECT_TRUE(eventually([&] { return rig.peer.heldAnswers() == 1; }));
    rig.peer.release("IF00051005");
    late.join();
    // Three from the steps above and the late one.
    EXPECT_EQ(rig.peer.requests("IF00051005").size(), 4u);
}

// The plain servers take the same gate by path: the hit counts at once, the answer waits for its
// release, one at a time or all together.
TEST_F(PeerScript, HeldPathsOfThePlainServersWaitLikeInterfaces) {
    struct Case {
        const char* path;
        int port;
        const char* body; // a piece of the usual answer
    };
    for (const Case& c : {Case{"/portal/probe", rig.peer.portalPort(), "<script>"},
                          Case{"/gateway", rig.peer.gatewayPort(), "success"},
                          Case{"/Veltrox/news-10232.html", rig.peer.webPort(), "<html"}}) {
        SCOPED_TRACE(c.path);
        rig.peer.hold(c.path);
        const int hits = rig.peer.hits(c.path);
        std::string bodies[2];
        // Atomic because the callers set these while the test thread polls them. The bodies are
        // plain strings, read only after the joins.
        std::atomic<bool> answered[2] = {false, false};
        std::vector<std::thread> callers;
        for (int n = 0; n < 2; ++n) {
            callers.emplace_back([&, n] {
                httplib::Client client("127.0.0.1", c.port);
                if (auto res = client.Get(c.path)) bodies[n] = res->body;
                // Set after the body is stored, and also when the request failed; a failed one
                // leaves its body empty and is caught by the search after the joins.
                answered[n] = true;
            });
            // Waiting here makes caller 0 the oldest and caller 1 the newest, which the release
            // below relies on.
            ASSERT_TRUE(eventually([&] { return rig.peer.heldAnswers() == size_t(n + 1); }));
        }
        EXPECT_EQ(rig.peer.hits(c.path), hits + 2);
        EXPECT_FALSE(answered[0] || answered[1]);

        ASSERT_TRUE(rig.peer.releaseOne(c.path, peer::Peer::Pick::Newest));
        ASSERT_TRUE(eventually([&] { return answered[1].load(); }));
        EXPECT_FALSE(answered[0]);
        EXPECT_EQ(rig.peer.heldAnswers(), 1u);
        // Lets caller 0 go and lifts the hold as well, so the later request to this path does not
        // block.
        rig.peer.release(c.path);
        for (auto& caller : callers)
            caller.join();
        for (const auto& body : bodies)
            EXPECT_NE(body.find(c.body), std::string::npos) << body;
        // Released: the path answers at once again.
        EXPECT_TRUE(httplib::Client("127.0.0.1", c.port).Get(c.path));
        EXPECT_FALSE(rig.peer.releaseOne(c.path));
    }
}

TEST_F(PeerScript, HandlerCanBeReplaced) {
    rig.peer.setHandler("IF00051004", [](const peer::RecordedRequest& r, const std::string&) {
        return peer::reply::ok({{"echo", r.msgId}});
    });
    // Building the envelope separately gives the test the msgId to compare with the echo.
    json e = rig.client->envelope({"IF00051004"});
    EXPECT_EQ(rig.client->postEnvelope(e).reply["body"]["echo"], e["msgId"]);
}

TEST_F(PeerScript, PlainServersTakeScriptsByPath) {
    rig.peer.script("/portal/probe", Script::rawBody("").withDelay(20ms));
    rig.peer.script("/gateway", Script::usual().withStatus(503));
    // Cuts the URL before "/portal", leaving the scheme, host and port that the client is
    // constructed from.
    httplib::Client portal(rig.peer.portalProbeUrl().substr(0, rig.peer.portalProbeUrl().find("/portal")));
    auto empty = portal.Get("/portal/probe");
    // The result is false when no response came, so the empty body checked next is a real answer
    // and not a failed connection.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->body, "");
    httplib::Client gateway("127.0.0.1", rig.peer.gatewayPort());
    auto down = gateway.Get("/gateway");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 503);
    // A scripted answer still counts as a hit, whatever its status or body.
    EXPECT_EQ(rig.peer.hits("/gateway"), 1);
    EXPECT_EQ(rig.peer.hits("/portal/probe"), 1);
}

} // namespace
