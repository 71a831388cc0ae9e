/*
 * Small file, process and text helpers for the server tests, independent of each other and free of
 * shared state.
 */
#include "ServerTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace veltrox::test {


TemporaryFolder::TemporaryFolder()
{
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("veltrox-server-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TemporaryFolder::~TemporaryFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::filesystem::path sourceDir()
{
    const char* dir = std::getenv("VELTROX_SOURCE_DIR");
    // Without the variable, the working directory is taken as the source tree.
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::optional<std::string> runCommand(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    size_t n = 0;
    // Output is drained before pclose, so a command that fills the pipe can finish; appending by
    // length keeps zero bytes.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // A non-zero exit status discards the output already collected.
    if (pclose(pipe) != 0)
        return std::nullopt;
    return out;
}

std::string hex(const std::string& bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up from giving a negative index: 0xAF splits into 10
    // and 15, "af".
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

} // namespace veltrox::test
