// Channel management: the two grids, taps moving channels between them, drags exchanging the
// user's channels, saving, and the news tab's way in and its rebuild.
#include "tests/app/News/NewsRig.h"

#include "News/ColumnManageController.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

ColumnInfo column(const std::string& id, int64_t type = 2, const std::string& label = "0") {
    ColumnInfo c;
    c.columnId = id;
    c.name = "频道" + id;
    c.type = type;
    c.label = label;
    return c;
}

class Recorder : public ColumnManageControllerDelegate {
public:
    void updateColumn() override { ++updates; }
    int updates = 0;
};

class ColumnManageTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }
    void open(std::vector<ColumnInfo> mine, std::vector<ColumnInfo> offered) {
        rig.app.showInTab(platform::ViewController::create());
        manage = ColumnManageController::create();
        ColumnList list;
        list.addColumnList = std::move(mine);
        list.notAddColumnList = std::move(offered);
        manage->myColumnList = list;
        manage->delegate = recorder;
        rig.app.push(manage);
    }
    // The buttons of the user's grid (tags from 1000) or the offered one (from 2000) as the
    // screen shows them, in reading order.
    static std::vector<std::shared_ptr<platform::Button>> grid(int firstTag) {
        std::vector<std::shared_ptr<platform::Button>> buttons;
        for (auto& button : platform::Inspector::findAll<platform::Button>())
            if (button->tag() >= firstTag && button->tag() < firstTag + 1000) buttons.push_back(button);
        std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
            return std::pair{a->frame().y(), a->frame().x()} < std::pair{b->frame().y(), b->frame().x()};
        });
        return buttons;
    }
    static std::vector<std::shared_ptr<platform::Button>> myButtons() { return grid(1000); }
    static std::vector<std::shared_ptr<platform::Button>> offeredButtons() { return grid(2000); }
    // The button of channel `id`.
    static std::shared_ptr<platform::Button> channel(const std::string& id) {
        return std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId("column" + id));
    }
    static bool tapBack() { return platform::Inspector::tap(platform::Inspector::findId("navBack")); }
    // The titles of a grid's buttons in reading order.
    static std::vector<std::string> titles(const std::vector<std::shared_ptr<platform::Button>>& buttons) {
        std::vector<std::string> out;
        for (auto& b : buttons)
            out.push_back(b->title());
        return out;
    }
    static std::vector<std::string> shownOrder() { return titles(myButtons()); }
    static std::vector<std::string> offeredOrder() { return titles(offeredButtons()); }
    platform::Point inWindow(const std::shared_ptr<platform::Button>& button) const {
        auto local = button->bounds().center();
        return button->convertPoint_toView(local, nullptr);
    }
    // Waits for the count of saves, then for the loop to come to rest: the reply has landed and a
    // further save, had one been sent, would be counted.
    bool waitForSaves(size_t count) {
        return rig.app.waitFor([&] { return rig.app.peer.requests("IF00021006").size() >= count; }) &&
               rig.app.env.runUntilIdle() && (rig.app.advanceHalfSecond(), true);
    }

    NewsRig rig; // declared first: the screens below go before the app
    std::shared_ptr<ColumnManageController> manage;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ColumnManageTest, TheGridPitchFollowsThePixelWidth) {
    struct Case {
        double points, scale;
        size_t index;
        double dx, dy;
    } cases[] = {{375, 2, 4, 0, 40}, {320, 2, 3, 222, 0}, {414, 3, 3, 312, 0}};
    for (const auto& c : cases) {
        platform::Screen::main().setSize({c.points, 667}, c.scale);
        open({column("1"), column("2"), column("3"), column("4"), column("5")}, {});
        auto buttons = myButtons();
        ASSERT_EQ(buttons.size(), 5u);
        auto first = buttons[0]->frame();
        auto other = buttons[c.index]->frame();
        EXPECT_EQ(other.x() - first.x(), c.dx) << c.points;
        EXPECT_EQ(other.y() - first.y(), c.dy) << c.points;
        EXPECT_EQ(first.size, (platform::Size{68, 34}));
        rig.app.pop();
    }
    open({}, {column("6", 2, "1")});
    auto line = platform::Inspector::findId("columnLine");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame().y(), 187);
    auto more = platform::Inspector::findText("更多频道");
    ASSERT_TRUE(more);
    EXPECT_EQ(more->frame().y(), 210);
    ASSERT_EQ(offeredButtons().size(), 1u);
    EXPECT_EQ(offeredButtons()[0]->subviews().size(), 2u); // the rim and the new badge
}

TEST_F(ColumnManageTest, TheNewBadgeLeavesTheTitleUncovered) {
    auto fresh = column("8", 2, "1");
    fresh.name = "出行指南"; // four characters: the widest a pill holds
    open({column("2"), fresh}, {column("9", 2, "1")});
    rig.app.advanceHalfSecond();
    auto shot = platform::ViewRenderer::render(*rig.app.window);
    auto redIn = [&](platform::Rect area) {
        int red = 0;
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
                auto pixel = shot->pixelAt(x, y);
                red += pixel.red > 0.8 && pixel.green < 0.45 && pixel.blue < 0.5;
            }
        return red;
    };
    for (const char* id : {"column8", "column9"}) {
        auto button = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId(id));
        ASSERT_TRUE(button) << id;
        EXPECT_TRUE(platform::Inspector::findText(button->title())) << id;
        auto pill = button->convertRect_toView(button->bounds(), nullptr);
        // The title's line, centred in the pill, holds none of the badge's red; the badge shows at
        // the pill's top right corner.
        auto text = platform::TextMeasurer::current().measure(button->title(), button->titleFont(), 0, 1, 0);
        EXPECT_EQ(
            redIn({pill.midX() - text.width / 2, pill.midY() - text.height / 2, text.width, text.height}), 0)
            << id;
        EXPECT_GT(redIn({pill.maxX() - 20, pill.minY() - 10, 30, 30}), 0) << id;
    }
}

TEST_F(ColumnManageTest, TapsMoveChannelsBetweenTheGrids) {
    open({column("1", 1), column("2"), column("3"), column("4"), column("5")}, {column("7", 3)});
    ASSERT_TRUE(channel("1"));
    EXPECT_FALSE(channel("1")->isEnabled()); // fixed: green, no tap, no drag
    EXPECT_TRUE(channel("1")->gestureRecognizers().empty());

    auto frames = std::vector<platform::Rect>{};
    for (auto& b : myButtons())
        frames.push_back(b->frame());
    ASSERT_TRUE(platform::Inspector::tap(channel("2")));
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"频道1", "频道3", "频道4", "频道5"}));
    EXPECT_EQ(offeredOrder(), (std::vector<std::string>{"频道7", "频道2"}));
    // Channels three to five close the gap from their old places.
    EXPECT_EQ(channel("3")->frame(), frames[1]); // animating to its new slot
    rig.app.env.advance(0.5);
    EXPECT_EQ(channel("5")->frame(), frames[3]);

    // An offered channel of another kind joins the user's grid as a fixed one.
    ASSERT_TRUE(platform::Inspector::tap(channel("7")));
    rig.app.env.advance(0.5);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"频道1", "频道3", "频道4", "频道5", "频道7"}));
    EXPECT_EQ(offeredOrder(), (std::vector<std::string>{"频道2"}));
    EXPECT_FALSE(channel("7")->isEnabled());

    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitForSaves(1));
    EXPECT_EQ(rig.app.peer.requests("IF00021006")[0].body, (json{{"add", {"3", "4", "5"}}}));
}

TEST_F(ColumnManageTest, ADragExchangesChannelsAndTheSaveSendsTheOrderShown) {
    open({column("1", 1), column("2"), column("3"), column("4")}, {});
    auto dragged = channel("2");
    ASSERT_TRUE(dragged);
    auto press = dragged->gestureRecognizers().at(0);
    ASSERT_TRUE(press->begin(inWindow(dragged)));
    rig.app.env.advance(0.2);
    // Over channel 4, then over channel 3: two exchanges in one drag.
    auto target = inWindow(channel("4"));
    press->change(target);
    rig.app.env.advance(0.2);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"频道1", "频道4", "频道3", "频道2"}));
    target = inWindow(channel("3"));
    press->change(target);
    rig.app.env.advance(0.2);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"频道1", "频道4", "频道2", "频道3"}));
    // Over the fixed channel nothing moves, and let go there the channel goes back to its place.
    press->change(inWindow(channel("1")));
    press->cancel(); // ends like a release
    rig.app.env.advance(0.2);
    EXPECT_FALSE(dragged->frame().intersects(channel("1")->frame())) << "set down on the fixed channel";
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"频道1", "频道4", "频道2", "频道3"}));
    // The buttons' tags follow the order the channels were last shown in.
    auto tagged = myButtons();
    std::sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
    std::vector<std::string> byTag;
    for (size_t i = 0; i < tagged.size(); ++i) {
        EXPECT_EQ(tagged[i]->tag(), 1000 + int(i));
        byTag.push_back(tagged[i]->title());
    }
    EXPECT_EQ(byTag, (std::vector<std::string>{"频道1", "频道4", "频道2", "频道3"}));
    EXPECT_EQ(dragged->alpha(), 1);
    EXPECT_TRUE(dragged->transform().isIdentity()) << "set down";

    // The save sends the movable channels in the order shown (channel 1 is fixed).
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitForSaves(1));
    EXPECT_EQ(rig.app.peer.requests("IF00021006")[0].body, (json{{"add", {"4", "2", "3"}}}));
}

TEST_F(ColumnManageTest, AFailedSaveStaysForARetryAndASwipeBackSavesNothing) {
    open({column("2"), column("3")}, {});
    rig.app.peer.script("IF00021006", peer::Script::rejection("03002", "栏目不存在"));
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitForSaves(1));
    EXPECT_TRUE(rig.app.shows("栏目不存在"));
    EXPECT_EQ(rig.app.nav->topViewController(), manage);
    EXPECT_EQ(recorder->updates, 0);
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitForSaves(2));
    EXPECT_EQ(recorder->updates, 1);
    EXPECT_NE(rig.app.nav->topViewController(), manage);

    open({column("2")}, {});
    rig.app.pop();
    EXPECT_TRUE(rig.app.env.runUntilIdle());
    EXPECT_EQ(rig.app.peer.requests("IF00021006").size(), 2u);
}

TEST_F(ColumnManageTest, AfterAFailedChannelLoadNothingIsSavedAndTheTabOffersAnotherTry) {
    rig.app.peer.script("IF00021005", peer::Script::rejection("09999", "服务器繁忙，请稍后再试!"));
    rig.news = NewsController::create();
    rig.news->setStoryboard(platform::Storyboard::named("Main"), "newsController"); // as the tab bar makes it
    rig.app.showInTab(rig.news);
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.requests("IF00021005").size() == 1; }));
    EXPECT_TRUE(rig.app.env.runUntilIdle());
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(platform::Inspector::findText("频道加载失败"));
    EXPECT_TRUE(platform::Inspector::findText("重新加载"));

    // Channel management from the blank tab has nothing of the user's to save.
    ASSERT_TRUE(platform::Inspector::tapText("+"));
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(std::dynamic_pointer_cast<ColumnManageController>(rig.app.nav->topViewController()));
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(rig.app.env.runUntilIdle());
    EXPECT_EQ(rig.app.nav->topViewController(), rig.news);
    EXPECT_TRUE(rig.app.peer.requests("IF00021006").empty());

    // Another try brings the channels and their first page.
    ASSERT_TRUE(platform::Inspector::tapText("重新加载"));
    ASSERT_TRUE(rig.waitForLists(1));
    rig.app.advanceHalfSecond();
    EXPECT_FALSE(platform::Inspector::findText("频道加载失败"));
    ASSERT_TRUE(rig.pages());
    EXPECT_EQ(rig.pageViews().size(), 4u);
}

TEST_F(ColumnManageTest, TheNewsTabOpensItAndRebuildsAfterASave) {
    rig.showNews();
    rig.news->setStoryboard(platform::Storyboard::named("Main"), "newsController"); // as the tab bar makes it
    rig.app.advanceHalfSecond(); // the first load's busy overlay fades; until then it takes the taps
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("columnManageBtn")));
    rig.app.advanceHalfSecond();
    manage = std::dynamic_pointer_cast<ColumnManageController>(rig.app.nav->topViewController());
    ASSERT_TRUE(manage);
    EXPECT_EQ(manage->delegate.lock(), rig.news);
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"头条", "地铁", "本地", "娱乐"}));
    size_t fetched = rig.app.peer.requests("IF00021005").size();
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitForSaves(1));
    EXPECT_EQ(rig.app.nav->topViewController(), rig.news);
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.requests("IF00021005").size() > fetched; }));
}

} // namespace
} // namespace veltrox::test
