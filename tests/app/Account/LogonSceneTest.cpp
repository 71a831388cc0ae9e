// The log-on scene and the forms pushed from it, driven through the inspector against the rig.peer.
#include "tests/app/Account/AccountRig.h"
#include "tests/support/ScreenPixels.h"

#include "Account/LoginController.h"
#include "Account/RegisterController.h"
#include "Common/Util/DBUtil.h"
#include "Common/Util/MD5.h"
#include "Common/Util/SQLiteUtil.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

namespace veltrox::test {
namespace {

using namespace platform;

// Shows the log-on scene on the rig's window; its screen.
std::shared_ptr<LoginController> showLogonOn(AccountRig& rig) {
    rig.showScene("logon");
    return front<LoginController>();
}

class LogonScene : public testing::Test {
protected:
    AccountRig rig;
    // The work is in a free function because LogonShift, a separate parameterised fixture, needs
    // the same start.
    std::shared_ptr<LoginController> showLogon() { return showLogonOn(rig); }
    // Typing adds to the text a field already holds, so both fields must be empty when this is
    // called. A test with a prefilled phone number types the password and taps the button itself.
    void logOnWith(const std::string& phone, const std::string& password) {
        Inspector::type(field("请输入手机号码"), phone);
        Inspector::type(field("请输入密码"), password);
        Inspector::tap(button("登录"));
    }
};

TEST_F(LogonScene, PrefillsTheLastPhoneNumberWithoutLimit) {
    UserDefaults::standard().setString("phoneNo", "138001380001234"); // a prefill is not limited
    showLogon();
    EXPECT_EQ(field("请输入手机号码")->text(), "138001380001234");
}

TEST_F(LogonScene, TypingStopsAtEachFieldsLimitAndAPastePastItIsRefusedWhole) {
    showLogon();
    auto phone = field("请输入手机号码");
    // type returns how many characters the field took: twelve digits are offered and the twelfth
    // is dropped. A paste is not cut to fit in this way, as the checks below show.
    EXPECT_EQ(Inspector::type(phone, "138001380001"), 11);
    EXPECT_EQ(phone->text(), "13800138000");
    EXPECT_FALSE(Inspector::paste(phone, "1"));

    auto password = field("请输入密码");
    EXPECT_EQ(Inspector::type(password, "abcdefghijklmnopqrs"), 18);
    EXPECT_EQ(password->text(), "abcdefghijklmnopqr");

    // Deleting acts on the field being edited, and that is still the password field, so the phone
    // field has to be tapped first or the loop would not end.
    Inspector::tap(phone);
    while (!phone->text().empty())
        Inspector::deleteBackward();
    // Twelve digits into an empty field leave it empty rather than holding the first eleven. The
    // eleven-digit paste after it fits the limit exactly.
    EXPECT_FALSE(Inspector::paste(phone, "138001380001"));
    EXPECT_EQ(phone->text(), "");
    EXPECT_TRUE(Inspector::paste(phone, "13800138000"));
}

TEST_F(LogonScene, AFormErrorShowsOneToastAndSendsNothing) {
    showLogon();
    // Both fields are empty here, yet one toast appears: the phone number is checked first and the
    // check stops there.
    Inspector::tap(button("登录"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入手机号码"});
    rig.env.advance(3);
    // Six spaces are text but trim to nothing, so they count as a missing password.
    logOnWith("13800138000", "      ");
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入密码"});
    EXPECT_TRUE(rig.env.runUntilIdle());
    EXPECT_TRUE(rig.peer.requests("IF00021004").empty());
}

TEST_F(LogonScene, LogsOnTrimmedAndInstallsTheMainSceneThenRefillsFavourites) {
    // A favourite of an earlier user stays; the current user's rows are replaced by the server's.
    UserDefaults::standard().setString("phoneNo", " 13800138000\t"); // a prefill passes the limit
    showLogon();
    Inspector::type(field("请输入密码"), " abc123456  ");
    Inspector::tap(button("登录"));
    // Looked up straight after the tap, before the clock is moved, because the indicator belongs
    // to the request and goes once that is answered.
    auto hud = Inspector::find<ProgressHUD>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "加载中");
    EXPECT_TRUE(Inspector::findText("加载中"));
    ASSERT_TRUE(rig.settle([&] { return root() && root()->sceneIdentifier() == "main"; }));
    auto logon = rig.peer.requests("IF00021004");
    ASSERT_EQ(logon.size(), 1u);
    EXPECT_EQ(logon[0].body["phoneNo"], "13800138000");
    EXPECT_EQ(logon[0].body["rsaPubKey"], "");
    EXPECT_EQ(logon[0].body["password"], MD5::md5_32("abc123456")); // the trimmed text's digest only
    // The trimmed number is written back over the padded one stored at the start, so the next
    // prefill is clean of the space and the tab.
    EXPECT_EQ(UserDefaults::standard().stringForKey("phoneNo"), "13800138000");

    // These requests follow the change to the main scene, so they are waited for. The assertion
    // guards the index into the list on the next line.
    ASSERT_TRUE(rig.waitForRequests("IF00021016"));
    EXPECT_EQ(rig.peer.requests("IF00021016")[0].body["mainType"], "0");
    EXPECT_TRUE(rig.waitForRequests("IF00021007"));
    EXPECT_TRUE(rig.waitForRequests("IF00161001"));
    EXPECT_EQ(rig.peer.requests("IF00161001")[0].body["date"], "");
}

// Rows of `user` whose content id is `id`.
size_t favourites(const std::string& user, const std::string& id) {
    // getFavor takes just the content id; whose rows it reads follows from the stored account. The
    // helper therefore changes "userAccount" and leaves it changed for whatever runs next.
    UserDefaults::standard().setString("userAccount", user);
    auto& db = SQLiteUtil::sharedInstance();
    // A database that does not open counts as no rows, so a result of 0 alone does not prove a
    // deletion. The closing check for another user's row expects 1 and so does need an open
    // database.
    if (!db.openDataBase()) return 0;
    size_t rows = db.getFavor(id).size();
    db.closeDataBase();
    return rows;
}

void addFavourite(const std::string& user, const std::string& id) {
    UserDefaults::standard().setString("userAccount", user);
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    db.insertFavor(id);
    db.closeDataBase();
}

TEST_F(LogonScene, AnEmptyFavouritesListLeavesTheUserNoRowsAndOtherUsersTheirs) {
    // The database has to be in the sandbox before the helpers can open it and add rows.
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    addFavourite("100001", "stale");
    addFavourite("100002", "other");
    // Adding the rows left "100002" as the stored account. Clearing it makes the log-on start
    // without a session.
    UserDefaults::standard().setString("userAccount", "");
    // An empty list is the edge case: there is nothing to insert, but the user's old rows still
    // have to be removed.
    rig.peer.script("IF00021016",
                    peer::Script::body({{"favorListCount", "0"}, {"favorList", nlohmann::json::array()}}));
    showLogon();
    logOnWith("13800138000", "abc123456");
    ASSERT_TRUE(rig.waitForRequests("IF00021016"));
    // Copied now because each call to favourites overwrites the stored account with the user it
    // asks about.
    std::string account = UserDefaults::standard().stringForKey("userAccount").value_or("");
    EXPECT_EQ(account, "100001");
    // The answer lands: the user's stale row goes, another user's stays.
    EXPECT_TRUE(rig.env.runUntil([&] { return favourites(account, "stale") == 0; }));
    EXPECT_EQ(favourites("100002", "other"), 1u);
}

TEST_F(LogonScene, ARefusedLogOnShowsTheServersTextAndKeepsTheForm) {
    rig.peer.script("IF00021004", peer::Script::rejection("1", "密码错误"));
    showLogon();
    logOnWith("13800138000", "wrong-pass");
    ASSERT_TRUE(rig.settle([] { return toasted("密码错误"); }));
    EXPECT_FALSE(Inspector::find<ProgressHUD>());
    EXPECT_EQ(field("请输入手机号码")->text(), "13800138000");
    EXPECT_EQ(field("请输入密码")->text(), "wrong-pass");
    EXPECT_EQ(UserDefaults::standard().stringForKey("userAccount").value_or(""), "");
}

TEST_F(LogonScene, AnAcceptedReplyWithoutTheAccountFailsAndKeepsTheEarlierSession) {
    UserDefaults::standard().setString("userAccount", "100001");
    UserDefaults::standard().setString("rsaPubKey", rig.peer.serverPublicKey());
    // An accepted reply with an empty body: the request succeeds but there is no account in it.
    // That has to be treated as an error before anything is stored, or the earlier account and key
    // would be lost.
    rig.peer.script("IF00021004", peer::Script::body(nlohmann::json::object()));
    showLogon();
    logOnWith("13800138000", "abc123456");
    ASSERT_TRUE(rig.settle([] { return toasted("发生错误!"); }));
    EXPECT_NE(root()->sceneIdentifier(), "main");
    EXPECT_TRUE(front<LoginController>());
    EXPECT_EQ(UserDefaults::standard().stringForKey("userAccount"), "100001");
    EXPECT_EQ(UserDefaults::standard().stringForKey("rsaPubKey"), rig.peer.serverPublicKey());
}

TEST_F(LogonScene, ShowPasswordToggleFollowsTheFieldsText) {
    showLogon();
    auto password = field("请输入密码");
    // The show-password toggle as shown; nullptr while hidden.
    auto toggle = [] { return std::dynamic_pointer_cast<Button>(Inspector::findId("passwordToggle")); };
    EXPECT_FALSE(toggle());
    Inspector::type(password, "a");
    EXPECT_TRUE(toggle());
    Inspector::deleteBackward();
    EXPECT_FALSE(toggle());
    Inspector::type(password, "abc");

    // Selected means the password is readable, so the button's state and the field's secure entry
    // must change in opposite directions with each tap.
    ASSERT_TRUE(Inspector::tap(toggle()));
    EXPECT_TRUE(toggle()->isSelected());
    EXPECT_FALSE(password->isSecureTextEntry());
    ASSERT_TRUE(Inspector::tap(toggle()));
    EXPECT_TRUE(password->isSecureTextEntry());

    Inspector::tap(field("请输入手机号码")); // editing another field hides it
    EXPECT_FALSE(toggle());
    Inspector::tap(password); // editing its own field with text shows it
    EXPECT_TRUE(toggle());
    Inspector::pressReturn(); // return hides every toggle and closes the keyboard
    EXPECT_FALSE(toggle());
    EXPECT_FALSE(password->isFirstResponder());

    Inspector::tap(password);
    EXPECT_TRUE(toggle());
    // Clearing empties the text without a key press, and the toggle has to notice that path as
    // well as typing and deleting.
    password->tapClearButton();
    EXPECT_FALSE(toggle());
}

// Both offsets are measured from the resting position, not from one another.
struct Shift {
    int pixelHeight;
    double phone, password;
};

class LogonShift : public testing::TestWithParam<Shift> {
protected:
    AccountRig rig;
};

TEST_P(LogonShift, MovesTheFormByScreenHeight) {
    setScreen(GetParam().pixelHeight);
    auto logon = showLogonOn(rig);
    const Point rest = logon->view()->center();
    Inspector::tap(field("请输入手机号码"));
    rig.env.advance(0.2);
    EXPECT_DOUBLE_EQ(logon->view()->center().y, rest.y + GetParam().phone);
    // Goes from one field straight to the other without closing the keyboard. At 960 the form is
    // already 100 up and must end 150 up, a further 50; adding the two offsets would put it at
    // 250.
    Inspector::tap(field("请输入密码"));
    rig.env.advance(0.2);
    EXPECT_DOUBLE_EQ(logon->view()->center().y, rest.y + GetParam().password);
    Inspector::pressReturn();
    rig.env.advance(0.2);
    EXPECT_DOUBLE_EQ(logon->view()->center().y, rest.y);
    // The vertical shifts must leave the horizontal position alone, so the form returns to exactly
    // where it rested.
    EXPECT_DOUBLE_EQ(logon->view()->center().x, rest.x);
}

INSTANTIATE_TEST_SUITE_P(Heights, LogonShift,
                         testing::Values(Shift{960, -100, -150}, Shift{1136, -50, -100}, Shift{1334, 0, 0},
                                         Shift{2208, 0, 0}),
                         [](const auto& info) { return "height" + std::to_string(info.param.pixelHeight); });

TEST_F(LogonScene, FirstStartPresentsTheGuideOnce) {
    UserDefaults::standard().removeObject("first");
    showLogon();
    EXPECT_EQ(frontController()->sceneIdentifier(), "introductionController");
    // The mark is stored as soon as the guide is presented, not when it is closed, so a guide left
    // half way does not come back.
    EXPECT_EQ(UserDefaults::standard().stringForKey("first"), "1");

    showLogon();
    EXPECT_EQ(frontController()->sceneIdentifier(), "");
    EXPECT_TRUE(front<LoginController>());
}

TEST_F(LogonScene, AnyStoredFirstValueSkipsTheGuide) {
    // What counts is that a value exists, not what it says: an empty string skips the guide just
    // as "1" does.
    UserDefaults::standard().setString("first", "");
    showLogon();
    EXPECT_TRUE(front<LoginController>());
}

TEST_F(LogonScene, RegistersWithThePeersCodeAndReturnsToLogOn) {
    showLogon();
    Inspector::tap(button("注册"));
    // Lets the push finish. The log-on screen and the form both have a button titled "注册", and the
    // later tap on that title is meant for the form's.
    rig.env.advance(1);
    ASSERT_TRUE(front<RegisterController>());

    Inspector::type(field("请输入手机号"), "13700001111");
    Inspector::tap(button("获取验证码"));
    ASSERT_TRUE(rig.settle([&] { return shows("重新获取(120)"); }));
    EXPECT_EQ(rig.peer.requests("IF00021001")[0].body["type"], "1");
    EXPECT_EQ(rig.peer.requests("IF00021001")[0].body["phoneNo"], "13700001111");

    Inspector::type(field("请输入验证码"), rig.peer.verifyCode());
    Inspector::type(field("请输入密码"), "pass1234");
    Inspector::tap(button("注册"));
    ASSERT_TRUE(rig.settle([] { return Inspector::find<Alert>() != nullptr; }));
    EXPECT_EQ(Inspector::find<Alert>()->message(), "注册成功");
    ASSERT_TRUE(tapAlertButton("确定"));
    rig.env.advance(1);
    EXPECT_TRUE(front<LoginController>());

    // The peer now knows this account, so logging on with it shows that the registration carried
    // the right number and password.
    logOnWith("13700001111", "pass1234");
    EXPECT_TRUE(rig.settle([&] { return root() && root()->sceneIdentifier() == "main"; }));
}

TEST_F(LogonScene, CodeButtonCountsDownOnTheManualClock) {
    showLogon();
    Inspector::tap(button("注册"));
    rig.env.advance(1);
    auto form = front<RegisterController>();
    Inspector::type(field("请输入手机号"), "13700001111");
    // The button is kept by pointer because its title changes with the countdown and a lookup by
    // the old title would stop finding it.
    auto code = button("获取验证码");
    Inspector::tap(code);
    EXPECT_FALSE(code->isEnabled()); // before any answer
    ASSERT_TRUE(rig.settle([&] { return code->title() == "重新获取(120)"; }));
    EXPECT_FALSE(Inspector::tap(code) && rig.peer.requests("IF00021001").size() > 1);
    // The count starts at 120, so 119 seconds leave 1. The last second brings back the plain title
    // and enables the button, and the request count shows that the countdown asked for no further
    // code.
    rig.env.advance(119);
    EXPECT_EQ(code->title(), "重新获取(1)");
    rig.env.advance(1);
    EXPECT_EQ(code->title(), "获取验证码");
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(rig.peer.requests("IF00021001").size(), 1u);
}

TEST_F(LogonScene, AFailedCodeRequestEnablesTheButtonAgain) {
    rig.peer.script("IF00021001", peer::Script::rejection("1", "短信发送失败"));
    showLogon();
    Inspector::tap(button("注册"));
    rig.env.advance(1);
    Inspector::type(field("请输入手机号"), "13700001111");
    auto code = button("获取验证码");
    Inspector::tap(code);
    ASSERT_TRUE(rig.settle([] { return toasted("短信发送失败"); }));
    // After a refusal there is no countdown to wait out: the button is usable again at once, with
    // its first title.
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(code->title(), "获取验证码");
}

TEST_F(LogonScene, RegistrationNeedsTheAgreementTick) {
    showLogon();
    Inspector::tap(button("注册"));
    rig.env.advance(1);
    auto submit = button("注册");
    ASSERT_TRUE(submit);
    // The form opens with the agreement ticked, so the first tap takes it back and the second
    // gives it again. The button's colour has to follow: grey while disabled, green while enabled.
    ASSERT_TRUE(Inspector::tapText("我已阅读并同意"));
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(submit->backgroundColor(), Color::rgb(173, 173, 173));
    ASSERT_TRUE(Inspector::tapText("我已阅读并同意"));
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_EQ(submit->backgroundColor(), Color::rgb(55, 181, 81));
}

// The agreement is a drawn box (green with a tick while agreed, empty once a tap takes it back)
// with its words beside it and the agreement's title straight after them.
TEST_F(LogonScene, TheAgreementIsABoxWithItsWordsAndTheTitleStraightAfter) {
    showLogon();
    Inspector::tap(button("注册"));
    rig.env.advance(1);
    auto words = Inspector::findText("我已阅读并同意");
    auto title = Inspector::findText("《用户协议》");
    ASSERT_TRUE(words && title) << Inspector::screenText();
    // Both rectangles are taken to window coordinates, so they can be compared with one another
    // and with the pixels of the screen.
    const auto agree = words->convertRect_toView(words->bounds(), nullptr);
    const auto agreement = title->convertRect_toView(title->bounds(), nullptr);
    EXPECT_NEAR(agreement.minX(), agree.maxX(), 1.0) << "no gap between the words and the title";
    // The box is drawn inside the words' own view, at its left edge and centred on its height.
    // With a middle at 300 it covers 292 to 308.
    const platform::Rect box{agree.minX(), agree.midY() - 8, 16, 16};
    const Color green = Color::rgb(57, 180, 74);
    // The limit of 80 asks for a clear area of green without fixing an exact count, which the tick
    // and the edges would make fragile. Once unticked, not one green pixel may remain.
    EXPECT_GT(platform::test::ScreenPixels().count(box, green, 0.1), 80) << "the ticked box";
    ASSERT_TRUE(Inspector::tap(words));
    rig.env.advance(0.5);
    EXPECT_EQ(platform::test::ScreenPixels().count(box, green, 0.1), 0) << "the empty box";
    ASSERT_TRUE(button("注册"));
    EXPECT_FALSE(button("注册")->isEnabled());
}

} // namespace
} // namespace veltrox::test
