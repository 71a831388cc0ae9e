/*
 * Builds a full-screen web view, loads the address found under the setting key, and ties one
 * spinner to the load callbacks. The title and the key are fixed at construction, before either
 * view method runs.
 */
#include "Account/WebPageController.h"

#include "Common/Util/AppSettings.h"

#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

namespace veltrox {

void WebPageController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::white());
    webView = platform::WebView::create(root->bounds());
    root->addSubview(webView);
    setView(root);
    setTitle(m_pageTitle);
}

void WebPageController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    // The delegate is set before the request, so the start of the first load already brings up the
    // spinner.
    webView->setDelegate(self<WebPageController>());
    webView->setBounces(false);
    webView->loadRequest(platform::WebRequest::withURL(AppSettings::shared().string(m_settingKey)));
}

void WebPageController::webViewDidStartLoad(platform::WebView&) {
    // A start reported while a spinner is up keeps that one; a second would replace the only
    // pointer through which the first can be dismissed.
    if (m_spinner) return;
    m_spinner = platform::LoadingSpinner::create("");
    m_spinner->showInView(view());
}

void WebPageController::webViewDidFinishLoad(platform::WebView&) {
    hideSpinner();
}

void WebPageController::webView_didFailLoadWithError(platform::WebView&, const platform::Error&) {
    hideSpinner();
}

void WebPageController::hideSpinner() {
    // Taken out first: leaving the view may bring this back here before dismiss() returns.
    if (auto spinner = std::move(m_spinner)) spinner->dismiss();
}

} // namespace veltrox
