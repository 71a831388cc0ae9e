#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ScreenPixels.h"

#include "Account/BirthdayView.h"
#include "Account/ChoiceListController.h"
#include "Account/NickNameEditController.h"
#include "Account/PersonalCenterController.h"
#include "Account/ProfileRows.h"
#include "Account/SexView.h"
#include "Account/StepController.h"

#include "platform/foundation/Dates.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewRenderer.h"

namespace veltrox::test {
namespace {

class EditorsTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    void showProfile() {
        app.showInTab(platform::ViewController::create());
        page = PersonalCenterController::create();
        page->userInfo = app.profile;
        app.push(page);
    }
    template <typename T> static std::shared_ptr<T> shown(const std::string& id) {
        return std::dynamic_pointer_cast<T>(platform::Inspector::findId(id));
    }
    // The profile page's rows, a picker's list and the nickname editor's field.
    static std::shared_ptr<platform::TableView> profileRows() {
        return shown<platform::TableView>("profileRows");
    }
    static std::shared_ptr<platform::TableView> choices() { return shown<platform::TableView>("choiceList"); }
    static std::shared_ptr<platform::TextField> nickField() { return shown<platform::TextField>("nickName"); }
    // Opens the nickname editor from the profile page: its field, nullptr when it did not open.
    std::shared_ptr<platform::TextField> openNickEditor() {
        choose(0);
        EXPECT_TRUE(std::dynamic_pointer_cast<NickNameEditController>(app.nav->topViewController()));
        return nickField();
    }
    // Clears the field and types `text` into it.
    static void retype(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        field->setText("");
        platform::Inspector::type(field, text);
    }
    // Opens the card of profile row `row` (1 the birthday, 2 the sex): the card shown, nullptr if none.
    template <typename Card> std::shared_ptr<Card> openCard(int row) {
        choose(row);
        return platform::Inspector::find<Card>();
    }
    void choose(int row) {
        auto rows = profileRows();
        ASSERT_TRUE(rows);
        ASSERT_TRUE(pressRow(*rows, {0, row}));
        app.advanceHalfSecond();
        app.window->layoutIfNeeded();
    }
    std::string value(int row) {
        auto rows = profileRows();
        if (!rows) return "<no page>";
        auto cell = rows->cellForRowAtIndexPath({0, row});
        if (!cell) return "<no row>";
        // What the row shows beside its title.
        auto texts = textsIn(*cell);
        texts.erase(ProfileRows::title(size_t(row)));
        return texts.empty() ? "" : texts.size() == 1 ? *texts.begin() : "<several values>";
    }
    // The text of a picker's row.
    static std::string choiceText(int row) {
        auto list = choices();
        if (!list) return "<no picker>";
        list->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None, false);
        auto cell = list->cellForRowAtIndexPath({0, row});
        if (!cell) return "<no row>";
        auto texts = textsIn(*cell);
        return texts.size() == 1 ? *texts.begin() : "<" + std::to_string(texts.size()) + " texts>";
    }
    // A card's button of accessibility id `id` as shown.
    static std::shared_ptr<platform::Button> cardButton(const std::string& id) {
        auto button = shown<platform::Button>(id);
        EXPECT_TRUE(button) << id;
        return button;
    }
    static std::string cardTitle(const std::string& id) {
        auto button = cardButton(id);
        return button ? button->currentTitle() : "<no " + id + ">";
    }
    static bool chosen(const std::string& id) {
        auto button = cardButton(id);
        return button && button->isSelected();
    }
    // The date the birthday card shows on its year, month and day buttons.
    static std::string cardDate() {
        return cardTitle("birthYear") + "-" + cardTitle("birthMonth") + "-" + cardTitle("birthDay");
    }
    // Opens the birthday card's date sheet with its year.
    static void openDateSheet() { ASSERT_TRUE(platform::Inspector::tap(cardButton("birthYear"))); }
    static bool save() { return platform::Inspector::tapText("保存"); }
    static bool back() { return platform::Inspector::tap(platform::Inspector::findId("navBack")); }
    // Waits for the answer to the n-th profile update.
    void answered(size_t requests) {
        EXPECT_TRUE(app.waitFor([&] { return app.peer.requests("IF00021008").size() >= requests; }));
        EXPECT_TRUE(app.env.runUntilIdle());
        app.advanceHalfSecond();
    }
    // Waits for the first profile update's answer; the body it sent.
    nlohmann::json firstUpdate() {
        answered(1);
        auto sent = app.peer.requests("IF00021008");
        return sent.empty() ? nlohmann::json() : sent.back().body;
    }
    std::string today() const { return platform::Dates::format(app.env.now(), "yyyy-MM-dd"); }
    AppUnderTest app;
    std::shared_ptr<PersonalCenterController> page;
};

TEST_F(EditorsTest, SavedNicknameShowsAtOnceWithoutAskingForTheProfileAgain) {
    app.profile->nickname = "旧昵称";
    showProfile();
    auto field = openNickEditor();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "旧昵称");
    retype(field, " 地铁客 ");
    ASSERT_TRUE(save());
    EXPECT_EQ(firstUpdate(), (nlohmann::json{{"nickname", " 地铁客 "}}));
    EXPECT_EQ(app.nav->topViewController(), page);
    EXPECT_EQ(value(0), " 地铁客 ");
    EXPECT_EQ(app.profile->nickname, " 地铁客 ");
    EXPECT_EQ(app.delegate->userInfo, app.profile);
    EXPECT_TRUE(app.peer.requests("IF00021007").empty());
}

TEST_F(EditorsTest, ASaveAcceptedAfterItsScreenHasGoneStillReachesTheProfile) {
    // Each save is held at the server until its screen has gone.
    app.peer.hold("IF00021008");
    showProfile();
    // The nickname editor is left while its save is under way: the page takes the name.
    {
        auto field = openNickEditor();
        ASSERT_TRUE(field);
        retype(field, "新昵称");
        ASSERT_TRUE(save());
    }
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    app.nav->popViewControllerAnimated(false);
    ASSERT_TRUE(app.peer.releaseOne("IF00021008"));
    answered(1);
    EXPECT_EQ(app.profile->nickname, "新昵称");
    EXPECT_EQ(value(0), "新昵称");

    // The life-stage picker and the profile page are both gone when the answer comes.
    choose(5);
    std::string stage;
    {
        auto picker = std::dynamic_pointer_cast<StepController>(app.nav->topViewController());
        ASSERT_TRUE(picker);
        auto list = choices();
        ASSERT_TRUE(list);
        ASSERT_TRUE(pressRow(*list, {0, 0}));
        stage = choiceText(0);
        ASSERT_TRUE(save());
    }
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    app.nav->popToRootViewControllerAnimated(false);
    page.reset();
    ASSERT_TRUE(app.peer.releaseOne("IF00021008"));
    answered(2);
    EXPECT_EQ(app.delegate->userInfo->step, stage);

    // The sex card's save, the page popped meanwhile.
    showProfile();
    ASSERT_TRUE(openCard<SexView>(2));
    ASSERT_TRUE(save());
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    app.nav->popToRootViewControllerAnimated(false);
    page.reset();
    ASSERT_TRUE(app.peer.releaseOne("IF00021008"));
    answered(3);
    EXPECT_EQ(app.delegate->userInfo->sex, "保密");
}

// 保存 sits in the navigation bar, out of the busy overlay's reach: a second tap while the save is
// out sends nothing and the editor leaves once, back onto the profile page. A refused save gives
// the button back.
TEST_F(EditorsTest, ASecondTapOnSaveWhileTheSaveIsOutSendsNothing) {
    showProfile();
    auto doubleTapSave = [] {
        auto target = platform::Inspector::tapTarget("保存");
        if (!target) return false;
        // Both taps land before anything the first one started has run.
        const auto point = platform::Inspector::tapPoint(*target);
        return platform::Inspector::tapAt(point) && platform::Inspector::tapAt(point);
    };
    size_t sent = 0;
    for (int row : {0, 3, 5}) {
        SCOPED_TRACE(row);
        choose(row);
        auto editor = app.nav->topViewController();
        ASSERT_NE(editor, page);
        if (row == 0)
            retype(nickField(), "地铁客" + std::to_string(row));
        else
            ASSERT_TRUE(pressRow(*choices(), {0, 1}));
        app.peer.hold("IF00021008");
        ASSERT_TRUE(doubleTapSave());
        ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() >= 1; }));
        app.peer.release("IF00021008");
        answered(++sent);
        EXPECT_EQ(app.requestCount("IF00021008"), sent);
        EXPECT_EQ(app.nav->topViewController(), page);
        EXPECT_TRUE(app.shows("个人资料"));
    }

    // Refused: the editor stays and its 保存 sends again.
    app.peer.script("IF00021008", peer::Script::rejection("1", "保存失败"));
    choose(5);
    ASSERT_TRUE(pressRow(*choices(), {0, 2}));
    ASSERT_TRUE(save());
    answered(++sent);
    EXPECT_TRUE(app.shows("保存失败"));
    ASSERT_TRUE(save());
    answered(++sent);
    EXPECT_EQ(app.requestCount("IF00021008"), sent);
}

// A 保存 held while its save is out is drawn greyed, not in the bar's live colour, and drawn live
// again once the answer (here a refusal, which keeps the editor) gives it back.
TEST_F(EditorsTest, AHeldSaveIsDrawnGreyedUntilItsAnswerGivesItBack) {
    showProfile();
    const auto live = app.nav->navigationBar()->tintColor();
    // The pixels of the bar's 保存 in its live colour, and those of its ink in a grey.
    struct Ink {
        int live = 0, grey = 0;
    };
    auto saveInk = [&] {
        app.window->layoutIfNeeded();
        auto button = platform::Inspector::tapTarget("保存");
        if (!button) return Ink{-1, -1};
        const auto box = button->convertRect_toView(button->bounds(), nullptr);
        const platform::test::ScreenPixels screen;
        Ink ink{screen.count(box, live, 0.08), 0};
        const auto bar = app.nav->navigationBar()->backgroundColor();
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
                const auto p = screen.image()->pixelAt(x, y);
                const bool greyish = std::abs(p.red - p.green) < 0.04 && std::abs(p.green - p.blue) < 0.04;
                if (greyish && std::abs(p.red - bar.red) > 0.15) ++ink.grey;
            }
        return ink;
    };
    for (int row : {0, 3, 5}) {
        SCOPED_TRACE(row);
        choose(row);
        ASSERT_NE(app.nav->topViewController(), page);
        if (row == 0)
            retype(nickField(), "地铁客");
        else
            ASSERT_TRUE(pressRow(*choices(), {0, 1}));
        const Ink before = saveInk();
        EXPECT_GT(before.live, 10) << "保存 is drawn in the bar's colour";
        EXPECT_LT(before.grey, 3);

        const size_t sent = app.requestCount("IF00021008");
        app.peer.script("IF00021008", peer::Script::rejection("1", "保存失败"));
        app.peer.hold("IF00021008");
        ASSERT_TRUE(save());
        ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() >= 1; }));
        app.advanceHalfSecond();
        EXPECT_NE(platform::Inspector::screenText().find("[保存] (disabled)"), std::string::npos)
            << platform::Inspector::screenText();
        const Ink held = saveInk();
        EXPECT_LT(held.live, 3) << "a held 保存 is drawn as if it took a tap";
        EXPECT_GT(held.grey, 10) << "a held 保存 is drawn greyed";

        app.peer.release("IF00021008");
        answered(sent + 1);
        EXPECT_TRUE(app.shows("保存失败"));
        EXPECT_EQ(platform::Inspector::screenText().find("(disabled)"), std::string::npos);
        const Ink after = saveInk();
        EXPECT_EQ(after.live, before.live) << "given back, 保存 is drawn live again";
        EXPECT_EQ(after.grey, before.grey);
        ASSERT_TRUE(back());
        app.advanceHalfSecond();
        app.env.advance(3.0); // the refusal's toast goes
    }
}

TEST_F(EditorsTest, NicknameOfBlanksIsRefusedWithoutARequest) {
    // Every space separator counts as blank: the full-width space is one key on a Chinese keyboard.
    const char* blanks[] = {" \t ", "\u3000\u3000", "\u00a0", "\u2003 \u3000", "\t\u202f\u205f"};
    const std::string before = app.profile->nickname;
    showProfile();
    for (const char* blank : blanks) {
        SCOPED_TRACE(blank);
        auto field = openNickEditor();
        ASSERT_TRUE(field);
        auto editor = app.nav->topViewController();
        retype(field, blank);
        ASSERT_TRUE(save());
        EXPECT_TRUE(app.env.runUntilIdle());
        EXPECT_TRUE(app.shows("不能为空"));
        EXPECT_TRUE(app.peer.requests("IF00021008").empty());
        EXPECT_EQ(app.nav->topViewController(), editor);
        app.pop();
        app.env.advance(3);
    }
    EXPECT_EQ(app.profile->nickname, before);
}

TEST_F(EditorsTest, NicknameIsCutAtEightUtf16UnitsOutsideMarkedText) {
    showProfile();
    auto field = openNickEditor();
    ASSERT_TRUE(field);

    // Any keyboard but simplified Chinese: a ninth unit is cut at once, never half a character.
    platform::Keyboard::shared().setPrimaryLanguage("en-US");
    platform::Inspector::type(field, "abcdefgh");
    platform::Inspector::type(field, "i");
    EXPECT_EQ(field->text(), "abcdefgh");
    field->setText("abcdefg");
    platform::Inspector::type(field, "😀"); // two units: 9 in all
    EXPECT_EQ(field->text(), "abcdefg");

    // Simplified Chinese: pinyin being composed stays whole; the committed text is cut.
    platform::Keyboard::shared().setPrimaryLanguage("zh-Hans");
    field->setText("地铁乘客");
    ASSERT_TRUE(field->setMarkedText("xiaomingtongxue"));
    EXPECT_EQ(field->text(), "地铁乘客xiaomingtongxue");
    ASSERT_TRUE(field->commitMarkedText("小明同学你好"));
    EXPECT_EQ(field->text(), "地铁乘客小明同学");
}

TEST_F(EditorsTest, LongNicknameFromTheServerShowsWholeUntilEdited) {
    app.profile->nickname = "一二三四五六七八九十";
    showProfile();
    auto field = openNickEditor();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "一二三四五六七八九十");
    ASSERT_TRUE(platform::Inspector::tap(field));
    ASSERT_TRUE(platform::Inspector::deleteBackward());
    EXPECT_EQ(field->text(), "一二三四五六七八");
}

TEST_F(EditorsTest, BirthdayCardStartsOnTodayAndThePickerKeepsItsLimits) {
    showProfile();
    auto card = openCard<BirthdayView>(1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tag(), BirthdayView::cardTag);
    EXPECT_EQ(cardDate(), today());

    openDateSheet();
    auto sheet = platform::Inspector::find<platform::Alert>();
    ASSERT_TRUE(sheet);
    auto picker = std::dynamic_pointer_cast<platform::DatePicker>(sheet->accessoryView());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->minimumDate(), platform::Dates::parse("1866-01-01", "yyyy-MM-dd"));
    EXPECT_EQ(picker->maximumDate(), app.env.now());
    picker->pick(*platform::Dates::parse("1800-03-04", "yyyy-MM-dd"));
    EXPECT_EQ(platform::Dates::format(picker->date(), "yyyy-MM-dd"), "1866-01-01");
    picker->pick(app.env.now() + 86400 * 30);
    EXPECT_EQ(platform::Dates::format(picker->date(), "yyyy-MM-dd"), today());
    sheet->dismiss();

    // Saving without touching the picker sends today's date.
    ASSERT_TRUE(save());
    EXPECT_FALSE(platform::Inspector::find<BirthdayView>()); // gone before the answer
    EXPECT_FALSE(app.nav->isNavigationBarHidden());
    EXPECT_EQ(firstUpdate(), (nlohmann::json{{"birthday", today()}}));
    EXPECT_EQ(app.profile->birthday, today());
}

TEST_F(EditorsTest, PickedBirthdayIsWhatTheCardSaves) {
    app.profile->birthday = "1990-05-01";
    showProfile();
    ASSERT_TRUE(openCard<BirthdayView>(1));
    EXPECT_EQ(cardDate(), "1990-05-01");
    openDateSheet();
    auto sheet = platform::Inspector::find<platform::Alert>();
    ASSERT_TRUE(sheet);
    auto picker = std::dynamic_pointer_cast<platform::DatePicker>(sheet->accessoryView());
    EXPECT_EQ(platform::Dates::format(picker->date(), "yyyy-MM-dd"), "1990-05-01");
    picker->pick(*platform::Dates::parse("1988-11-23", "yyyy-MM-dd"));
    ASSERT_TRUE(platform::Inspector::tapText("确认"));
    EXPECT_EQ(cardDate(), "1988-11-23");
    ASSERT_TRUE(save());
    EXPECT_EQ(firstUpdate(), (nlohmann::json{{"birthday", "1988-11-23"}}));
}

TEST_F(EditorsTest, SexCardWithoutValueSelectsSecretAndSavesIt) {
    showProfile();
    auto card = openCard<SexView>(2);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frame().origin, (platform::Point{34, 260})); // a 750-pixel screen
    EXPECT_TRUE(chosen("sexSecret"));
    EXPECT_FALSE(chosen("sexMale"));
    ASSERT_TRUE(save());
    EXPECT_EQ(firstUpdate(), (nlohmann::json{{"sex", "保密"}}));
    EXPECT_EQ(app.profile->sex, "保密");
    EXPECT_EQ(value(2), "保密");
}

TEST_F(EditorsTest, SexCardChoicesAndARefusedSave) {
    app.peer.script("IF00021008", peer::Script::rejection("1", "保存失败"));
    app.profile->sex = "女";
    showProfile();
    ASSERT_TRUE(openCard<SexView>(2));
    EXPECT_TRUE(chosen("sexFemale"));
    ASSERT_TRUE(platform::Inspector::tap(cardButton("sexMaleMark")));
    // The mark and the word both show the choice taken.
    EXPECT_TRUE(chosen("sexMale"));
    EXPECT_TRUE(chosen("sexMaleMark"));
    EXPECT_FALSE(chosen("sexFemale"));
    EXPECT_FALSE(chosen("sexFemaleMark"));
    ASSERT_TRUE(save());
    EXPECT_EQ(firstUpdate(), (nlohmann::json{{"sex", "男"}}));
    EXPECT_EQ(app.profile->sex, "女"); // refused: nothing stored
    EXPECT_TRUE(app.shows("保存失败"));
}

TEST_F(EditorsTest, SexCardPositionFollowsTheScreenWidth) {
    const std::pair<platform::Size, platform::Point> cases[] = {{{320, 568}, {7, 160}},
                                                                {{414, 736}, {55, 280}}};
    for (auto [size, origin] : cases) {
        platform::Screen::main().setSize(size, 2);
        showProfile();
        auto card = openCard<SexView>(2);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->frame().origin, origin) << size.width;
        ASSERT_TRUE(platform::Inspector::tap(cardButton("sexClose")));
        EXPECT_FALSE(platform::Inspector::find<SexView>());
    }
}

TEST_F(EditorsTest, LifeStagePickerMarksTheStoredStageAndSendsOnlyOnSave) {
    app.profile->step = "恋爱中";
    showProfile();
    choose(5);
    auto picker = std::dynamic_pointer_cast<StepController>(app.nav->topViewController());
    ASSERT_TRUE(picker);
    auto list = choices();
    ASSERT_TRUE(list);
    auto marked = [&] {
        std::vector<std::string> rows;
        for (auto& cell : list->visibleCells()) {
            auto texts = textsIn(*cell);
            if (idIn(*cell, "choiceMark") && texts.size() == 1) rows.push_back(*texts.begin());
        }
        return rows;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"恋爱中"});
    ASSERT_TRUE(pressRow(*list, {0, 0}));
    app.window->layoutIfNeeded();
    const std::string first = choiceText(0);
    EXPECT_EQ(marked(), std::vector<std::string>{first});
    EXPECT_TRUE(app.peer.requests("IF00021008").empty());
    ASSERT_TRUE(save());
    EXPECT_EQ(firstUpdate(), (nlohmann::json{{"step", first}}));
    EXPECT_EQ(app.profile->step, first);
    EXPECT_EQ(app.nav->topViewController(), page);
}

TEST_F(EditorsTest, PickerSavedWithoutAnyChoiceSendsAndStoresNothing) {
    showProfile();
    for (int row : {3, 5}) {
        choose(row);
        auto picker = std::dynamic_pointer_cast<ChoiceListController>(app.nav->topViewController());
        ASSERT_TRUE(picker) << row;
        ASSERT_TRUE(save());
        EXPECT_TRUE(app.env.runUntilIdle());
        EXPECT_EQ(app.nav->topViewController(), picker);
        ASSERT_TRUE(back());
        app.advanceHalfSecond();
    }
    EXPECT_TRUE(app.peer.requests("IF00021008").empty());
    EXPECT_EQ(app.profile->career, "");
    EXPECT_EQ(app.profile->step, "");
}

// The chosen row carries one check mark, at the right edge in both pickers: all the ink right of
// the row's text fits in one mark's width, 15 pt from the row's end.
TEST_F(EditorsTest, TheChosenRowShowsOneCheckMarkAtTheRightEdge) {
    showProfile();
    std::vector<std::pair<int, int>> marks;
    for (int picker : {3, 5}) {
        SCOPED_TRACE(picker);
        choose(picker);
        ASSERT_TRUE(std::dynamic_pointer_cast<ChoiceListController>(app.nav->topViewController()));
        auto list = choices();
        ASSERT_TRUE(list);
        ASSERT_TRUE(pressRow(*list, {0, 2}));
        app.advanceHalfSecond();
        app.window->layoutIfNeeded();
        // The columns with ink in the row's last 80 pt, counted from the row's end.
        auto inkColumns = [&](int row) {
            auto cell = list->cellForRowAtIndexPath({0, row});
            EXPECT_TRUE(cell && platform::Inspector::isVisible(*cell)) << row;
            if (!cell) return std::pair{0, -1};
            const auto box = cell->convertRect_toView(cell->bounds(), nullptr);
            const auto shot = platform::ViewRenderer::render(*app.window);
            int first = 0, last = -1;
            for (int x = int(box.maxX()) - 80; x < int(box.maxX()); ++x)
                for (int y = int(box.minY()) + 2; y < int(box.maxY()) - 2; ++y) {
                    auto pixel = shot->pixelAt(x, y);
                    if (pixel.red + pixel.green + pixel.blue > 2.7) continue; // the row's white
                    if (last < first) first = x;
                    last = x;
                    break;
                }
            return std::pair{int(box.maxX()) - first, int(box.maxX()) - last};
        };
        auto [fromEnd, toEnd] = inkColumns(2);
        EXPECT_GE(fromEnd, toEnd) << "no check mark drawn";
        EXPECT_LE(fromEnd - toEnd + 1, 16)
            << "ink from " << fromEnd << " to " << toEnd << " pt before the end";
        EXPECT_GE(toEnd, 15);
        EXPECT_LE(fromEnd, 31);
        marks.push_back({fromEnd, toEnd});
        auto [otherFrom, otherTo] = inkColumns(1);
        EXPECT_LT(otherFrom, otherTo) << "an unchosen row shows a mark";
        ASSERT_TRUE(back());
        app.advanceHalfSecond();
    }
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], marks[1]) << "the profession's mark and the life stage's stand apart";
}

// A card hides the navigation bar (not animated) and dims the page where it stands: nothing under
// it moves, and a tap where the bar's back arrow was closes the card instead of leaving the page.
// The bar comes back with the page as the card goes.
TEST_F(EditorsTest, ACardHidesTheBarAndDimsThePageWhereItStands) {
    showProfile();
    auto back = platform::Inspector::findId("navBack");
    ASSERT_TRUE(back);
    const auto arrow = platform::Inspector::tapPoint(*back);
    auto headBox = [] {
        auto head = platform::Inspector::findText("头像");
        return head ? head->convertRect_toView(head->bounds(), nullptr) : platform::Rect{};
    };
    const auto before = headBox();
    ASSERT_TRUE(platform::Inspector::findText("个人资料"));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        choose(row);
        ASSERT_TRUE(platform::Inspector::find<BirthdayView>() || platform::Inspector::find<SexView>());
        EXPECT_TRUE(app.nav->isNavigationBarHidden());
        EXPECT_FALSE(platform::Inspector::findText("个人资料"));
        EXPECT_FALSE(platform::Inspector::findId("navBack"));
        EXPECT_FALSE(app.nav->navigationBar()->isAnimating());
        EXPECT_EQ(headBox(), before);

        ASSERT_TRUE(platform::Inspector::tapAt(arrow));
        app.advanceHalfSecond();
        EXPECT_FALSE(platform::Inspector::find<BirthdayView>() || platform::Inspector::find<SexView>());
        EXPECT_EQ(app.nav->topViewController(), page);
        EXPECT_TRUE(platform::Inspector::findText("个人资料"));
        EXPECT_EQ(headBox(), before);
    }
    // A save brings the bar back as the card goes, before the answer.
    choose(2);
    ASSERT_TRUE(save());
    EXPECT_FALSE(app.nav->isNavigationBarHidden());
    EXPECT_EQ(headBox(), before);
    answered(1);
}

// The sex choices read as radio buttons: an empty ring for each choice not taken, a ring with a
// green dot for the one taken.
TEST_F(EditorsTest, SexChoicesReadAsRadioButtons) {
    app.profile->sex = "女";
    showProfile();
    ASSERT_TRUE(openCard<SexView>(2));
    const platform::test::ScreenPixels shot;
    auto centre = [&](const std::shared_ptr<platform::Button>& choice) {
        const auto box = choice->convertRect_toView(choice->bounds(), nullptr);
        return platform::Rect{box.midX() - 3, box.midY() - 3, 6, 6};
    };
    const auto white = platform::Color::rgb(255, 255, 255), green = platform::Color::rgb(57, 180, 74);
    for (const char* unchosen : {"sexMaleMark", "sexSecretMark"}) {
        ASSERT_TRUE(cardButton(unchosen));
        EXPECT_EQ(shot.count(centre(cardButton(unchosen)), white, 0.08), 36) << "an empty ring";
    }
    ASSERT_TRUE(cardButton("sexFemaleMark"));
    EXPECT_EQ(shot.count(centre(cardButton("sexFemaleMark")), green, 0.08), 36) << "the dot of the choice";
}

} // namespace
} // namespace veltrox::test
