// A readable CTest name for a case of a parameterised test: letters and digits kept, anything else
// (spaces, punctuation, Chinese) turned into "_". Without a name, CTest shows the case as its index
// or as a byte dump of the parameter ("32-byte object <A0-50 ...>").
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
    for (unsigned char c : text)
        name += std::isalnum(c) ? char(c) : '_';
    return name.empty() ? "empty" : name;
}

} // namespace platform::test
