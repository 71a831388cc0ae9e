/*
 * Runs HttpClient against real servers on the local machine and checks how it queues, cancels,
 * times out, limits and delivers requests, and how the blocking syncGet behaves. A test adds its
 * own routes to the rig's server, starts it, then enqueues requests and waits on a condition
 * instead of sleeping for a fixed time. Gates hold a reply inside its handler, so that a state
 * which would pass in a moment stays still while it is checked. Handlers run on the server's
 * threads and completions on the main loop unless another queue is named, so what handlers share
 * is atomic, locked, or read after the reply is in.
 */
#include "platform/net/HttpClient.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpError.h"
#include "platform/net/MultipartFormData.h"
#include "tests/platform/net/LocalServer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>

using namespace platform;
using platform::test::Gate;
using platform::test::LocalServer;
using platform::test::SilentServer;
using platform::test::waitFor;

namespace {

// What the client's tests stand on, held by each fixture: a local server whose "/held/<n>" handlers wait at
// gate n (every gate opens and the server stops when the rig goes) and whose "/ok" answers at once, and the
// completions of the GETs enqueued through get(), counted by path.
class HttpClientRig {
public:
    HttpClientRig() {
        // The digits of the path pick the gate: "/held/3" waits at gate 3 and answers "held 3"
        // once that gate is open.
        server.server.Get(R"(/held/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            gate(std::stoi(req.matches[1])).pass();
            res.set_content("held " + std::string(req.matches[1]), "text/plain");
        });
        server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
    }
    // The gates open before the server stops, since a handler still waiting in pass() would keep
    // its server thread from ending.
    ~HttpClientRig() {
        for (auto& [n, g] : gates)
            g.open();
        server.stop();
    }
    HttpClientRig(const HttpClientRig&) = delete;
    HttpClientRig& operator=(const HttpClientRig&) = delete;

    // Makes the gate on first use, whether the test or a handler asks first. The lock covers the
    // lookup alone: a std::map never moves its elements on insertion, so the reference stays good
    // and a handler can wait in pass() without shutting others out.
    Gate& gate(int n) {
        std::lock_guard lock(gatesMutex);
        return gates[n];
    }
    // Routes special to a test are added to `server` before this call, and the client's base
    // address is taken from the server once it is started.
    std::shared_ptr<HttpClient> startClient() {
        server.start();
        return HttpClient::create(server.base());
    }
    // Waits (within the real-time cap) for `op` to finish on the network thread, without turning the
    // main loop.
    static bool finishesWithoutTheLoop(const HttpOperation& op) {
        // The steady clock is used so that a change of the system time cannot shorten or stretch
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(platform::test::TestEnvironment::kRealTimeWait);
        while (!op.isFinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Asks once more after the loop, so an operation that finished just as the deadline passed
        // still counts as finished.
        return op.isFinished();
    }
    // Enqueues a GET and counts its completion in `completed[path]`.
    std::shared_ptr<HttpOperation> get(HttpClient& client, const std::string& path,
                                       CompletionQueue queue = CompletionQueue::main()) {
        // `path` is captured by copy because callers pass temporaries such as "/held/" +
        // std::to_string(i), gone long before the completion runs. With the default queue the
        // count changes on the main loop, the thread the tests read it from, so it needs no lock.
        return client.enqueue(
            client.requestWithMethod("GET", path), [this, path](HttpOperation&) { ++completed[path]; },
            queue);
    }

    // Declared first, so it is built before the server and the counters and destroyed after them.
    platform::test::TestEnvironment env;
    LocalServer server;
    // Reading a path with no completion yet gives 0, because operator[] inserts a zero; the checks
    // for "not called" rest on that.
    std::map<std::string, int> completed;

private:
    std::mutex gatesMutex;
    // Destroyed before `server`, as members go in reverse order. That is why the destructor's body
    // stops the server itself, while the gates its handlers use still exist.
    std::map<int, Gate> gates;
};

// GoogleTest builds a new fixture for each test, so no routes, gates or counts carry over from one
// test to the next.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientRig rig;
};

TEST_F(HttpClientTest, TenRequestsWithALimitOfFourNeverRunMoreThanFour) {
    // `inside` is the number of handlers at work now, `maxInside` the highest it has been, and
    // `served` numbers the requests by arrival.
    std::atomic<int> inside{0}, maxInside{0}, served{0};
    rig.server.server.Get("/work", [&](const httplib::Request&, httplib::Response& res) {
        int now = ++inside;
        // Raises maxInside to `now` without a lock. When another thread changes it first, the
        // failed exchange reloads `seen` and the test is made again: with now = 3 and a 4 just
        // stored by another handler, seen becomes 4 and the loop ends, leaving the 4.
        for (int seen = maxInside; now > seen && !maxInside.compare_exchange_weak(seen, now);) {
        }
        // Hold the first four until all four are in, so the limit is actually reached.
        if (served++ < 4) rig.gate(0).pass();
        // Counted out before the handler returns and the reply is sent. Otherwise the client could
        // start the next request on this reply while this handler still counted, and maxInside
        // would show 5 with the limit kept.
        --inside;
        res.set_content("done", "text/plain");
    });
    auto client = rig.startClient();
    EXPECT_EQ(client->maxConcurrentOperationCount(), 4u);
    std::vector<std::shared_ptr<HttpOperation>> ops;
    for (int i = 0; i < 10; ++i)
        ops.push_back(rig.get(*client, "/work"));
    // Read straight after enqueueing, without turning the loop: the slots are filled within
    // enqueue itself, so 4 of the 10 run and 6 wait.
    EXPECT_EQ(client->runningCount(), 4u);
    EXPECT_EQ(client->waitingCount(), 6u);

    ASSERT_TRUE(waitFor([&] { return rig.gate(0).inside() == 4; }));
    EXPECT_EQ(
        std::ranges::count_if(ops, [](auto& op) { return op->state() == HttpOperation::State::Waiting; }), 6);
    // Frees the first four. The other six find `served` at 4 or more and pass by the gate.
    rig.gate(0).open();

    size_t maxRunning = 0;
    ASSERT_TRUE(waitFor([&] {
        // Sampled each time the condition is tried, which gives the client's own view of the limit
        // beside the server's view in maxInside.
        maxRunning = std::max(maxRunning, client->runningCount());
        return rig.completed["/work"] == 10;
    }));
    // Exactly four, not at most four: a client that ran fewer at once would fail here.
    EXPECT_EQ(maxInside, 4);
    EXPECT_LE(maxRunning, 4u);
    EXPECT_EQ(client->runningCount() + client->waitingCount(), 0u);
    for (auto& op : ops) {
        EXPECT_EQ(op->state(), HttpOperation::State::Finished);
        EXPECT_EQ(op->response().body, "done");
    }
}

TEST_F(HttpClientTest, AFifthRequestWaitsUntilOneOfFourEnds) {
    auto client = rig.startClient();
    std::vector<std::shared_ptr<HttpOperation>> held;
    // Each of the four has a gate of its own, so that one can be let go while the other three stay
    // held.
    for (int i = 1; i <= 4; ++i)
        held.push_back(rig.get(*client, "/held/" + std::to_string(i)));
    auto fifth = rig.get(*client, "/ok");
    ASSERT_TRUE(waitFor([&] {
        return rig.gate(1).inside() + rig.gate(2).inside() + rig.gate(3).inside() + rig.gate(4).inside() == 4;
    }));
    // Checked once all four are known to be inside their handlers, so the fifth is waiting for a
    // slot and not merely slow to start.
    EXPECT_EQ(fifth->state(), HttpOperation::State::Waiting);
    EXPECT_EQ(rig.completed["/ok"], 0);

    // Request 3 ends and its slot goes to "/ok". Requests 1, 2 and 4 remain, which is why the
    // running count settles at 3 below.
    rig.gate(3).open();
    ASSERT_TRUE(waitFor([&] { return rig.completed["/ok"] == 1; }));
    EXPECT_EQ(fifth->response().body, "ok");
    EXPECT_EQ(rig.completed["/held/3"], 1);
    EXPECT_EQ(held[0]->state(), HttpOperation::State::Running);
    EXPECT_TRUE(waitFor([&] { return client->runningCount() == 3; }));
}

TEST_F(HttpClientTest, WaitingOperationsStartInTheOrderTheyWereQueued) {
    std::vector<std::string> order;
    std::mutex orderMutex;
    // The order is recorded as requests arrive at the server. With a limit of one, each request
    // ends before the next starts, so the order of arrival is the order of starting.
    rig.server.server.Get(R"(/seq/(\d+))", [&](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(orderMutex);
        order.push_back(req.matches[1]);
    });
    auto client = rig.startClient();
    client->setMaxConcurrentOperationCount(1);
    for (int i = 0; i < 6; ++i)
        rig.get(*client, "/seq/" + std::to_string(i));
    // Waits for the client to be empty, after which no handler is left to write `order` and it can
    // be read without the lock.
    ASSERT_TRUE(waitFor([&] { return client->runningCount() + client->waitingCount() == 0; }));
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(HttpClientTest, CancellingARunningRequestCallsNothingAndOtherPathsGoOn) {
    auto client = rig.startClient();
    auto cancelled = rig.get(*client, "/held/1");
    auto other = rig.get(*client, "/held/2");
    // Both requests must have reached the server first, so that the cancel below meets a running
    // request and not one still on its way.
    ASSERT_TRUE(waitFor([&] { return rig.gate(1).inside() == 1 && rig.gate(2).inside() == 1; }));

    client->cancel("GET", "/held/1");
    EXPECT_EQ(cancelled->state(), HttpOperation::State::Cancelled);
    // The state changes within cancel() itself, but the slot may be given back a little later, so
    // the count is waited for.
    ASSERT_TRUE(waitFor([&] { return client->runningCount() == 1; }));
    // Opened after the cancel, so the server now answers a request that nobody wants any more;
    // that late reply must not bring the completion back.
    rig.gate(1).open();
    rig.gate(2).open();
    ASSERT_TRUE(waitFor([&] { return rig.completed["/held/2"] == 1; }));
    // Gives a completion posted by mistake its chance to run; without this turn of the loop the
    // zero below would prove little.
    RunLoop::main().runUntilIdle();

    EXPECT_EQ(rig.completed["/held/1"], 0);
    EXPECT_EQ(cancelled->state(), HttpOperation::State::Cancelled);
    EXPECT_EQ(other->response().body, "held 2");
}

TEST_F(HttpClientTest, AnOperationIsPendingWorkUntilItsCompletionHasRunOrItIsCancelled) {
    auto client = rig.startClient();
    // The counts below are absolute, so the test can go on only if nothing was pending beforehand.
    ASSERT_EQ(PendingWork::count(), 0u);
    auto answered = rig.get(*client, "/held/1");
    auto cancelled = rig.get(*client, "/held/2");
    EXPECT_EQ(PendingWork::count(), 2u);
    // The count falls at once, although the request's handler is still held at gate 2.
    cancelled->cancel();
    EXPECT_EQ(PendingWork::count(), 1u);
    rig.gate(1).open();
    // The reply alone does not end it: the completion still has to run on the main loop (not
    // turned while waiting here).
    ASSERT_TRUE(HttpClientRig::finishesWithoutTheLoop(*answered));
    EXPECT_EQ(PendingWork::count(), 1u);
    // Turning the loop runs the completion, and that is what takes the last pending item away.
    EXPECT_TRUE(rig.env.runUntilIdle());
    EXPECT_EQ(rig.completed["/held/1"], 1);
    EXPECT_EQ(PendingWork::count(), 0u);
}

TEST_F(HttpClientTest, CancelMatchesTheMethodOrAnyMethodWhenNoneIsGiven) {
    struct Case {
        std::string method;
        HttpOperation::State expected;
    };
    rig.server.start();
    // Gives each blocker a fresh path, "/held/1" to "/held/3". Those gates stay shut for the whole
    // test, so the blocker keeps its slot until it is cancelled.
    int round = 0;
    for (const Case& c :
         {Case{"GET", HttpOperation::State::Cancelled}, Case{"", HttpOperation::State::Cancelled},
          Case{"POST", HttpOperation::State::Waiting}}) {
        SCOPED_TRACE("method \"" + c.method + "\"");
        // The single slot is taken by a request held at the server, so the others wait.
        auto client = HttpClient::create(rig.server.base());
        client->setMaxConcurrentOperationCount(1);
        auto blocker = rig.get(*client, "/held/" + std::to_string(++round));
        auto target = HttpOperation::create(client->requestWithMethod("GET", "/target"));
        // Its path begins with the target's, so it shows that a cancel matches the whole path and
        // not a prefix.
        auto sibling = HttpOperation::create(client->requestWithMethod("GET", "/target/more"));
        bool called = false;
        target->setCompletion([&](HttpOperation&) { called = true; });
        client->enqueue(target);
        client->enqueue(sibling);
        client->cancel(c.method, "/target");
        EXPECT_EQ(target->state(), c.expected);
        EXPECT_EQ(sibling->state(), HttpOperation::State::Waiting);
        // When the target is cancelled the sibling alone waits, which makes 1. With "POST" nothing
        // matches the GET, so target and sibling both wait, which makes 2.
        EXPECT_EQ(client->waitingCount(), c.expected == HttpOperation::State::Cancelled ? 1u : 2u);
        // Ends the blocker and whatever still waits, so that no completion can write to `called`,
        // which lives for this round only. It also means the target's completion stays uncalled in
        // the "POST" round.
        client->cancelAll();
        RunLoop::main().runUntilIdle();
        EXPECT_FALSE(called);
    }
}

TEST_F(HttpClientTest, CancelAfterTheReplyArrivedButBeforeDeliveryCallsNothing) {
    auto client = rig.startClient();
    DispatchQueue replies("net.test.replies");
    std::promise<void> unblock;
    // Occupies the queue until the promise is set, so a completion posted to it has to wait behind
    // this task. share() turns the move-only future into a copyable one, which lets the lambda be
    // copied too.
    replies.async([f = unblock.get_future().share()] { f.wait(); });
    auto op = rig.get(*client, "/ok", CompletionQueue::on(replies));
    ASSERT_TRUE(waitFor([&] { return op->isFinished(); }));

    // The slot is free as soon as the reply is in; it does not wait for the completion to be
    // delivered. The cancel by path still has to find the operation in that state.
    EXPECT_EQ(client->runningCount(), 0u);
    client->cancel("GET", "/ok");
    EXPECT_EQ(op->state(), HttpOperation::State::Cancelled);
    // Must come before drain(), which would otherwise wait on a task that never ends. After the
    // drain, a completion that was going to run has run.
    unblock.set_value();
    replies.drain();
    EXPECT_EQ(op->state(), HttpOperation::State::Cancelled);
    EXPECT_EQ(rig.completed["/ok"], 0);
}

TEST_F(HttpClientTest, CompletionRunsOnTheNamedQueue) {
    auto client = rig.startClient();
    DispatchQueue replies("net.test.replies");
    struct Seen {
        bool main = false, onQueue = false, done = false;
    };
    std::map<std::string, Seen> seen;
    std::mutex seenMutex;
    // Makes a completion that notes under `name` which thread or queue it ran on. The three
    // completions run on three different threads, hence the lock here and in the wait below.
    auto record = [&](const std::string& name) {
        return [&, name](HttpOperation&) {
            std::lock_guard lock(seenMutex);
            seen[name] = Seen{RunLoop::isMainThread(), replies.isCurrent(), true};
        };
    };
    // No queue is named here, which must mean the main loop.
    client->enqueue(client->requestWithMethod("GET", "/ok"), record("main"));
    client->enqueue(client->requestWithMethod("GET", "/ok"), record("queue"), CompletionQueue::on(replies));
    client->enqueue(client->requestWithMethod("GET", "/ok"), record("network"),
                    CompletionQueue::networkThread());
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(seenMutex);
        return seen["main"].done && seen["queue"].done && seen["network"].done;
    }));
    EXPECT_TRUE(seen["main"].main);
    EXPECT_FALSE(seen["main"].onQueue);
    EXPECT_FALSE(seen["queue"].main);
    EXPECT_TRUE(seen["queue"].onQueue);
    EXPECT_FALSE(seen["network"].main);
    EXPECT_FALSE(seen["network"].onQueue);
}

TEST_F(HttpClientTest, MainQueueCompletionWaitsForTheMainLoop) {
    auto client = rig.startClient();
    auto op = rig.get(*client, "/ok");
    // The reply arrives on the network thread, but the completion needs the main loop to turn.
    ASSERT_TRUE(HttpClientRig::finishesWithoutTheLoop(*op));
    EXPECT_EQ(rig.completed["/ok"], 0);
    // The network thread marks the operation finished just before it posts the completion.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return rig.completed["/ok"] == 1; },
                                         platform::test::TestEnvironment::kRealTimeWait));
    EXPECT_EQ(rig.completed["/ok"], 1);
}

TEST_F(HttpClientTest, AServerErrorIsAResponseWithItsStatusAndBody) {
    rig.server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("03009 internal", "text/html; charset=GBK");
    });
    auto client = rig.startClient();
    auto op = rig.get(*client, "/broken");
    ASSERT_TRUE(waitFor([&] { return rig.completed["/broken"] == 1; }));
    // A reply with a failing status is still a reply: error() is kept for requests that got none,
    // and callers tell a 500 by status or isSuccess().
    EXPECT_FALSE(op->error().has_value());
    EXPECT_EQ(op->response().status, 500);
    EXPECT_FALSE(op->response().isSuccess());
    EXPECT_EQ(op->response().body, "03009 internal");
    // "text/html; charset=GBK" is taken apart: the type without its parameters, and the charset in
    // lower case.
    EXPECT_EQ(op->response().mimeType(), "text/html");
    EXPECT_EQ(op->response().textEncodingName(), "gbk");
}

TEST_F(HttpClientTest, GzipRepliesArriveDecoded) {
    std::string text;
    // Makes about 589 KB of UTF-8 with no two lines alike, so a piece lost, doubled or out of
    // order in decoding changes the text.
    for (int i = 0; i < 20000; ++i)
        text += "line " + std::to_string(i) + " 乘车免费上网\n";
    std::string acceptEncoding;
    rig.server.server.Get("/zipped", [&](const httplib::Request& req, httplib::Response& res) {
        acceptEncoding = req.get_header_value("Accept-Encoding");
        res.set_header("Content-Encoding", "gzip");
        res.set_content(platform::test::gzipStored(text), "application/json; charset=utf-8");
    });
    auto client = rig.startClient();
    // Gzip has to be asked for, since the client sends no Accept-Encoding of its own accord.
    client->setDefaultHeader("Accept-Encoding", "gzip");
    auto op = rig.get(*client, "/zipped");
    ASSERT_TRUE(waitFor([&] { return rig.completed["/zipped"] == 1; }));
    ASSERT_FALSE(op->error().has_value()) << op->error()->description;
    EXPECT_EQ(acceptEncoding, "gzip");
    EXPECT_EQ(op->response().body.size(), text.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both long texts. The header
    // checked next still says gzip although the body is already decoded.
    EXPECT_TRUE(op->response().body == text);
    EXPECT_EQ(op->response().headers.value("Content-Encoding"), "gzip");
}

TEST_F(HttpClientTest, ASilentServerTimesOutAtTheRequestTimeout) {
    SilentServer silent;
    rig.server.start();
    auto client = HttpClient::create(silent.url("/"));
    HttpRequest request = client->requestWithMethod("POST", "/transferconfigif/interfaceCall");
    request.setJSONBody("{}");
    request.setTimeout(0.3);
    auto started = std::chrono::steady_clock::now();
    std::chrono::duration<double> elapsed{};
    auto op = client->enqueue(request,
                              [&](HttpOperation&) { elapsed = std::chrono::steady_clock::now() - started; });
    // Finishing is not enough: `elapsed` is set by the completion, which runs on the main loop
    // afterwards.
    ASSERT_TRUE(waitFor([&] { return op->isFinished() && elapsed.count() > 0; }));
    ASSERT_TRUE(op->error().has_value());
    EXPECT_TRUE(HttpError::is(*op->error(), HttpErrorCode::TimedOut)) << op->error()->description;
    EXPECT_EQ(op->error()->domain, "HttpClient");
    EXPECT_EQ(op->error()->description, "请求超时。") << "the phone's own text, for the screens";
    EXPECT_NE(op->error()->detail, "") << "the transport's reason, for the logs";
    EXPECT_GE(elapsed.count(), 0.29);
    EXPECT_LT(elapsed.count(), 10.0) << "the time-out, not another limit (room left for a loaded machine)";
}

TEST_F(HttpClientTest, TheTimeoutCountsIdleTimeNotTheWholeTransfer) {
    // Six pieces 0.1 s apart: 0.5 s in all, but never 0.3 s without a byte.
    rig.server.server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called again and again with the number of bytes sent so far. At six
        // bytes a piece the offsets are 0, 6, 12, 18, 24 and 30, so the call at 30 writes the
        // sixth piece and ends the body.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sink.write("piece\n", 6);
            if (offset >= 30) sink.done();
            return true;
        });
    });
    auto client = rig.startClient();
    // Set before the request is made, because a request takes over the client's default time-out
    // when it is created.
    client->setDefaultTimeout(0.3);
    auto op = rig.get(*client, "/trickle");
    ASSERT_TRUE(waitFor([&] { return rig.completed["/trickle"] == 1; }));
    ASSERT_FALSE(op->error().has_value()) << op->error()->description;
    EXPECT_EQ(op->response().body, "piece\npiece\npiece\npiece\npiece\npiece\n");
}

TEST_F(HttpClientTest, ADeadlineEndsATrickleThatNeverPausesLongEnoughToTimeOut) {
    // A piece every 0.1 s for ever: never idle for the 0.3 s time-out.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // `stop` is held by shared_ptr because the server belongs to the fixture and outlives the
    // test's body: a handler may still read the flag after the locals are gone.
    rig.server.server.Get("/drip", [stop](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [stop](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (*stop) return false;
            sink.write("x", 1);
            return true;
        });
    });
    auto client = rig.startClient();
    HttpRequest request = client->requestWithMethod("GET", "/drip");
    request.setTimeout(0.3);
    // Covers the whole transfer, whereas the time-out above starts anew with each byte that
    // arrives.
    request.setDeadline(0.6);
    auto started = std::chrono::steady_clock::now();
    std::chrono::duration<double> elapsed{};
    auto op = client->enqueue(request,
                              [&](HttpOperation&) { elapsed = std::chrono::steady_clock::now() - started; });
    ASSERT_TRUE(waitFor([&] { return op->isFinished() && elapsed.count() > 0; }));
    *stop = true;
    ASSERT_TRUE(op->error().has_value());
    EXPECT_TRUE(HttpError::is(*op->error(), HttpErrorCode::TimedOut)) << op->error()->description;
    // The deadline reports the same code as the idle time-out, so the time tells them apart: an
    // end near 0.3 s would mean the idle limit had fired.
    EXPECT_GE(elapsed.count(), 0.59);
    EXPECT_LT(elapsed.count(), 10.0) << "the time-out, not another limit (room left for a loaded machine)";
}

TEST_F(HttpClientTest, AReplyPastTheBodyLimitFails) {
    const std::string big(10000, 'b');
    rig.server.server.Get("/sized", [big](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "text/plain");
    });
    // A chunked reply announces no length, so the limit has to be kept by counting bytes as they
    // come, while "/sized" states its 10,000 in advance.
    rig.server.server.Get("/chunked", [big](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [big](size_t offset, httplib::DataSink& sink) {
            sink.write(big.data() + offset, 1000);
            // Ten writes of 1,000 bytes: at offset 9,000 the sum reaches 10,000 and the body ends.
            if (offset + 1000 >= big.size()) sink.done();
            return true;
        });
    });
    auto client = rig.startClient();
    for (const char* path : {"/sized", "/chunked"}) {
        // 4,096 is below the body's size and must fail; 10,000 equals it and must pass, so the
        // limit is the largest size still accepted.
        for (size_t limit : {size_t(4096), size_t(10000)}) {
            HttpRequest request = client->requestWithMethod("GET", path);
            request.setMaxBodySize(limit);
            auto op = client->enqueue(request, [](HttpOperation&) {});
            ASSERT_TRUE(waitFor([&] { return op->isFinished(); })) << path;
            if (limit < big.size()) {
                ASSERT_TRUE(op->error().has_value()) << path;
                EXPECT_TRUE(HttpError::is(*op->error(), HttpErrorCode::DataLengthExceedsMaximum))
                    << path << ": " << op->error()->description;
            } else {
                ASSERT_FALSE(op->error().has_value()) << path << ": " << op->error()->description;
                EXPECT_EQ(op->response().body, big) << path;
            }
        }
    }
}

TEST_F(HttpClientTest, AClosedPortIsNoConnection) {
    int closedPort;
    {
        // Takes a port and gives it up at the end of the block, which leaves a number on which
        // nothing listens.
        SilentServer probe;
        closedPort = probe.port;
    }
    auto client = HttpClient::create("http://127.0.0.1:" + std::to_string(closedPort));
    auto op = rig.get(*client, "/ok");
    // A failed request calls its completion just as an answered one does; a cancelled one does
    // not.
    ASSERT_TRUE(waitFor([&] { return rig.completed["/ok"] == 1; }));
    ASSERT_TRUE(op->error().has_value());
    EXPECT_TRUE(HttpError::is(*op->error(), HttpErrorCode::CannotConnectToHost)) << op->error()->description;
    EXPECT_EQ(op->response().status, 0);
}

TEST_F(HttpClientTest, PostSendsDefaultHeadersAndTheJSONBodyAsGiven) {
    httplib::Headers received;
    std::string body;
    rig.server.server.Post("/transferconfigif/interfaceCall",
                           [&](const httplib::Request& req, httplib::Response& res) {
                               received = req.headers;
                               body = req.body;
                               res.set_content("{}", "application/json");
                           });
    auto client = rig.startClient();
    client->setDefaultHeader("Accept", "application/json");
    client->setDefaultHeader("User-Agent", "cn.veltrox/1.0 (unknown, Linux 6, desk, Scale/1.000000)");
    client->setDefaultTimeout(10);
    HttpRequest request = client->requestWithMethod("POST", "/transferconfigif/interfaceCall");
    EXPECT_EQ(request.url(), rig.server.url("/transferconfigif/interfaceCall"));
    EXPECT_EQ(request.timeout(), 10);
    // The spaces and line feeds are there on purpose: the body must arrive byte for byte, and a
    // client that parsed and rewrote the JSON would lose them.
    const std::string json = "{\n  \"tid\" : \"IF00021004\"\n}";
    request.setJSONBody(json);
    auto op = client->enqueue(request, [&](HttpOperation&) { ++rig.completed["post"]; });
    ASSERT_TRUE(waitFor([&] { return rig.completed["post"] == 1; }));
    EXPECT_EQ(op->response().status, 200);
    EXPECT_EQ(body, json);
    auto header = [&](const std::string& name) {
        auto it = received.find(name);
        return it == received.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("Accept"), "application/json");
    EXPECT_EQ(header("User-Agent"), "cn.veltrox/1.0 (unknown, Linux 6, desk, Scale/1.000000)");
    EXPECT_EQ(header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(header("Expect"), "<none>");
    EXPECT_EQ(header("Accept-Encoding"), "<none>");
}

TEST_F(HttpClientTest, AMultipartUploadReachesTheServerAsTheSameBytes) {
    std::string received;
    std::map<std::string, std::pair<std::string, std::string>> files; // name -> (filename, content)
    std::string contentType;
    rig.server.server.Post("/filerecsysif/raw",
                           [&](const httplib::Request& req, httplib::Response&) { received = req.body; });
    rig.server.server.Post("/filerecsysif/interfaceCall.if",
                           [&](const httplib::Request& req, httplib::Response&) {
                               contentType = req.get_header_value("Content-Type");
                               for (auto& [name, file] : req.files)
                                   files[name] = {file.filename, file.content};
                           });
    auto client = rig.startClient();
    MultipartFormData form("Boundary+0xAbCdEfGbOuNdArY");
    form.addField("json", "{\"tid\":\"IF00031001\"}");
    // The length is given because the data holds zero bytes, and a plain C string would end at the
    // fifth. The bytes "\r\n--x" look like the start of a boundary and must not end the part
    // early.
    std::string jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\r\n--x\xFF\xD9", 18);
    form.addFile("0", "0.jpg", "jpg", jpeg);
    auto encoded = form.encode();
    ASSERT_TRUE(encoded.ok());
    // The server parses a multipart body as it reads it; the raw copy goes under another type.
    for (auto [path, type] : {std::pair{"/filerecsysif/interfaceCall.if", form.contentType()},
                              std::pair{"/filerecsysif/raw", std::string("application/octet-stream")}}) {
        // The same encoded body goes to both routes: one shows that a server can take the form
        // apart, the other that the bytes are unchanged.
        HttpRequest request = client->requestWithMethod("POST", path);
        request.setBody(encoded.value(), type);
        client->enqueue(request, [&](HttpOperation&) { ++rig.completed["upload"]; });
    }
    ASSERT_TRUE(waitFor([&] { return rig.completed["upload"] == 2; }));
    EXPECT_EQ(received, encoded.value());
    EXPECT_EQ(contentType, "multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY");
    EXPECT_EQ(files["json"].second, "{\"tid\":\"IF00031001\"}");
    EXPECT_EQ(files["0"].first, "0.jpg");
    EXPECT_TRUE(files["0"].second == jpeg);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWhatItHolds) {
    auto client = rig.startClient();
    auto running = rig.get(*client, "/held/1");
    auto waiting = HttpOperation::create(client->requestWithMethod("GET", "/ok"));
    // The held request already fills the single slot left by this limit, so the operation enqueued
    // next has to wait.
    client->setMaxConcurrentOperationCount(1);
    client->enqueue(waiting);
    ASSERT_TRUE(waitFor([&] { return rig.gate(1).inside() == 1; }));
    // Both operations are kept alive by the test's own pointers, so their states can be read after
    // the client is gone.
    client.reset();
    EXPECT_EQ(running->state(), HttpOperation::State::Cancelled);
    EXPECT_EQ(waiting->state(), HttpOperation::State::Cancelled);
    rig.gate(1).open();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(rig.completed["/held/1"], 0);
}

// The blocking GET, called from a background thread as the probe does.
class SyncGetTest : public ::testing::Test {
protected:
    HttpClientRig rig;

    // std::launch::async forces a separate thread, and get() blocks this one until it is done. The
    // references captured therefore stay valid, and the main loop does not turn meanwhile, so
    // syncGet has to manage without it.
    Result<HttpResponse> syncGetOnThread(const std::string& url, TimeInterval timeout) {
        return std::async(std::launch::async, [&] { return HttpClient::syncGet(url, timeout); }).get();
    }
};

TEST_F(SyncGetTest, FollowsRedirectsAndReturnsTheFinalPage) {
    rig.server.server.Get("/generate_204", [](const httplib::Request&, httplib::Response& res) {
        // The target holds a raw space. The client must ask for it as "%20", and the final address
        // checked below shows it in that form.
        res.set_redirect("/portal page");
    });
    rig.server.server.Get("/portal page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>\nsuccess\n</body></html>", "text/html");
    });
    rig.server.start();
    auto result = syncGetOnThread(rig.server.url("/generate_204"), 5);
    ASSERT_TRUE(result.ok()) << result.error().description;
    EXPECT_EQ(result.value().status, 200);
    EXPECT_EQ(result.value().body, "<html><body>\nsuccess\n</body></html>");
    EXPECT_EQ(result.value().url, rig.server.url("/portal%20page"));
}

TEST_F(SyncGetTest, TimesOutAgainstASilentServer) {
    SilentServer silent;
    auto started = std::chrono::steady_clock::now();
    auto result = syncGetOnThread(silent.url("/probe"), 0.3);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(HttpError::is(result.error(), HttpErrorCode::TimedOut));
    EXPECT_GE(elapsed.count(), 0.29);
    EXPECT_LT(elapsed.count(), 10.0) << "the time-out, not another limit (room left for a loaded machine)";
}

TEST_F(SyncGetTest, ATrickleEndsAtTheTimeOutAndAnEndlessReplyAtTheBodyLimit) {
    // The probes meet whatever network the phone is on: a piece every 0.1 s is never idle for the
    // 0.3 s time-out, and a reply without end must not fill the memory.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    rig.server.server.Get("/drip", [stop](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/html", [stop](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return !*stop && sink.write("x", 1);
        });
    });
    rig.server.server.Get("/endless", [stop](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/html", [stop](size_t, httplib::DataSink& sink) {
            // One megabyte (1 << 20 bytes), built once and sent again on each call.
            static const std::string piece(1 << 20, 'x');
            return !*stop && sink.write(piece.data(), piece.size());
        });
    });
    // Both limits are the network thread's, on the real clock (the bytes are real): what ended each
    // request is read from its error, and the real-time bounds are margins a loaded machine cannot
    // reach (the drip alone never ends; 16 MB take well under a second unloaded).
    rig.server.start();
    auto started = std::chrono::steady_clock::now();
    // Given to syncGet, the 0.3 s also bounds the whole request; the idle limit alone would let
    // the drip run on.
    auto dripped = syncGetOnThread(rig.server.url("/drip"), 0.3);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(dripped.ok());
    EXPECT_TRUE(HttpError::is(dripped.error(), HttpErrorCode::TimedOut)) << dripped.error().description;
    EXPECT_NE(dripped.error().detail.find("not finished within 0.3 s"), std::string::npos)
        << dripped.error().logText(); // the deadline, not the idle time-out
    EXPECT_LT(elapsed.count(), 20.0);

    // 120 s is far more than the transfer needs, so the body limit is reached first. `stop` stays
    // false until both requests have ended, so each end is the client's doing, and it is set
    // before the checks so that a failed one still lets the handlers finish.
    auto endless = syncGetOnThread(rig.server.url("/endless"), 120);
    *stop = true;
    ASSERT_FALSE(endless.ok());
    EXPECT_TRUE(HttpError::is(endless.error(), HttpErrorCode::DataLengthExceedsMaximum))
        << endless.error().description;
}

TEST_F(SyncGetTest, RefusesToBlockTheNetworkThread) {
    auto client = rig.startClient();
    std::optional<Result<HttpResponse>> inner;
    std::atomic<bool> called{false};
    client->enqueue(
        client->requestWithMethod("GET", "/ok"),
        [&](HttpOperation&) {
            // This completion runs on the network thread, the one that carries out requests.
            // Waiting here for another request would hold up the thread that has to finish it, so
            // syncGet must return an error instead.
            inner = HttpClient::syncGet(rig.server.url("/ok"), 1);
            called = true;
        },
        CompletionQueue::networkThread());
    // `called` is set after `inner`, and being atomic it makes `inner` visible here once it reads
    // true.
    ASSERT_TRUE(waitFor([&] { return called.load(); }));
    ASSERT_TRUE(inner.has_value());
    EXPECT_FALSE(inner->ok());
}

} // namespace
