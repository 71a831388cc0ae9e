#include "platform/web/WebView.h"

#include "platform/graphics/Image.h"
#include "platform/web/WebEngine.h"

namespace platform {

std::shared_ptr<WebView> WebView::create(Size size) { return std::shared_ptr<WebView>(new WebView(size)); }

WebView::~WebView() = default;

Result<std::shared_ptr<WebEngine>> WebView::engine() {
    if (m_engine) return m_engine;
    auto created = WebEngine::create(m_size);
    if (!created.ok()) return created.error();
    m_engine = created.value();
    wireEngine(*m_engine);
    return m_engine;
}

void WebView::wireEngine(WebEngine& engine) {
    // The engine lives inside this view, so its callbacks hold the view weakly and keep it alive
    // (a protector) while the delegate runs: a delegate may drop the view from inside a callback.
    std::weak_ptr<WebView> weak = weak_from_this();
    WebEngine::Callbacks callbacks;
    callbacks.didStart = [weak] {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr) delegate->webViewDidStartLoad(*self);
    };
    callbacks.didFinish = [weak] {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr) delegate->webViewDidFinishLoad(*self);
    };
    callbacks.didFail = [weak](const Error& error) {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr) delegate->webView_didFailLoadWithError(*self, error);
    };
    callbacks.shouldStart = [weak](const WebRequest& request, NavigationType type,
                                   std::shared_ptr<NavigationDecision> decision) {
        auto self = weak.lock();
        auto delegate = self ? self->m_delegate.lock() : nullptr;
        if (!delegate) return decision->allow();
        delegate->webView_shouldStartLoadWithRequest_navigationType(*self, request, type, std::move(decision));
    };
    engine.setCallbacks(std::move(callbacks));
}

void WebView::loadRequest(const WebRequest& request) {
    if (!request.hasURL()) return;
    auto started = engine();
    if (!started.ok()) {
        auto protector = shared_from_this();
        if (auto delegate = m_delegate.lock()) delegate->webView_didFailLoadWithError(*this, started.error());
        return;
    }
    started.value()->load(request);
}

void WebView::reload() {
    if (m_engine) m_engine->reload();
}

void WebView::stopLoading() {
    if (m_engine) m_engine->stopLoading();
}

bool WebView::canGoBack() const { return m_engine && m_engine->canGoBack(); }

bool WebView::canGoForward() const { return m_engine && m_engine->canGoForward(); }

void WebView::goBack() {
    if (m_engine) m_engine->goBack();
}

void WebView::goForward() {
    if (m_engine) m_engine->goForward();
}

bool WebView::isLoading() const { return m_engine && m_engine->isLoading(); }

WebRequest WebView::request() const {
    WebRequest current;
    if (m_engine) current.url = m_engine->currentURL();
    return current;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    return evaluateJavaScript(script).valueOr("");
}

Result<std::string> WebView::evaluateJavaScript(const std::string& script, double timeout) {
    auto started = engine();
    if (!started.ok()) return started.error();
    return started.value()->evaluateJavaScript(script, timeout);
}

void WebView::setSize(Size size) {
    if (size == m_size) return;
    m_size = size;
    if (m_engine) m_engine->setSize(size);
}

Result<std::shared_ptr<Image>> WebView::snapshot() {
    auto started = engine();
    if (!started.ok()) return started.error();
    return started.value()->snapshot();
}

} // namespace platform
