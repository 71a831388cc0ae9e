// A process that leaves pages whose script never yields as it returns from main(): one open in a
// web view, one left a moment before (its process still being proved idle), beside the process
// kept ready. The exit test runs it and reads what it leaves behind.
//
//   exit_with_pages
#include "tests/platform/web/WebTestPages.h"
#include "tests/support/PageServer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"

#include <cstdio>
#include <memory>
#include <string>

int main() {
    using platform::WebRequest;
    using platform::WebView;
    platform::test::PageServer server;
    server.page("/spin", platform::test::kSpinPage);
    server.page("/started", "");
    server.start();
    auto& loop = platform::RunLoop::main();
    const auto spinning = [&](int pages) {
        return loop.runUntil([&] { return server.hits("/started") >= pages; }, 90.0);
    };
    bool ready = false;
    platform::WebEngine::startToolkitInBackground([&](const platform::Result<void>&) { ready = true; });
    if (!loop.runUntil([&] { return ready; }, 90.0)) return 1;
    auto left = WebView::create(platform::Rect(0, 0, 320, 480));
    left->loadRequest(WebRequest::withURL(server.url("/spin")));
    if (!spinning(1)) return 1;
    // Kept to the end, as the app's windows keep their pages.
    static auto* const open = new std::shared_ptr<WebView>(WebView::create(platform::Rect(0, 0, 320, 480)));
    (*open)->loadRequest(WebRequest::withURL(server.url("/spin")));
    if (!spinning(2)) return 1;
    left.reset();
    std::printf("spinning\n");
    return 0;
}
