// "Only the latest reply counts": a count of the things asked, where each new ask makes the replies
// to every earlier one stale. Paging keeps one for its first pages; a screen that asks one thing at a
// time, or rebuilds what its replies fill, keeps its own and hands the number asked to each reply.
//
//     uint64_t asked = m_loads.open();
//     ... in the reply: if (!m_loads.isCurrent(asked)) return; // a later ask is on its way
#pragma once

#include <cstdint>

namespace veltrox {

class Generation {
public:
    // Opens the next generation and returns it: replies of every earlier one are stale from now on.
    uint64_t open() { return ++m_current; }
    // The latest generation opened (0 before any).
    uint64_t current() const { return m_current; }
    bool isCurrent(uint64_t generation) const { return generation == m_current; }

private:
    uint64_t m_current = 0;
};

} // namespace veltrox
