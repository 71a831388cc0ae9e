// Helpers of the server-interface tests: a temporary folder, the source tree, and running the
// openssl command-line tool as an independent check of the app's ciphers.
#pragma once

#include <filesystem>
#include <functional>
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

// The source tree (VELTROX_SOURCE_DIR, set by CTest, else the tree the tests were built from).
std::filesystem::path sourceDir();
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// Runs `command` through the shell and returns its standard output, or nothing when it failed.
std::optional<std::string> runCommand(const std::string& command);
std::string hex(const std::string& bytes);
// What the openssl tool makes of an envelope's members, as the server would: the DES key in
// "signature" (RSA with the peer's private key), and the plain text of "data" (DES-CBC with `desKey`
// and the setting "desVector"). "<openssl failed>" when the tool refuses.
std::string opensslOpenSignature(const std::string& signature);
std::string opensslOpenData(const std::string& data, const std::string& desKey);
// Waits up to the tests' real-time cap (TestEnvironment::kRealTimeWait) for real I/O to make `done` true.
// Some conditions change on a server's threads, which do not wake the main loop, so the loop runs in short
// slices with checks between.
bool waitFor(const std::function<bool()>& done);

} // namespace veltrox::test
