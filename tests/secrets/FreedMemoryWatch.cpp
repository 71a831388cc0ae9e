/*
 * Replaces the global allocation operators so that a block's size is known when it is freed and
 * the freeing thread's watch can search it first. The operators all lead to allocate() or
 * release(), which must agree on the header in front of the data. Watches on one thread form a
 * chain through `m_previous`, so they must end in reverse order of their making, on the thread
 * that made them.
 */
#include "tests/secrets/FreedMemoryWatch.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace veltrox::test {

namespace {

thread_local FreedMemoryWatch* t_watch = nullptr;

// Each block starts with a header that keeps its size, so that a free without one knows it; the
// header keeps the alignment malloc gives.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    while (true) {
        if (auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size))) {
            std::memcpy(block, &size, sizeof size);
            return block + kHeader;
        }
        // As the standard asks of operator new, the handler may free memory and the loop tries
        // again; without one the failure is thrown.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void release(void* data) noexcept {
    if (!data) return;
    unsigned char* block = static_cast<unsigned char*>(data) - kHeader;
    if (FreedMemoryWatch* watch = t_watch) {
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        t_watch = nullptr; // what looking frees (nothing, by design) is not looked at
        watch->look(data, size);
        t_watch = watch;
    }
    std::free(block);
}

} // namespace

FreedMemoryWatch::FreedMemoryWatch(const std::vector<std::string>& texts) {
    // Empty texts are skipped because they would match every block, and texts past the fourth are
    // dropped. The copies are made before `t_watch` is set.
    for (const std::string& text : texts)
        if (!text.empty() && m_count < kMaxTexts) m_texts[m_count++] = text;
    m_previous = t_watch;
    t_watch = this;
}

FreedMemoryWatch::~FreedMemoryWatch() {
    // Runs before the members are destroyed, so this watch doesn't count its own copies being
    // freed.
    t_watch = m_previous;
}

void FreedMemoryWatch::look(const void* data, size_t size) {
    ++m_freed;
    for (size_t i = 0; i < m_count; ++i) {
        if (::memmem(data, size, m_texts[i].data(), m_texts[i].size())) {
            ++m_hits;
            // Stops at the first match: a block holding several texts counts once.
            return;
        }
    }
}

} // namespace veltrox::test

// The replacements every allocation of this program goes through (see the header).
void* operator new(std::size_t size) {
    return veltrox::test::allocate(size);
}
void* operator new[](std::size_t size) {
    return veltrox::test::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return veltrox::test::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return veltrox::test::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    veltrox::test::release(block);
}
void operator delete[](void* block) noexcept {
    veltrox::test::release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    veltrox::test::release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    veltrox::test::release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    veltrox::test::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    veltrox::test::release(block);
}
