// A page of the service's web server shown in a web view whose scroller does not bounce: the
// circular spinner covers the page while a load runs and goes when it finishes or fails (a failed
// load shows nothing else). The page's address is a setting.
#pragma once

#include "Common/Views/PushedScreen.h"

#include "platform/ui/Forward.h"
#include "platform/web/Forward.h"
#include "platform/web/WebViewDelegate.h"

#include <string>

namespace veltrox {

class WebPageController : public PushedScreen, public platform::WebViewDelegate {
protected:
    WebPageController(std::string settingKey, std::string title)
        : m_settingKey(std::move(settingKey)), m_pageTitle(std::move(title)) {}
    void loadView() override;
    void viewDidLoad() override;

private:
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webView_didFailLoadWithError(platform::WebView&, const platform::Error&) override;
    void hideSpinner();
    std::shared_ptr<platform::WebView> webView;
    std::string m_settingKey;
    std::string m_pageTitle;
    // The spinner while a load runs; none otherwise.
    std::shared_ptr<platform::LoadingSpinner> m_spinner;
};

} // namespace veltrox
