#include "Common/Util/SecurityDES.h"

#include "platform/foundation/Log.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/Base64.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace veltrox {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kKeyLength = 8;
constexpr size_t kBlock = 8;

// A library context holding the legacy provider (single DES) and the default one (what the legacy
// provider itself needs), and the DES-CBC cipher fetched from it once.
class LegacyDES {
public:
    static LegacyDES& shared() {
        static LegacyDES instance;
        return instance;
    }
    const EVP_CIPHER* cipher() const { return m_cipher; }

private:
    LegacyDES() {
        m_context = OSSL_LIB_CTX_new();
        if (!m_context) return;
        m_legacy = OSSL_PROVIDER_load(m_context, "legacy");
        m_default = OSSL_PROVIDER_load(m_context, "default");
        if (m_legacy && m_default) m_cipher = EVP_CIPHER_fetch(m_context, "DES-CBC", nullptr);
        if (!m_cipher)
            platform::Log::error("SecurityDES: DES-CBC is not available (OpenSSL legacy provider missing)");
    }
    ~LegacyDES() {
        EVP_CIPHER_free(m_cipher);
        if (m_legacy) OSSL_PROVIDER_unload(m_legacy);
        if (m_default) OSSL_PROVIDER_unload(m_default);
        OSSL_LIB_CTX_free(m_context);
    }
    OSSL_LIB_CTX* m_context = nullptr;
    OSSL_PROVIDER* m_legacy = nullptr;
    OSSL_PROVIDER* m_default = nullptr;
    EVP_CIPHER* m_cipher = nullptr;
};

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUTF8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        uint32_t min = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs DES-CBC with PKCS#7 padding over `input`. Nothing when the cipher fails (for decryption: a
// length that is not a multiple of 8 or bad padding).
std::optional<std::string> runCipher(std::string_view input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = LegacyDES::shared().cipher();
    std::string vector = AppSettings::shared().string("desVector");
    if (!cipher || key.size() < kBlock || vector.size() < kBlock) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    auto keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    auto ivBytes = reinterpret_cast<const unsigned char*>(vector.data());
    if (EVP_CipherInit_ex2(context.get(), cipher, keyBytes, ivBytes, encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    std::string out(input.size() + kBlock, '\0');
    int written = 0;
    int last = 0;
    auto outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(context.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), outBytes + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

} // namespace

std::string SecurityDES::makeKey() {
    std::string key;
    key.reserve(kKeyLength);
    unsigned char random[kKeyLength];
    int attempts = 0;
    while (RAND_bytes(random, sizeof random) != 1) {
        // Without a strong generator there is no safe key to make; a weak one would expose every
        // request of the process.
        if (++attempts == 3) {
            platform::Log::error("SecurityDES: the random generator failed; cannot make a DES key");
            std::abort();
        }
    }
    // A 6-bit mask of a uniform byte is uniform over the 64 characters: no modulo bias.
    for (unsigned char byte : random)
        key += kAlphabet[byte & 0x3F];
    return key;
}

std::string SecurityDES::getDESKey() {
    static const std::string key = makeKey();
    return key;
}

void SecurityDES::prepare() {
    (void)getDESKey();
    (void)LegacyDES::shared();
}

std::string SecurityDES::encrypt(std::string_view plainText, std::string_view key) {
    auto cipherText = runCipher(plainText, key.substr(0, std::min(key.size(), kBlock)), true);
    return cipherText ? Base64::encode(*cipherText) : std::string();
}

std::optional<std::string> SecurityDES::decrypt(std::string_view base64Text, std::string_view key) {
    auto cipherText = Base64::decode(base64Text);
    if (!cipherText) return std::string();
    auto plain = runCipher(*cipherText, key.substr(0, std::min(key.size(), kBlock)), false);
    if (!plain) return std::string();
    if (!isValidUTF8(*plain)) return std::nullopt;
    return plain;
}

} // namespace veltrox
