#include "peer/Fixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peer {

Fixtures::Fixtures(std::filesystem::path dir, std::map<std::string, std::string> markers)
    : folder(std::move(dir)), markers(std::move(markers)) {}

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
    for (const auto& [marker, value] : markers) {
        const std::string token = "{{" + marker + "}}";
        for (size_t pos = text.find(token); pos != std::string::npos;
             pos = text.find(token, pos + value.size()))
            text.replace(pos, token.size(), value);
    }
    return text;
}

nlohmann::json Fixtures::substitute(nlohmann::json value) const {
    if (value.is_string()) return substitute(value.get<std::string>());
    if (value.is_array() || value.is_object())
        for (auto& item : value)
            item = substitute(std::move(item));
    return value;
}

} // namespace peer
