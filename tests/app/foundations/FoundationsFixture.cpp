/*
 * Gives each test its own folder tree and a fixed time zone, then undoes both. SetUp points the
 * bridge at the new folders only after they exist, and TearDown clears those roots before deleting
 * the tree.
 */
#include "FoundationsFixture.h"

#include "Common/Util/FoundationBridge.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace veltrox::test {

namespace fs = std::filesystem;

void FoundationsFixture::SetUp() {
    if (const char* tz = std::getenv("TZ")) {
        m_hadTz = true;
        m_savedTz = tz;
    }
    // POSIX writes the offset with the sign reversed, so CST-8 is eight hours ahead of UTC:
    // kStart, 09:00 UTC, reads as 17:00.
    setenv("TZ", "CST-8", 1);
    tzset();
    std::string pattern = (fs::temp_directory_path() / "veltrox-foundations-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    fs::create_directories(m_root + "/sandbox/Documents");
    fs::create_directories(m_root + "/sandbox/Library/Caches");
    fs::create_directories(bundle());
    bridge::setSandboxRoot(m_root + "/sandbox");
    bridge::setBundleRoot(bundle());
}

void FoundationsFixture::TearDown() {
    bridge::setSandboxRoot("");
    bridge::setBundleRoot("");
    std::error_code ec;
    fs::remove_all(m_root, ec);
    // A TZ that was unset must be removed again, not set to empty text.
    if (m_hadTz)
        setenv("TZ", m_savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::string FoundationsFixture::documents() const { return m_root + "/sandbox/Documents"; }

std::string FoundationsFixture::readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FoundationsFixture::writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace veltrox::test
