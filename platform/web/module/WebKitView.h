// A WebKitGTK view in an offscreen GTK window: the module's WebBackendView. Signals are connected
// to this object and disconnected when it goes.
#pragma once

#include "platform/web/WebBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitSettings WebKitSettings;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebViewSessionState WebKitWebViewSessionState;

namespace platform {

class HeldScriptDialog;

class WebKitView final : public WebBackendView {
public:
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
    void endPage() override;
    void show() override;
    void giveBack() override;
    void bringBack() override { bringBack(true); }
    bool isGivenBack() const override { return m_view == nullptr; }
    Cancel evaluateJavaScript(const std::string& script,
                              std::function<void(Result<std::string>)> done) override;
    Cancel snapshot(std::function<void(Result<Surface>)> done) override;

private:
    // The toolkit's view and window, in the process kept ready when there is one.
    void makeView();
    // Lets the toolkit's view go; its process is kept ready for the next page or ended.
    void releaseView();
    // A view again after giveBack(), with the page's history; `resume` loads the page it showed.
    void bringBack(bool resume);
    // The process this view was given on trial proved busy (WebKitSpare) and is about to end: the
    // page starts again in another, with its history and the load it was making.
    void startAgain();
    void closeDialogs();
    bool decidePolicy(void* decision, int type);
    bool decideResponse(void* decision);
    void scriptDialog(void* dialog);

    GtkWidget* m_window = nullptr;
    WebKitWebView* m_view = nullptr; // null while given back
    WebBackendClient& m_client;
    // What outlives the toolkit's view, for the one made when the page comes back.
    WebKitUserContentManager* m_scripts;
    WebKitSettings* m_settings;
    int m_width;
    int m_height;
    bool m_shown = false;
    // The page given back: its history, address and where it could go.
    WebKitWebViewSessionState* m_session = nullptr;
    std::string m_url;
    bool m_couldGoBack = false;
    bool m_couldGoForward = false;
    // The page's dialogs waiting for an answer: closed (dismissed) when this view goes first.
    std::vector<std::weak_ptr<HeldScriptDialog>> m_dialogs;

    friend struct WebKitViewSignals;
};

} // namespace platform
