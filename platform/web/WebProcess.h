// The one web process every web view's page runs in (the views are made related to one hidden view,
// WebKitView), as the app sees it: the page loads under way in it and the page dialogs it stands
// still for. A page's script that waits at its dialog holds the whole process: the dialog's page
// and every page loading meanwhile (a second browser opened by a push) wait on the passenger, and
// no script or snapshot of any page is answered until the dialog is.
//
// Loads count as pending work (PendingWork), each for as long as its page loads (a page already
// loaded counts nothing), except while a dialog shows: nothing then arrives by itself, and a wait
// for rest must not wait for the passenger. Main thread.
//
//     m_loading = loading ? WebProcess::pageLoading() : WebProcess::Hold();   // the engine
//     m_dialogShown = WebProcess::dialogShowing();                           // while its alert shows
#pragma once

namespace platform {

class WebProcess {
public:
    // One page loading, or one dialog showing, for as long as it lives. Move-only.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept : m_kind(other.m_kind) { other.m_kind = Kind::None; }
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { end(); }
        explicit operator bool() const { return m_kind != Kind::None; }

    private:
        friend class WebProcess;
        enum class Kind { None, Load, Dialog };
        explicit Hold(Kind kind) : m_kind(kind) {}
        void end();
        Kind m_kind = Kind::None;
    };

    WebProcess() = delete;
    static Hold pageLoading();
    static Hold dialogShowing();
    // Whether a page's dialog shows: the process stands still until it is answered.
    static bool isHeldByDialog();
};

} // namespace platform
