// Forward declarations of the web view's types, for headers that only name them.
#pragma once

namespace platform {

class NavigationDecision;
class WebView;
class WebViewDelegate;
struct WebRequest;

} // namespace platform
