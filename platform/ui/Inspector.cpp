#include "platform/ui/Inspector.h"

#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

namespace {

bool shows(const View& v) { return !v.isHidden() && v.alpha() >= 0.01; }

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
        auto children = view->subviews();
        if (frontFirst) std::reverse(children.begin(), children.end());
        for (auto& child : children) collect(child, window, childClip, frontFirst, out);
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

bool Inspector::tapText(const std::string& text) { return tap(findText(text)); }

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

void Inspector::shake() { Application::shared().shake(); }

std::string Inspector::screenText() {
    std::string text;
    auto windows = windowsTopDown();
    std::reverse(windows.begin(), windows.end());
    for (auto& window : windows) {
        window->layoutIfNeeded();
        std::vector<std::shared_ptr<View>> views;
        collect(window, *window, window->bounds(), false, views);
        std::stable_sort(views.begin(), views.end(),
                         [](const auto& a, const auto& b) { return a->inspectionOrder() < b->inspectionOrder(); });
        for (auto& v : views) {
            std::string line = v->inspectionLine();
            if (!line.empty()) text += line + "\n";
        }
    }
    return text;
}

} // namespace platform
