// A page's own dialog, opened by its script: alert(), confirm() or prompt(). The page's script
// stands still until the dialog is answered; the web view shows it in an Alert (see WebView).
//
// Header-only: it crosses into the web module (WebBackend.h).
#pragma once

#include <string>

namespace platform {

enum class ScriptDialogKind {
    Alert,   // one button; the answer only lets the script go on
    Confirm, // confirm() returns `confirmed`
    Prompt,  // prompt() returns `text` when `confirmed`, else null
};

struct ScriptDialog {
    ScriptDialogKind kind = ScriptDialogKind::Alert;
    std::string message;
    std::string defaultText; // a prompt's default value
};

// What the page gets back. By default what a dismissed dialog gives: confirm() false, prompt() null.
struct ScriptDialogAnswer {
    bool confirmed = false;
    std::string text;
};

} // namespace platform
