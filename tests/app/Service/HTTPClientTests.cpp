// The app's HTTP clients and the reply operation against a scripted loopback server: headers,
// time-outs, transport outcome by status and type, forced re-login codes, cancel, the queue limit
// and the upload layout.
#include "Common/Util/AppSettings.h"
#include "Common/Util/SecurityDES.h"
#include "ScriptedServer.h"
#include "ServerTestSupport.h"
#include "Service/FileAppClient.h"
#include "Service/ReloginAlert.h"
#include "Service/WiFiAppClient.h"
#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace veltrox {
namespace {

using nlohmann::json;
using Reply = test::ScriptedServer::Reply;

// Requests are cancelled by method and path, so these constants serve both to send requests and to
// find them again for cancelling.
constexpr const char* kAPIPath = "/transferconfigif/interfaceCall";
constexpr const char* kUploadPath = "/filerecsysif/interfaceCall.if";

// Stands in for the user interface and records alerts without showing them. A test taps by calling
// the stored callback itself, which lets it check the session both before and after the tap. Entry
// i of taps belongs to entry i of messages.
class CountingPresenter : public ReloginAlert::Presenter {
public:
    void showAlert(const std::string&, const std::string& message, const std::string&,
                   std::function<void()> onTap) override {
        messages.push_back(message);
        taps.push_back(std::move(onTap));
    }
    void showLogonScene() override { ++logonScenes; }
    std::vector<std::string> messages;
    std::vector<std::function<void()>> taps;
    int logonScenes = 0;
};

// What one request delivered.
struct Outcome {
    // Counts rather than flags, so that a callback delivered twice shows up as 2 and fails a check
    // for exactly 1.
    int successes = 0;
    int failures = 0;
    // Stays empty when a request succeeds without a value, as it does for an empty reply body.
    std::optional<json> value;
    bool decrypted = false;
    platform::Error error;
    // True after either callback. A reply dropped for a re-login and a cancelled request call
    // neither, so tests of those expect this to stay false.
    bool done() const { return successes + failures > 0; }
};

// Runs the two shared clients against one scripted server each, so a request sent to the wrong
// server shows in that server's count. The clients, the alert flags and the presenter outlive a
// single test, so SetUp points them at this test's objects and TearDown ends what is still under
// way.
class HTTPClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        WiFiAppClient::sharedClient().resetBaseURL(api.baseURL());
        FileAppClient::sharedClient().resetBaseURL(files.baseURL());
        // A case whose alert is still pending drops further replies without a new alert, so a flag
        // left by an earlier test would swallow the alert that the next one waits for.
        ReloginAlert::clearFlags();
        ReloginAlert::setPresenter(presenter);
        // The values only need to be non-empty, so that a session reset can be seen to clear them.
        for (const char* key : {"rsaPubKey", "userAccount", "phoneNo", "getUserInfo"})
            defaults().setString(key, "stored");
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave replies held on the server and requests
        // running; both are ended here so that nothing reaches into the next test.
        api.releaseHeld();
        files.releaseHeld();
        WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("", kAPIPath);
        FileAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("", kUploadPath);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    static std::string key() { return SecurityDES::getDESKey(); }
    // Plays the server's part: it encrypts the JSON text under the same key that post() and
    // upload() hand to the client, so the client's decryption gives the original value back.
    static std::string seal(const json& reply) {
        return SecurityDES::encrypt(platform::Json::write(reply), key());
    }
    // Each inner pair becomes an object member, which gives
    // {"header":{"ret":"0"},"body":{"showFlg":"1"}}.
    static json accepted() { return {{"header", {{"ret", "0"}}}, {"body", {{"showFlg", "1"}}}}; }

    // The callback shares ownership of the outcome, so a reply that arrives after the test has let
    // go of its own pointer still writes to a live object.
    static JSONRequestOperation::Success onSuccess(const std::shared_ptr<Outcome>& outcome) {
        return [outcome](JSONRequestOperation& operation, const std::optional<json>& value) {
            ++outcome->successes;
            outcome->value = value;
            // Read here because the operation is lent to the callback only by reference.
            outcome->decrypted = operation.replyWasDecrypted();
        };
    }
    static JSONRequestOperation::Failure onFailure(const std::shared_ptr<Outcome>& outcome) {
        return [outcome](JSONRequestOperation&, const platform::Error& error) {
            ++outcome->failures;
            outcome->error = error;
        };
    }
    // Returns without waiting for the reply, so a test can have several requests under way. The
    // outcome fills in only once the main loop runs, which waitFor takes care of.
    std::shared_ptr<Outcome> post() {
        auto outcome = std::make_shared<Outcome>();
        WiFiAppClient::sharedClient().postPath_desKey(kAPIPath, json{{"tid", "IF00081002"}},
                                                      onSuccess(outcome), onFailure(outcome), key());
        return outcome;
    }
    std::shared_ptr<Outcome> upload(const HTTPClient::SendDictionary& send) {
        auto outcome = std::make_shared<Outcome>();
        FileAppClient::sharedClient().multipartpostPath_desKey(kUploadPath, json::object(), send,
                                                               onSuccess(outcome), onFailure(outcome), key());
        return outcome;
    }
    bool waitFor(const std::function<bool()>& done) { return test::waitFor(done); }
    // Runs until no request, reply or posted task is pending, for replies that should not come;
    // fails the test when the loop does not come to rest.
    void expectAtRest() { EXPECT_TRUE(env.runUntilIdle()); }

    // Declared first, so it is built before the servers and the presenter and destroyed after
    // them.
    platform::test::TestEnvironment env;
    test::ScriptedServer api;
    test::ScriptedServer files;
    // Shared with ReloginAlert through setPresenter, while the test keeps this pointer to read the
    // records.
    std::shared_ptr<CountingPresenter> presenter = std::make_shared<CountingPresenter>();
};

TEST_F(HTTPClientTest, RequestHeadersAndTimeOuts) {
    // The reply is queued before the request goes out, so the server has its answer ready when the
    // request arrives.
    api.enqueue(Reply{200, "text/plain", seal(accepted())});
    auto outcome = post();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    ASSERT_EQ(api.requestCount(), 1u);
    auto request = api.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kAPIPath);
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Accept-Encoding"), "gzip");
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.header("Accept-Language"), "zh-Hans, en-us;q=0.8");
    EXPECT_EQ(request.header("User-Agent"),
              "com.veltrox.wifi/100 (unknown, iOS 8.4, iPhone7,2, Scale/2.000000)");
    // Compared as exact text, so line breaks, indentation and the space before the colon count as
    // well as the value.
    EXPECT_EQ(request.body, "{\n  \"tid\" : \"IF00081002\"\n}");

    auto& client = WiFiAppClient::sharedClient();
    EXPECT_EQ(client.requestWithMethod("POST", kAPIPath, json::object()).timeout(), 10.0);
    // A server that drips its reply is cut off at the time-out however it trickles, and a reply can
    // only be so large.
    EXPECT_EQ(client.requestWithMethod("POST", kAPIPath, json::object()).deadline(), 10.0);
    EXPECT_EQ(client.requestWithMethod("POST", kAPIPath, json::object()).maxBodySize(),
              HTTPClient::kMaxReplyBytes);
    // The path is appended to the base URL as it stands, so it has to bring its own leading slash.
    EXPECT_EQ(client.requestWithMethod("POST", kAPIPath, json::object()).url(), api.baseURL() + kAPIPath);
    EXPECT_TRUE(client.requestWithMethod("POST", kAPIPath).body().empty()) << "no parameters, no body";
    // Building a multipart request can fail, so it returns a result that must be checked before
    // value() is used.
    auto multipart =
        FileAppClient::sharedClient().multipartFormRequestWithMethod("POST", kUploadPath, {}, {});
    ASSERT_TRUE(multipart.ok());
    // Uploads get three times the limit of the JSON posts above, 30 against 10, for both time-out
    // and deadline.
    EXPECT_EQ(multipart.value().timeout(), 30.0);
    EXPECT_EQ(multipart.value().deadline(), 30.0);
    EXPECT_EQ(multipart.value().maxBodySize(), HTTPClient::kMaxReplyBytes);
    // The boundary is a fixed text, which is why the header can be compared whole.
    EXPECT_EQ(multipart.value().header("Content-Type"),
              "multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY");
}

TEST_F(HTTPClientTest, TransportOutcomeByStatusAndType) {
    // One row per reply; errorText is looked for inside the error's log text and is unused in rows
    // that succeed.
    struct Case {
        const char* name;
        Reply reply;
        bool succeeds;
        std::string errorText;
    };
    // Each failing row breaks one condition. The octet-stream row has a good status and a body
    // that would decrypt, and the 404 row has a good type and body. The 500 row carries a code
    // that forces a re-login in a 200 reply, to show that the status is judged before the text.
    // The "application/json; charset=utf-8" row shows that parameters after the type do not
    // matter.
    const Case cases[] = {
        {"200 text/html decrypts", Reply{200, "text/html", seal(accepted())}, true, ""},
        {"200 application/json", Reply{200, "application/json; charset=utf-8", seal(accepted())}, true, ""},
        {"200 text/javascript", Reply{200, "text/javascript", seal(accepted())}, true, ""},
        {"200 text/json", Reply{200, "text/json", seal(accepted())}, true, ""},
        {"200 application/octet-stream", Reply{200, "application/octet-stream", seal(accepted())}, false,
         "Expected content type {(application/json, text/json, text/javascript, text/plain, text/html)}, got "
         "application/octet-stream"},
        {"404", Reply{404, "text/plain", seal(accepted())}, false,
         "Expected status code in (200-299), got 404"},
        {"500 starting with a re-login code", Reply{500, "text/plain", "03009"}, false,
         "Expected status code in (200-299), got 500"},
    };
    for (const auto& c : cases) {
        api.enqueue(c.reply);
        auto outcome = post();
        ASSERT_TRUE(waitFor([&] { return outcome->done(); })) << c.name;
        // Comparing with exactly 1 makes a row fail on a missing callback and on a repeated one
        // alike.
        EXPECT_EQ(outcome->successes == 1, c.succeeds) << c.name << ": " << outcome->error.description;
        if (c.succeeds) {
            // Equal to the value that was sealed, so the reply went through decryption and parsing
            // without loss.
            EXPECT_EQ(outcome->value, accepted()) << c.name;
            EXPECT_TRUE(outcome->decrypted) << c.name;
        } else {
            EXPECT_EQ(outcome->error.domain, platform::HttpError::domain) << c.name;
            EXPECT_NE(outcome->error.logText().find(c.errorText), std::string::npos)
                << c.name << ": " << outcome->error.description;
        }
    }
    EXPECT_TRUE(presenter->messages.empty()) << "a failed status is never a re-login";
    EXPECT_FALSE(ReloginAlert::isPending(ReloginCase::LoggedInElsewhere));
}

TEST_F(HTTPClientTest, NoServerIsATransportFailure) {
    // Replaces the address from SetUp with a loopback port where no server is expected to listen,
    // so the connection itself fails. The next SetUp sets the address again.
    WiFiAppClient::sharedClient().resetBaseURL("http://127.0.0.1:1");
    auto outcome = post();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error.domain, platform::HttpError::domain);
}

TEST_F(HTTPClientTest, RepliesReadAsPlainJSONOrNothing) {
    struct Case {
        const char* name;
        std::string body;
        bool succeeds;
        std::optional<json> value;
    };
    // Only the first two rows succeed: unencrypted JSON is taken as it is, and an empty body
    // counts as a success without a value. "03070" is not JSON either, since a JSON number may not
    // begin with a zero, so it fails. The last row decrypts properly but fails because the
    // resulting text does not parse.
    const Case cases[] = {
        {"plain JSON object", R"({"header":{"ret":"1","errMsg":"x"}})", true,
         json::parse(R"({"header":{"ret":"1","errMsg":"x"}})")},
        {"empty body", "", true, std::nullopt},
        {"03070 is no re-login code", "03070", false, std::nullopt},
        {"decrypts to text that is not JSON",
         SecurityDES::encrypt("<html>busy</html>", SecurityDES::getDESKey()), false, std::nullopt},
    };
    for (const auto& c : cases) {
        api.enqueue(Reply{200, "text/plain", c.body});
        auto outcome = post();
        ASSERT_TRUE(waitFor([&] { return outcome->done(); })) << c.name;
        EXPECT_EQ(outcome->successes == 1, c.succeeds) << c.name;
        // Two empty optionals compare equal, so the rows with nullopt demand that no value was
        // delivered.
        EXPECT_EQ(outcome->value, c.value) << c.name;
        // Only the success callback sets this flag; in the failing rows it keeps its starting
        // value.
        EXPECT_FALSE(outcome->decrypted) << c.name;
    }
    EXPECT_TRUE(presenter->messages.empty());
}

TEST_F(HTTPClientTest, ReloginCodeAlertsOnceAndDropsFurtherReplies) {
    // A responder answers each request that comes, where enqueue supplies a single reply; both
    // posts therefore get the re-login code.
    api.setResponder([](const auto&) { return Reply{200, "text/plain", "03009"}; });
    auto first = post();
    auto second = post();
    // Waiting for both requests makes sure that the second reply is also on its way before the
    // single alert is judged.
    ASSERT_TRUE(waitFor([&] { return api.requestCount() == 2 && presenter->messages.size() == 1; }));
    // Lets everything pending finish, so a second alert or a late callback would have shown up
    // before the checks.
    expectAtRest();
    EXPECT_EQ(presenter->messages, std::vector<std::string>{"账号在其他地方登录，请重新登录"});
    // The forced re-login takes the place of the callbacks: neither success nor failure is
    // reported to the caller.
    EXPECT_FALSE(first->done());
    EXPECT_FALSE(second->done());
    EXPECT_EQ(defaults().stringForKey("rsaPubKey"), "stored") << "this case ends the session on the tap";

    // The tap ends the session. It empties the four stored values, resets the stored time values
    // and then leads to the logon scene.
    presenter->taps[0]();
    for (const char* key : {"rsaPubKey", "userAccount", "phoneNo", "getUserInfo"})
        EXPECT_EQ(defaults().stringForKey(key), "") << key;
    EXPECT_EQ(defaults().stringForKey("wifiTimeSum"), "0");
    // An exact comparison, so it relies on the environment's clock standing still between the tap
    // and this line.
    EXPECT_EQ(defaults().dateForKey("wifiTime"), env.now());
    EXPECT_EQ(presenter->logonScenes, 1);

    auto third = post();
    // The list is not cleared, so the alert for the third request is the second entry. The tap has
    // ended the pending state that silenced the second request.
    ASSERT_TRUE(waitFor([&] { return presenter->messages.size() == 2; })) << "after the tap it alerts again";
    EXPECT_FALSE(third->done());
}

// The re-login codes are read in the reply's text: its bytes in the charset its response declares.
TEST_F(HTTPClientTest, ReloginCodesAreReadInTheDeclaredCharset) {
    struct Case {
        const char* contentType;
        std::string body;
        const char* message;
    };
    // The first two rows hold bytes in the Chinese charset that their header declares, the second
    // with the charset name in quotes. The last two hold the text in the encoding of this source
    // file, once declared as UTF-8 and once without a charset, so a reply that declares none must
    // be read as UTF-8 as well.
    const Case cases[] = {
        {"text/plain; charset=GBK", "\xbd\xe2\xc3\xdc\xb3\xf6\xb4\xed", "账号在其他地方登录，请重新登录"},
        {"text/html; charset=\"gb2312\"",
         "\xc3\xbb\xd3\xd0\xc8\xa1\xb5\xbd\xb5\xb1\xc7\xb0\xb7\xc3\xce\xca\xd5\xdf\xb5\xc4\xcb\xbd\xd4\xbf",
         "服务器异常，请重新登录"},
        {"text/plain; charset=utf-8", "解密出错", "账号在其他地方登录，请重新登录"},
        {"text/plain", "没有取到当前访问者的私钥", "服务器异常，请重新登录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contentType);
        // Without this, the alert left pending by the first row would silence the third, which
        // leads to the same message.
        ReloginAlert::clearFlags();
        // Emptied so that a size of 1 below speaks for this row alone.
        presenter->messages.clear();
        api.enqueue(Reply{200, c.contentType, c.body});
        auto outcome = post();
        ASSERT_TRUE(waitFor([&] { return presenter->messages.size() == 1; }));
        expectAtRest();
        EXPECT_EQ(presenter->messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(outcome->done());
    }
}

TEST_F(HTTPClientTest, MaintenanceCodeResetsTheSessionBeforeTheTap) {
    // The code is followed by more text, so it has to be recognised at the start of the reply and
    // not by comparing the whole.
    api.enqueue(Reply{200, "text/html", "03015 系统维护"});
    auto outcome = post();
    ASSERT_TRUE(waitFor([&] { return presenter->messages.size() == 1; }));
    EXPECT_EQ(presenter->messages[0], "服务器维护中，请重新登录");
    // Unlike the case of a login elsewhere, the session is emptied as soon as the alert appears,
    // and the tap is left to open the logon scene.
    EXPECT_EQ(defaults().stringForKey("rsaPubKey"), "");
    EXPECT_EQ(defaults().stringForKey("userAccount"), "");
    EXPECT_EQ(presenter->logonScenes, 0);
    presenter->taps[0]();
    EXPECT_EQ(presenter->logonScenes, 1);
    EXPECT_FALSE(outcome->done());
}

TEST_F(HTTPClientTest, CancelStopsAPendingRequestAndItsCallbacks) {
    // The last field, true, makes the server hold the reply until releaseHeld is called.
    api.enqueue(Reply{200, "text/plain", seal(accepted()), true});
    auto running = post();
    // A held reply proves that the request has reached the server, so the cancel below meets a
    // running request and not one still waiting in the queue.
    ASSERT_TRUE(waitFor([&] { return api.heldCount() == 1; }));
    WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
    // Released only after the cancel, so the server is free to answer and any callback that got
    // through would be noticed.
    api.releaseHeld();
    expectAtRest();
    EXPECT_FALSE(running->done());
}

TEST_F(HTTPClientTest, CancelledRequestCallsNothingEvenForAReloginReply) {
    // Same course as the test before, with a reply that would normally raise an alert: the cancel
    // must also suppress the re-login check, not just the callbacks.
    api.enqueue(Reply{200, "text/plain", "03009", true});
    auto outcome = post();
    ASSERT_TRUE(waitFor([&] { return api.heldCount() == 1; }));
    WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
    api.releaseHeld();
    expectAtRest();
    EXPECT_FALSE(outcome->done());
    EXPECT_TRUE(presenter->messages.empty());
}

// Covers the narrow gap between reading a reply and delivering it, where stopping the transfer is
// no longer enough and the delivery itself has to notice the cancel.
TEST_F(HTTPClientTest, CancelAfterTheReplyWasReadStillCallsNothing) {
    api.enqueue(Reply{200, "text/plain", seal(accepted())});
    auto outcome = post();
    // Without iterating the main loop, wait until the reply has been read on the reply queue and
    // its delivery waits on the main loop; then cancel.
    for (int i = 0; i < 5000 && env.loop().pendingTaskCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above gives up after 5000 rounds of at least one millisecond. Without a task
    // pending here, the cancel would not fall into the gap this test is about.
    ASSERT_GT(env.loop().pendingTaskCount(), 0u);
    WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
    // Runs the delivery that was already posted; it has to find the request cancelled and call
    // nothing.
    env.loop().runUntilIdle();
    EXPECT_FALSE(outcome->done());
}

TEST_F(HTTPClientTest, FifthRequestWaitsForOneOfFour) {
    // Each reply is held, so no request can finish and free its place until the test allows it.
    api.setResponder([](const auto&) { return Reply{200, "text/plain", seal(accepted()), true}; });
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 5; ++i)
        outcomes.push_back(post());
    ASSERT_TRUE(waitFor([&] { return api.heldCount() == 4; }));
    // The fifth waits in the client's queue behind the four it let go, which the server holds.
    auto& client = WiFiAppClient::sharedClient();
    // The five posts split into four running and one waiting, and the server has seen only the
    // four.
    EXPECT_EQ(client.runningCount(), 4u);
    EXPECT_EQ(client.waitingCount(), 1u) << "the fifth waits in the queue";
    EXPECT_EQ(api.requestCount(), 4u);
    api.releaseHeld(1);
    // One released reply frees one place for the fifth request: 4 + 1 = 5 requests received, and 4
    // - 1 + 1 = 4 held again.
    ASSERT_TRUE(waitFor([&] { return api.requestCount() == 5 && api.heldCount() == 4; }));
    api.releaseHeld();
    ASSERT_TRUE(waitFor([&] {
        // Exactly one success each, so the queued request is neither lost nor delivered twice.
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->successes == 1; });
    }));
}

TEST_F(HTTPClientTest, UploadPartsInOrderWithJpgType) {
    files.enqueue(Reply{200, "text/plain", seal(accepted())});
    // Pictures are named by their position counted from zero, and an empty one keeps its number
    // although it is not sent: "img1" becomes "0", "img2" would be "1" and is left out, and "img3"
    // becomes "2".
    auto outcome = upload({{"json", "{\n  \"tid\" : \"IF00021012\"\n}"},
                           {"img1", "JPEG-ONE"},
                           {"img2", ""},
                           {"img3", "JPEG-THREE"}});
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->successes, 1) << outcome->error.description;
    ASSERT_EQ(files.requestCount(), 1u);
    auto request = files.requests()[0];
    EXPECT_EQ(request.path, kUploadPath);
    EXPECT_EQ(request.header("Content-Type"), "multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY");
    // "img2" is empty: parts "json", "0" and "2", in this order, typed "jpg".
    using Part = test::ScriptedServer::Request::Part;
    // Each row gives name, file name, content type and bytes. The "json" part is a plain field, so
    // its file name and type are empty.
    const Part expected[] = {
        {"json", "", "", "{\n  \"tid\" : \"IF00021012\"\n}"},
        {"0", "0.jpg", "jpg", "JPEG-ONE"},
        {"2", "2.jpg", "jpg", "JPEG-THREE"},
    };
    // Stops the test on a different count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(request.parts.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(request.parts[i].name, expected[i].name) << i;
        EXPECT_EQ(request.parts[i].fileName, expected[i].fileName) << i;
        EXPECT_EQ(request.parts[i].contentType, expected[i].contentType) << i;
        EXPECT_EQ(request.parts[i].bytes, expected[i].bytes) << i;
    }
    // The upload must go to the file client's server alone.
    EXPECT_EQ(api.requestCount(), 0u);
}

// The "head" entry is treated apart from the numbered pictures: it gets a fixed part name and a
// fixed file name in place of an index.
TEST_F(HTTPClientTest, HeadImageIsThePartNamedFile) {
    files.enqueue(Reply{200, "text/plain", seal(accepted())});
    auto outcome = upload({{"json", "{}"}, {"head", "HEAD"}});
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    // The checked at() turns a missing request into a failed test instead of an access past the
    // end.
    auto parts = files.requests().at(0).parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, "HeadImage.jpg");
}

// The plain forms: the same requests without the envelope's DES key, their replies read as plain JSON.
TEST_F(HTTPClientTest, PostWithACallersTimeOutReadsAPlainReply) {
    // Sent without encryption, to match the call below, which passes no key.
    api.enqueue(Reply{200, "application/json", R"({"answer":"yes"})"});
    auto outcome = std::make_shared<Outcome>();
    // The time-out is given by the caller here, in place of the client's usual 10.
    WiFiAppClient::sharedClient().postPath_timeOut("/plain", json{{"q", 1}}, onSuccess(outcome),
                                                   onFailure(outcome), 25.0);
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    ASSERT_EQ(outcome->successes, 1) << outcome->error.description;
    EXPECT_EQ(outcome->value, (json{{"answer", "yes"}}));
    EXPECT_FALSE(outcome->decrypted);
    auto request = api.requests().at(0);
    EXPECT_EQ(request.path, "/plain");
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    // Made with the same writer the client's text is expected to match, so the check does not
    // depend on the layout.
    EXPECT_EQ(request.body, platform::Json::write(json{{"q", 1}}));

    // The caller's time-out bounds the request.
    api.enqueue(Reply{200, "application/json", "{}", true});
    // The reply is held and never released while the test waits, so only the 0.2 time-out can end
    // this request, and it must end as a failure. TearDown lets the held reply go.
    auto late = std::make_shared<Outcome>();
    WiFiAppClient::sharedClient().postPath_timeOut("/plain", json::object(), onSuccess(late), onFailure(late),
                                                   0.2);
    ASSERT_TRUE(waitFor([&] { return late->done(); }));
    EXPECT_EQ(late->failures, 1);
}

TEST_F(HTTPClientTest, PlainUploadsSendTheirEntriesAsFields) {
    using Part = test::ScriptedServer::Request::Part;
    // Each row wraps its own client call in send, so that one loop can check different upload
    // methods in the same way.
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<Outcome>&)> send;
        std::vector<Part> expected;
    };
    auto& client = FileAppClient::sharedClient();
    // In the first row the parts arrive sorted by name, img1, json, note, although "json" was
    // given first, and "img1" stays an ordinary field instead of a numbered picture. In the second
    // row the picture follows the fields under a fixed name. In the third the picture is empty and
    // its part is left out altogether.
    const Case cases[] = {
        {"every entry a field",
         [&](const auto& o) {
             client.multipartpostPath(kUploadPath, {{"json", "{}"}, {"img1", "JPEG"}, {"note", "hi"}},
                                      onSuccess(o), onFailure(o));
         },
         {{"img1", "", "", "JPEG"}, {"json", "", "", "{}"}, {"note", "", "", "hi"}}},
        {"fields and one picture",
         [&](const auto& o) {
             client.uploadImagePostPath(kUploadPath, {{"tid", "7"}}, "PICTURE", onSuccess(o), onFailure(o));
         },
         {{"tid", "", "", "7"}, {"file", "shareImage.jpg", "jpg", "PICTURE"}}},
        {"no picture",
         [&](const auto& o) {
             client.uploadImagePostPath(kUploadPath, {{"tid", "7"}}, "", onSuccess(o), onFailure(o));
         },
         {{"tid", "", "", "7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of earlier rows, so each row counts from here and reads
        // the newest request with back().
        const size_t before = files.requestCount();
        files.enqueue(Reply{200, "text/plain", R"({"ok":true})"});
        auto outcome = std::make_shared<Outcome>();
        c.send(outcome);
        ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
        ASSERT_EQ(outcome->successes, 1) << outcome->error.description;
        EXPECT_EQ(outcome->value, (json{{"ok", true}}));
        EXPECT_FALSE(outcome->decrypted);
        ASSERT_EQ(files.requestCount(), before + 1);
        auto request = files.requests().back();
        EXPECT_EQ(request.header("Content-Type"), "multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY");
        ASSERT_EQ(request.parts.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(request.parts[i].name, c.expected[i].name) << i;
            EXPECT_EQ(request.parts[i].fileName, c.expected[i].fileName) << i;
            EXPECT_EQ(request.parts[i].contentType, c.expected[i].contentType) << i;
            EXPECT_EQ(request.parts[i].bytes, c.expected[i].bytes) << i;
        }
    }
}

TEST_F(HTTPClientTest, CancellingTheAPIPathLeavesUploadsAlone) {
    // Held, so the upload is certain to be still running when the two cancels are made.
    files.enqueue(Reply{200, "text/plain", seal(accepted()), true});
    auto outcome = upload({{"json", "{}"}, {"head", "JPEG"}});
    ASSERT_TRUE(waitFor([&] { return files.heldCount() == 1; }));
    // The first call goes to the other client and the second names a path the upload does not use.
    // Neither may touch it, so cancelling is bound both to the client and to the path.
    WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
    FileAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
    files.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return outcome->done(); }));
    // The upload completes normally once its reply is released, which a cancelled request would
    // not do.
    EXPECT_EQ(outcome->successes, 1);
}

} // namespace
} // namespace veltrox
