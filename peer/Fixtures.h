// The peer's data files (peer/fixtures): JSON read at start, with the addresses of the running peer
// put in for the markers "{{web}}", "{{portal}}", "{{api}}" and "{{file}}", and the dates of the
// clock's markers ("{{day:-1}}", "{{ms:0 08:00}}"... see Clock) as of the moment they are read, in
// values and keys alike.
#pragma once

#include "peer/Clock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace peer {

class Fixtures {
public:
    Fixtures(std::filesystem::path dir, std::map<std::string, std::string> markers, Clock clock = Clock());

    const std::filesystem::path& dir() const { return folder; }
    const Clock& clock() const { return time; }
    // The named file (relative to the folder) parsed, markers replaced; nothing when the file does not
    // exist. Throws std::runtime_error when it exists but is not JSON, so that a broken fixture shows.
    std::optional<nlohmann::json> json(const std::string& name) const;
    // Text with the markers replaced; a marker neither names is left as it is.
    std::string substitute(std::string text) const;
    // Every text of the value, its objects' keys included.
    nlohmann::json substitute(nlohmann::json value) const;

private:
    std::filesystem::path folder;
    std::map<std::string, std::string> markers;
    Clock time;
};

} // namespace peer
