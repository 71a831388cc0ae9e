// The one way tests and the simulator look at and drive the screen: find views in the visible
// tree, tap through hit-testing, type, drag, swipe back, shake, and print the screen as text.
//
// "Visible" means: in a shown window, not hidden, alpha >= 0.01, with every ancestor so, and at
// least partly inside the window and inside every clipping ancestor, and not wholly under an
// opaque view drawn in front of it, all by the values presented now (a view fading out over 2.5 s
// is visible for 2.5 s; see View::presentationAlpha). Windows
// are searched from the top level down; within a window the frontmost view comes first. Taps go
// where hit-testing sends them, by the model values.
//
//     Inspector::tapText("登录");
//     EXPECT_NE(Inspector::screenText().find("\"请输入手机号码\""), std::string::npos);
#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScrollView;
class TableView;
class View;

class Inspector {
public:
    // Visible views, frontmost first.
    static std::vector<std::shared_ptr<View>> visibleViews();
    // The frontmost visible view whose displayed text is exactly `text`.
    static std::shared_ptr<View> findText(const std::string& text);
    static std::vector<std::shared_ptr<View>> findAllText(const std::string& text);
    static std::shared_ptr<View> findId(const std::string& accessibilityIdentifier);
    template <typename T> static std::shared_ptr<T> find() {
        for (auto& v : visibleViews())
            if (auto t = std::dynamic_pointer_cast<T>(v)) return t;
        return nullptr;
    }
    template <typename T> static std::vector<std::shared_ptr<T>> findAll() {
        std::vector<std::shared_ptr<T>> found;
        for (auto& v : visibleViews())
            if (auto t = std::dynamic_pointer_cast<T>(v)) found.push_back(t);
        return found;
    }
    static bool isVisible(const View& view);

    // A tap at a point of the screen: hit-tests the top window that contains it and hands the tap
    // to the hit view's tap recognisers or the view itself, then up the superviews. Returns
    // false when nothing took it.
    static bool tapAt(Point screenPoint);
    // A tap at the centre of the visible part of `view` (nothing when it is not visible). A view
    // covered by another one is not reached: the covering view gets the tap.
    static bool tap(const std::shared_ptr<View>& view);
    // Where tap(view) touches the screen.
    static Point tapPoint(const View& view);
    // The view tapText(text) aims at (nullptr for none, or for a segment of a segmented control).
    static std::shared_ptr<View> tapTarget(const std::string& text);
    // A tap on the view showing `text`: a control when one shows it (a button titled like the
    // screen), else the frontmost such view, else a segment titled `text` of a segmented control.
    static bool tapText(const std::string& text);
    // A long press on `view`: began, then ended (its long-press recognisers).
    static bool longPress(const std::shared_ptr<View>& view);

    // A swipe across `view` in `direction` (a SwipeDirection): its swipe recognisers, or those of
    // its superviews, that accept the direction. True when one fired.
    static bool swipe(const std::shared_ptr<View>& view, uint8_t direction);

    // Typing into a text field or text view: makes it first responder (a tap), then one keystroke
    // per character through the delegate. Returns how many keystrokes changed the text.
    static int type(const std::shared_ptr<View>& input, const std::string& text);
    // Pastes `text` as one edit. True when the delegate let it in.
    static bool paste(const std::shared_ptr<View>& input, const std::string& text);
    // The keyboard's backspace and return key on the first responder.
    static bool deleteBackward();
    static bool pressReturn();

    // Drags a scroll view so its content offset becomes `offset`, in a few moves, then releases
    // it moving at `velocity` points per second.
    static void drag(const std::shared_ptr<ScrollView>& scrollView, Point offset, Point velocity = {});
    // A finger held on a scroll view without moving it (its dragging begins), then lifted standing
    // still. Nothing while scrolling is disabled.
    static void hold(const std::shared_ptr<ScrollView>& scrollView);
    static void release(const std::shared_ptr<ScrollView>& scrollView);
    // A stroke of the finger over `view`: down at the first of `points` (in the view's coordinates),
    // moved through the others, up at the last. Drives the first pan recogniser, on the view or up
    // its superviews, that begins. False when the view is not visible or none began.
    static bool stroke(const std::shared_ptr<View>& view, const std::vector<Point>& points);
    // A left swipe on a table row: shows its delete button. True when it shows.
    static bool swipeToDelete(const std::shared_ptr<TableView>& table, int section, int row);

    // The left-edge swipe of the front navigation controller, a finger at the edge going where
    // hit-testing sends it (a view in front of the stack, such as an alert, takes it). True when it
    // popped.
    static bool swipeBack();
    static void shake();

    // The visible screen as text, one line per visible thing that shows text, frontmost window last.
    // After each window's lines, one "over:" line per view that takes the taps meant for listed
    // things below it (an overlay, a guide, a view laid over a button), naming them:
    //     over: View (0,0 320x568) takes the taps on "要闻", "WiFi"
    static std::string screenText();

    // The view that takes the taps anywhere on `view` when that is another view (neither `view`,
    // nor inside it, nor one of its superviews) drawn in front of it, as the frontmost view of that
    // other branch; nullptr when some tap on it reaches it (or nothing takes them).
    static std::shared_ptr<View> coverOf(const View& view);
    // The view, of another branch in front of `view`, that takes the tap tap(view) gives; nullptr
    // when the tap reaches `view` (or a superview of it).
    static std::shared_ptr<View> tapTaker(const View& view);
    // One line naming a view for messages: class, text or accessibility id, frame in its window.
    static std::string describe(const View& view);
    // How many pixels of the screen (the view's window drawn at scale 1) change when `view` and
    // everything inside it is left out: 0 for a view that draws nothing a user could see.
    static int drawnPixels(const View& view);

    // Faults of the shown screen that a user would see:
    // - Cut: a label (or a button's title) whose drawn text is cut short: an ellipsis, lines left
    //   out, or text running past the window or a clipping superview other than a scroll view.
    // - Outside: a control or scroll view drawn partly outside the window (not by scrolling).
    // - Covered: a control under another view that takes its taps and draws nothing over it, or
    //   partly under a view that takes taps.
    // - Unseen: a control drawn in the colours of what lies behind it (from the pixels: the
    //   screen with and without the front controls).
    // - Undrawn: a text the printout lists that leaves no ink on the screen: a label or button
    //   title whose glyphs change no pixel of the screen (from the pixels: the screen with and
    //   without the text views), unless something drawn in front covers most of it (a picture,
    //   a view filled with an all but opaque colour) or it is fading in or out, or a tab's badge
    //   that nothing shows. A text under a translucent view in front (an alert's dimming veil) is
    //   judged by the contrast the veil lets through, as the eye reads it there.
    // - NoGlyph: a label or button title with characters no font draws (a blank or Pango's box).
    // - OutOfReach: a table whose frame runs past what shows of it (the window or a clipping
    //   superview) further than its content inset makes up for: its last rows never scroll into
    //   sight.
    struct Mark {
        enum class Kind { Cut, Outside, Covered, Unseen, Undrawn, NoGlyph, OutOfReach };
        Kind kind;
        std::shared_ptr<View> view;
        std::shared_ptr<View> by; // Covered: the view that takes the taps
        // Undrawn: the text not drawn; NoGlyph: the characters; OutOfReach: the points out of reach.
        std::string detail;
        // "cut: Label "抽奖号：10…" (10,20 80x17)"
        std::string line() const;
    };
    static std::vector<Mark> marks();
};

} // namespace platform
