#include "platform/ui/Inspector.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

namespace {

bool shows(const View& v) {
    return !v.isHidden() && v.alpha() >= 0.01;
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
    Rect inWindow = view->convertRect_toView(view->bounds(), &window);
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
    if (!gesture->begin(start)) return false;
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
        std::vector<std::shared_ptr<View>> views;
        collect(window, *window, window->bounds(), false, views);
        std::stable_sort(views.begin(), views.end(), [](const auto& a, const auto& b) {
            return a->inspectionOrder() < b->inspectionOrder();
        });
        for (auto& v : views) {
            std::string line = v->inspectionLine();
            if (!line.empty()) text += line + "\n";
        }
    }
    return text;
}

} // namespace platform
