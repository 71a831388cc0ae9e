// The codes of the web engine's errors (domain "WebEngine"), one name each, so that a caller that
// tells them apart and the places that make them agree on the number.
//
// Header-only: the web module makes some of them (WebBackend.h).
#pragma once

namespace platform::WebEngineError {

inline constexpr int kNoToolkit = 1;     // GTK cannot start (no display)
inline constexpr int kNoAnswer = 2;      // a script or snapshot not answered within its time
inline constexpr int kNoScriptValue = 3; // a script that threw, gave no value or was not UTF-8
inline constexpr int kNoSnapshot = 4;    // the page gave no snapshot, or one that cannot be read
inline constexpr int kNoModule = 5;      // the web module cannot be loaded, or is none
inline constexpr int kHeldByDialog = 6;  // the page waits at its dialog and answers nothing
inline constexpr int kGivenBack = 7;     // the page has given back its process until it is shown again

} // namespace platform::WebEngineError
