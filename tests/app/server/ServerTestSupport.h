// Helpers of the server-interface tests: a temporary folder, the source tree, and running the
// openssl command-line tool as an independent check of the app's ciphers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace veltrox::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The source tree (VELTROX_SOURCE_DIR, set by CTest).
std::filesystem::path sourceDir();
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// Runs `command` through the shell and returns its standard output, or nothing when it failed.
std::optional<std::string> runCommand(const std::string& command);
std::string hex(const std::string& bytes);

} // namespace veltrox::test
