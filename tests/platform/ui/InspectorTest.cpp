/*
 * Checks the inspector, which looks at a live view tree the way a user would: it prints the screen
 * as text, finds views, sends taps, strokes and holds, and marks what cannot be read or reached.
 * Each test builds a small screen in the rig's window, then compares the inspector's answers, or
 * what the event handlers recorded, with what a person would see or cause. Tests that ask for
 * marks run a layout pass after building the screen, so frames are settled when they are judged.
 * Two of the tests walk a table of cases and show a fresh screen for each.
 */
#include "UiRig.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewRenderer.h"

#include <functional>
#include <gtest/gtest.h>

namespace platform::test {
namespace {

class InspectorTest : public testing::Test {
protected:
    UiRig rig;
};

// Makes a picture of one flat colour, filled from edge to edge. A few pixels are enough, since
// stretching a flat colour changes nothing in it.
std::shared_ptr<Image> solid(Size size, Color color) {
    Canvas canvas(size);
    canvas.setFillColor(color);
    canvas.fillRect({{0, 0}, size});
    return canvas.makeImage();
}

TEST_F(InspectorTest, PrintsTheVisibleScreen) {
    auto screen = ViewController::create();
    screen->setTitle("设置");
    int edits = 0;
    auto owner = std::make_shared<int>(0);
    screen->navigationItem()->setRightBarButtonItem(
        BarButtonItem::create("编辑", owner, [&](BarButtonItem&) { ++edits; }));
    auto nav = NavigationController::create(screen);
    rig.show(nav);
    auto label = Label::create({16, 20, 200, 20}, "昵称");
    auto hiddenLabel = Label::create({16, 50, 200, 20}, "看不见");
    hiddenLabel->setHidden(true);
    // Starts at y = 900, below the bottom of the window, so it is out of sight without being
    // hidden.
    auto offscreen = Label::create({16, 900, 200, 20}, "屏幕外");
    auto button = Button::create(ButtonType::Custom, {16, 80, 200, 40});
    button->setTitle("退出登录");
    button->setEnabled(false);
    // The list's element type is spelled out because labels and a button have no common type the
    // loop could deduce.
    for (auto v : std::initializer_list<std::shared_ptr<View>>{label, hiddenLabel, offscreen, button})
        screen->view()->addSubview(v);
    // The hidden and the offscreen label are missing, while the disabled button stays listed with
    // its state: a user can still see it.
    EXPECT_EQ(Inspector::screenText(), "nav: \"设置\" [编辑]\n"
                                       "\"昵称\"\n"
                                       "[退出登录] (disabled)\n");
    EXPECT_TRUE(Inspector::tapText("编辑"));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Inspector::findText("看不见"), nullptr);
    EXPECT_EQ(Inspector::findText("屏幕外"), nullptr);
    // The match is the button itself, not some inner view that draws its title.
    EXPECT_EQ(Inspector::findText("退出登录"), button);
}

TEST_F(InspectorTest, ACoveringViewTakesTheTap) {
    auto screen = ViewController::create();
    rig.show(screen);
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    auto button = Button::create(ButtonType::Custom, {0, 100, 375, 44});
    button->setTitle("登录");
    button->addTarget(owner, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen->view()->addSubview(button);
    // Added to the window after the screen, so it lies in front. It has no background: it blocks
    // touches without changing what is seen.
    auto cover = View::create(rig.window->bounds());
    rig.window->addSubview(cover);
    EXPECT_FALSE(Inspector::tapText("登录")); // the cover takes it and does nothing with it
    EXPECT_EQ(taps, 0);
    // The screen says so, though the cover shows nothing.
    EXPECT_EQ(Inspector::coverOf(*button), cover);
    // The line gives the covering view's frame in whole points and names the text it blocks, so
    // the expected string is built from the window's real size.
    EXPECT_NE(Inspector::screenText().find(
                  "over: View (0,0 " + std::to_string(int(rig.window->bounds().width())) + "x" +
                  std::to_string(int(rig.window->bounds().height())) + ") takes the taps on \"登录\""),
              std::string::npos)
        << Inspector::screenText();
    // With interaction off, touches pass through the cover to the button, so the warning must
    // vanish along with the obstacle.
    cover->setUserInteractionEnabled(false);
    EXPECT_EQ(Inspector::coverOf(*button), nullptr);
    EXPECT_EQ(Inspector::screenText().find("over:"), std::string::npos);
    EXPECT_TRUE(Inspector::tapText("登录"));
    EXPECT_EQ(taps, 1);
}

TEST_F(InspectorTest, MarksWhatAUserCannotReadOrReach) {
    using Kind = Inspector::Mark::Kind;
    // Shared by the button cases, which differ only in frame and title colour.
    auto titled = [](Rect frame, const char* title, Color colour) {
        auto b = Button::create(ButtonType::Custom, frame);
        b->setTitle(title);
        b->setTitleColor(colour);
        return b;
    };
    const Color green = Color::rgb(57, 180, 74);
    // A label in `ink` on the white screen, under a view filled with `front` over the whole window.
    auto underAView = [](Color ink, Color front) {
        // Captures by value because the returned builder runs after underAView has returned;
        // references to its parameters would dangle by then.
        return [=](View& s, Window& w) {
            auto l = Label::create({10, 100, 120, 20}, "标记重新获取");
            l->setTextColor(ink);
            s.addSubview(l);
            auto cover = View::create(w.bounds());
            cover->setBackgroundColor(front);
            s.addSubview(cover);
        };
    };
    // A case adds views to a white screen and lists the marks expected on views whose text
    // contains "标记". An empty list means that no such view may be marked.
    struct Case {
        const char* what;
        std::function<void(View& screen, Window& window)> build;
        std::vector<Kind> marks; // of the view showing "标记"
    };
    const Case cases[] = {
        {"a label that fits",
         [](View& s, Window&) {
             s.addSubview(Label::create({10, 100, 200, 20}, "标记"));
         },
         {}},
        {"an ellipsised label",
         [](View& s, Window&) {
             // The text needs more than 40 points on one line, so its end gives way to an
             // ellipsis.
             s.addSubview(Label::create({10, 100, 40, 20}, "标记：1234567890"));
         },
         {Kind::Cut}},
        {"lines that do not fit its height",
         [](View& s, Window&) {
             auto l = Label::create({10, 100, 60, 20}, "标记 第一行 第二行 第三行");
             // Zero lifts the limit on lines, so the text wraps at 60 points and grows past the 20
             // points of height.
             l->setNumberOfLines(0);
             s.addSubview(l);
         },
         {Kind::Cut}},
        {"a label running out of a clipping box",
         [](View& s, Window&) {
             // The label's own frame is wide enough; it is the clipping parent, 30 points wide,
             // that cuts the text.
             auto box = View::create({10, 100, 30, 30});
             box->setClipsToBounds(true);
             auto l = Label::create({0, 0, 200, 30}, "标记标记标记");
             box->addSubview(l);
             s.addSubview(box);
         },
         {Kind::Cut}},
        {"a label running off the window",
         [](View& s, Window& w) {
             // Only the first 20 of its 200 points lie inside the window.
             s.addSubview(Label::create({w.bounds().width() - 20, 100, 200, 20}, "标记"));
         },
         {Kind::Cut}},
        {"a label running off the side of a list that scrolls up and down",
         [](View& s, Window& w) {
             auto list = ScrollView::create({0, 64, w.bounds().width(), 300});
             // The content is as wide as the list and taller than it, so it scrolls up and down
             // only.
             list->setContentSize({w.bounds().width(), 900});
             // Below the visible part, but within the 900 points that can be scrolled, so it must
             // not be marked; the single mark expected here belongs to the next label.
             list->addSubview(Label::create({10, 700, 1000, 20}, "标记在列表下方，滚动可见"));
             list->addSubview(
                 Label::create({w.bounds().width() - 40, 10, 600, 20}, "标记：入冬以来雨雪天气增多"));
             s.addSubview(list);
         },
         {Kind::Cut}},
        {"a button half outside the window",
         [&](View& s, Window& w) {
             // Starts 30 points from the right edge and is 60 wide, so half of it is out of reach.
             s.addSubview(titled({w.bounds().width() - 30, 100, 60, 40}, "标记", green));
         },
         {Kind::Outside}},
        {"a button under a clear view that takes taps",
         [&](View& s, Window&) {
             s.addSubview(titled({10, 100, 80, 40}, "标记", green));
             // Draws nothing but spans the whole button, and a plain view takes touches by
             // default.
             s.addSubview(View::create({0, 0, 200, 300}));
         },
         {Kind::Covered}},
        {"a button half under a bar",
         [&](View& s, Window&) {
             s.addSubview(titled({10, 100, 80, 40}, "标记", green));
             // The bar starts at y = 130 and the button ends at 140, so a strip of 10 points is
             // enough to count as covered.
             auto bar = View::create({0, 130, 200, 49});
             bar->setBackgroundColor(Color::white(0.97));
             s.addSubview(bar);
         },
         {Kind::Covered}},
        {"a button under an alert",
         [&](View& s, Window&) {
             // The same button as before, but what lies over it is an alert, and that earns no
             // mark.
             s.addSubview(titled({10, 100, 80, 40}, "标记", green));
             auto alert = Alert::create("提示", "确定？");
             alert->addButton("确定");
             alert->show();
         },
         {}},
        {"white on white",
         [&](View& s, Window&) {
             // A button title in the colour of its background is reported as Unseen, while the
             // label in the next case, just as white, is reported as Undrawn.
             s.addSubview(titled({10, 100, 80, 40}, "标记", Color::white()));
         },
         {Kind::Unseen}},
        {"a label in the colours under it",
         [](View& s, Window&) {
             auto l = Label::create({10, 100, 80, 20}, "标记");
             l->setTextColor(Color::white());
             s.addSubview(l);
         },
         {Kind::Undrawn}},
        {"a label with no room draws nothing",
         [](View& s, Window&) {
             // Neither the box nor the label has any size, so there is no room for a single glyph.
             auto box = View::create({10, 100, 0, 0});
             box->addSubview(Label::create({}, "标记"));
             s.addSubview(box);
         },
         {Kind::Undrawn}},
        {"a label under a picture laid over the screen is covered, not undrawn",
         [](View& s, Window&) {
             s.addSubview(Label::create({10, 100, 80, 20}, "标记"));
             // The picture spans x 0 to 120 and y 90 to 130, which takes in the whole label. Text
             // hidden by something in front is a different matter from text that fails to draw.
             s.addSubview(ImageView::create({0, 90, 120, 40}, solid({4, 4}, Color::rgb(200, 200, 200))));
         },
         {}},
        {"a label partly under a picture still shows the rest",
         [](View& s, Window&) {
             s.addSubview(Label::create({10, 100, 80, 20}, "标记"));
             // Ends at x = 22 while the label starts at 10, so only the first 12 of its 80 points
             // are hidden.
             s.addSubview(ImageView::create({0, 90, 22, 40}, solid({4, 4}, Color::rgb(200, 200, 200))));
         },
         {}},
        {"a label mostly under a card laid over the screen is covered, not undrawn",
         [](View& s, Window&) {
             s.addSubview(Label::create({10, 100, 80, 20}, "标记"));
             // Starts 4 points below the label's top and hides the other 16 of its 20 points.
             auto card = View::create({0, 104, 120, 80});
             card->setBackgroundColor(Color::white());
             s.addSubview(card);
         },
         {}},
        // A dimming veil (an alert's, a sheet's) lets through less contrast than it found: what shows
        // through it is drawn all the same, and what is drawn in the colours under it still is not.
        // What an opaque view hides is left out.
        {"a faint label under a half-transparent dimming view is read through it",
         underAView(Color::rgb(200, 200, 200), Color::black().withAlpha(0.5)),
         {}},
        {"a label in the colours under it stays undrawn under a dimming view",
         underAView(Color::white(), Color::black().withAlpha(0.5)),
         {Kind::Undrawn}},
        {"a faint label under an opaque view is left out",
         underAView(Color::rgb(200, 200, 200), Color::rgb(80, 80, 80)),
         {}},
        {"white words on a dark box a tenth into its fade-in are judged once it has settled",
         [&](View& s, Window&) {
             auto box = View::create({10, 100, 100, 30});
             box->setBackgroundColor(Color::white(0.2));
             auto l = Label::create({5, 5, 80, 20}, "标记");
             l->setTextColor(Color::white());
             box->addSubview(l);
             box->setAlpha(0);
             // Added while fully transparent; the fade to full opacity then runs for a second, and
             // the clock stops at a tenth of it. Judged at that moment, the box and its words
             // would both be nearly invisible.
             s.addSubview(box);
             View::animate({.duration = 1.0}, [&] { box->setAlpha(1); });
             rig.env.advance(0.1);
         },
         {}},
        {"a character no font has",
         [](View& s, Window&) {
             // The last character is a private-use code point, which has no standard glyph.
             s.addSubview(Label::create({10, 100, 200, 20}, "标记\U0010FFFD"));
         },
         {Kind::NoGlyph}},
        {"a sign the system font draws blank, drawn from another font",
         [](View& s, Window&) {
             s.addSubview(Label::create({10, 100, 200, 20}, "标记：最高气温8℃"));
         },
         {}},
        {"a clear tap area over a picture draws nothing and is fine",
         [&](View& s, Window&) {
             s.addSubview(Button::create(ButtonType::Custom, {10, 100, 80, 40}));
         },
         {}},
    };
    for (const auto& c : cases) {
        auto screen = ViewController::create();
        rig.show(screen);
        // Several cases depend on this white ground, such as the white title that must blend into
        // it.
        screen->view()->setBackgroundColor(Color::white());
        c.build(*screen->view(), *rig.window);
        // Frames and text must be laid out before they are judged.
        rig.window->layoutIfNeeded();
        std::vector<Kind> kinds;
        std::string lines;
        for (auto& mark : Inspector::marks()) {
            lines += mark.line() + "\n";
            // Marks on other views, such as a cover or a card, do not count towards the case, but
            // their lines are still gathered so that a failure prints the whole picture.
            if (mark.view->displayedText().find("标记") != std::string::npos) kinds.push_back(mark.kind);
        }
        EXPECT_EQ(kinds, c.marks) << c.what << "\n" << lines;
        // Hides windows a case has opened, such as the alert's, which would otherwise lie over the
        // screens of the cases that follow.
        for (auto& w : Application::shared().windows())
            if (w != rig.window) w->setHidden(true);
    }
}

TEST_F(InspectorTest, TapRecognisersFireBeforeTheSuperviewsTap) {
    auto screen = ViewController::create();
    rig.show(screen);
    auto banner = View::create({0, 0, 375, 50});
    banner->setAccessibilityIdentifier("banner");
    int taps = 0;
    auto tap = TapGestureRecognizer::create(banner, [&](GestureRecognizer& g) {
        ++taps;
        EXPECT_EQ(g.state(), GestureState::Ended);
        // A tap on a view lands at its middle, here (187.5, 25) in a banner of 375 by 50, and the
        // position is given in the banner's own coordinates.
        EXPECT_EQ(g.locationInView(g.view().get()), (Point{187.5, 25}));
    });
    banner->addGestureRecognizer(tap);
    screen->view()->addSubview(banner);
    EXPECT_TRUE(Inspector::tap(Inspector::findId("banner")));
    EXPECT_EQ(taps, 1);
    tap->setEnabled(false);
    // With its only recogniser off, nothing on the banner reacts, and the tap reports that it
    // reached nothing.
    EXPECT_FALSE(Inspector::tap(banner));
    EXPECT_EQ(taps, 1);
}

// A stroke drives the pan recogniser of the view or of a superview, in the view's coordinates:
// down at the first point, through the middle ones, up at the last.
TEST_F(InspectorTest, AStrokeRunsThePanFromDownToUp) {
    auto screen = ViewController::create();
    rig.show(screen);
    auto pad = View::create({20, 100, 200, 200});
    auto inner = View::create({10, 10, 50, 50});
    pad->addSubview(inner);
    screen->view()->addSubview(pad);
    std::vector<std::pair<GestureState, Point>> seen;
    auto pan = PanGestureRecognizer::create(
        pad, [&](GestureRecognizer& g) { seen.emplace_back(g.state(), g.locationInView(g.view().get())); });
    pad->addGestureRecognizer(pan);

    // The points are in the inner view's coordinates, but the recogniser sits on the pad, 10
    // points up and to the left. The last point, (20, 30), therefore arrives as (30, 40).
    EXPECT_TRUE(Inspector::stroke(inner, {{0, 0}, {5, 5}, {20, 30}}));
    const std::vector<std::pair<GestureState, Point>> expected = {
        {GestureState::Began, {10, 10}}, {GestureState::Changed, {15, 15}}, {GestureState::Ended, {30, 40}}};
    EXPECT_EQ(seen, expected);

    // Without a pan that begins, or on a hidden view, nothing is drawn.
    seen.clear();
    // Two separate refusals: a disabled recogniser on a visible pad, then an enabled one on a
    // hidden pad.
    pan->setEnabled(false);
    EXPECT_FALSE(Inspector::stroke(pad, {{0, 0}, {10, 0}}));
    pan->setEnabled(true);
    pad->setHidden(true);
    EXPECT_FALSE(Inspector::stroke(pad, {{0, 0}, {10, 0}}));
    EXPECT_TRUE(seen.empty());
}

// A finger held on a scroll view keeps it dragging, where it stands, until it is let go.
TEST_F(InspectorTest, AHeldFingerKeepsAScrollViewDraggingUntilReleased) {
    auto screen = ViewController::create();
    rig.show(screen);
    auto pages = ScrollView::create({0, 0, 375, 200});
    // Three pages wide and resting on the second, so a drift in either direction would show in the
    // offset.
    pages->setContentSize({3 * 375.0, 200});
    pages->setContentOffset({375, 0});
    screen->view()->addSubview(pages);
    Inspector::hold(pages);
    EXPECT_TRUE(pages->isDragging());
    // The finger never moved, so letting go starts no deceleration and the offset stays at one
    // page.
    Inspector::release(pages);
    EXPECT_FALSE(pages->isDragging());
    EXPECT_FALSE(pages->isDecelerating());
    EXPECT_EQ(pages->contentOffset(), (Point{375, 0}));
    // A scroll view that may not scroll does not start dragging under a held finger.
    pages->setScrollEnabled(false);
    Inspector::hold(pages);
    EXPECT_FALSE(pages->isDragging());
}

TEST_F(InspectorTest, HiddenOrNonInteractiveViewsReachNothing) {
    auto screen = ViewController::create();
    rig.show(screen);
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    auto button = Button::create(ButtonType::Custom, {0, 100, 100, 44});
    button->setTitle("确定");
    button->addTarget(owner, ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    screen->view()->addSubview(button);
    button->setHidden(true);
    EXPECT_FALSE(Inspector::tapText("确定"));
    button->setHidden(false);
    button->setUserInteractionEnabled(false);
    // The button is visible again here, so only the interaction flag keeps the tap out.
    EXPECT_FALSE(Inspector::tap(button));
    // The middle of the button, 22 points below its top at y = 100, tapped as a bare point: that
    // way in is closed too.
    EXPECT_FALSE(Inspector::tapAt({50, 122}));
    EXPECT_EQ(taps, 0);
}

// A list whose frame runs past what shows of it (the whole screen's height under a bar) never
// scrolls its last rows into sight, unless its bottom inset makes up for the difference.
TEST_F(InspectorTest, MarksATableRunningPastWhatShowsOfIt) {
    using Kind = Inspector::Mark::Kind;
    auto screen = ViewController::create();
    rig.show(screen);
    const double w = rig.window->bounds().width(), h = rig.window->bounds().height();
    // The page is h - 113 points high and the table h - 64, so the table runs 49 points past it:
    // the figure the mark quotes.
    auto page = View::create({0, 64, w, h - 64 - 49}); // between the bars
    page->setClipsToBounds(true);
    screen->view()->addSubview(page);
    auto table = TableView::create({0, 0, w, h - 64}); // the height under the top bar
    page->addSubview(table);
    rig.window->layoutIfNeeded();
    auto marks = Inspector::marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, Kind::OutOfReach);
    EXPECT_EQ(marks[0].view, table);
    EXPECT_NE(marks[0].line().find("runs 49 pt past"), std::string::npos) << marks[0].line();

    // An inset of 49 at the bottom lets the last rows scroll up into the visible part, which makes
    // up for the overrun.
    table->setContentInset({0, 0, 49, 0});
    EXPECT_TRUE(Inspector::marks().empty());
    table->setContentInset({});
    // The other remedy: without the inset, a frame that fits the page also clears the mark.
    table->setFrame(page->bounds());
    EXPECT_TRUE(Inspector::marks().empty());
    // Now 113 points past the page, and past the window as well, since the page itself starts 64
    // points down.
    table->setFrame({0, 0, w, h}); // past the window too: one mark says it
    marks = Inspector::marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, Kind::OutOfReach);
}

// A tab's badge is drawn as a red disc at the top right of its item, its text in white; a badge
// the bar lists that nothing shows is marked.
TEST_F(InspectorTest, ATabsBadgeIsDrawnAndMarkedWhenHidden) {
    auto news = ViewController::create(), find = ViewController::create();
    news->tabBarItem()->setTitle("资讯");
    find->tabBarItem()->setTitle("发现");
    auto tabs = TabBarController::create();
    tabs->setViewControllers({news, find});
    rig.show(tabs);
    // Set while the bar is already on screen, so the badge has to reach a live item.
    find->tabBarItem()->setBadgeValue("1");
    rig.window->layoutIfNeeded();
    EXPECT_NE(Inspector::screenText().find("[发现 (1)]"), std::string::npos) << Inspector::screenText();
    // The message is evaluated only on failure, when there is at least one mark to take the front
    // of.
    EXPECT_TRUE(Inspector::marks().empty()) << Inspector::marks().front().line();

    auto bar = Inspector::find<TabBar>();
    ASSERT_NE(bar, nullptr);
    // The button's frame is in the bar's coordinates; the pixels are read from a picture of the
    // whole window, so it is converted first.
    const Rect item = bar->convertRect_toView(bar->buttons()[1]->frame(), rig.window.get());
    auto shot = ViewRenderer::render(*rig.window);
    int red = 0, white = 0;
    // Scans the right half of the item, 22 points down from its top, where the badge belongs.
    for (int y = int(item.y()); y < int(item.y() + 22); ++y)
        for (int x = int(item.midX()); x < int(item.maxX()); ++x) {
            Color c = shot->pixelAt(x, y);
            // The limits are loose enough to count shades of red near the disc's edge as well as
            // the pure colour.
            if (c.red > 0.9 && c.green < 0.35 && c.blue < 0.35) ++red;
            if (c.red > 0.9 && c.green > 0.9 && c.blue > 0.9) ++white;
        }
    EXPECT_GT(red, 150) << "a red disc right of the item's middle, at its top";
    EXPECT_GT(white, 3) << "with its text in white";

    auto over = View::create({item.midX(), item.y(), item.width() / 2, 24});
    over->setBackgroundColor(Color::white());
    // Lets touches through, so the tab is not also marked as covered and the lost badge is the
    // only finding.
    over->setUserInteractionEnabled(false);
    rig.window->addSubview(over);
    auto marks = Inspector::marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, Inspector::Mark::Kind::Undrawn);
    EXPECT_NE(marks[0].line().find("\"发现 (1)\""), std::string::npos) << marks[0].line();
}

// A countdown digit in a line shorter than its font asks (font 21 in 20 points, at the top of the
// window): its line's room runs past the window, its glyphs do not. Moved up, the glyphs run out.
TEST_F(InspectorTest, TextIsCutWhereItsInkRunsOutNotItsLinesRoom) {
    auto screen = ViewController::create();
    rig.show(screen);
    const double right = rig.window->bounds().width() - 20;
    // Begins 20 points from the right edge and is 15 wide, so it fits sideways and only the top
    // edge is in question.
    auto digit = Label::create({right, 0, 15, 20}, "6");
    digit->setFont(Font::systemFont(21));
    screen->view()->addSubview(digit);
    rig.window->layoutIfNeeded();
    auto marks = Inspector::marks();
    // Reading the front is fine here, because the message is built only when the list is not
    // empty.
    EXPECT_TRUE(marks.empty()) << marks.front().line();
    // Eight points up, the top of the digit itself crosses the window's edge, and the same label
    // now counts as cut.
    digit->setFrame({right, -8, 15, 20});
    marks = Inspector::marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front().kind, Inspector::Mark::Kind::Cut);
}

// What lies wholly under an opaque view drawn in front of it is not on the screen; what shows in
// part, or through a translucent view, is; a view's own opaque content does not hide it.
TEST_F(InspectorTest, WhatAnOpaqueViewHidesIsNotListed) {
    // The pen's tray spans y 100 to 144. The first band, 90 to 170, hides all of it; the second
    // starts at 120 and leaves the top 20 points in sight; the third lies like the first but lets
    // half the light through.
    struct Case {
        const char* what;
        Rect band;
        Color colour;
        bool listed;
    };
    const Case cases[] = {
        {"wholly under an opaque band", {0, 90, 320, 80}, Color::white(), false},
        {"half under it", {0, 120, 320, 80}, Color::white(), true},
        {"under a translucent band", {0, 90, 320, 80}, Color::white().withAlpha(0.5), true},
    };
    for (const auto& c : cases) {
        auto screen = ViewController::create();
        rig.show(screen);
        auto tray = View::create({0, 100, 320, 44});
        auto pen = Button::create(ButtonType::Custom, {10, 0, 44, 44});
        pen->setTitle("红笔");
        pen->setBackgroundColor(Color::rgb(240, 70, 70)); // its own opaque face
        tray->addSubview(pen);
        screen->view()->addSubview(tray);
        // Added after the tray, so it is drawn in front of the pen; the other way round it would
        // hide nothing.
        auto band = View::create(c.band);
        band->setBackgroundColor(c.colour);
        screen->view()->addSubview(band);
        rig.window->layoutIfNeeded();
        const std::string text = Inspector::screenText();
        // The printed text and the search must agree on what is on the screen, so each case checks
        // both.
        EXPECT_EQ(text.find("红笔") != std::string::npos, c.listed) << c.what << "\n" << text;
        EXPECT_EQ(Inspector::findText("红笔") != nullptr, c.listed) << c.what;
    }
}

} // namespace
} // namespace platform::test
