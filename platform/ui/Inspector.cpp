#include "platform/ui/Inspector.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewDrawers.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

namespace platform {

namespace {

bool shows(const View& v) {
    return v.isPresented();
}

// Where `view` is drawn within `window`: its presented bounds through its presented ancestors.
Rect presentedRectInWindow(const View& view, const View& window) {
    Rect r = view.presentationBounds();
    Point p = r.origin;
    for (const View* v = &view; v && v != &window;) {
        Rect frame = v->presentationFrame();
        Rect bounds = v->presentationBounds();
        p = {p.x - bounds.x() + frame.x(), p.y - bounds.y() + frame.y()};
        auto parent = v->superview();
        v = parent.get();
    }
    return {p, r.size};
}

// Windows from the top down (key window first among equal levels).
std::vector<std::shared_ptr<Window>> windowsTopDown() {
    auto windows = Application::shared().windows();
    std::reverse(windows.begin(), windows.end());
    auto key = Window::keyWindow();
    std::stable_sort(windows.begin(), windows.end(), [&](const auto& a, const auto& b) {
        if (a->windowLevel() != b->windowLevel()) return a->windowLevel() > b->windowLevel();
        return a == key && b != key;
    });
    return windows;
}

// Walks the visible tree of `view`; `clip` is the visible rectangle in window coordinates.
void collect(const std::shared_ptr<View>& view, const Window& window, Rect clip, bool frontFirst,
             std::vector<std::shared_ptr<View>>& out) {
    if (!shows(*view)) return;
    Rect inWindow = presentedRectInWindow(*view, window);
    // A zero-sized container still shows its subviews; only sized views are tested against the clip.
    if (!inWindow.isEmpty() && !inWindow.intersects(clip)) return;
    Rect childClip = view->clipsToBounds() && !inWindow.isEmpty() ? inWindow.intersection(clip) : clip;
    if (!frontFirst) out.push_back(view);
    if (view->inspectsSubviews() || frontFirst) {
        auto children = frontFirst ? view->subviews() : view->inspectionSubviews();
        if (frontFirst) std::reverse(children.begin(), children.end());
        for (auto& child : children)
            collect(child, window, childClip, frontFirst, out);
    }
    if (frontFirst) out.push_back(view);
}

bool within(const Rect& inner, const Rect& outer) {
    constexpr double slack = 0.5;
    return inner.x() >= outer.x() - slack && inner.y() >= outer.y() - slack &&
           inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

// What shows of `view` in `window`: its presented rectangle, cut by the superviews that clip.
Rect shownRectInWindow(const View& view, const Window& window) {
    Rect r = presentedRectInWindow(view, window);
    for (auto a = view.superview(); a && a.get() != &window; a = a->superview())
        if (a->clipsToBounds()) r = r.intersection(presentedRectInWindow(*a, window));
    return r.intersection(window.bounds());
}

// A view that paints the whole of what shows of it in an opaque colour, at full strength.
bool paintsOpaque(const View& view) {
    if (view.presentationBackgroundColor().alpha < 0.99 || view.hasRoundedCorners()) return false;
    for (const View* v = &view; v; v = v->superview().get())
        if (v->presentationAlpha() < 0.99) return false;
    return true;
}

// Drops from `views` (one window's) each view wholly under an opaque view drawn in front of it, other
// than its own subviews: a user sees nothing of it. `frontFirst` holds every shown view of the
// window, frontmost first.
void dropCovered(std::vector<std::shared_ptr<View>>& views,
                 const std::vector<std::shared_ptr<View>>& frontFirst, const Window& window) {
    std::vector<std::pair<size_t, Rect>> opaque; // index in frontFirst, what shows of it
    for (size_t i = 0; i < frontFirst.size(); ++i)
        if (frontFirst[i].get() != &window && paintsOpaque(*frontFirst[i]))
            opaque.emplace_back(i, shownRectInWindow(*frontFirst[i], window));
    if (opaque.empty()) return;
    std::erase_if(views, [&](const std::shared_ptr<View>& v) {
        if (v.get() == &window) return false;
        Rect shown = shownRectInWindow(*v, window);
        if (shown.isEmpty()) return false;
        size_t index = size_t(std::find(frontFirst.begin(), frontFirst.end(), v) - frontFirst.begin());
        for (auto& [i, rect] : opaque) {
            if (i >= index) break;
            if (!frontFirst[i]->isDescendantOfView(v.get()) && within(shown, rect)) return true;
        }
        return false;
    });
}

std::shared_ptr<View> hitView(Point screenPoint, Point& local) {
    for (auto& window : windowsTopDown()) {
        window->layoutIfNeeded();
        Point p{screenPoint.x - window->frame().x(), screenPoint.y - window->frame().y()};
        if (!window->bounds().contains(p)) continue;
        if (auto hit = window->hitTest(p)) {
            local = hit->convertPoint_fromView(p, window.get());
            return hit;
        }
    }
    return nullptr;
}

Point screenCenterOf(const View& view) {
    auto window = view.window();
    Rect r = view.convertRect_toView(view.bounds(), window.get());
    if (window) r = r.intersection(window->bounds()).isEmpty() ? r : r.intersection(window->bounds());
    Point c = r.center();
    if (window) c = {c.x + window->frame().x(), c.y + window->frame().y()};
    return c;
}

} // namespace

std::vector<std::shared_ptr<View>> Inspector::visibleViews() {
    std::vector<std::shared_ptr<View>> out;
    for (auto& window : windowsTopDown()) {
        window->layoutIfNeeded();
        std::vector<std::shared_ptr<View>> views;
        collect(window, *window, window->bounds(), true, views);
        // collect() appends children before their parents, back to front reversed: frontmost first.
        dropCovered(views, std::vector(views), *window);
        out.insert(out.end(), views.begin(), views.end());
    }
    return out;
}

bool Inspector::isVisible(const View& view) {
    for (auto& v : visibleViews())
        if (v.get() == &view) return true;
    return false;
}

std::vector<std::shared_ptr<View>> Inspector::findAllText(const std::string& text) {
    std::vector<std::shared_ptr<View>> found;
    for (auto& v : visibleViews())
        if (v->displayedText() == text) found.push_back(v);
    return found;
}

std::shared_ptr<View> Inspector::findText(const std::string& text) {
    auto all = findAllText(text);
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<View> Inspector::findId(const std::string& accessibilityIdentifier) {
    for (auto& v : visibleViews())
        if (v->accessibilityIdentifier() == accessibilityIdentifier) return v;
    return nullptr;
}

bool Inspector::tapAt(Point screenPoint) {
    Point local;
    auto hit = hitView(screenPoint, local);
    if (!hit) return false;
    auto window = hit->window();
    Point windowPoint = hit->convertPoint_toView(local, window.get());
    for (auto v = hit; v; v = v->superview()) {
        auto recognizers = v->gestureRecognizers();
        for (auto& r : recognizers) {
            auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(r);
            if (tap && tap->numberOfTapsRequired() == 1 && tap->recognize(windowPoint)) return true;
        }
        if (v->handleTap(v->convertPoint_fromView(windowPoint, window.get()))) return true;
    }
    return false;
}

bool Inspector::tap(const std::shared_ptr<View>& view) {
    if (!view || !isVisible(*view)) return false;
    return tapAt(screenCenterOf(*view));
}

Point Inspector::tapPoint(const View& view) {
    return screenCenterOf(view);
}

std::shared_ptr<View> Inspector::tapTarget(const std::string& text) {
    auto all = findAllText(text);
    for (auto& v : all)
        if (std::dynamic_pointer_cast<Control>(v)) return v;
    return all.empty() ? nullptr : all.front();
}

bool Inspector::tapText(const std::string& text) {
    auto all = findAllText(text);
    // A title and a button may read the same: the user means the control.
    for (auto& v : all)
        if (std::dynamic_pointer_cast<Control>(v)) return tap(v);
    if (!all.empty()) return tap(all.front());
    // A segment of a segmented control reads as its title: the tap lands on the segment's middle.
    for (auto& segments : findAll<SegmentedControl>())
        for (size_t i = 0; i < segments->numberOfSegments(); ++i)
            if (segments->titleForSegmentAtIndex(i) == text) {
                auto window = segments->window();
                Rect r = segments->convertRect_toView(segments->bounds(), window.get());
                double width = r.width() / double(segments->numberOfSegments());
                Point p{r.x() + width * (double(i) + 0.5), r.midY()};
                if (window) p = {p.x + window->frame().x(), p.y + window->frame().y()};
                return tapAt(p);
            }
    return false;
}

bool Inspector::longPress(const std::shared_ptr<View>& view) {
    if (!view || !isVisible(*view)) return false;
    Point p = screenCenterOf(*view);
    for (auto v = view; v; v = v->superview()) {
        for (auto& r : v->gestureRecognizers()) {
            auto press = std::dynamic_pointer_cast<LongPressGestureRecognizer>(r);
            if (press && press->begin(p)) {
                press->end(p);
                return true;
            }
        }
    }
    return false;
}

bool Inspector::swipe(const std::shared_ptr<View>& view, uint8_t direction) {
    if (!view || !isVisible(*view)) return false;
    Point p = screenCenterOf(*view);
    for (auto v = view; v; v = v->superview())
        for (auto& r : v->gestureRecognizers()) {
            auto swipe = std::dynamic_pointer_cast<SwipeGestureRecognizer>(r);
            if (swipe && (swipe->direction() & direction) && swipe->recognize(p)) return true;
        }
    return false;
}

bool Inspector::swipeBack() {
    auto front = Application::shared().frontViewController();
    auto nav = front ? front->navigationController() : nullptr;
    if (!nav) nav = std::dynamic_pointer_cast<NavigationController>(front);
    if (!nav || !nav->isViewLoaded()) return false;
    auto gesture = nav->interactivePopGestureRecognizer();
    if (!gesture) return false;
    size_t before = nav->viewControllers().size();
    Rect b = nav->view()->convertRect_toView(nav->view()->bounds(), nullptr);
    Point start{b.x() + 2, b.midY()};
    // The finger lands where hit-testing sends it: a view in front of the stack (an alert and its
    // dimming) takes the swipe.
    auto window = nav->view()->window();
    Point screen = window ? Point{start.x + window->frame().x(), start.y + window->frame().y()} : start;
    Point local;
    auto hit = hitView(screen, local);
    if (hit && hit != nav->view() && !hit->isDescendantOfView(nav->view().get())) return false;
    // A screen may take the swipe over (its delegate refuses the gesture and goes back itself).
    if (!gesture->begin(start)) return nav->viewControllers().size() < before;
    gesture->change({start.x + b.width() / 2, start.y});
    gesture->end({start.x + b.width() * 0.8, start.y});
    return nav->viewControllers().size() < before;
}

namespace {

// One character (code point) at a time.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Focuses `input` like a tap would; returns the edit function for it.
std::function<bool(const std::string&)> focus(const std::shared_ptr<View>& input) {
    if (!input) return nullptr;
    if (!input->isFirstResponder()) {
        if (!Inspector::isVisible(*input)) return nullptr;
        input->becomeFirstResponder();
        if (!input->isFirstResponder()) return nullptr;
    }
    if (auto field = std::dynamic_pointer_cast<TextField>(input))
        return [field](const std::string& s) { return field->insertText(s); };
    if (auto view = std::dynamic_pointer_cast<TextView>(input))
        return [view](const std::string& s) { return view->insertText(s); };
    return nullptr;
}

} // namespace

int Inspector::type(const std::shared_ptr<View>& input, const std::string& text) {
    auto insert = focus(input);
    if (!insert) return 0;
    int changed = 0;
    for (auto& c : characters(text))
        if (insert(c)) ++changed;
    return changed;
}

bool Inspector::paste(const std::shared_ptr<View>& input, const std::string& text) {
    auto insert = focus(input);
    return insert && insert(text);
}

bool Inspector::deleteBackward() {
    auto first = Responder::firstResponder();
    if (auto field = std::dynamic_pointer_cast<TextField>(first)) return field->deleteBackward();
    if (auto view = std::dynamic_pointer_cast<TextView>(first)) return view->deleteBackward();
    return false;
}

bool Inspector::pressReturn() {
    auto first = Responder::firstResponder();
    if (auto field = std::dynamic_pointer_cast<TextField>(first)) return field->returnKey();
    if (auto view = std::dynamic_pointer_cast<TextView>(first)) return view->insertText("\n");
    return false;
}

void Inspector::drag(const std::shared_ptr<ScrollView>& scrollView, Point offset, Point velocity) {
    if (!scrollView) return;
    Point start = scrollView->contentOffset();
    scrollView->beginDragging();
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i)
        scrollView->dragTo(
            {start.x + (offset.x - start.x) * i / steps, start.y + (offset.y - start.y) * i / steps});
    scrollView->endDragging(velocity);
}

void Inspector::hold(const std::shared_ptr<ScrollView>& scrollView) {
    if (scrollView) scrollView->beginDragging();
}

void Inspector::release(const std::shared_ptr<ScrollView>& scrollView) {
    if (scrollView && scrollView->isDragging()) scrollView->endDragging();
}

bool Inspector::stroke(const std::shared_ptr<View>& view, const std::vector<Point>& points) {
    if (!view || points.empty() || !isVisible(*view)) return false;
    auto window = view->window();
    std::vector<Point> inWindow;
    for (const auto& p : points)
        inWindow.push_back(view->convertPoint_toView(p, window.get()));
    for (auto v = view; v; v = v->superview())
        for (auto& r : v->gestureRecognizers()) {
            auto pan = std::dynamic_pointer_cast<PanGestureRecognizer>(r);
            if (!pan || pan->edge() != ScreenEdge::None || !pan->begin(inWindow.front())) continue;
            for (size_t i = 1; i + 1 < inWindow.size(); ++i)
                pan->change(inWindow[i]);
            pan->end(inWindow.back());
            return true;
        }
    return false;
}

bool Inspector::swipeToDelete(const std::shared_ptr<TableView>& table, int section, int row) {
    return table && table->swipeToDelete({section, row});
}

void Inspector::shake() {
    Application::shared().shake();
}

std::string Inspector::screenText() {
    std::string text;
    auto windows = windowsTopDown();
    std::reverse(windows.begin(), windows.end());
    for (auto& window : windows) {
        window->layoutIfNeeded();
        std::vector<std::shared_ptr<View>> views, frontFirst;
        collect(window, *window, window->bounds(), false, views);
        collect(window, *window, window->bounds(), true, frontFirst);
        dropCovered(views, frontFirst, *window);
        std::stable_sort(views.begin(), views.end(), [](const auto& a, const auto& b) {
            return a->inspectionOrder() < b->inspectionOrder();
        });
        // Views that take the taps meant for listed things below them, in order of first mention.
        std::vector<std::pair<std::shared_ptr<View>, std::vector<std::string>>> covers;
        for (auto& v : views) {
            std::string line = v->inspectionLine();
            if (line.empty()) continue;
            text += line + "\n";
            // A cover with a line of its own (an alert, the progress overlay) is listed already.
            auto cover = Inspector::coverOf(*v);
            if (!cover || !cover->inspectionLine().empty()) continue;
            auto it =
                std::find_if(covers.begin(), covers.end(), [&](const auto& c) { return c.first == cover; });
            if (it == covers.end()) it = covers.insert(covers.end(), {cover, {}});
            std::string shown = v->displayedText().empty() ? line : v->displayedText();
            it->second.push_back(shown);
        }
        for (auto& [cover, under] : covers) {
            text += "over: " + Inspector::describe(*cover) + " takes the taps on ";
            constexpr size_t named = 4;
            for (size_t i = 0; i < under.size() && i < named; ++i)
                text += (i ? ", \"" : "\"") + under[i] + "\"";
            if (under.size() > named) text += " and " + std::to_string(under.size() - named) + " more";
            text += "\n";
        }
    }
    return text;
}

namespace {

// The frontmost view of the branch, other than `view`'s own, that takes a tap at `windowPoint`
// of `view`'s window, when that branch lies in front of `view`; nullptr when the tap reaches
// `view` (or a superview of it, as for a label) or nothing takes it.
std::shared_ptr<View> takerAt(const View& view, const Window& window, Point windowPoint) {
    Point screen{windowPoint.x + window.frame().x(), windowPoint.y + window.frame().y()};
    Point local;
    auto hit = hitView(screen, local);
    if (!hit || hit.get() == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit.get()))
        return nullptr;
    // Climb to the child of the nearest view holding both (or of the hit's window).
    auto top = hit;
    for (auto parent = top->superview(); parent; parent = top->superview()) {
        if (dynamic_cast<const Window*>(parent.get()) || view.isDescendantOfView(parent.get())) break;
        top = parent;
    }
    if (top->window().get() != &window) return top; // a window above
    // In front only when drawn after `view`'s own branch under the shared superview.
    auto shared = top->superview();
    if (!shared) return top;
    const View* mine = &view;
    while (mine->superview() && mine->superview() != shared)
        mine = mine->superview().get();
    const auto& order = shared->subviews();
    auto at = [&](const View* v) {
        return std::find_if(order.begin(), order.end(), [v](const auto& s) { return s.get() == v; });
    };
    return at(top.get()) > at(mine) ? top : nullptr;
}

// Whether `view` or a shown view inside it draws anything at `windowPoint`: a background, an
// image, a text.
bool drawsAt(const View& view, const Window& window, Point windowPoint) {
    if (!view.isPresented()) return false;
    Rect r = presentedRectInWindow(view, window);
    bool inside = r.contains(windowPoint);
    if (inside) {
        if (view.presentationBackgroundColor().alpha >= 0.1) return true;
        if (drawnTextOf(view)) return true;
        if (auto image = dynamic_cast<const ImageView*>(&view); image && image->currentImage()) return true;
        if (auto button = dynamic_cast<const Button*>(&view);
            button && (button->currentImage() || button->currentBackgroundImage()))
            return true;
    } else if (view.clipsToBounds()) {
        return false;
    }
    for (auto& child : view.subviews())
        if (drawsAt(*child, window, windowPoint)) return true;
    return false;
}

bool insideScrollView(const View& view) {
    for (auto a = view.superview(); a; a = a->superview())
        if (dynamic_cast<const ScrollView*>(a.get())) return true;
    return false;
}

// Where a label's or button's text runs past what shows it: a clipping superview up to the first
// scroll view, else the window. The scroll view scrolls the rest into sight, but only along the
// ways it scrolls: text running off the side of a list that scrolls only up and down is cut.
bool textRunsOut(const View& view, const Window& window, const Rect& textInView) {
    Rect origin = presentedRectInWindow(view, window);
    Rect text = textInView.offsetBy(origin.x(), origin.y());
    for (auto a = view.superview(); a && a.get() != &window; a = a->superview()) {
        if (auto scroll = dynamic_cast<const ScrollView*>(a.get())) {
            if (scroll->contentSize().width > scroll->bounds().width() + 0.5) return false;
            Rect shown = presentedRectInWindow(*a, window).intersection(window.bounds());
            return text.x() < shown.x() - 0.5 || text.maxX() > shown.maxX() + 0.5;
        }
        if (a->clipsToBounds() && !within(text, presentedRectInWindow(*a, window))) return true;
    }
    return !within(text, window.bounds());
}

// Pixels of `drawn` (the view alone) that change what `behind` shows, over `rect` of the window.
int changedPixels(const Image& drawn, const Image& behind, const Rect& rect) {
    int changed = 0;
    const int x0 = int(std::floor(rect.x())), y0 = int(std::floor(rect.y()));
    for (int y = 0; y < drawn.pixelHeight(); ++y)
        for (int x = 0; x < drawn.pixelWidth(); ++x) {
            Color top = drawn.pixelAt(x, y);
            if (top.alpha <= 0.02) continue;
            Color under = behind.pixelAt(x0 + x, y0 + y);
            if (under.alpha <= 0) under = Color::white(); // the phone's screen behind an empty window
            auto over = [&](double t, double u) { return t * top.alpha + u * (1 - top.alpha); };
            double diff = std::max({std::abs(over(top.red, under.red) - under.red),
                                    std::abs(over(top.green, under.green) - under.green),
                                    std::abs(over(top.blue, under.blue) - under.blue)});
            if (diff > 0.12) ++changed;
        }
    return changed;
}

// Pixels of `rect` (window points, drawn at scale 1) that differ between two renderings of the window
// by more than `threshold` in some channel.
int differingPixels(const Image& a, const Image& b, const Rect& rect, double threshold = 0.12) {
    int changed = 0;
    for (int y = int(std::floor(rect.y())); y < int(std::ceil(rect.maxY())); ++y)
        for (int x = int(std::floor(rect.x())); x < int(std::ceil(rect.maxX())); ++x) {
            Color p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            double diff = std::max({std::abs(p.red * p.alpha - q.red * q.alpha),
                                    std::abs(p.green * p.alpha - q.green * q.alpha),
                                    std::abs(p.blue * p.alpha - q.blue * q.alpha)});
            if (diff > threshold) ++changed;
        }
    return changed;
}

// How far `table` runs past what shows of it (the window, its clipping superviews) beyond what its
// bottom content inset makes up for; 0 when every row can scroll into sight.
double reachShortfall(const TableView& table, const Window& window) {
    if (insideScrollView(table)) return 0; // it moves with the scroll view around it
    Rect r = presentedRectInWindow(table, window);
    Rect shown = shownRectInWindow(table, window);
    if (shown.isEmpty()) return 0;
    double past = r.maxY() - shown.maxY() - table.contentInset().bottom;
    return past > 0.5 ? past : 0;
}

// How opaque `view` shows: its presentation alpha times that of every superview (a view fading in
// or out is seen through).
double shownOpacity(const View& view) {
    double opacity = view.presentationAlpha();
    for (auto a = view.superview(); a; a = a->superview())
        opacity *= a->presentationAlpha();
    return opacity;
}

// Whether something drawn in front of `view` (a view of another branch, earlier in `frontFirst`)
// lies over most of `ink` (the rest then shows too little to count): an image view's image, a button's
// background, or a view filled with an all but opaque colour (a guide's card, a sheet, the keyboard). The
// text is covered, not undrawn, as under a first-run guide laid over the screen.
bool coveredInFront(const View& view, const Rect& ink, const std::vector<std::shared_ptr<View>>& frontFirst,
                    const Window& window) {
    for (auto& v : frontFirst) {
        if (v.get() == &view) return false;
        if (v->isDescendantOfView(&view) || view.isDescendantOfView(v.get())) continue;
        auto image = std::dynamic_pointer_cast<ImageView>(v);
        auto button = std::dynamic_pointer_cast<Button>(v);
        const bool filled = v->backgroundColor().alpha * shownOpacity(*v) >= 0.9;
        if ((image && image->currentImage()) || (button && button->currentBackgroundImage()) || filled)
            if (Rect over = ink.intersection(shownRectInWindow(*v, window));
                !over.isEmpty() && over.width() * over.height() >= ink.width() * ink.height() / 2)
                return true;
    }
    return false;
}

// How much of the contrast of `ink` (in the window) reaches the eye through the translucent views drawn
// in front of `view` (of other branches, earlier in `frontFirst`) over most of it: 1 when none lies
// over it, 0.6 under an alert's veil of black at 0.4. A dimming veil darkens what lies under it
// evenly, so what the text changes under it is still seen, only less.
double seenThrough(const View& view, const Rect& ink, const std::vector<std::shared_ptr<View>>& frontFirst,
                   const Window& window) {
    double through = 1;
    for (auto& v : frontFirst) {
        if (v.get() == &view) break;
        if (v->isDescendantOfView(&view) || view.isDescendantOfView(v.get())) continue;
        const double veil = v->presentationBackgroundColor().alpha * shownOpacity(*v);
        if (veil <= 0.01 || veil >= 0.9) continue;
        if (Rect over = ink.intersection(shownRectInWindow(*v, window));
            !over.isEmpty() && over.width() * over.height() >= ink.width() * ink.height() / 2)
            through *= 1 - veil;
    }
    return through;
}

// Whether `characters` holds a character that should leave ink (not only spaces).
bool hasInk(const std::string& characters) {
    return std::any_of(characters.begin(), characters.end(),
                       [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

std::string joined(const std::vector<std::string>& characters) {
    std::string text;
    for (const auto& c : characters)
        text += c;
    return text;
}

bool drawsSomething(const Image& drawn) {
    for (int y = 0; y < drawn.pixelHeight(); ++y)
        for (int x = 0; x < drawn.pixelWidth(); ++x)
            if (drawn.pixelAt(x, y).alpha > 0.02) return true;
    return false;
}

} // namespace

std::shared_ptr<View> Inspector::coverOf(const View& view) {
    auto window = view.window();
    if (!window) return nullptr;
    Rect r = presentedRectInWindow(view, *window);
    Rect shown = r.intersection(window->bounds());
    if (!shown.isEmpty()) r = shown;
    // Over all of it: a row half under a bar is still tapped on its other half.
    std::shared_ptr<View> cover;
    for (Point p :
         {r.center(), Point{r.midX(), r.minY() + r.height() / 4}, Point{r.midX(), r.maxY() - r.height() / 4},
          Point{r.minX() + r.width() / 4, r.midY()}, Point{r.maxX() - r.width() / 4, r.midY()}}) {
        auto taker = takerAt(view, *window, p);
        if (!taker || (cover && taker != cover)) return nullptr;
        cover = taker;
    }
    return cover;
}

std::shared_ptr<View> Inspector::tapTaker(const View& view) {
    auto window = view.window();
    if (!window) return nullptr;
    Point p = screenCenterOf(view);
    return takerAt(view, *window, {p.x - window->frame().x(), p.y - window->frame().y()});
}

std::string Inspector::describe(const View& view) {
    std::ostringstream out;
    out << view.className();
    if (std::string text = view.displayedText(); !text.empty())
        out << " \"" << text << "\"";
    else if (!view.accessibilityIdentifier().empty())
        out << " #" << view.accessibilityIdentifier();
    else if (!view.accessibilityLabel().empty())
        out << " \"" << view.accessibilityLabel() << "\"";
    if (auto window = view.window()) {
        Rect r = presentedRectInWindow(view, *window);
        out << " (" << std::lround(r.x()) << "," << std::lround(r.y()) << " " << std::lround(r.width()) << "x"
            << std::lround(r.height()) << ")";
    }
    return out.str();
}

int Inspector::drawnPixels(const View& view) {
    auto window = view.window();
    if (!window || !isVisible(view)) return 0;
    auto with = ViewRenderer::render(*window);
    auto without = ViewRenderer::renderWithout(*window, [&view](const View& v) { return &v == &view; });
    if (!with || !without) return 0;
    return differingPixels(*with, *without,
                           presentedRectInWindow(view, *window).intersection(window->bounds()));
}

std::string Inspector::Mark::line() const {
    static const char* names[] = {"cut",       "outside the window", "under",       "unseen",
                                  "not drawn", "no glyph",           "out of reach"};
    std::string text = std::string(names[int(kind)]) + ": " + Inspector::describe(*view);
    switch (kind) {
    case Kind::Covered:
        if (by) text += " takes no tap: " + Inspector::describe(*by) + " takes them";
        break;
    case Kind::Unseen:
        text += " is drawn in the colours behind it";
        break;
    case Kind::Undrawn:
        text += " lists \"" + detail + "\" but leaves no ink";
        break;
    case Kind::NoGlyph:
        text += " draws \"" + detail + "\" blank or as a box";
        break;
    case Kind::OutOfReach:
        text += " runs " + detail + " pt past what shows of it";
        break;
    case Kind::Cut:
    case Kind::Outside:
        break;
    }
    return text;
}

std::vector<Inspector::Mark> Inspector::marks() {
    std::vector<Mark> found;
    for (auto& window : windowsTopDown()) {
        window->layoutIfNeeded();
        std::vector<std::shared_ptr<View>> views;
        collect(window, *window, window->bounds(), true, views);
        dropCovered(views, std::vector(views), *window);
        std::vector<std::shared_ptr<View>> front;                  // controls in sight, for the colour check
        std::vector<std::pair<std::shared_ptr<View>, Rect>> texts; // text in sight, where its ink shows
        const std::set<const View*> listed = [&] {
            std::set<const View*> all;
            for (auto& v : views)
                all.insert(v.get());
            return all;
        }();
        for (auto& v : views) {
            if (v == window) continue;
            const bool control = std::dynamic_pointer_cast<Control>(v) != nullptr;
            // A list running off the bottom keeps rows out of sight: that says more than "outside".
            if (auto table = std::dynamic_pointer_cast<TableView>(v))
                if (double past = reachShortfall(*table, *window); past > 0) {
                    found.push_back({Mark::Kind::OutOfReach, v, nullptr, std::to_string(std::lround(past))});
                    continue;
                }
            // A control half out of the window has its title cut by it too: one mark says it.
            if ((control || std::dynamic_pointer_cast<ScrollView>(v)) && !insideScrollView(*v) &&
                !within(presentedRectInWindow(*v, *window), window->bounds())) {
                found.push_back({Mark::Kind::Outside, v, nullptr, {}});
                continue;
            }
            // A badge the bar lists must show: a tab's badge under another view is read by nobody.
            if (auto bar = std::dynamic_pointer_cast<TabBar>(v))
                for (size_t i = 0; i < bar->items().size(); ++i) {
                    const auto& badge = bar->items()[i]->badgeValue();
                    auto label = i < bar->badges().size() ? bar->badges()[i] : nullptr;
                    if (badge && !badge->empty() && (!label || !listed.count(label.get())))
                        found.push_back({Mark::Kind::Undrawn, v, nullptr,
                                         bar->items()[i]->title() + " (" + *badge + ")"});
                }
            // A label with no room to draw in is listed all the same.
            if (auto label = std::dynamic_pointer_cast<Label>(v);
                label && hasInk(label->text()) && !drawnTextOf(*label))
                found.push_back({Mark::Kind::Undrawn, v, nullptr, label->text()});
            if (auto text = drawnTextOf(*v)) {
                if (!text->missing.empty())
                    found.push_back({Mark::Kind::NoGlyph, v, nullptr, joined(text->missing)});
                // What runs out is ink: a line given less room than its font asks keeps its glyphs.
                if (text->cut || textRunsOut(*v, *window, text->ink.isEmpty() ? text->rect : text->ink)) {
                    found.push_back({Mark::Kind::Cut, v, nullptr, {}});
                    continue;
                }
                Rect origin = presentedRectInWindow(*v, *window);
                Rect ink =
                    text->ink.offsetBy(origin.x(), origin.y()).intersection(shownRectInWindow(*v, *window));
                // A text fading in or out is judged once it has settled.
                if (!ink.isEmpty() && hasInk(v->displayedText()) && shownOpacity(*v) >= 0.6 &&
                    !coveredInFront(*v, ink, views, *window))
                    texts.emplace_back(v, ink);
            }
            // A busy sign says something is coming only by its ink: judged as a text is.
            auto indicator = std::dynamic_pointer_cast<ActivityIndicator>(v);
            if (std::dynamic_pointer_cast<LoadingSpinner>(v) || (indicator && indicator->isAnimating()))
                if (Rect shown = shownRectInWindow(*v, *window); !shown.isEmpty() && shownOpacity(*v) >= 0.6)
                    texts.emplace_back(v, shown);
            if (!control) continue;
            Rect r = presentedRectInWindow(*v, *window).intersection(window->bounds());
            if (r.isEmpty()) continue;
            if (auto cover = takerAt(*v, *window, r.center())) {
                // Under a drawn overlay (an alert, a pop-up) the user sees what takes the tap.
                if (!drawsAt(*cover, *window, r.center()))
                    found.push_back({Mark::Kind::Covered, v, cover, {}});
                continue;
            }
            // Free at its centre: its edges may still lie under a bar or a panel.
            const double dx = std::min(r.width() / 2 - 1, 4.0), dy = std::min(r.height() / 2 - 1, 4.0);
            std::shared_ptr<View> edgeCover;
            for (Point p : {Point{r.midX(), r.minY() + dy}, Point{r.midX(), r.maxY() - dy},
                            Point{r.minX() + dx, r.midY()}, Point{r.maxX() - dx, r.midY()}})
                if (!edgeCover) edgeCover = takerAt(*v, *window, p);
            if (edgeCover) {
                found.push_back({Mark::Kind::Covered, v, edgeCover, {}});
                continue;
            }
            front.push_back(v);
        }
        // Controls drawn in the colours behind them.
        std::set<const View*> unseen;
        if (!front.empty()) {
            std::set<const View*> skipped;
            for (auto& v : front)
                skipped.insert(v.get());
            auto behind =
                ViewRenderer::renderWithout(*window, [&](const View& v) { return skipped.count(&v) > 0; });
            for (auto& v : front) {
                auto drawn = behind ? ViewRenderer::render(*v) : nullptr;
                if (!drawn || !drawsSomething(*drawn))
                    continue; // a tap area over a picture draws nothing itself
                if (changedPixels(*drawn, *behind, presentedRectInWindow(*v, *window)) < 3) {
                    found.push_back({Mark::Kind::Unseen, v, nullptr, {}});
                    unseen.insert(v.get());
                }
            }
        }
        // Text (or a busy sign) that changes no pixel where its glyphs go: drawn in the colours
        // under it, under a picture in front of it, or not at all (an unseen control says so
        // already). Under a dimming veil it is judged by the contrast the veil lets through.
        std::erase_if(texts, [&](const auto& text) { return unseen.count(text.first.get()) > 0; });
        if (texts.empty()) continue;
        std::set<const View*> textViews;
        for (auto& [v, ink] : texts)
            textViews.insert(v.get());
        auto with = ViewRenderer::render(*window);
        auto without =
            ViewRenderer::renderWithout(*window, [&](const View& v) { return textViews.count(&v) > 0; });
        if (!with || !without) continue;
        for (auto& [v, ink] : texts)
            if (differingPixels(*with, *without, ink, 0.12 * seenThrough(*v, ink, views, *window)) < 3)
                found.push_back({Mark::Kind::Undrawn, v, nullptr,
                                 v->displayedText().empty() ? v->inspectionLine() : v->displayedText()});
    }
    return found;
}

} // namespace platform
