/*
 * Loads JSON files and fills in their markers. json() reads the file anew on each call and hands
 * the parsed value to the tree overload of substitute(), which walks it and passes each text to
 * the string overload.
 */
#include "peer/Fixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peer {

Fixtures::Fixtures(std::filesystem::path dir, std::map<std::string, std::string> markers, Clock clock)
    : folder(std::move(dir)), markers(std::move(markers)), time(std::move(clock)) {}

std::optional<nlohmann::json> Fixtures::json(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded())
        throw std::runtime_error("fixture " + (folder / name).string() + " is not JSON");
    return substitute(std::move(value));
}

std::string Fixtures::substitute(std::string text) const {
    for (size_t pos = text.find("{{"); pos != std::string::npos; pos = text.find("{{", pos)) {
        const size_t end = text.find("}}", pos + 2);
        if (end == std::string::npos) break;
        const std::string inside = text.substr(pos + 2, end - pos - 2);
        std::optional<std::string> value;
        // The fixed markers win over a clock marker of the same name.
        if (auto it = markers.find(inside); it != markers.end())
            value = it->second;
        else
            value = time.marker(inside);
        if (!value) {
            // Only the braces are skipped, so in "{{x {{web}}" the inner marker is still found.
            pos += 2;
            continue;
        }
        text.replace(pos, end + 2 - pos, *value);
        // Moves past the inserted text, which is not searched for markers itself.
        pos += value->size();
    }
    return text;
}

nlohmann::json Fixtures::substitute(nlohmann::json value) const {
    if (value.is_string()) return substitute(value.get<std::string>());
    if (value.is_array())
        for (auto& item : value)
            item = substitute(std::move(item));
    if (value.is_object()) { // keys too, such as an order number dated by a marker
        // Keys cannot be renamed in place, so a new object is built; if two keys become equal, the
        // later one wins.
        nlohmann::json filled = nlohmann::json::object();
        for (auto& [key, item] : value.items())
            filled[substitute(key)] = substitute(std::move(item));
        return filled;
    }
    return value;
}

} // namespace peer
