// The app's settings: server addresses, probe addresses, the built-in server key, the DES vector,
// the outside kits' keys. They come from the bundle's "settings.json"; a settings file named by
// `--settings FILE` (see setSettingsFile) or by the environment variable VELTROX_SETTINGS replaces
// the bundle's members one by one (top-level members it does not name keep the bundle's value).
//
// No key, secret or host is written in code: read it here.
//
//     std::string base = AppSettings::shared().string("apiBaseUrl");
//
// Thread-safe: the reply queue reads the DES vector while the main thread builds requests.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/NoDestructor.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>

namespace veltrox {

class AppSettings {
public:
    static AppSettings& shared();

    // The settings file given on the command line; takes effect at the next (re)load. Pass the empty
    // text to fall back to VELTROX_SETTINGS or the bundle alone.
    static void setSettingsFile(std::string path);

    // The member's text; the empty text when it is absent or not text.
    std::string string(const std::string& key) const;
    // The member as JSON; null when absent.
    nlohmann::json value(const std::string& key) const;

    // Tests: replaces one member until reload().
    void overrideValue(const std::string& key, nlohmann::json value);
    // Tests and the simulator: every top-level text member that begins with `from` begins with
    // `to` instead, until reload() (the service's web pages move with a peer on other ports).
    void rebase(const std::string& from, const std::string& to);
    // Reads the files again and drops every override. Returns the reason when a file could not be
    // used; the members that could be read stay available.
    platform::Result<void> reload();
    // Tests: no settings file and no override, the files read again; run by the test environment
    // (platform::ProcessState).
    static void resetForTesting();

private:
    friend class platform::NoDestructor<AppSettings>;
    AppSettings();
    mutable std::mutex m_mutex;
    nlohmann::json m_values = nlohmann::json::object();
};

} // namespace veltrox
