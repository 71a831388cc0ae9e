// What a web view tells its delegate (held weakly by the view). Every method has a default: the
// loading callbacks do nothing and the navigation policy allows.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/web/NavigationDecision.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

#include <memory>

namespace platform {

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // Asked for every navigation the web view would take: the first load, links, scripts setting
    // window.location.href, redirects and links of custom schemes ("share:", "ios:", "veltrox:").
    // The navigation waits until `decision` is answered, which may be later (on the main thread).
    // NOTE: the URL's scheme arrives lower-cased ("Veltrox://" becomes "veltrox://").
    virtual void
    webView_shouldStartLoadWithRequest_navigationType(WebView&, const WebRequest&, NavigationType,
                                                      std::shared_ptr<NavigationDecision> decision) {
        decision->allow();
    }
    // Asked when the answer to a navigation of the page itself (not of a sub-frame, not a resource)
    // has arrived, before it is shown: its status can be read without requesting the page again.
    // False drops it: the page stays as it was and the load fails (webView_didFailLoadWithError).
    virtual bool webView_shouldShowResponse(WebView&, const WebResponse&) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webView_didFailLoadWithError(WebView&, const Error&) {}
};

} // namespace platform
