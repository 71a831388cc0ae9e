/*
 * Exercises the view tree from the outside: child order and ownership, frame, bounds and centre
 * arithmetic, point conversion, hit testing, deferred layout, constraints, label sizing, tint and
 * autoresizing. Tests build a small tree, change it through public setters and compare what the
 * views then report. Within a test the steps build on one another, so moving or removing one
 * changes the numbers expected after it. Most results can be read straight after the call, but
 * layout passes happen only when the rig's clock is advanced.
 */
#include "UiRig.h"
#include "tests/support/CaseName.h"

#include "platform/graphics/FixedAdvanceTextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class ViewTest : public testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so the rig exists before the body runs
    // and is torn down after it.
    UiRig rig;
};

// Reads the children back to front, the order `subviews()` keeps: a plain add goes to the end, and
// the last child is the frontmost.
std::vector<int> tags(const View& v) {
    std::vector<int> t;
    for (auto& s : v.subviews())
        t.push_back(s->tag());
    return t;
}

std::shared_ptr<View> tagged(int tag, Rect frame = {}) {
    auto v = View::create(frame);
    v->setTag(tag);
    return v;
}

TEST_F(ViewTest, SubviewOrderOperations) {
    auto root = View::create();
    auto a = tagged(1), b = tagged(2), c = tagged(3);
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview_belowSubview(c, b);
    EXPECT_EQ(tags(*root), (std::vector<int>{1, 3, 2}));
    // The view is already a child, so it is moved and not added twice: {1, 3, 2} becomes {3, 2,
    // 1}.
    root->bringSubviewToFront(a);
    EXPECT_EQ(tags(*root), (std::vector<int>{3, 2, 1}));
    root->sendSubviewToBack(a);
    EXPECT_EQ(tags(*root), (std::vector<int>{1, 3, 2}));
    // Here the moved view starts at the back. Taking it out leaves {3, 2}, and placing it just
    // above 2 gives {3, 2, 1}.
    root->insertSubview_aboveSubview(a, b);
    EXPECT_EQ(tags(*root), (std::vector<int>{3, 2, 1}));
    // The index counts from the back, so 1 puts the new view between 3 and 2.
    root->insertSubview_atIndex(tagged(4), 1);
    EXPECT_EQ(tags(*root), (std::vector<int>{3, 4, 2, 1}));
}

TEST_F(ViewTest, AddingToAnotherParentMovesTheView) {
    auto p1 = View::create(), p2 = View::create();
    auto child = tagged(7);
    p1->addSubview(child);
    // No removal comes first: adding to the second parent must itself detach the child from the
    // first, as a view has one superview at a time.
    p2->addSubview(child);
    EXPECT_TRUE(p1->subviews().empty());
    EXPECT_EQ(child->superview(), p2);
    EXPECT_EQ(p2->viewWithTag(7), child);
    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(p2->viewWithTag(7), nullptr);
}

TEST_F(ViewTest, AViewCannotContainItsAncestor) {
    auto parent = View::create(), child = View::create();
    parent->addSubview(child);
    // Both this call and the next would close a loop in the tree. They must be ignored, leaving
    // the parent a root and the child empty.
    child->addSubview(parent);
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(parent->superview(), nullptr);
}

TEST_F(ViewTest, FreeingTheParentLeavesHeldChildrenWithoutSuperview) {
    auto child = View::create();
    {
        auto parent = View::create();
        // The parent's last reference goes at the closing brace while the child is still held
        // outside, so the child's link upwards must read as null afterwards.
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

TEST_F(ViewTest, GeometryFollowsFrameBoundsAndCenter) {
    auto v = View::create({10, 20, 100, 50});
    EXPECT_EQ(v->center(), (Point{60, 45}));
    // The size stays and the origin follows: 0 - 100/2 = -50 and 0 - 50/2 = -25.
    v->setCenter({0, 0});
    EXPECT_EQ(v->frame(), Rect(-50, -25, 100, 50));
    v->setBounds({0, 0, 40, 10}); // resizes about the centre
    EXPECT_EQ(v->frame(), Rect(-20, -5, 40, 10));
    // `frame()` leaves the transform out: it still reports 40 by 10, not the doubled size.
    v->setTransform(AffineTransform::scale(2, 2));
    EXPECT_EQ(v->frame(), Rect(-20, -5, 40, 10));
}

TEST_F(ViewTest, ConvertsPointsThroughScrolledAncestors) {
    auto root = View::create({0, 0, 320, 480});
    auto scroller = View::create({10, 100, 300, 200});
    scroller->setBounds({0, 50, 300, 200}); // scrolled down by 50
    auto leaf = View::create({5, 60, 20, 20});
    root->addSubview(scroller);
    scroller->addSubview(leaf);
    // Leaf (0, 0) is (5, 60) in the scroller's coordinates. Subtracting the bounds origin (0, 50)
    // gives (5, 10), and adding the scroller's frame origin (10, 100) gives (15, 110).
    EXPECT_EQ(leaf->convertPoint_toView({0, 0}, root.get()), (Point{15, 110}));
    EXPECT_EQ(leaf->convertPoint_fromView({15, 110}, root.get()), (Point{0, 0}));
    EXPECT_EQ(root->convertPoint_toView({15, 110}, leaf.get()), (Point{0, 0}));
}

struct HitCase {
    const char* name;
    bool hidden;
    // The limit is inclusive: 0.01 can still be hit, 0.009 cannot.
    double alpha;
    bool interactive;
    // Switching interaction off on the parent shuts out its whole subtree, even a child that is
    // itself interactive.
    bool parentInteractive;
    bool reached;
};

class HitTestCases : public testing::TestWithParam<HitCase> {
protected:
    UiRig rig;
};

TEST_P(HitTestCases, OnlyVisibleInteractiveViewsAreHit) {
    const HitCase& c = GetParam();
    auto root = View::create({0, 0, 200, 200});
    auto parent = View::create({0, 0, 200, 200});
    auto target = View::create({50, 50, 50, 50});
    root->addSubview(parent);
    parent->addSubview(target);
    target->setHidden(c.hidden);
    target->setAlpha(c.alpha);
    target->setUserInteractionEnabled(c.interactive);
    parent->setUserInteractionEnabled(c.parentInteractive);
    // The point lies inside all three views, so a missed target may still yield another view. That
    // is why the check compares with the target and not with null.
    auto hit = root->hitTest({60, 60});
    EXPECT_EQ(hit == target, c.reached) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTestCases,
                         ::testing::Values(HitCase{"visible", false, 1, true, true, true},
                                           HitCase{"hidden", true, 1, true, true, false},
                                           HitCase{"transparent", false, 0.0, true, true, false},
                                           HitCase{"almost transparent", false, 0.009, true, true, false},
                                           HitCase{"faint but hittable", false, 0.01, true, true, true},
                                           HitCase{"not interactive", false, 1, false, true, false},
                                           HitCase{"parent not interactive", false, 1, true, false, false}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(ViewTest, HitTestTakesTheFrontmostSubview) {
    auto root = View::create({0, 0, 100, 100});
    auto back = View::create({0, 0, 100, 100}), front = View::create({0, 0, 100, 100});
    root->addSubview(back);
    root->addSubview(front);
    EXPECT_EQ(root->hitTest({10, 10}), front);
    EXPECT_EQ(root->hitTest({150, 10}), nullptr);
}

TEST_F(ViewTest, LayoutRunsOnceAtTheNextTurnOfTheLoop) {
    // Created with `new` below, because the pass counter needs this subclass and not a plain
    // `View`.
    struct Counting : View {
        Counting() : View({0, 0, 10, 10}) {}
        int passes = 0;
        void layoutSubviews() override {
            ++passes;
            addSubview(View::create()); // changes inside a pass do not ask for another one
        }
    };
    auto v = std::shared_ptr<Counting>(new Counting());
    auto w = Window::create();
    w->addSubview(v);
    rig.env.advance(0);
    int afterFirst = v->passes;
    EXPECT_EQ(afterFirst, 1);
    // Two requests before the loop turns merge into one pass, and neither lays out on the spot, so
    // the count stays at 1 until the clock is advanced.
    v->setNeedsLayout();
    v->setNeedsLayout();
    EXPECT_EQ(v->passes, 1);
    rig.env.advance(0);
    EXPECT_EQ(v->passes, 2);
    // Nothing asked for layout since the last pass, so a further second must add none, although
    // that pass added a subview.
    rig.env.advance(1);
    EXPECT_EQ(v->passes, 2);
}

TEST_F(ViewTest, ConstraintsKeepConstantsForLayoutCode) {
    auto line = View::create();
    auto height = LayoutConstraint::create("lineHeight", 1);
    line->addConstraint(height);
    // Changed after the constraint was added: the lookup by identifier must see 0.5, not the 1 it
    // was created with.
    height->setConstant(0.5);
    EXPECT_EQ(line->constraintWithIdentifier("lineHeight")->constant(), 0.5);
    EXPECT_EQ(height->view(), line);
    EXPECT_EQ(line->constraintWithIdentifier("missing"), nullptr);
}

TEST_F(ViewTest, LabelSizesToItsText) {
    // Exact sizes come from the fixed-advance measurer; the app's default measures real glyphs. The
    // test environment puts the default back.
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>());
    auto label = Label::create({0, 0, 0, 0}, "加载中");
    label->setFont(Font::systemFont(10));
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (Size{30, 12}));
    // Zero lifts the line limit. A width of 20 then holds two of the three characters, so the text
    // wraps to two lines, 24 high.
    label->setNumberOfLines(0);
    EXPECT_EQ(label->sizeThatFits({20, 0}), (Size{20, 24}));
    label->setAttributedText(AttributedString("ab").addFont({0, 1}, Font::systemFont(20)).setLineSpacing(4));
    EXPECT_EQ(label->text(), "ab");
    // A zero width does not force wrapping. The single line takes its height from the larger font,
    // 24 for size 20, and the line spacing of 4 adds nothing without a second line.
    EXPECT_EQ(label->sizeThatFits({0, 0}), (Size{22, 24}));
}

TEST_F(ViewTest, TintIsInheritedUntilSet) {
    auto parent = View::create(), child = View::create();
    parent->addSubview(child);
    parent->setTintColor(Color::rgb(57, 180, 74));
    EXPECT_EQ(child->tintColor(), Color::rgb(57, 180, 74));
    // A colour set on the child itself wins over the parent's.
    child->setTintColor(Color::black());
    EXPECT_EQ(child->tintColor(), Color::black());
}

// A screen's view made at the screen's size and then shortened (under a navigation bar) or
// narrowed: each subview follows as its mask says, also when the size is set through the bounds.
TEST_F(ViewTest, SubviewsFollowTheirSuperviewsSizeAsTheirMasksSay) {
    using M = AutoresizingMask;
    struct Case {
        const char* what;
        AutoresizingMask mask;
        Rect after;
    };
    // The view loses 375 - 320 = 55 in width and 667 - 603 = 64 in height. A flexible part absorbs
    // the loss: width 300 - 55 = 245, height 500 - 64 = 436, left margin 10 - 55 = -45.
    const Case cases[] = {
        {"no mask keeps its frame", M::None, {10, 100, 300, 500}},
        {"a flexible height ends where the view ends", M::FlexibleHeight, {10, 100, 300, 436}},
        {"a flexible width keeps both margins", M::FlexibleWidth, {10, 100, 245, 500}},
        {"a list flexible both ways", M::FlexibleWidth | M::FlexibleHeight, {10, 100, 245, 436}},
        {"a flexible left margin keeps the right one", M::FlexibleLeftMargin, {-45, 100, 300, 500}},
    };
    for (bool throughBounds : {false, true})
        for (const auto& c : cases) {
            // Built anew for each case, since resizing alters the list's frame and would spoil the
            // next case's starting point.
            auto screen = View::create({0, 0, 375, 667});
            auto list = View::create({10, 100, 300, 500});
            list->setAutoresizingMask(c.mask);
            screen->addSubview(list);
            if (throughBounds)
                screen->setBounds({0, 0, 320, 603});
            else
                screen->setFrame({0, 64, 320, 603});
            // The list's frame is in its superview's coordinates, so moving the screen down by 64
            // does not show here and both routes share one expected value.
            EXPECT_EQ(list->frame(), c.after) << c.what << (throughBounds ? " (bounds)" : " (frame)");
        }
}

} // namespace
} // namespace platform::test
