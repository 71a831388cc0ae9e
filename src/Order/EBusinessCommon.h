// Small rules the order pages share.
#pragma once

#include <cstdint>
#include <string_view>

namespace veltrox {

class EBusinessCommon {
public:
    EBusinessCommon() = delete;

    // The number of non-zero bytes of the text's UTF-16 form: 1 for each code unit with a zero
    // high or low byte (ASCII, and CJK characters such as U+4E00), 2 for any other unit (most CJK
    // characters). So (n + 1) / 2 counts one CJK character or two ASCII characters as one.
    // A byte that is not UTF-8 counts as U+FFFD (2).
    static int32_t countTheStrLength(std::string_view text);
};

} // namespace veltrox
