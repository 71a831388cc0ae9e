// What the web view's tests share: a delegate that counts finished loads, and a page whose script
// never yields.
#pragma once

#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <functional>

namespace platform::test {

// Counts the loads the view finished; `onFinish` runs inside the callback.
class FinishCounter : public WebViewDelegate {
public:
    void webViewDidFinishLoad(WebView&) override {
        ++finished;
        if (onFinish) onFinish();
    }
    int finished = 0;
    std::function<void()> onFinish;
};

// Never yields: asks for /started first (so that its start is seen), then loops.
inline constexpr const char* kSpinPage = "<html><body><script>var request = new XMLHttpRequest();"
                                         "request.open('GET', '/started', false); request.send();"
                                         "for (;;) {}</script></body></html>";

} // namespace platform::test
