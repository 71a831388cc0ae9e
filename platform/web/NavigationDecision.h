// The answer to "may the web view take this navigation?", which may be given later.
//
// The web view hands one decision to its delegate for every navigation and holds the navigation
// back until allow() or refuse() is called: at once, or later on the main thread (after an HTTP
// status check, say). Only the first answer counts. A decision dropped without an answer refuses.
// Answering after the web view has gone does nothing.
//
//     void webView_shouldStartLoadWithRequest_navigationType(WebView&, const WebRequest& request,
//             NavigationType, std::shared_ptr<NavigationDecision> decision) override {
//         if (WebRequest::hasScheme(request.url, "share")) return decision->refuse();
//         checkStatus(request.url, [decision](int status) { status == 404 ? decision->refuse() :
//         decision->allow(); });
//     }
#pragma once

#include <functional>
#include <memory>

namespace platform {

class NavigationDecision {
public:
    enum class Answer { Pending, Allowed, Refused };
    // `answer` receives true (allow) or false (refuse) once, on the thread that answers.
    static std::shared_ptr<NavigationDecision> create(std::function<void(bool allow)> answer);
    ~NavigationDecision();
    NavigationDecision(const NavigationDecision&) = delete;
    NavigationDecision& operator=(const NavigationDecision&) = delete;

    void allow() { decide(true); }
    void refuse() { decide(false); }
    Answer answer() const { return m_answer; }
    bool isPending() const { return m_answer == Answer::Pending; }

private:
    explicit NavigationDecision(std::function<void(bool)> answer) : m_callback(std::move(answer)) {}
    void decide(bool allow);

    std::function<void(bool)> m_callback;
    Answer m_answer = Answer::Pending;
};

} // namespace platform
