// A WebKitGTK view in an offscreen GTK window: the module's WebBackendView. Signals are connected
// to this object and disconnected when it goes.
#pragma once

#include "platform/web/WebBackend.h"

#include <functional>
#include <memory>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace platform {

class HeldScriptDialog;

class WebKitView final : public WebBackendView {
public:
    // Makes what every view shares (the context, a hidden blank page that starts its shared
    // processes) unless made; `ready` runs once that page has loaded (see WebBackend::prepareViews).
    static void prepareShared(std::function<void()> ready);
    WebKitView(int width, int height, int scale, WebBackendClient& client);
    ~WebKitView() override;
    WebKitView(const WebKitView&) = delete;
    WebKitView& operator=(const WebKitView&) = delete;

    void load(const std::string& url) override;
    void reload() override;
    void stopLoading() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    bool isLoading() const override;
    std::string currentURL() const override;
    void addUserScript(const std::string& source) override;
    void setSize(int width, int height) override;
    void show() override;
    Cancel evaluateJavaScript(const std::string& script,
                              std::function<void(Result<std::string>)> done) override;
    Cancel snapshot(std::function<void(Result<Surface>)> done) override;

private:
    bool decidePolicy(void* decision, int type);
    bool decideResponse(void* decision);
    void scriptDialog(void* dialog);

    GtkWidget* m_window = nullptr;
    WebKitWebView* m_view = nullptr;
    WebBackendClient& m_client;
    // The page's dialogs waiting for an answer: closed (dismissed) when this view goes first.
    std::vector<std::weak_ptr<HeldScriptDialog>> m_dialogs;

    friend struct WebKitViewSignals;
};

} // namespace platform
