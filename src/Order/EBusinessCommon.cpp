/*
 * Measures text by summing a weight of up to 2 per UTF-16 unit: "中a" gives 2 + 1 = 3.
 */
#include "Order/EBusinessCommon.h"

#include "platform/foundation/Text.h"

namespace veltrox {

int32_t EBusinessCommon::countTheStrLength(std::string_view text) {
    int32_t count = 0;
    for (char16_t unit : platform::Text::utf16Units(text))
        count += ((unit & 0xFF00) != 0 ? 1 : 0) + ((unit & 0x00FF) != 0 ? 1 : 0);
    return count;
}

} // namespace veltrox
