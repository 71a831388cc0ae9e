// A small app of three screens (a log-on form, a message list with detail, a settings tab) driven
// end to end through the inspection API only, the way app tests and the simulator drive screens.
#include "UiRig.h"

#include "platform/ui/Alert.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Log-on form that acts as delegate of its own fields and of its progress overlay. A tap on the
// button runs the checks, then shows the overlay, and a second later the callback swaps the
// window's root to the "main" scene.
class LogonScreen : public ViewController, public TextFieldDelegate, public ProgressHUDDelegate {
public:
    // The screen must be held by a shared_ptr before its view loads, because viewDidLoad calls
    // shared_from_this.
    static std::shared_ptr<LogonScreen> create() { return std::shared_ptr<LogonScreen>(new LogonScreen()); }

protected:
    void viewDidLoad() override {
        setTitle("登录");
        phone = TextField::create({16, 40, 343, 44});
        phone->setPlaceholder("请输入手机号码");
        phone->setAccessibilityIdentifier("phoneNo");
        // shared_from_this yields a pointer to a base class, so the cast is needed to reach the
        // delegate interface that this class adds.
        phone->setDelegate(std::dynamic_pointer_cast<TextFieldDelegate>(shared_from_this()));
        password = TextField::create({16, 100, 343, 44});
        password->setPlaceholder("请输入密码");
        password->setSecureTextEntry(true);
        password->setAccessibilityIdentifier("password");
        logon = Button::create(ButtonType::Custom, {16, 170, 343, 44});
        logon->setTitle("登录");
        // The lambda holds a bare this. The weak pointer beside it names the screen as target
        // without owning it, so screen and button don't keep each other alive.
        logon->addTarget(weak_from_this(), ControlEvent::TouchUpInside, [this](Control&) { onLoginClick(); });
        // The order of adding is also the order in which the test expects the controls in the
        // screen text: phone, password, button.
        for (auto v : std::initializer_list<std::shared_ptr<View>>{phone, password, logon})
            view()->addSubview(v);
    }
    // Judges the text as it would be after the edit, not its present length, so replacing a
    // selection in a full field can still pass. The field is told apart by address: 11 units for
    // the phone, 18 for the password. With 11 digits in place, a twelfth gives 12 <= 11, which is
    // false, and the edit is refused.
    bool textField_shouldChangeCharactersInRange_replacementString(TextField& field, TextRange range,
                                                                   const std::string& s) override {
        size_t limit = &field == phone.get() ? 11 : 18;
        return utf16Length(replacingRange(field.text(), range, s)) <= limit;
    }
    // Needs hud to be set, which onLoginClick does before it registers this delegate. Dropping the
    // reference here ends the overlay's use by this screen.
    void hudWasHidden(ProgressHUD&) override {
        hud->removeFromSuperview();
        hud.reset();
    }

private:
    // Editing ends first, so the checks and the later screen dump see fields that are no longer
    // being edited. The checks run in order and each returns after its alert, so at most one alert
    // shows per tap and no overlay appears for a refused form. A password of 5 letters stops here,
    // while "123456" just passes.
    void onLoginClick() {
        view()->endEditing(true);
        if (phone->text().empty()) return showAlert("请输入手机号码");
        if (password->text().size() < 6) return showAlert("密码需要6位或以上");
        hud = ProgressHUD::showHUDAddedTo(view(), true);
        hud->setLabelText("加载中");
        hud->setDelegate(std::dynamic_pointer_cast<ProgressHUDDelegate>(shared_from_this()));
        // The "server" answers a second later.
        RunLoop::main().performAfter(1.0, weak_from_this(), [this] {
            // hide comes before the root is replaced, while this screen still has its window. The
            // window is reached through view(), so this screen must still be on show when the
            // callback runs.
            hud->hide(true);
            auto main = storyboard()->instantiateViewControllerWithIdentifier("main");
            view()->window()->setRootViewController(main);
        });
    }
    void showAlert(const std::string& message) {
        auto alert = Alert::create("", message);
        alert->addButton("确定");
        alert->show();
    }
    std::shared_ptr<TextField> phone, password;
    std::shared_ptr<Button> logon;
    // Set from a successful tap until hudWasHidden clears it; null otherwise.
    std::shared_ptr<ProgressHUD> hud;
};

// Message list that is its own data source and delegate. The messages vector is what the table is
// filled from: row p.row shows messages[p.row], so a change to the vector has to be followed by a
// matching call on the table.
class MessageList : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static std::shared_ptr<MessageList> create() { return std::shared_ptr<MessageList>(new MessageList()); }
    std::vector<std::string> messages{"欢迎使用地铁 Wi-Fi", "您的反馈已回复", "新版本上线"};

protected:
    void viewDidLoad() override {
        setTitle("消息");
        table = TableView::create(view()->bounds());
        // The identifier must match the one used in tableView_cellForRowAtIndexPath, and it is
        // registered before the data source is set and rows can be asked for.
        table->registerCell("msg", [] { return TableViewCell::create(); });
        table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
        table->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
        view()->addSubview(table);
        navigationItem()->setRightBarButtonItem(
            BarButtonItem::create("编辑", weak_from_this(), [this](BarButtonItem& item) {
                // The mode is flipped first and the title then read from the new state, so the
                // button names what the next tap does: "完成" while editing, "编辑" otherwise.
                table->setEditing(!table->isEditing(), true);
                item.setTitle(table->isEditing() ? "完成" : "编辑");
            }));
    }
    void viewDidLayoutSubviews() override {}
    int tableView_numberOfRowsInSection(TableView&, int) override { return int(messages.size()); }
    // Text and accessory are set on each call because a dequeued cell may still carry the content
    // of another row. The disclosure indicator is what appears as ">" after a row in the screen
    // text.
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& t, IndexPath p) override {
        auto cell = t.dequeueReusableCellWithIdentifier_forIndexPath("msg", p);
        cell->textLabel()->setText(messages[size_t(p.row)]);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    bool tableView_canEditRowAtIndexPath(TableView&, IndexPath) override { return true; }
    // The vector shrinks before the table hears of it, because the table compares its new row
    // count with the data source. Deleting row 0 of 3 leaves 2 messages, and the table, told of
    // one deletion, expects 2 as well.
    void tableView_commitEditingStyle_forRowAtIndexPath(TableView& t, TableViewCellEditingStyle,
                                                        IndexPath p) override {
        messages.erase(messages.begin() + p.row);
        t.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Automatic);
    }
    // The row is deselected at once, so it isn't left highlighted when the user comes back. The
    // detail screen gets its title, label and hidden bottom bar before the push, so the tab bar is
    // already gone from the screen text once the push has finished.
    void tableView_didSelectRowAtIndexPath(TableView& t, IndexPath p) override {
        t.deselectRowAtIndexPath(p, true);
        auto detail = ViewController::create();
        detail->setTitle("消息详情");
        detail->view()->addSubview(Label::create({16, 20, 343, 20}, messages[size_t(p.row)]));
        detail->setHidesBottomBarWhenPushed(true);
        navigationController()->pushViewController(detail, true);
    }
    std::shared_ptr<TableView> table;
};

// Launches the app from a storyboard built in code. The two scenes are registered as factories:
// "logon" is the one launched, and "main" is asked for by name from the log-on screen after its
// wait.
class SampleScreens : public testing::Test {
protected:
    UiRig rig;
    void SetUp() override {
        auto main = Storyboard::named("Main");
        main->registerScene("logon", [] { return NavigationController::create(LogonScreen::create()); });
        main->registerScene("main", [] {
            auto tabs = TabBarController::create();
            auto list = MessageList::create();
            list->tabBarItem()->setTitle("消息");
            auto settings = ViewController::create();
            // The screen title goes to the navigation bar and the item title to the tab bar; the
            // test reads them as nav: "设置" and [*设置].
            settings->setTitle("设置");
            settings->tabBarItem()->setTitle("设置");
            tabs->setViewControllers(
                {NavigationController::create(list), NavigationController::create(settings)});
            return tabs;
        });
        main->setInitialScene("logon");
        // Launching comes last, since it needs the scenes and the name of the initial one.
        Application::shared().launch();
    }
};

TEST_F(SampleScreens, LogOnThenBrowseMessages) {
    EXPECT_EQ(Inspector::screenText(), "nav: \"登录\"\n"
                                       "field #phoneNo (请输入手机号码)\n"
                                       "field #password (请输入密码)\n"
                                       "[登录]\n");
    // Checks first, each with its alert.
    Inspector::tapText("登录");
    // Both fields are empty at this point, and the phone check runs first, so its alert is the one
    // to expect.
    EXPECT_NE(Inspector::screenText().find("alert: — 请输入手机号码 [确定]"), std::string::npos);
    Inspector::tapText("确定");
    // Twelve keys are sent and eleven accepted, as the delegate refuses the last one. The phone
    // field therefore reads 13800138000 below.
    EXPECT_EQ(Inspector::type(Inspector::findId("phoneNo"), "138001380001"), 11);
    Inspector::type(Inspector::findId("password"), "123456");
    Inspector::tapText("登录");
    EXPECT_EQ(Inspector::screenText(), "nav: \"登录\"\n"
                                       "field #phoneNo \"13800138000\"\n"
                                       "field #password \"••••••\"\n"
                                       "[登录]\n"
                                       "hud: 加载中\n");
    EXPECT_TRUE(Inspector::tapText("登录")); // the overlay swallows it
    // This reaches the one-second callback, which has replaced the root by the time advance
    // returns.
    rig.env.advance(1.0);
    EXPECT_EQ(Application::shared().keyWindow()->rootViewController()->sceneIdentifier(), "main");
    // A further second lets the overlay and the change of screens finish before the whole text is
    // compared.
    rig.env.advance(1.0);
    EXPECT_EQ(Inspector::screenText(), "nav: \"消息\" [编辑]\n"
                                       "row 0.0: 欢迎使用地铁 Wi-Fi >\n"
                                       "row 0.1: 您的反馈已回复 >\n"
                                       "row 0.2: 新版本上线 >\n"
                                       "tabs: [*消息] [设置]\n");

    Inspector::tapText("您的反馈已回复");
    // Time for the push to finish; the same wait follows the swipe back. The tab bar line is
    // missing while the detail is shown and returns afterwards.
    rig.env.advance(0.35);
    EXPECT_EQ(Inspector::screenText(), "nav: [< 消息] \"消息详情\"\n"
                                       "\"您的反馈已回复\"\n");
    EXPECT_TRUE(Inspector::swipeBack());
    rig.env.advance(0.35);
    EXPECT_NE(Inspector::screenText().find("tabs: [*消息] [设置]"), std::string::npos);

    Inspector::tapText("编辑");
    EXPECT_NE(Inspector::screenText().find("nav: \"消息\" [完成]"), std::string::npos);
    // Editing offers a delete button on each of the three rows, and front() belongs to the first.
    // The row goes from the vector and the table, and editing stays on, so two buttons remain.
    Inspector::tap(Inspector::findAllText("删除").front());
    EXPECT_EQ(Inspector::findAllText("删除").size(), 2u);

    // Switching tabs takes the list and its delete buttons off the screen text, although the list
    // is still in editing mode.
    Inspector::tapText("设置");
    EXPECT_EQ(Inspector::screenText(), "nav: \"设置\"\n"
                                       "tabs: [消息] [*设置]\n");
}

} // namespace
} // namespace platform::test
