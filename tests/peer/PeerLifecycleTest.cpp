/*
 * Covers the peer as a running service: parallel calls, failing starts, a restart, and a stop
 * while a client wants to keep its connection. The rig supplies a peer that is already running;
 * tests of failing starts add a second one beside it.
 */
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

class PeerLifecycle : public testing::Test {
protected:
    peertest::PeerRig rig;
};

TEST_F(PeerLifecycle, ConcurrentCallsAreEachAnsweredUnderTheirOwnKeyAndAllRecorded) {
    // The delay makes the eight calls overlap; without it they might be answered one after
    // another.
    rig.peer.script("IF00051005", peer::Script::usual().withDelay(30ms).always());
    // DES keys are eight bytes long. One of them holds "+" and "/", the Base64 characters that are
    // neither letters nor digits.
    const std::vector<std::string> keys = {"AAAAAAAA", "BBBBBBBB", "CCCC+/CC", "DDDDDDDD",
                                           "EEEEEEEE", "FFFFFFFF", "GGGGGGGG", "HHHHHHHH"};
    // Sized in advance so that each thread writes its own element and needs no lock.
    std::vector<json> replies(keys.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The index is captured by value because the loop goes on changing it; the rest may be
        // references since the threads are joined before those locals go away.
        threads.emplace_back([&, i] {
            // The DES key is a member of the client, so a shared client would mix up the keys.
            peertest::PeerClient own(rig.peer);
            own.desKey = keys[i];
            replies[i] = own.post({"IF00051005"}).reply;
        });
    }
    for (auto& t : threads)
        t.join();
    for (const auto& reply : replies)
        EXPECT_EQ(reply["header"]["ret"], "0");
    auto seen = rig.peer.requests("IF00051005");
    ASSERT_EQ(seen.size(), keys.size());
    std::set<std::string> used;
    for (const auto& r : seen)
        used.insert(r.desKey);
    // Eight records and eight different keys together mean that each key was seen exactly once.
    EXPECT_EQ(used, std::set<std::string>(keys.begin(), keys.end()));
}

TEST_F(PeerLifecycle, PortInUseIsAClearError) {
    peer::Peer second;
    peer::PeerConfig config;
    config.webPort = rig.peer.webPort();
    EXPECT_THROW(second.start(config), std::runtime_error);
    // A failed start must not leave the peer counted as running.
    EXPECT_FALSE(second.running());
}

TEST_F(PeerLifecycle, MissingDataIsAClearError) {
    peer::Peer second;
    peer::PeerConfig config;
    config.fixturesDir = "/nonexistent/fixtures";
    EXPECT_THROW(second.start(config), std::runtime_error);
    // Resets the fixture folder, so the second failure can only come from the key file.
    config = {};
    config.privateKeyFile = "/nonexistent/key.pem";
    EXPECT_THROW(second.start(config), std::runtime_error);
}

TEST_F(PeerLifecycle, StopsAndStartsAgainWithFreshData) {
    rig.client->logOn("13800138000", "abc123456");
    rig.peer.stop();
    EXPECT_FALSE(rig.peer.running());
    EXPECT_EQ(rig.peer.requests().size(), 1u); // records outlive the servers
    rig.peer.start();
    peertest::PeerClient again(rig.peer);
    EXPECT_EQ(again.post({"IF00051005"}).reply["header"]["ret"], "0");
}

TEST_F(PeerLifecycle, StopDoesNotWaitForAClientThatKeepsItsConnection) {
    httplib::Client keeper(rig.peer.webBaseUrl());
    keeper.set_keep_alive(true);
    auto page = keeper.Get("/app/agreement.html");
    ASSERT_TRUE(page);
    // The peer closes the connection although the client asked to keep it, so no idle connection
    // is left to hold up the stop.
    EXPECT_EQ(page->get_header_value("Connection"), "close");
    auto started = std::chrono::steady_clock::now();
    rig.peer.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

} // namespace
