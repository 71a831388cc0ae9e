/*
 * Implements the base node of the view tree: geometry, parent and child links, layout,
 * hit-testing, gestures and animation. Parents own their children, and children point back without
 * owning. Setters write the final model value at once; inside an animation block the view also
 * records where it started, and the presentation getters add the part of the change still to run.
 * setNeedsLayout() only marks a view and schedules a pass, while layoutIfNeeded() does the work,
 * parents before children. Hiding a view or taking it out of the tree ends first-responder status
 * anywhere in its subtree.
 */
#include "platform/ui/View.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

namespace {
// One flag for all views, set by performWithoutAnimation() and read by noteAnimatedChange().
bool& animationsDisabled() {
    static bool disabled = false;
    return disabled;
}
} // namespace

std::shared_ptr<View> View::create(Rect frame) {
    return std::shared_ptr<View>(new View(frame));
}

View::View(Rect frame) : m_frame(frame) {}

View::~View() {
    // Children outlive their parent only if someone else holds them; they must not point back.
    for (auto& child : m_subviews)
        child->m_superview.reset();
}

// Setters call this before they write the member, because addRunningAnimation() records the model
// values of that moment as the animation's start. Called afterwards, start and end would be equal
// and nothing would move.
void View::noteAnimatedChange() {
    if (animationsDisabled()) return;
    auto* animation = ViewAnimation::current();
    if (!animation) return;
    // A view still in its constructor (a cell a table makes while an animation block lays it out)
    // has no owner yet and nothing on screen to animate from: it simply starts in its end state.
    if (auto owner = weak_from_this().lock()) animation->noteView(std::static_pointer_cast<View>(owner));
}

void View::setFrame(const Rect& frame) {
    if (frame == m_frame) return;
    noteAnimatedChange();
    Size oldSize = m_frame.size;
    m_frame = frame;
    // A mere move leaves the subviews alone, since their frames are relative to this view.
    if (frame.size != oldSize) {
        resizeSubviews(oldSize);
        boundsSizeDidChange();
    }
}

void View::setBounds(const Rect& bounds) {
    if (bounds == this->bounds()) return;
    noteAnimatedChange();
    Size oldSize = m_frame.size;
    // Read before m_frame changes: a new bounds size grows or shrinks the view around its centre.
    // Frame (0, 0, 100, 50) with a bounds size of 60 by 30 keeps the centre (50, 25) and gets the
    // origin (20, 10).
    Point c = center();
    m_boundsOrigin = bounds.origin;
    if (bounds.size != oldSize) {
        m_frame = {{c.x - bounds.width() / 2, c.y - bounds.height() / 2}, bounds.size};
        resizeSubviews(oldSize);
        boundsSizeDidChange();
    } else {
        // Only the origin moved, as in scrolling: the frame stays, but the subviews may need a new
        // layout.
        setNeedsLayout();
    }
}

// Needs m_frame to hold the new size already. If the width goes from 100 to 160, dw is 60: a child
// with flexible width becomes 60 wider, one with only a flexible left margin moves 60 to the
// right. With both flags the width takes the whole change.
void View::resizeSubviews(Size oldSize) {
    const double dw = m_frame.width() - oldSize.width;
    const double dh = m_frame.height() - oldSize.height;
    // Iterates over a copy, because setFrame() can run overrides that change the list of subviews.
    for (auto& child : std::vector(m_subviews)) {
        auto mask = child->autoresizingMask();
        if (mask == AutoresizingMask::None) continue;
        Rect frame = child->frame();
        if (contains(mask, AutoresizingMask::FlexibleWidth))
            frame.size.width = std::max(0.0, frame.width() + dw);
        else if (contains(mask, AutoresizingMask::FlexibleLeftMargin))
            frame.origin.x += dw;
        if (contains(mask, AutoresizingMask::FlexibleHeight))
            frame.size.height = std::max(0.0, frame.height() + dh);
        // Goes through the setter, so the child's own subviews are resized in turn and the change
        // can be animated.
        child->setFrame(frame);
    }
}

void View::setCenter(Point center) {
    if (center == this->center()) return;
    noteAnimatedChange();
    m_frame.origin = {center.x - m_frame.width() / 2, center.y - m_frame.height() / 2};
}

void View::setTransform(const AffineTransform& transform) {
    if (transform == m_transform) return;
    noteAnimatedChange();
    m_transform = transform;
}

void View::setAlpha(double alpha) {
    // Clamped before the comparison, so that 1.5 on an opaque view counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == m_alpha) return;
    noteAnimatedChange();
    m_alpha = alpha;
}

void View::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    // A hidden view must not keep the keyboard's input, so a refusal to resign is overridden.
    if (hidden) endEditing(true);
}

void View::setBackgroundColor(Color color) {
    if (color == m_backgroundColor) return;
    noteAnimatedChange();
    m_backgroundColor = color;
}

// Looked up through the ancestors at each call, so a new tint on a parent reaches untinted
// children without being copied to them.
Color View::tintColor() const {
    if (m_hasTint) return m_tintColor;
    if (auto parent = superview()) return parent->tintColor();
    return Color::rgb(0, 122, 255);
}

void View::setTintColor(Color color) {
    m_hasTint = true;
    m_tintColor = color;
    setNeedsLayout();
}

// ---- tree

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview_atIndex(view, m_subviews.size());
}

void View::insertSubview_atIndex(const std::shared_ptr<View>& view, size_t index) {
    // Adding a view to itself or to one of its own descendants would close a loop, and the walks
    // up through superview() would never end.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    auto keep = view; // the old superview may hold the last reference
    // Already a child: only the order changes, with no detaching, no notices and no loss of first
    // responder.
    if (view->superview().get() == this) {
        auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
        size_t old = size_t(it - m_subviews.begin());
        m_subviews.erase(it);
        // The index was meant for the list before the erase. With A, B, C, moving A to index 2
        // erases it, lowers the index to 1 and gives B, A, C.
        if (index > old) --index;
        m_subviews.insert(m_subviews.begin() + std::min(index, m_subviews.size()), view);
        return;
    }
    // Read before detaching, because window() is found through the superview.
    bool hadWindow = view->window() != nullptr;
    view->detachFromSuperview();
    m_subviews.insert(m_subviews.begin() + std::min(index, m_subviews.size()), view);
    view->m_superview = self<View>();
    view->setNeedsLayout();
    didAddSubview(view);
    view->didMoveToSuperview();
    // Also sent when the view left a window for a tree that has none; a move between two trees
    // without windows sends nothing.
    if (hadWindow || window()) view->notifyMovedToWindow();
    setNeedsLayout();
}

void View::insertSubview_belowSubview(const std::shared_ptr<View>& view,
                                      const std::shared_ptr<View>& sibling) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    // An unknown sibling puts the view at the back.
    size_t index = it == m_subviews.end() ? 0 : size_t(it - m_subviews.begin());
    insertSubview_atIndex(view, index);
}

void View::insertSubview_aboveSubview(const std::shared_ptr<View>& view,
                                      const std::shared_ptr<View>& sibling) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    // An unknown sibling puts the view at the front.
    size_t index = it == m_subviews.end() ? m_subviews.size() : size_t(it - m_subviews.begin()) + 1;
    insertSubview_atIndex(view, index);
}

// Unlinks the view without sending move notices, which are left to the callers. A move from one
// parent to another is thus reported once, after the new link is in place.
void View::detachFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    auto protector = self<View>();
    // Done while the view is still linked, since isDescendantOfView() and the responder's own
    // callbacks depend on the path upwards.
    if (auto first = Responder::firstResponder()) {
        if (auto firstView = std::dynamic_pointer_cast<View>(first);
            firstView && (firstView.get() == this || firstView->isDescendantOfView(this)))
            firstView->forceResignFirstResponder();
    }
    // The parent hears of the removal while the view is still among its subviews.
    parent->willRemoveSubview(protector);
    auto& siblings = parent->m_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), protector), siblings.end());
    m_superview.reset();
    parent->setNeedsLayout();
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    auto protector = self<View>();
    // Asked of the parent beforehand, as the link is gone after detaching.
    bool hadWindow = parent->window() != nullptr;
    detachFromSuperview();
    didMoveToSuperview();
    if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
    auto protector = self<View>();
    didMoveToWindow();
    // Copied after didMoveToWindow(), so children added there are included, and later changes to
    // the list do not upset the loop.
    auto children = m_subviews;
    for (auto& child : children)
        child->notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end()) return;
    m_subviews.erase(it);
    m_subviews.push_back(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end()) return;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), view);
}

// Starts at the superview, so a view is not its own descendant; callers that want to include it
// compare separately.
bool View::isDescendantOfView(const View* view) const {
    for (auto p = superview(); p; p = p->superview())
        if (p.get() == view) return true;
    return false;
}

// Searches depth first, this view before its children, and returns the first match.
std::shared_ptr<View> View::viewWithTag(int tag) {
    if (m_tag == tag) return self<View>();
    for (auto& child : m_subviews)
        if (auto found = child->viewWithTag(tag)) return found;
    return nullptr;
}

std::shared_ptr<Window> View::window() const {
    const View* top = this;
    // Keeps the current ancestor alive while top points at it.
    std::shared_ptr<View> holder;
    while (auto parent = top->superview()) {
        holder = parent;
        top = holder.get();
    }
    // A Window asked for its window answers with itself.
    if (dynamic_cast<const Window*>(top))
        return std::static_pointer_cast<Window>(std::const_pointer_cast<View>(top->self<View>()));
    return nullptr;
}

// ---- layout

void View::setNeedsLayout() {
    if (m_inLayout) return; // a view laying itself out does not ask again
    m_needsLayout = true;
    Window::scheduleLayoutPass();
}

void View::layoutIfNeeded() {
    auto protector = self<View>();
    if (m_needsLayout) {
        // Cleared before the work, so that a request made after layoutSubviews() is not wiped out.
        m_needsLayout = false;
        m_inLayout = true;
        layoutSubviews();
        m_inLayout = false;
        // m_inLayout is false again here, so a setNeedsLayout() from the controller marks the view
        // for a later pass.
        if (auto controller = viewController()) controller->viewDidLayoutSubviews();
    }
    auto children = m_subviews;
    // A hidden child is skipped with its whole subtree and keeps its mark.
    for (auto& child : children)
        if (!child->isHidden()) child->layoutIfNeeded();
}

// Returns the current size, so sizeToFit() changes nothing unless a subclass overrides this.
Size View::sizeThatFits(Size) const {
    return m_frame.size;
}

void View::sizeToFit() {
    Size s = sizeThatFits({0, 0});
    setFrame({m_frame.origin, s});
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (!constraint) return;
    constraint->setView(self<View>());
    m_constraints.push_back(constraint);
}

std::shared_ptr<LayoutConstraint> View::constraintWithIdentifier(const std::string& identifier) const {
    for (auto& c : m_constraints)
        if (c->identifier() == identifier) return c;
    return nullptr;
}

// ---- coordinates and hit-testing

namespace {
// Each level takes off the bounds origin (the scroll offset) and adds the frame origin; transforms
// play no part. A y of 110 in a view scrolled by 100 with its frame at y 20 becomes 30 in the
// parent.
Point toRoot(const View* view, Point p) {
    for (const View* v = view; v;) {
        Rect b = v->bounds();
        p = {p.x - b.x() + v->frame().x(), p.y - b.y() + v->frame().y()};
        auto parent = v->superview();
        if (!parent) break;
        v = parent.get();
    }
    return p;
}
} // namespace

Point View::convertPoint_toView(Point point, const View* view) const {
    // Into the root's superview space, then back down into `view`.
    Point root = toRoot(this, point);
    if (!view) return root;
    // The conversions are pure shifts, so taking off the place of the view's zero point is enough:
    // root (50, 80) with zero at (20, 30) gives (30, 50).
    Point zero = toRoot(view, {0, 0});
    return {root.x - zero.x, root.y - zero.y};
}

Point View::convertPoint_fromView(Point point, const View* view) const {
    if (!view) {
        Point zero = toRoot(this, {0, 0});
        return {point.x - zero.x, point.y - zero.y};
    }
    return view->convertPoint_toView(point, this);
}

Rect View::convertRect_toView(const Rect& rect, const View* view) const {
    return {convertPoint_toView(rect.origin, view), rect.size};
}

bool View::pointInside(Point point) const {
    return bounds().contains(point);
}

// Finds the deepest view under the point, given in this view's bounds coordinates. A view that
// fails one of the first checks hides its subtree too, so a child reaching outside its parent is
// not hit there.
std::shared_ptr<View> View::hitTest(Point point) {
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01) return nullptr;
    if (!pointInside(point)) return nullptr;
    if (auto controller = viewController(); controller && controller->isTransitioning()) return nullptr;
    auto children = m_subviews;
    // Later subviews lie in front, so the search runs backwards.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        Rect f = child->frame();
        Rect b = child->bounds();
        Point local{point.x - f.x() + b.x(), point.y - f.y() + b.y()};
        if (auto hit = child->hitTest(local)) return hit;
    }
    return self<View>();
}

bool View::handleTap(Point) {
    return false;
}

// Returns true only if a first responder in this subtree gave up its status; without force its
// refusal stands.
bool View::endEditing(bool force) {
    auto first = std::dynamic_pointer_cast<View>(Responder::firstResponder());
    if (!first || (first.get() != this && !first->isDescendantOfView(this))) return false;
    if (first->resignFirstResponder()) return true;
    if (!force) return false;
    // Forced: the responder's objection is overridden.
    first->forceResignFirstResponder();
    return true;
}

// ---- gestures

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer belongs to one view at a time. Adding it again to the same view moves it to the
    // end of the list.
    if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
    m_gestureRecognizers.push_back(recognizer);
    recognizer->setView(self<View>());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer);
    if (it == m_gestureRecognizers.end()) return;
    m_gestureRecognizers.erase(it);
    recognizer->setView({});
}

// ---- animations

std::shared_ptr<ViewAnimation> View::animate(const AnimationOptions& options,
                                             const std::function<void()>& animations,
                                             ViewAnimation::Completion completion,
                                             std::weak_ptr<const void> owner) {
    return ViewAnimation::run(options, animations, std::move(completion), std::move(owner));
}

void View::performWithoutAnimation(const std::function<void()>& block) {
    // The old value is restored rather than false, so nested calls keep animations off until the
    // outermost one ends.
    bool old = animationsDisabled();
    animationsDisabled() = true;
    block();
    animationsDisabled() = old;
}

namespace {
// Linear combinations of the animated values: a + k * b, member by member.
Rect combine(const Rect& a, double k, const Rect& b) {
    // With k = -1 this gives a difference, with k = 1 a sum.
    return {a.x() + k * b.x(), a.y() + k * b.y(), a.width() + k * b.width(), a.height() + k * b.height()};
}
Point combine(Point a, double k, Point b) {
    return {a.x + k * b.x, a.y + k * b.y};
}
AffineTransform combine(const AffineTransform& a, double k, const AffineTransform& b) {
    return {a.a + k * b.a, a.b + k * b.b, a.c + k * b.c, a.d + k * b.d, a.tx + k * b.tx, a.ty + k * b.ty};
}
Color combine(const Color& a, double k, const Color& b) {
    return {a.red + k * b.red, a.green + k * b.green, a.blue + k * b.blue, a.alpha + k * b.alpha};
}
} // namespace

View::Animatable View::modelValues() const {
    return {m_frame, m_boundsOrigin, m_transform, m_alpha, m_backgroundColor};
}

void View::addRunningAnimation(const std::shared_ptr<ViewAnimation>& animation) {
    // The delta stays empty until captureAnimationEnd() fills it in.
    m_runningAnimations.push_back({animation, modelValues(), {}});
}

// Stores start minus end, the distance by which the view still trails its model value. For alpha
// going from 0 to 1 the delta is -1; at progress 0.25 the remaining share is 0.75, and the view
// shows 1 - 0.75 = 0.25.
void View::captureAnimationEnd(const ViewAnimation* animation) {
    Animatable to = modelValues();
    for (auto& running : m_runningAnimations) {
        if (running.animation.get() != animation) continue;
        const Animatable& from = running.from;
        running.delta = {combine(from.frame, -1, to.frame), combine(from.boundsOrigin, -1, to.boundsOrigin),
                         combine(from.transform, -1, to.transform), from.alpha - to.alpha,
                         combine(from.background, -1, to.background)};
    }
}

void View::removeRunningAnimation(const ViewAnimation* animation) {
    std::erase_if(m_runningAnimations, [animation](const auto& a) { return a.animation.get() == animation; });
}

// Sums what is left of each running animation, so a new one can start midway without a jump. Say x
// goes from 0 to 100 and is sent back to 0 at half time: the model is 0, the first animation adds
// -50, the second +100, and the view shows 50, just where it was.
View::Animatable View::remainingChange() const {
    // The transform is spelled out as zeros, because a sum must start from zero and not from the
    // identity.
    Animatable sum{{}, {}, {0, 0, 0, 0, 0, 0}, 0, {}};
    if (m_runningAnimations.empty()) return sum;
    // Read once, so that all the animations are taken at the same instant.
    const TimeInterval now = RunLoop::main().now();
    for (const auto& running : m_runningAnimations) {
        const double left = 1 - running.animation->progress(now);
        const Animatable& d = running.delta;
        sum.frame = combine(sum.frame, left, d.frame);
        sum.boundsOrigin = combine(sum.boundsOrigin, left, d.boundsOrigin);
        sum.transform = combine(sum.transform, left, d.transform);
        sum.alpha += left * d.alpha;
        sum.background = combine(sum.background, left, d.background);
    }
    return sum;
}

Rect View::presentationFrame() const {
    if (m_runningAnimations.empty()) return m_frame;
    return combine(m_frame, 1, remainingChange().frame);
}

Rect View::presentationBounds() const {
    if (m_runningAnimations.empty()) return bounds();
    Animatable left = remainingChange();
    // Bounds and frame share one size, so the size comes from the frame's animation.
    return {combine(m_boundsOrigin, 1, left.boundsOrigin), combine(m_frame, 1, left.frame).size};
}

double View::presentationAlpha() const {
    if (m_runningAnimations.empty()) return m_alpha;
    // Overlapping animations of different lengths can add up past the range: a model alpha of 0
    // with -0.5 and +0.1 left would give -0.4.
    return std::clamp(m_alpha + remainingChange().alpha, 0.0, 1.0);
}

AffineTransform View::presentationTransform() const {
    AffineTransform t =
        m_runningAnimations.empty() ? m_transform : combine(m_transform, 1, remainingChange().transform);
    // Keyed animations never touch the model. Here only those for this key path count; others are
    // read through animatedValue().
    for (const auto& [key, keyed] : m_keyedAnimations)
        if (keyed.animation.keyPath == "transform.rotation.z")
            t = AffineTransform::rotation(keyed.animation.valueAt(RunLoop::main().now() - keyed.begin))
                    .concat(t);
    return t;
}

Color View::presentationBackgroundColor() const {
    if (m_runningAnimations.empty()) return m_backgroundColor;
    Color c = combine(m_backgroundColor, 1, remainingChange().background);
    return {std::clamp(c.red, 0.0, 1.0), std::clamp(c.green, 0.0, 1.0), std::clamp(c.blue, 0.0, 1.0),
            std::clamp(c.alpha, 0.0, 1.0)};
}

void View::addAnimation(const LayerAnimation& animation, const std::string& key) {
    // Tells this animation from a later one under the same key. If a two-second animation is
    // replaced after one second, the first timer still fires at two seconds, finds another serial
    // and leaves the new entry in place.
    uint64_t serial = ++m_keyedSerial;
    m_keyedAnimations[key] = {animation, RunLoop::main().now(), serial};
    TimeInterval active = animation.activeDuration();
    // Endless animations and those meant to stay are removed only by key, by replacement or by
    // removeAllAnimations().
    if (!animation.removedOnCompletion || std::isinf(active)) return;
    std::weak_ptr<View> weak = self<View>();
    RunLoop::main().performAfter(
        active, weak,
        [weak, key, serial] {
            auto view = weak.lock();
            if (!view) return;
            auto it = view->m_keyedAnimations.find(key);
            if (it != view->m_keyedAnimations.end() && it->second.serial == serial)
                view->m_keyedAnimations.erase(it);
        },
        RunLoopMode::Common);
}

// The pointer leads into m_keyedAnimations and must not be kept: the entry may be replaced,
// removed or cleared by its timer.
const LayerAnimation* View::animationForKey(const std::string& key) const {
    auto it = m_keyedAnimations.find(key);
    return it == m_keyedAnimations.end() ? nullptr : &it->second.animation;
}

std::vector<std::string> View::animationKeys() const {
    std::vector<std::string> keys;
    for (auto& [key, _] : m_keyedAnimations)
        keys.push_back(key);
    return keys;
}

void View::removeAnimationForKey(const std::string& key) {
    m_keyedAnimations.erase(key);
}

void View::removeAllAnimations() {
    m_keyedAnimations.clear();
    // Collected first, as cancel() may lead to removeRunningAnimation(), which changes the list
    // being walked.
    std::vector<std::shared_ptr<ViewAnimation>> running;
    for (auto& r : m_runningAnimations)
        running.push_back(r.animation);
    for (auto& animation : running)
        animation->cancel();
}

// Gives the value at the time elapsed since the animation was added, or the fallback if the key
// has none.
double View::animatedValue(const std::string& key, double fallback) const {
    auto it = m_keyedAnimations.find(key);
    if (it == m_keyedAnimations.end()) return fallback;
    return it->second.animation.valueAt(RunLoop::main().now() - it->second.begin);
}

// ---- inspection and responder chain

std::string View::inspectionLine() const {
    if (!m_accessibilityLabel.empty()) return className() + " \"" + m_accessibilityLabel + "\"";
    return {};
}

// Gathers texts in tree order, each child before its own descendants. This view's own text is left
// out, and a child not presented drops out with its subtree.
std::vector<std::string> View::descendantTexts() const {
    std::vector<std::string> texts;
    for (auto& child : m_subviews) {
        if (!child->isPresented()) continue;
        if (std::string t = child->displayedText(); !t.empty()) texts.push_back(t);
        for (auto& t : child->descendantTexts())
            texts.push_back(t);
    }
    return texts;
}

std::shared_ptr<Responder> View::nextResponder() const {
    // A view with a controller passes events to it first; only views without one go straight to
    // the superview.
    if (auto controller = viewController()) return controller;
    return superview();
}

} // namespace platform
