// What the fuzz targets share: a property that must hold, and one entry point over several readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace veltrox::fuzz {

// A broken property stops the run as a crash, so libFuzzer keeps the input that broke it.
inline void check(bool holds) {
    if (!holds) __builtin_trap();
}

// For targets that read several kinds of input: the first byte picks the reader (modulo their
// number) and the rest is its input, so one corpus covers them all and each seed names its reader.
inline void readByFirstByte(const uint8_t* data, size_t size,
                            std::initializer_list<std::function<void(std::string_view)>> readers) {
    if (size == 0 || readers.size() == 0) return;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    readers.begin()[data[0] % readers.size()](input);
}

} // namespace veltrox::fuzz
