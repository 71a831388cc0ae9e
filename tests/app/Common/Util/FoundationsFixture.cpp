/*
 * Gives a test China time and a bundle folder inside its sandbox, set in SetUp and put back in
 * TearDown.
 */
#include "FoundationsFixture.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <ctime>

namespace veltrox::test {

void FoundationsFixture::SetUp() {
    if (const char* tz = std::getenv("TZ")) {
        m_hadTz = true;
        m_savedTz = tz;
    }
    setenv("TZ", "Asia/Shanghai", 1);
    // localtime_r need not look at TZ itself, so the change is taken over here.
    tzset();
    m_builtBundle = platform::Bundle::main().root();
    // A failure ends SetUp with the main root unmoved; TearDown can still run, as the old root is
    // already saved.
    ASSERT_TRUE(platform::Files::createDirectories(bundle()).ok());
    platform::Bundle::setMainRoot(bundle());
}

void FoundationsFixture::TearDown() {
    platform::Bundle::setMainRoot(m_builtBundle);
    // An empty TZ is not the same as none, so an unset variable is unset again.
    if (m_hadTz)
        setenv("TZ", m_savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::string FoundationsFixture::documents() const {
    return platform::Sandbox::current().documents();
}

std::string FoundationsFixture::bundle() const {
    return platform::Sandbox::current().root() + "/test-bundle";
}

std::string FoundationsFixture::readText(const std::string& path) {
    return platform::Files::readText(path).valueOr("");
}

void FoundationsFixture::writeText(const std::string& path, const std::string& text) {
    ASSERT_TRUE(platform::Files::writeAtomically(path, text).ok()) << path;
}

} // namespace veltrox::test
