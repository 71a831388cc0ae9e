// The user service against the local peer: bodies and keys of every operation, the session that
// longon stores, the stored replies, and the uploads' parts.
#include "Service/UserService.h"
#include "Common/Util/MD5.h"
#include "Service/CmsService.h"
#include "tests/apphelp/ServiceHarness.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"

using nlohmann::json;

namespace veltrox::test {
namespace {

using Invoke = std::function<void(Success<json>, Failure)>;

// Adapts an operation with a model result to a json one ("model" on success).
template <typename T> Success<T> asModel(Success<json> success) {
    // The model's content is dropped: the table only checks that the success callback ran, and
    // other tests compare the models. `success` is copied into the returned function, which runs
    // after this one has returned.
    return [success](const T&) { success("model"); };
}

// One row per operation: the codes it must send, a call with sample arguments, the body the peer
// must decrypt, and the value the caller must get. The tid also picks the script and the recorded
// requests.
struct OperationCase {
    const char* name;
    const char* tid;
    const char* rid;
    Invoke invoke;
    json expectedBody;
    json expectedAnswer;
};

// The MD5 of "abc" in lower-case hex, written out so that the app's own digest is checked against
// a fixed value.
const std::string kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";

// Leaves out longon and the two multipart uploads, which have tests of their own below.
std::vector<OperationCase> operations() {
    return {
        {"getVerifyCode",
         "IF00021001",
         "IFAPP0002",
         [](auto s, auto f) {
             UserService::getVerifyCode({{"phoneNo", "13911112222"}, {"type", "1"}}, s, f);
         },
         {{"phoneNo", "13911112222"}, {"type", "1"}},
         "success"},
        {"registerAccount",
         "IF00021002",
         "IFAPP0002",
         [](auto s, auto f) {
             // The password goes out as its digest, the other two fields as given.
             UserService::registerAccount(
                 {{"phoneNo", "13911112222"}, {"verifyCode", "123456"}, {"password", "abc"}}, s, f);
         },
         {{"phoneNo", "13911112222"}, {"verifyCode", "123456"}, {"password", kAbcMd5}},
         "success"},
        {"forgetPWD",
         "IF00021003",
         "IFAPP0002",
         [](auto s, auto f) {
             // No verifyCode is given here, yet the body must still carry the member, as an empty
             // text.
             UserService::forgetPWD({{"phoneNo", "13911112222"}, {"password", "abc"}}, s, f);
         },
         {{"phoneNo", "13911112222"}, {"verifyCode", ""}, {"password", kAbcMd5}},
         "success"},
        {"getColumn",
         "IF00021005",
         "IFAPP0002",
         [](auto s, auto f) {
             // The argument is ignored: the body holds only the network name, which the test puts
             // in the defaults under "SSID".
             UserService::getColumn({{"ignored", "1"}}, asModel<ColumnList>(s), f);
         },
         {{"ssid", "Veltrox"}},
         "model"},
        {"updateColumn",
         "IF00021006",
         "IFAPP0002",
         [](auto s, auto f) {
             // The ids are out of order on purpose, to show that the order given is the order
             // sent.
             UserService::updateColumn({{"add", {"1", "3", "2"}}}, s, f);
         },
         {{"add", {"1", "3", "2"}}},
         "success"},
        {"getUserInfo", "IF00021007", "IFAPP0002",
         [](auto s, auto f) { UserService::getUserInfo({}, asModel<UserInfo>(s), f); }, json::object(),
         "model"},
        {"updatePhoneNo",
         "IF00021009",
         "IFAPP0002",
         [](auto s, auto f) {
             // The argument "phoneNo" is sent under another name, "phone".
             UserService::updatePhoneNo({{"phoneNo", "13911112222"}, {"verifyCode", "123456"}}, s, f);
         },
         {{"phone", "13911112222"}, {"verifyCode", "123456"}},
         "success"},
        {"updatePWD",
         "IF00021010",
         "IFAPP0002",
         [](auto s, auto f) {
             // Both passwords are digested, the empty one included; longon differs and sends an
             // empty password as it is.
             UserService::updatePWD({{"oldPwd", "abc"}, {"newPwd", ""}}, s, f);
         },
         {{"oldPwd", kAbcMd5}, {"newPwd", MD5::md5_16("")}},
         "success"},
        {"getPushTag",
         "IF00021012",
         "IFAPP0002",
         [](auto s, auto f) { UserService::getPushTag({}, s, f); },
         json::object(),
         {"3号线", "早高峰"}},
        {"getInvitationCodeList", "IF00021013", "IFAPP0002",
         [](auto s, auto f) {
             UserService::getInvitationCodeList({}, asModel<std::vector<InviteCodeInfo>>(s), f);
         },
         json::object(), "model"},
        {"getFeedbackList", "IF00021014", "IFAPP0002",
         [](auto s, auto f) { UserService::getFeedbackList({}, asModel<std::vector<FeedbackInfo>>(s), f); },
         json::object(), "model"},
        {"updateFavor",
         "IF00021015",
         "IFAPP0002",
         [](auto s, auto f) {
             UserService::updateFavor({{"mainType", "0"}, {"subType", "1"}, {"id", "20015"}, {"status", "0"}},
                                      s, f);
         },
         {{"mainType", "0"}, {"subType", "1"}, {"id", "20015"}, {"status", "0"}},
         "success"},
        {"getFavorList",
         "IF00021016",
         "IFAPP0002",
         [](auto s, auto f) {
             UserService::getFavorList({{"mainType", "0"}}, asModel<FavorListInfo>(s), f);
         },
         {{"mainType", "0"}},
         "model"},
        {"uploadStatisticsWithArray",
         "IF00181001",
         "IFAPP0018",
         [](auto s, auto f) {
             // The bare array is wrapped in an object under "statistics", since the body of a
             // request is an object.
             UserService::uploadStatisticsWithArray(json::array({{"appUse", "", "3"}}), s, f);
         },
         {{"statistics", json::array({{"appUse", "", "3"}})}},
         "success"},
        {"uploadErrorLog",
         "IF00181002",
         "IFAPP0018",
         [](auto s, auto f) {
             UserService::uploadErrorLog({{"logs", "[2026-12-14 09-00-00]{}"}}, s, f);
         },
         {{"logs", "[2026-12-14 09-00-00]{}"}},
         "success"},
    };
}

// Logs on before each test, because most operations sign with the session key and could not be
// sent without one.
class UserServiceTest : public testing::Test {
protected:
    ServiceRig service;
    void SetUp() override { service.logOn(); }
};

// Runs the whole table against one peer. Each row is answered by a scripted reply, then the
// caller's value and the single recorded request are compared with the row.
TEST_F(UserServiceTest, EveryOperationSendsItsBodyAndAnswersItsValue) {
    // getColumn reads this when it builds its body, so it has to be set before the loop.
    platform::UserDefaults::standard().setString("SSID", "Veltrox");
    for (const OperationCase& op : operations()) {
        SCOPED_TRACE(op.name);
        // One reply serves all rows. Its tags are the value that getPushTag must hand on; the
        // other rows expect a fixed word and need nothing from it.
        service.peer.script(op.tid, peer::Script::body({{"tags", {"3号线", "早高峰"}}}));
        auto answer = service.call<json>(op.invoke);
        ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "no answer");
        EXPECT_EQ(*answer.value(), op.expectedAnswer);
        // Guards against an operation that answers twice, for instance from a stored reply as well
        // as the live one.
        EXPECT_EQ(answer.calls(), 1);
        auto requests = service.peer.requests(op.tid);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, op.expectedBody);
        EXPECT_EQ(requests[0].rid, op.rid);
        EXPECT_EQ(requests[0].sid, "APP0011");
        EXPECT_EQ(requests[0].tver, "v1000");
        // Comparing as text works because the codes have the same length. "IF00021003" sorts
        // before the limit and uses the built-in key; "IF00021005" and "IF00181001" sort after it
        // and use the session key.
        bool beforeSession = std::string(op.tid) <= "IF00021004";
        EXPECT_EQ(requests[0].keyKind, beforeSession ? peer::KeyKind::BuiltIn : peer::KeyKind::Session);
    }
}

// Logging on again with a stored key and no password: both go out unchanged, and the reply's key
// and account replace those of the session.
TEST_F(UserServiceTest, LongonWithAnEmptyPasswordSendsTheEmptyTextAndStoresTheRequestPhone) {
    // The reply's phone number differs from the request's, so the check on "phoneNo" below can
    // tell which of the two was stored.
    service.peer.script("IF00021004", peer::Script::body({{"rsaPubKey", service.peer.serverPublicKey()},
                                                          {"userAccount", "100001"},
                                                          {"phoneNo", "13000000000"}}));
    auto answer = service.call<json>([](auto s, auto f) {
        UserService::longon({{"phoneNo", "13800138000"}, {"rsaPubKey", "stored-key"}, {"password", ""}}, s,
                            f);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(*answer.value(), "success");
    auto request = service.peer.requests("IF00021004").at(0);
    EXPECT_EQ(request.body,
              (json{{"phoneNo", "13800138000"}, {"rsaPubKey", "stored-key"}, {"password", ""}}));
    // A session exists from SetUp, but longon must not depend on it.
    EXPECT_EQ(request.keyKind, peer::KeyKind::BuiltIn);
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("phoneNo"), "13800138000");
    EXPECT_EQ(defaults.stringForKey("userAccount"), "100001");
    EXPECT_EQ(defaults.stringForKey("rsaPubKey"), service.peer.serverPublicKey());
}

// The counterpart of the test above: a password is digested, and a missing rsaPubKey is sent as an
// empty text instead of being left out. The reply has no phoneNo and is accepted all the same.
TEST_F(UserServiceTest, LongonDigestsAPasswordAndSendsAnEmptyKeyWhenNoneIsGiven) {
    service.peer.script("IF00021004", peer::Script::body({{"rsaPubKey", service.peer.serverPublicKey()},
                                                          {"userAccount", "100001"}}));
    auto answer = service.call<json>([](auto s, auto f) {
        UserService::longon({{"phoneNo", "13800138000"}, {"password", "abc"}}, s, f);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(service.lastBody("IF00021004"),
              (json{{"phoneNo", "13800138000"}, {"rsaPubKey", ""}, {"password", kAbcMd5}}));
}

// A reply that the server accepted can still be useless. It must then fail as a whole, with no
// part of it written over the working session.
TEST_F(UserServiceTest, ALongonReplyWithoutAUsableKeyOrAnAccountFailsAndKeepsTheSession) {
    auto& defaults = platform::UserDefaults::standard();
    const json usable = service.peer.serverPublicKey();
    // The first five lack the key, the account or both, or hold an account that is empty or null.
    std::vector<json> bodies = {json::object(),
                                {{"userAccount", "100002"}},
                                {{"rsaPubKey", usable}},
                                {{"rsaPubKey", usable}, {"userAccount", ""}},
                                {{"rsaPubKey", usable}, {"userAccount", nullptr}}};
    // Six unusable keys, each beside a good account, so that only the key can be the reason for
    // the failure. With the five above, this makes eleven replies.
    for (const json& key : {json("garbage"), json(""), json(nullptr), json(std::string(100000, 'A')),
                            json("MFwwDQYJKoZIhvcNAQEBBQADSwAwSAJBAL"), json(42)})
        bodies.push_back({{"rsaPubKey", key}, {"userAccount", "100002"}});
    for (const json& body : bodies) {
        // Sets the session anew in each round, so that a value overwritten in one round cannot
        // affect the next.
        defaults.setString("rsaPubKey", service.peer.serverPublicKey());
        defaults.setString("userAccount", "100001");
        defaults.setString("phoneNo", "13911112222");
        service.peer.script("IF00021004", peer::Script::body(body));
        auto answer = service.call<json>([](auto s, auto f) {
            UserService::longon({{"phoneNo", "13800138000"}, {"password", "abc"}}, s, f);
        });
        // The text is cut to 60 characters because one of the bodies holds a key of 100000.
        ASSERT_TRUE(answer.error()) << body.dump().substr(0, 60);
        EXPECT_EQ(answer.error()->description, "发生错误!");
        // The three values are checked together: a new account beside the old key, or the reverse,
        // would be a broken session.
        EXPECT_EQ(defaults.stringForKey("rsaPubKey"), service.peer.serverPublicKey());
        EXPECT_EQ(defaults.stringForKey("userAccount"), "100001");
        EXPECT_EQ(defaults.stringForKey("phoneNo"), "13911112222");
    }
}

// Goes through three states of the store while the transport fails: an accepted reply, a rejection
// and an empty text. The first answers the caller, the second fails with its own message, and the
// third leaves the transport error.
TEST_F(UserServiceTest, StoredReplyAnswersAfterATransportFailureAndAStoredRejectionWithItsMessage) {
    // This live call is also what fills the store for the next step.
    auto live = service.call<ColumnList>([](auto s, auto f) { UserService::getColumn({}, s, f); });
    ASSERT_TRUE(live.value());
    // Makes sure that the comparison below is not between two empty lists.
    ASSERT_FALSE(live.value()->addColumnList.empty());

    service.failTransport("IF00021005");
    auto stored = service.call<ColumnList>([](auto s, auto f) { UserService::getColumn({}, s, f); });
    ASSERT_TRUE(stored.value());
    EXPECT_EQ(*stored.value(), *live.value());
    // The caller sees a success, but the transport failure is still logged.
    EXPECT_NE(service.errorLog().find("IF00021005"), std::string::npos);

    // Written straight into the defaults, in the form of a whole reply with its header, because
    // the stored text is checked like a live one.
    platform::UserDefaults::standard().setString(
        "getUserInfo",
        platform::Json::write({{"header", {{"ret", "02007"}, {"errMsg", "用户信息不存在"}}}, {"body", {}}}));
    service.failTransport("IF00021007");
    auto rejected = service.call<UserInfo>([](auto s, auto f) { UserService::getUserInfo({}, s, f); });
    ASSERT_TRUE(rejected.error());
    EXPECT_EQ(rejected.error()->description, "用户信息不存在");

    platform::UserDefaults::standard().setString("getUserInfo", ""); // emptied by a log-off
    // The transport failure set for this interface above is still in force, so the call has
    // neither a live nor a stored reply.
    auto nothing = service.call<UserInfo>([](auto s, auto f) { UserService::getUserInfo({}, s, f); });
    ASSERT_TRUE(nothing.error());
    EXPECT_NE(nothing.error()->domain, "ERROR DOMAIN"); // the transport error
}

// Checks both when the profile is stored and that the stored form gives back an equal model.
TEST_F(UserServiceTest, ProfileReplyIsStoredAndReadBack) {
    std::optional<std::string> storedWhenAnswered;
    auto live = service.call<UserInfo>([&](auto s, auto f) {
        UserService::getUserInfo(
            {},
            [&, s](const UserInfo& info) {
                storedWhenAnswered = platform::UserDefaults::standard().stringForKey("getUserInfo");
                s(info);
            },
            f);
    });
    ASSERT_TRUE(live.value());
    EXPECT_FALSE(live.value()->nickname.empty());
    // value_or makes a missing entry fail here just like an empty one.
    EXPECT_NE(storedWhenAnswered.value_or(""), ""); // stored before the caller hears of it
    service.failTransport("IF00021007");
    // With the transport failing, this answer can only come from the store.
    auto stored = service.call<UserInfo>([](auto s, auto f) { UserService::getUserInfo({}, s, f); });
    ASSERT_TRUE(stored.value());
    EXPECT_EQ(*stored.value(), *live.value());
}

// The names of the parts of the last upload of `tid`, in order.
std::vector<std::string> partNames(const peer::Peer& peer, const std::string& tid) {
    std::vector<std::string> names;
    auto requests = peer.requests(tid);
    // back() on an empty vector is undefined, so an upload that did not arrive gives an empty
    // list.
    if (!requests.empty())
        for (const auto& part : requests.back().parts)
            names.push_back(part.name);
    return names;
}

// Changes one field per upload. What is not given must not appear in the body, not even as an
// empty text, unlike the verifyCode of forgetPWD.
TEST_F(UserServiceTest, ProfileUploadSendsOnlyTheKeysGivenAndTheHeadWhenGiven) {
    json jpeg = json::binary({0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10});
    auto answer = service.call<json>([&](auto s, auto f) {
        UserService::updateUserInfo({{"head", jpeg}}, s, f);
    });
    ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "");
    // The image travels as the part "file", so the JSON body stays an empty object.
    EXPECT_EQ(service.lastBody("IF00021008"), json::object());
    EXPECT_EQ(partNames(service.peer, "IF00021008"), (std::vector<std::string>{"json", "file"}));

    answer = service.call<json>([](auto s, auto f) {
        UserService::updateUserInfo({{"nickname", "地铁乘客"}}, s, f);
    });
    ASSERT_TRUE(answer.value());
    EXPECT_EQ(service.lastBody("IF00021008"), (json{{"nickname", "地铁乘客"}}));
    // Without an image there is no "file" part at all, where an empty one might be taken for a new
    // head.
    EXPECT_EQ(partNames(service.peer, "IF00021008"), (std::vector<std::string>{"json"}));
    // Uploads go to the file server's address, even when they carry no file.
    EXPECT_EQ(service.peer.requests("IF00021008").back().server, "file");
}

// Sends feedback first without images, then with the first and third, to show that a gap between
// them is kept.
TEST_F(UserServiceTest, FeedbackSendsTheImagesGiven) {
    json jpeg = json::binary({0xff, 0xd8, 0xff, 0xe0});
    auto answer = service.call<json>([](auto s, auto f) {
        UserService::feedback({{"content", "站台信号弱"}}, s, f);
    });
    ASSERT_TRUE(answer.value()) << (answer.error() ? answer.error()->description : "");
    EXPECT_EQ(service.lastBody("IF00021011"), (json{{"content", "站台信号弱"}}));
    EXPECT_EQ(partNames(service.peer, "IF00021011"), (std::vector<std::string>{"json"}));

    answer = service.call<json>([&](auto s, auto f) {
        UserService::feedback({{"content", "附图"}, {"img1", jpeg}, {"img3", jpeg}}, s, f);
    });
    ASSERT_TRUE(answer.value());
    // An image's part is named by its position counted from 0: img1 becomes "0" and img3 becomes
    // "2", not "1", though img2 is missing.
    EXPECT_EQ(partNames(service.peer, "IF00021011"), (std::vector<std::string>{"json", "0", "2"}));
}

// One cancel has to stop two kinds of request from two services: a multipart upload and a plain
// call for news titles.
TEST_F(UserServiceTest, CancelStopsAnUploadAndANewsRequestAndNeitherCallsBack) {
    // Both answers are held, so that the cancel meets requests that are under way and not finished
    // ones.
    service.peer.hold("IF00021011");
    service.peer.hold("IF00041003");
    // Success and failure share one counter, since a cancelled request must call neither.
    int calls = 0;
    UserService::feedback(
        {{"content", "取消"}}, [&](const json&) { ++calls; }, [&](const platform::Error&) { ++calls; });
    CmsService::getTitleList(
        {{"id", "1"}, {"start", ""}}, [&](const TitleListReply&) { ++calls; },
        [&](const platform::Error&) { ++calls; });
    ASSERT_TRUE(service.env.runUntil([&] { return service.peer.heldAnswers() == 2; })); // both at the server
    UserService::cancelRequst();
    // The answers are let go only after the cancel, so they arrive for requests that no longer
    // exist on this side.
    service.peer.release("IF00021011");
    service.peer.release("IF00041003");
    // Lets late replies and posted tasks run out first; a count of 0 taken earlier would prove
    // little.
    EXPECT_TRUE(service.env.runUntilIdle());
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace veltrox::test
