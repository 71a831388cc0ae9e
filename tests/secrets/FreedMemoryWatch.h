// What the calling thread gives back to the heap, searched for secrets.
//
// This test program replaces the global operator new and delete (plain and array forms) with
// malloc and free, and, while a FreedMemoryWatch lives on a thread, searches every block that thread
// frees through operator delete for the watched texts before the block goes. A block that holds one
// is counted: its bytes would have stayed readable in freed memory.
//
// Memory other threads free, and memory freed with free() (C libraries), is not searched.
//
//     FreedMemoryWatch watch({key.substr(0, 24)});
//     readAndWipe(reply);
//     EXPECT_EQ(watch.blocksHolding(), 0u);
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace veltrox::test {

class FreedMemoryWatch {
public:
    // Watches for each of `texts` (at most kMaxTexts, none empty) on the calling thread.
    explicit FreedMemoryWatch(const std::vector<std::string>& texts);
    ~FreedMemoryWatch();
    FreedMemoryWatch(const FreedMemoryWatch&) = delete;
    FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;

    // Blocks freed so far that held one of the texts.
    size_t blocksHolding() const { return m_hits; }
    // Blocks freed so far.
    size_t blocksFreed() const { return m_freed; }

    // Called by operator delete: counts the block at `data` of `size` bytes.
    void look(const void* data, size_t size);

    static constexpr size_t kMaxTexts = 4;

private:
    // Copies made before watching: the watch itself must not allocate or free while it looks.
    std::array<std::string, kMaxTexts> m_texts;
    size_t m_count = 0;
    size_t m_hits = 0;
    size_t m_freed = 0;
    FreedMemoryWatch* m_previous = nullptr;
};

} // namespace veltrox::test
