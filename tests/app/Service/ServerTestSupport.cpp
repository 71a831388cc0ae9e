/*
 * Gives the tests files on disk, the output of shell commands and a bounded wait on the main run
 * loop. The two openssl functions tie these together: the input goes into a TemporaryFolder, the
 * tool reads it from there, and the folder goes once the output is in hand. A failed command
 * becomes a marker text instead of an exception, so a comparison with the expected plain text
 * simply fails.
 */
#include "ServerTestSupport.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/Base64.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace veltrox::test {

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("veltrox-server-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::filesystem::remove_all(m_path, error);
}

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("VELTROX_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VELTROX_TEST_SOURCE_DIR);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::optional<std::string> runCommand(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // Output already read is dropped when the command exits with an error, so half-decrypted text
    // is not returned.
    if (pclose(pipe) != 0) return std::nullopt;
    return out;
}

bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(platform::test::TestEnvironment::kRealTimeWait);
    while (std::chrono::steady_clock::now() < deadline) {
        if (platform::RunLoop::main().runUntil(done, 0.01)) return true;
    }
    // One last check, for a condition that came true as the deadline passed.
    return done();
}

std::string opensslOpenSignature(const std::string& signature) {
    TemporaryFolder folder;
    writeFile(folder.path() / "signature", Base64::decodeString(signature));
    std::string key = (sourceDir() / "peer/keys/server-private.pem").string();
    return runCommand("openssl pkeyutl -decrypt -inkey " + key + " -in " +
                      (folder.path() / "signature").string() + " 2>/dev/null")
        .value_or("<openssl failed>");
}

std::string opensslOpenData(const std::string& data, const std::string& desKey) {
    TemporaryFolder folder;
    writeFile(folder.path() / "data", data);
    std::string iv = hex(AppSettings::shared().string("desVector"));
    // Single DES sits in OpenSSL's legacy provider, and naming one provider stops the default one
    // from loading by itself, so both are named. -A reads the base64 as one line.
    return runCommand("openssl enc -d -des-cbc -provider legacy -provider default -K " + hex(desKey) +
                      " -iv " + iv + " -base64 -A -in " + (folder.path() / "data").string() + " 2>/dev/null")
        .value_or("<openssl failed>");
}

std::string hex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // unsigned char keeps the index from going negative for bytes above 127: 0xAF gives 10, 'a',
    // then 15, 'f'.
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

} // namespace veltrox::test
