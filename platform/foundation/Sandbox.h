// The app's sandbox: one root folder per app instance, laid out as the phone OS lays it out.
//
//     <root>/Documents/            the app's documents (area.db, user.plist, Log/)
//     <root>/Library/Caches/       data that can be rebuilt (downloaded images)
//     <root>/Library/Preferences/  the user defaults
//     <root>/tmp/                  scratch files
//
// Each accessor creates its folder on demand and returns its path (without a trailing "/"). The
// root and the folders on the way are made owner-only (0700) the first time an accessor meets
// them, also when an older install left them open to others.
// An accessor checks its folder each time it is called: a folder on the way that is a symbolic link
// (one swapped for a link while the app runs) is set aside and the folder made anew
// (Files::createDirectories). Whoever keeps a file in the sandbox asks for its folder here each time
// it opens, reads, writes or removes the file, and keeps no path built earlier; Files reaches the
// file itself through no link on the way, so a swap after the check fails the call instead of
// going through.
//
//     const std::string log = Sandbox::current().folder("Documents/Log") + "/Error.log";
// The process has one current sandbox. By default its root is $VELTROX_SANDBOX_DIR, else
// $HOME/.local/share/veltrox/sandbox; the simulator and tests choose their own with setCurrent().
// Sandbox is a small value: a copy keeps naming the root it was made for.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Sandbox {
public:
    explicit Sandbox(std::string root);

    // The process's current sandbox (thread-safe).
    static Sandbox current();
    static void setCurrent(const std::string& root);

    const std::string& root() const { return m_root; }
    std::string documents() const;
    std::string library() const;
    std::string caches() const;
    std::string preferences() const;
    std::string tmp() const;
    // The folder `relative` below the root ("Documents/Log"), checked now and made when missing.
    std::string folder(std::string_view relative) const;

private:
    void restrictToOwner(std::string_view relative) const;
    std::string m_root;
};

} // namespace platform
