// A rectangle of the screen and the root of every visible thing: geometry, look, subviews in
// drawing order, gesture recognisers, keyed layer animations and the layout pass. Views are
// headless: a renderer draws them from the read accessors below; the inspector reads and drives
// them. A superview owns its subviews; the superview pointer is weak.
//
// Geometry follows the phone OS: `frame` is in the superview's coordinates, `bounds` in the
// view's own (its origin is the scroll offset of a scroll view), the transform applies about the
// centre and does not change `frame`.
//
// Setters return early when the value is unchanged. Setters of frame, bounds, centre, alpha,
// transform and background colour called inside View::animate take part in that animation.
//
// Model and presentation values: the accessors above answer the model values, which an
// animation sets at once and which code reads. What the screen shows while animations run are the
// presentation values (presentationFrame() and the others below): the model value plus what is
// left of each running animation's change, on that animation's curve and the run loop's clock
// (additive, so a second animation of the same property starts from what is shown). Keyed
// "transform.rotation.z" animations turn the presented transform. The renderer and the inspector
// use presentation values; hit-testing uses the model.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewAnimation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GestureRecognizer;
class LayoutConstraint;
class ViewController;
class Window;

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Bottom, Left, Right };

// How a view follows its superview when the superview is resized: a flexible width or height grows
// and shrinks by as much as the superview's does; a flexible left margin (with a fixed width) moves
// the view by the change of width, keeping its distance from the right edge. A list made at the
// screen's size and flexible in height ends where its screen ends once a navigation bar has
// shortened it.
enum class AutoresizingMask : uint8_t {
    None = 0,
    FlexibleWidth = 1,
    FlexibleHeight = 2,
    FlexibleLeftMargin = 4
};
inline AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b) {
    return AutoresizingMask(uint8_t(a) | uint8_t(b));
}
inline bool contains(AutoresizingMask set, AutoresizingMask bit) {
    return (uint8_t(set) & uint8_t(bit)) != 0;
}

class View : public Responder {
public:
    static std::shared_ptr<View> create(Rect frame = {});
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. By default every rectangle is zero and the transform is the identity.
    Rect frame() const { return m_frame; }
    void setFrame(const Rect& frame);
    Rect bounds() const { return {m_boundsOrigin, m_frame.size}; }
    void setBounds(const Rect& bounds);
    Point center() const { return m_frame.center(); }
    void setCenter(Point center);
    AffineTransform transform() const { return m_transform; }
    void setTransform(const AffineTransform& transform);
    // By default None: the view keeps its frame when its superview is resized.
    AutoresizingMask autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(AutoresizingMask mask) { m_autoresizingMask = mask; }

    // Look. By default: alpha 1, not hidden, clear background, no corners, no border, no clipping.
    // The corner radius curves the corners in `roundedCorners` (by default all four) and leaves the
    // others square, for the background, the border and, when the view clips, its content and
    // subviews: a view that clips with its top corners rounded is masked to that shape.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool isHidden() const { return m_hidden; }
    virtual void setHidden(bool hidden);
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    RectCorner roundedCorners() const { return m_roundedCorners; }
    void setRoundedCorners(RectCorner corners) { m_roundedCorners = corners; }
    // Whether any corner is drawn curved.
    bool hasRoundedCorners() const { return m_cornerRadius > 0 && m_roundedCorners != RectCorner::None; }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color) { m_borderColor = color; }
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips) { m_clipsToBounds = clips; }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode) { m_contentMode = mode; }
    Color tintColor() const; // inherited from the superview when not set; system blue at the top
    void setTintColor(Color color);

    // Identity and input. By default tag 0, user interaction enabled.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    const std::string& accessibilityIdentifier() const { return m_accessibilityIdentifier; }
    void setAccessibilityIdentifier(std::string id) { m_accessibilityIdentifier = std::move(id); }
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { m_accessibilityLabel = std::move(label); }

    // The tree. Adding a view that has another superview moves it.
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview_atIndex(const std::shared_ptr<View>& view, size_t index);
    void insertSubview_belowSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubview_aboveSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    bool isDescendantOfView(const View* view) const;
    // This view or the first descendant (depth first) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);
    // The window at the root of this view's tree, if any.
    std::shared_ptr<Window> window() const;
    // The controller whose root view this is.
    std::shared_ptr<ViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<ViewController> controller) {
        m_viewController = std::move(controller);
    }

    // Layout. setNeedsLayout marks the view; the pass runs at the next turn of the main loop, or
    // now through layoutIfNeeded (which lays out this view, then its subviews).
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The size the view would like within `size` (by default its current size).
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return m_constraints; }
    std::shared_ptr<LayoutConstraint> constraintWithIdentifier(const std::string& identifier) const;

    // Coordinates and hit-testing (transforms are not taken into account).
    Point convertPoint_toView(Point point, const View* view) const;
    Point convertPoint_fromView(Point point, const View* view) const;
    Rect convertRect_toView(const Rect& rect, const View* view) const;
    // The deepest visible, interactive descendant (or this view) containing `point` (own bounds
    // coordinates). Hidden views, views with alpha below 0.01 and non-interactive views, with
    // everything inside them, are never hit.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // A tap that reached this view through hit-testing, in own coordinates. True when handled;
    // otherwise the tap goes up to the superview.
    virtual bool handleTap(Point point);
    // Ends editing of the first responder inside this view. Returns true when it resigned.
    bool endEditing(bool force);

    // Gesture recognisers, in the order added.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return m_gestureRecognizers;
    }

    // Block animations (see ViewAnimation). `owner`, when given, must be alive for the completion to run.
    static std::shared_ptr<ViewAnimation> animate(const AnimationOptions& options,
                                                  const std::function<void()>& animations,
                                                  ViewAnimation::Completion completion = {},
                                                  std::weak_ptr<const void> owner = {});
    // Runs `block` with animations disabled (setters take effect without joining an animation).
    static void performWithoutAnimation(const std::function<void()>& block);
    bool isAnimating() const { return !m_runningAnimations.empty(); }
    // What is drawn now (see the top of this file); the model values when nothing animates.
    Rect presentationFrame() const;
    Rect presentationBounds() const;
    Point presentationCenter() const { return presentationFrame().center(); }
    double presentationAlpha() const;
    AffineTransform presentationTransform() const;
    Color presentationBackgroundColor() const;
    // Shown at all: not hidden and a presented alpha of at least 0.01.
    bool isPresented() const { return !m_hidden && presentationAlpha() >= 0.01; }
    // Keyed layer animations.
    void addAnimation(const LayerAnimation& animation, const std::string& key);
    const LayerAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    // Removes every keyed animation and ends running block animations (completion finished == false).
    void removeAllAnimations();
    // The current value of the keyed animation, or `fallback` when there is none.
    double animatedValue(const std::string& key, double fallback = 0) const;

    // Inspection: the text a user reads on the view ("" for none), and the line the screen
    // printout shows for it ("" to show nothing of this view itself).
    virtual std::string displayedText() const { return {}; }
    virtual std::string inspectionLine() const;
    // The displayed texts of this view's shown descendants, in tree order (for summaries).
    std::vector<std::string> descendantTexts() const;
    // The class name used by find-by-class and the printout.
    virtual std::string className() const { return "View"; }
    // False for views whose inside the printout summarises itself (cells, bars, alerts).
    virtual bool inspectsSubviews() const { return true; }
    // The subviews in the order the printout lists them (by default drawing order).
    virtual std::vector<std::shared_ptr<View>> inspectionSubviews() const { return m_subviews; }
    // Where the printout puts the view within its window: lower first, tree order among equals
    // (navigation bars -1, content 0, tab bars 1, overlays 2).
    virtual int inspectionOrder() const { return 0; }

    std::shared_ptr<Responder> nextResponder() const override;

    // Internal: bookkeeping of block animations. The model values are kept when the view joins an
    // animation and compared with the values it has when the animations block has run.
    void addRunningAnimation(const std::shared_ptr<ViewAnimation>& animation);
    void captureAnimationEnd(const ViewAnimation* animation);
    void removeRunningAnimation(const ViewAnimation* animation);

protected:
    explicit View(Rect frame);
    // Hooks: the tree changed around this view.
    virtual void didAddSubview(const std::shared_ptr<View>&) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>&) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    virtual void boundsSizeDidChange() { setNeedsLayout(); }
    void noteAnimatedChange();

private:
    // Resizes the subviews whose autoresizing mask follows this view, now `oldSize` has changed.
    void resizeSubviews(Size oldSize);
    void detachFromSuperview();
    void notifyMovedToWindow();
    struct KeyedAnimation {
        LayerAnimation animation;
        TimeInterval begin;
        uint64_t serial;
    };

    Rect m_frame;
    Point m_boundsOrigin;
    AutoresizingMask m_autoresizingMask = AutoresizingMask::None;
    AffineTransform m_transform;
    double m_alpha = 1;
    bool m_hidden = false;
    Color m_backgroundColor = Color::clear();
    double m_cornerRadius = 0;
    RectCorner m_roundedCorners = RectCorner::All;
    double m_borderWidth = 0;
    Color m_borderColor = Color::black();
    bool m_clipsToBounds = false;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_hasTint = false;
    Color m_tintColor;
    int m_tag = 0;
    bool m_userInteractionEnabled = true;
    bool m_needsLayout = true;
    bool m_inLayout = false;
    std::string m_accessibilityIdentifier;
    std::string m_accessibilityLabel;
    std::weak_ptr<View> m_superview;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::weak_ptr<ViewController> m_viewController;
    std::vector<std::shared_ptr<LayoutConstraint>> m_constraints;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    // The animated properties, as one value that can be subtracted and scaled.
    struct Animatable {
        Rect frame;
        Point boundsOrigin;
        AffineTransform transform;
        double alpha = 0;
        Color background;
    };
    struct RunningAnimation {
        std::shared_ptr<ViewAnimation> animation;
        Animatable from;  // the model values before the animations block
        Animatable delta; // from minus the model values after it
    };
    Animatable modelValues() const;
    // The sum over the running animations of what is left of their change (zero when none runs).
    Animatable remainingChange() const;

    std::vector<RunningAnimation> m_runningAnimations;
    std::map<std::string, KeyedAnimation> m_keyedAnimations;
    uint64_t m_keyedSerial = 0;
};

} // namespace platform
