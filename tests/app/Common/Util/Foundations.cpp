/*
 * Switches the process to China time and to a bundle folder inside the sandbox for as long as the
 * object lives, and puts both back in the destructor.
 */
#include "Foundations.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <ctime>

namespace veltrox::test {

Foundations::Foundations() {
    if (const char* tz = std::getenv("TZ")) {
        m_hadTz = true;
        m_savedTz = tz;
    }
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    // Must be read before the main root moves, as the destructor restores it from here.
    m_builtBundle = platform::Bundle::main().root();
    // EXPECT, because gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(platform::Files::createDirectories(bundle()).ok());
    platform::Bundle::setMainRoot(bundle());
}

Foundations::~Foundations() {
    platform::Bundle::setMainRoot(m_builtBundle);
    if (m_hadTz)
        setenv("TZ", m_savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::string Foundations::documents() const {
    return platform::Sandbox::current().documents();
}

std::string Foundations::bundle() const {
    return platform::Sandbox::current().root() + "/test-bundle";
}

std::string Foundations::readText(const std::string& path) {
    // A failed read looks the same as an empty file.
    return platform::Files::readText(path).valueOr("");
}

void Foundations::writeText(const std::string& path, const std::string& text) {
    ASSERT_TRUE(platform::Files::writeAtomically(path, text).ok()) << path;
}

} // namespace veltrox::test
