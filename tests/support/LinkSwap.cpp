/*
 * The folder and the link trade names in a single renameat2 call, so neither name is missing in
 * between. A storm repeats that call from its own thread, and stopping it joins the thread before
 * looking at which name holds the link.
 */
#include "tests/support/LinkSwap.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform::test {

namespace fs = std::filesystem;

std::map<std::string, std::string> treeSnapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // Errors go to `ec`: a missing folder gives an empty map.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        // An entry that has vanished since it was listed is left out.
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        if (S_ISLNK(st.st_mode)) what += " -> " + fs::read_symlink(it->path(), ec).string();
        out[fs::relative(it->path(), folder).string()] = what;
    }
    return out;
}

// m_link is built from m_folder because `folder` has already been moved from; this needs m_folder
// declared first.
LinkSwap::LinkSwap(std::string folder, std::string outside)
    : m_folder(std::move(folder)), m_link(m_folder + ".link") {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    fs::create_directory_symlink(outside, m_link, ec);
}

LinkSwap::~LinkSwap() {
    (void)stopStorm();
}

bool LinkSwap::swap() {
    const bool swapped =
        ::renameat2(AT_FDCWD, m_folder.c_str(), AT_FDCWD, m_link.c_str(), RENAME_EXCHANGE) == 0;
    if (swapped) m_swaps.fetch_add(1, std::memory_order_relaxed);
    return swapped;
}

// An earlier storm must be stopped first, since assigning to a joinable std::thread terminates the
// program.
void LinkSwap::startStorm(uint64_t most) {
    m_stop = false;
    m_storm = std::thread([this, most] {
        for (uint64_t i = 0; i < most && !m_stop.load(std::memory_order_relaxed); ++i)
            (void)swap();
    });
}

// The count runs over the object's whole life and includes direct swap() calls and the exchange
// that puts the folder back: three storm swaps answer 4.
uint64_t LinkSwap::stopStorm() {
    m_stop = true;
    if (m_storm.joinable()) m_storm.join();
    // The folder back under its own name, when an odd count left the link there.
    if (struct stat st{}; ::lstat(m_folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) (void)swap();
    return m_swaps.load();
}

} // namespace platform::test
