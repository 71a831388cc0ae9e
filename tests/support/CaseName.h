// A readable CTest name for a case of a parameterised test: ASCII letters and digits kept, every run
// of anything else (spaces, punctuation, Chinese) one "_" between them. Without a name, CTest
// shows the case as its index or as a byte dump of the parameter ("32-byte object <A0-50 ...>").
//
//     INSTANTIATE_TEST_SUITE_P(Cases, HitTestCases, Values(...),
//                              [](const auto& info) { return caseName(info.param.name); });
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace platform::test {

inline std::string caseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (unsigned char c : text) {
        if (c < 0x80 && std::isalnum(c)) {
            if (gap && !name.empty()) name += '_';
            name += char(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return !name.empty() ? name : text.empty() ? "empty" : "other";
}

} // namespace platform::test
