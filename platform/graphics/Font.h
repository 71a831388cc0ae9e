// A font as a value: family, point size and weight. The empty family is the system font (the CJK
// face the bundle names, once the text renderer resolves it).
#pragma once

#include <string>

namespace platform {

enum class FontWeight { Regular, Bold, Thin };

struct Font {
    std::string family;
    double size = 17;
    FontWeight weight = FontWeight::Regular;

    static Font systemFont(double size) { return {{}, size, FontWeight::Regular}; }
    static Font boldSystemFont(double size) { return {{}, size, FontWeight::Bold}; }
    static Font thinSystemFont(double size) { return {{}, size, FontWeight::Thin}; }
    static Font named(std::string family, double size) {
        return {std::move(family), size, FontWeight::Regular};
    }

    Font withSize(double newSize) const { return {family, newSize, weight}; }
    bool isSystem() const { return family.empty(); }
    bool operator==(const Font&) const = default;
};

} // namespace platform
