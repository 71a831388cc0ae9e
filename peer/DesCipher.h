// Single DES, CBC mode, PKCS#7 padding, with the vector shared with the app. Single DES lives in
// OpenSSL's legacy provider, which this cipher loads into a library context of its own so that the
// process-wide default context stays untouched. Thread-safe: every call makes its own cipher context.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace peer {

class DesCipher {
public:
    explicit DesCipher(std::string vector);
    ~DesCipher();
    DesCipher(const DesCipher&) = delete;
    DesCipher& operator=(const DesCipher&) = delete;

    // key: the first 8 bytes are the DES key. Throws std::invalid_argument on a short key.
    std::string encrypt(std::string_view key, std::string_view plain) const;
    // Nothing when the length is not a multiple of 8 or the padding is wrong.
    std::optional<std::string> decrypt(std::string_view key, std::string_view cipher) const;

private:
    std::optional<std::string> run(bool encrypting, std::string_view key, std::string_view input) const;
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string vector;
};

} // namespace peer
