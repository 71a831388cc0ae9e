// What the UI toolkit's tests stand on, held by each fixture as its first member: a manual clock and a
// fresh application state (TestEnvironment), and a key window showing a controller. Also a controller
// that records its appearance callbacks.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::test {

class UiRig {
public:
    UiRig() = default;
    UiRig(const UiRig&) = delete;
    UiRig& operator=(const UiRig&) = delete;

    // A key window showing `root`.
    std::shared_ptr<Window> show(const std::shared_ptr<ViewController>& root) {
        window = Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return window;
    }

    TestEnvironment env;
    std::shared_ptr<Window> window;
};

// Records "<name>.<callback>" into a shared log.
class LoggingController : public ViewController {
public:
    static std::shared_ptr<LoggingController> create(std::string name, std::vector<std::string>* log) {
        auto c = std::shared_ptr<LoggingController>(new LoggingController());
        c->m_name = std::move(name);
        c->m_log = log;
        c->setTitle(c->m_name);
        return c;
    }
    int shakes = 0;

protected:
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void motionEnded(MotionType) override { ++shakes; }

private:
    void note(const char* what) {
        if (m_log) m_log->push_back(m_name + "." + what);
    }
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

} // namespace platform::test
