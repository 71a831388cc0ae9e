// The module's entry point: GTK start-up and view creation behind WebBackend.
#include "platform/web/module/WebKitSpare.h"
#include "platform/web/module/WebKitView.h"

#include "platform/web/WebEngineError.h"

#include <gtk/gtk.h>

#include <optional>

namespace platform {

namespace {

// Hands the engine's calls on: createView() makes a new WebKitView per call, while the process
// calls all go to the one WebKitSpare those views share. startToolkit() must have succeeded first,
// since views and prepared processes both need GTK widgets.
class WebKitBackend final : public WebBackend {
public:
    Result<void> startToolkit() override {
        // Tried once and the outcome kept, failure included: after a first call without a display,
        // later calls return the same error.
        if (!m_started) m_started = gtk_init_check(nullptr, nullptr) != FALSE;
        if (!*m_started)
            return Error{"WebEngine", WebEngineError::kNoToolkit,
                         "WebEngine: cannot start GTK (no display; set DISPLAY or run under xvfb-run -a)"};
        return {};
    }
    std::unique_ptr<WebBackendView> createView(int width, int height, int scale,
                                               WebBackendClient& client) override {
        return std::make_unique<WebKitView>(width, height, scale, client);
    }
    void prepareViews(std::function<void()> ready) override {
        WebKitSpare::shared().prepare(std::move(ready));
    }
    // Also true while a left page's process is still being proven, when processKept() may be
    // false.
    bool viewsPrepared() const override { return WebKitSpare::shared().isReady(); }
    bool processKept() const override { return WebKitSpare::shared().isKept(); }
    void endKeptProcesses() override { WebKitSpare::shared().endAll(); }

private:
    std::optional<bool> m_started;
};

} // namespace

} // namespace platform

extern "C" __attribute__((visibility("default"))) platform::WebBackend* veltrox_web_backend() {
    // Never deleted, so the pointer stays valid until the process exits.
    static auto* backend = new platform::WebKitBackend();
    return backend;
}
