#include "platform/foundation/FileWatch.h"

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED | IN_Q_OVERFLOW;

} // namespace

FileWatch::~FileWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

void FileWatch::watch(const std::string& path) {
    stop();
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    m_name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (m_fd < 0) m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    // A link in the folder's place is not watched (what it names is no folder of ours): every look
    // then answers "may have", and the caller looks at the path, where its checks refuse the link.
    m_watch = inotify_add_watch(m_fd, folder.c_str(),
                                kNameEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (m_watch < 0) return;
    m_changed = false;
}

void FileWatch::stop() {
    if (m_fd >= 0 && m_watch >= 0) inotify_rm_watch(m_fd, m_watch);
    m_watch = -1;
    m_changed = true;
    if (m_fd < 0) return;
    // Drop what the earlier watch reported (its removal among it).
    alignas(inotify_event) char buffer[4096];
    while (::read(m_fd, buffer, sizeof buffer) > 0) {
    }
}

bool FileWatch::mayHaveChanged() {
    if (m_changed) return true;
    alignas(inotify_event) char buffer[4096];
    while (true) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) continue;
        if (length < 0 && errno != EAGAIN) m_changed = true; // the kernel's account is lost
        if (length <= 0) break;                              // EAGAIN: nothing more to tell
        for (const char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->mask & kFolderEvents) m_changed = true;
            if ((event->mask & kNameEvents) && event->len > 0 && m_name == event->name) m_changed = true;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return m_changed;
}

} // namespace platform
