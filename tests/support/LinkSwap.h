// A folder of the sandbox and a symbolic link to a folder outside it, made to change places: once,
// at the instant a test picks (swap(), from Files' folder-checked hook), or over and over from a
// thread while the test runs its operations (startStorm()). treeSnapshot() tells whether anything
// out there changed.
//
//     LinkSwap swap(documents, outside);
//     const auto before = treeSnapshot(outside);
//     swap.startStorm();
//     ... operations on files below documents ...
//     swap.stopStorm();
//     EXPECT_EQ(treeSnapshot(outside), before);
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

namespace platform::test {

// Every entry below `folder` by its path relative to it, with its type, mode, size, modification
// time and, for a link, its target; links are not followed.
std::map<std::string, std::string> treeSnapshot(const std::string& folder);

class LinkSwap {
public:
    // `folder` (made when missing) and, beside it as "<folder>.link", a link to `outside`.
    LinkSwap(std::string folder, std::string outside);
    ~LinkSwap();
    LinkSwap(const LinkSwap&) = delete;
    LinkSwap& operator=(const LinkSwap&) = delete;

    // Exchanges the folder's and the link's names in one step: after an odd count the folder's name
    // is the link's. False when the exchange failed (the app moved one of them aside).
    bool swap();
    // Swaps from a thread as fast as it can until stopStorm(), `most` times at most. Answers how many
    // exchanges took place.
    void startStorm(uint64_t most = 2'000'000);
    uint64_t stopStorm();

private:
    std::string m_folder, m_link;
    std::thread m_storm;
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_swaps{0};
};

} // namespace platform::test
