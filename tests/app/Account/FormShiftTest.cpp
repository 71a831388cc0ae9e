// Keyboard shifts of the forms pushed over a navigation bar, and their own checks on screen.
#include "tests/app/Account/AccountRig.h"

#include "Account/FindPWDController.h"
#include "Account/ModifyPWDController.h"
#include "Account/ModifyPhoneNoController.h"
#include "Account/RegisterController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace veltrox::test {
namespace {

using namespace platform;

// One row of the shift table. The scene and the field's placeholder text are how the test finds
// what to tap, so both must match the storyboard exactly.
struct FieldShift {
    const char* scene;
    int pixelHeight;
    const char* field;
    double offset;  // 0: the view does not move
    bool shortForm; // the form counts the screen as short: ending an edit puts its top at 64
};

class FormShift : public testing::Test, public testing::WithParamInterface<FieldShift> {
protected:
    AccountRig rig;
};

TEST_P(FormShift, StartingAnEditMovesTheViewOnShortScreensAndEndingPutsItsTopAt64) {
    const auto& p = GetParam();
    // The height has to be set before the form is instantiated and its view loaded; otherwise the
    // form would load on the screen left by the setup rather than the one under test.
    setScreen(p.pixelHeight);
    auto form = std::dynamic_pointer_cast<AccountFormController>(
        Storyboard::named("Main")->instantiateViewControllerWithIdentifier(p.scene));
    // A shift counts from where the form stood as it loaded, before the bar above it placed it.
    const Point loaded = form->view()->center();
    rig.showPushed(form);
    // The second reference point, taken once the bar has placed the form. A field that causes no
    // shift is held to this position, not to the loaded one.
    const Point before = form->view()->center();
    Inspector::tap(field(p.field));
    // Runs the rig's clock for exactly the length of the shift, so the centre is read where the
    // movement ends and not part way.
    rig.env.advance(AccountFormController::shiftDuration);
    // The two cases use different baselines. For an offset of -50 the centre must be 50 above
    // where it was at load, which need not be 50 above where the form stood just before the tap.
    if (p.offset == 0)
        EXPECT_EQ(form->view()->center(), before);
    else
        EXPECT_DOUBLE_EQ(form->view()->center().y, loaded.y + p.offset);
    Inspector::pressReturn();
    rig.env.advance(AccountFormController::shiftDuration);
    // A short form goes to 64 even if the edit did not move it, as with the phone field of
    // findPWDController at 960. The other forms must stand exactly where they did before the edit.
    if (p.shortForm)
        EXPECT_DOUBLE_EQ(form->view()->frame().origin.y, 64);
    else
        EXPECT_EQ(form->view()->center(), before);
}

// Being short depends on the form as well as the height: at 960 registerController neither shifts
// nor resets its top, while the other three do reset. At 1136 none of the listed forms moves.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormShift,
    testing::Values(FieldShift{"findPWDController", 960, "请输入新密码", -50, true},
                    FieldShift{"findPWDController", 960, "请输入手机号", 0, true},
                    FieldShift{"findPWDController", 960, "请输入验证码", 0, true},
                    FieldShift{"findPWDController", 1136, "请输入新密码", 0, false},
                    FieldShift{"modifyPhoneNoController", 960, "请输入新手机号", -50, true},
                    FieldShift{"modifyPhoneNoController", 960, "请输入验证码", -100, true},
                    FieldShift{"modifyPhoneNoController", 1136, "请输入验证码", 0, false},
                    FieldShift{"modifyPWDController", 960, "请输入旧密码", -20, true},
                    FieldShift{"modifyPWDController", 960, "请输入新密码", -50, true},
                    FieldShift{"modifyPWDController", 1136, "请输入新密码", 0, false},
                    FieldShift{"registerController", 960, "请输入密码", 0, false},
                    FieldShift{"registerController", 960, "请输入手机号", 0, false}),
    [](const auto& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in these names, so the
        // field appears by its index in the table and not by its Chinese placeholder. The first
        // row becomes findPWDController_height960_field0.
        const auto& c = info.param;
        return std::string(c.scene) + "_height" + std::to_string(c.pixelHeight) + "_field" +
               std::to_string(info.index);
    });

class Forms : public testing::Test {
protected:
    AccountRig rig;
};

// Every form pushed over the bar starts right under it: no empty band above its first row.
TEST_F(Forms, EachFormStartsJustUnderTheBar) {
    for (const char* scene :
         {"registerController", "findPWDController", "modifyPhoneNoController", "modifyPWDController"}) {
        SCOPED_TRACE(scene);
        auto form = Storyboard::named("Main")->instantiateViewControllerWithIdentifier(scene);
        rig.showPushed(form);
        // Starts far above the limit of 24, so a form without a visible subview fails the check
        // instead of passing with nothing measured.
        double top = 1e9;
        for (const auto& view : form->view()->subviews())
            if (!view->isHidden()) top = std::min(top, view->frame().minY());
        // Converting to a null view gives window coordinates, so this says the form does not reach
        // under the bar. The check after it uses the form's own coordinates and limits the gap
        // above its first visible row.
        EXPECT_GE(form->view()->convertRect_toView(form->view()->bounds(), nullptr).minY(), 64);
        EXPECT_LE(top, 24);
    }
}

TEST_F(Forms, RecoveryChecksTheEmptyPhoneFirstOnBothButtons) {
    rig.showPushed(FindPWDController::create());
    Inspector::tap(button("获取验证码"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"手机号不能为空"});
    // Three seconds let the first toast go. Without the wait the same text could still be on
    // screen from the code button, and the next check would prove nothing about the confirm
    // button.
    rig.env.advance(3);
    Inspector::tap(button("确定"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"手机号不能为空"});
    // Any request already started gets its chance to reach the peer first; an empty list read
    // straight after the tap could just mean it was still on its way.
    EXPECT_TRUE(rig.env.runUntilIdle());
    EXPECT_TRUE(rig.peer.requests().empty());
}

TEST_F(Forms, RecoverySendsTheNewPasswordsDigestWithTheCode) {
    rig.showPushed(FindPWDController::create());
    Inspector::type(field("请输入手机号"), "13800138000");
    Inspector::tap(button("获取验证码"));
    // The countdown title appears once the code request has been answered, so from here the peer
    // has a code to hand out and its request list has a first entry to index.
    ASSERT_TRUE(rig.settle([&] { return button("重新获取(120)") != nullptr; }));
    // The type tells the server what the code is for: registration sends "1", password recovery
    // "2" and the phone change "3".
    EXPECT_EQ(rig.peer.requests("IF00021001")[0].body["type"], "2");
    Inspector::type(field("请输入验证码"), rig.peer.verifyCode());
    Inspector::type(field("请输入新密码"), "newpass123");
    Inspector::tap(button("确定"));
    // A refusal would come as a toast and not as an alert, so the toasts are printed to show why
    // the wait ran out.
    ASSERT_TRUE(rig.settle([] { return Inspector::find<Alert>() != nullptr; }))
        << testing::PrintToString(toasts());
    EXPECT_EQ(Inspector::find<Alert>()->message(), "密码已修改");
    auto sent = rig.peer.requests("IF00021003");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["verifyCode"], rig.peer.verifyCode());
    EXPECT_NE(sent[0].body["password"], "newpass123");
}

TEST_F(Forms, PhoneChangeRefusesTheNumberInUseAndAnEmptyOneDifferentlyPerButton) {
    // The form compares the new number with this stored one, which is what makes the same number
    // typed below count as already in use.
    UserDefaults::standard().setString("phoneNo", "13800138000");
    rig.showPushed(ModifyPhoneNoController::create());
    Inspector::tap(button("获取验证码"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入手机号"});
    rig.env.advance(3);
    // With the number still empty, this button reports a wrong format where the code button asked
    // for a number. The texts differ per button on purpose of this test, so the two checks cannot
    // be merged.
    Inspector::tap(button("确定"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"手机号格式不正确"});
    rig.env.advance(3);
    Inspector::type(field("请输入新手机号"), "13800138000");
    Inspector::tap(button("获取验证码"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"手机号不能一致"});
    rig.env.advance(3);
    Inspector::tap(button("确定"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"手机号不能一致"});
    EXPECT_TRUE(rig.env.runUntilIdle());
    EXPECT_TRUE(rig.peer.requests().empty());
}

TEST_F(Forms, CompletedPhoneChangeEndsTheSessionAndShowsAnEmptyLogOn) {
    rig.logOn();
    rig.showPushed(ModifyPhoneNoController::create());
    EXPECT_TRUE(shows("13800138000"));
    Inspector::type(field("请输入新手机号"), "13600001111");
    Inspector::tap(button("获取验证码"));
    ASSERT_TRUE(rig.settle([&] { return button("重新获取(120)") != nullptr; }));
    EXPECT_EQ(rig.peer.requests("IF00021001")[0].body["type"], "3");
    Inspector::type(field("请输入验证码"), rig.peer.verifyCode());
    Inspector::tap(button("确定"));
    ASSERT_TRUE(rig.settle([] { return Inspector::find<Alert>() != nullptr; }))
        << testing::PrintToString(toasts());
    EXPECT_EQ(Inspector::find<Alert>()->message(), "手机号码修改成功，请重新登录");
    EXPECT_EQ(rig.peer.requests("IF00021009")[0].body["phone"], "13600001111");
    EXPECT_NE(UserDefaults::standard().stringForKey("userAccount").value_or(""), ""); // until the button

    ASSERT_TRUE(tapAlertButton("确定"));
    // The keys are expected to hold an empty string, not to be gone: stringForKey returns an
    // optional, and an absent value would not equal "".
    for (const char* key : {"rsaPubKey", "userAccount", "phoneNo", "getUserInfo"})
        EXPECT_EQ(UserDefaults::standard().stringForKey(key), "") << key;
    ASSERT_TRUE(root());
    EXPECT_EQ(root()->sceneIdentifier(), "logon");
    // The log-on form prefills from the stored phone number, so an empty field also shows that the
    // number was cleared before the scene was built.
    EXPECT_EQ(field("请输入手机号码")->text(), "");
}

TEST_F(Forms, APhoneChangeAcceptedAfterTheFormHasGoneStillEndsTheSession) {
    rig.logOn();
    rig.showPushed(platform::ViewController::create()); // the settings screen below the form
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(root());
    ASSERT_TRUE(stack);
    // A weak pointer lets the test see the form being destroyed without keeping it alive.
    std::weak_ptr<ModifyPhoneNoController> form;
    {
        // The strong pointer lives in this block alone. Held any longer, it would keep the form
        // alive after the pop and the check for expiry below would fail.
        auto screen = ModifyPhoneNoController::create();
        form = screen;
        stack->pushViewController(screen, false);
        rig.env.advance(1);
    }
    Inspector::type(field("请输入新手机号"), "13600001111");
    Inspector::tap(button("获取验证码"));
    ASSERT_TRUE(rig.settle([&] { return button("重新获取(120)") != nullptr; }));
    Inspector::type(field("请输入验证码"), rig.peer.verifyCode());
    // The answer is held back before the button is tapped, so it cannot arrive while the form is
    // still there.
    rig.peer.hold("IF00021009");
    Inspector::tap(button("确定"));
    // A held answer means the request has reached the peer. Popping the form earlier could test a
    // change that was never sent.
    ASSERT_TRUE(rig.env.runUntil([&] { return rig.peer.heldAnswers() == 1; }));
    stack->popViewControllerAnimated(false); // the user swiped back while the change was under way
    rig.env.advance(1);
    // The point of the set-up: with the form destroyed, the alert and the clearing of the session
    // that follow must come from something that outlives it.
    ASSERT_TRUE(form.expired());
    rig.peer.release("IF00021009");

    ASSERT_TRUE(rig.settle([] { return Inspector::find<Alert>() != nullptr; }));
    EXPECT_EQ(Inspector::find<Alert>()->message(), "手机号码修改成功，请重新登录");
    ASSERT_TRUE(tapAlertButton("确定"));
    EXPECT_EQ(UserDefaults::standard().stringForKey("userAccount"), "");
    EXPECT_EQ(root()->sceneIdentifier(), "logon");
}

TEST_F(Forms, PasswordChangeChecksOnlyTheNewPasswordAndKeepsTheSession) {
    rig.logOn();
    auto account = UserDefaults::standard().stringForKey("userAccount");
    auto key = UserDefaults::standard().stringForKey("rsaPubKey");
    rig.showPushed(ModifyPWDController::create());
    // Five characters, one below the minimum of 6, so the form refuses it locally. Typing "6"
    // further down adds to the text and makes "123456", which passes.
    Inspector::type(field("请输入新密码"), "12345");
    Inspector::tap(button("确定"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"请输入新密码（6-18位数字、字母和特殊字符）"});

    rig.peer.script("IF00021010", peer::Script::rejection("1", "原密码错误"));
    Inspector::type(field("请输入新密码"), "6");
    Inspector::tap(button("确定")); // the empty old password is the server's to judge
    ASSERT_TRUE(rig.settle([] { return toasted("原密码错误"); }));
    // Exactly one request over the whole test also proves that the earlier refusal of "12345" sent
    // nothing.
    ASSERT_EQ(rig.peer.requests("IF00021010").size(), 1u);
    EXPECT_EQ(field("请输入新密码")->text(), "123456");
    EXPECT_EQ(UserDefaults::standard().stringForKey("userAccount"), account);
    EXPECT_EQ(UserDefaults::standard().stringForKey("rsaPubKey"), key);
}

} // namespace
} // namespace veltrox::test
