#include "Common/Util/CRSA.h"

#include "Common/Util/Base64.h"
#include "Common/Util/SecurityDES.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/WriteBatch.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>

namespace veltrox {

namespace {

constexpr size_t kLineLength = 76;
// A key file holds one PEM key (an RSA key of 4096 bits takes about 3.3 KB): a longer one is damage,
// never read whole.
constexpr size_t kLargestKeyFile = 16 * 1024;

// The low 8 bits of each UTF-16 unit of a UTF-8 text (a character past U+FFFF is two units). Bytes
// that are not UTF-8 count as one unit each.
std::string lowBytesOfUTF16Units(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && (c < 0xC0 || i + extra >= text.size())) {
            out += char(c);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            uint32_t v = cp - 0x10000;
            out += char((0xD800 | (v >> 10)) & 0xFF);
            out += char((0xDC00 | (v & 0x3FF)) & 0xFF);
        } else {
            out += char(cp & 0xFF);
        }
        i += extra + 1;
    }
    return out;
}

using PKeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

} // namespace

CRSA& CRSA::shareInstance() {
    // An empty folder means the sandbox's documents folder at the time of use.
    static CRSA* instance = new CRSA({});
    return *instance;
}

std::unique_ptr<CRSA> CRSA::create(std::filesystem::path folder) {
    return std::unique_ptr<CRSA>(new CRSA(std::move(folder)));
}

CRSA::CRSA(std::filesystem::path folder) : m_folder(std::move(folder)) {}

CRSA::~CRSA() {
    {
        // A write under way ends first; one still waiting does nothing.
        std::lock_guard writing(m_keyFile->writing);
        m_keyFile->gone = true;
    }
    EVP_PKEY_free(m_key);
    for (auto& parsed : m_parsed)
        EVP_PKEY_free(parsed.key);
}

std::filesystem::path CRSA::folder() const {
    return m_folder.empty() ? std::filesystem::path(platform::Sandbox::current().documents()) : m_folder;
}

std::filesystem::path CRSA::keyFilePath(int keyType) const {
    // Named without making the folder (documents() would, at the cost of a system call per
    // request): a write makes it first.
    std::filesystem::path base =
        m_folder.empty() ? std::filesystem::path(platform::Sandbox::current().root()) / "Documents"
                         : m_folder;
    return base / (keyType == kPublicKey ? kPublicKeyFile : kPrivateKeyFile);
}

std::string CRSA::formatPublicKey(std::string_view keyText) {
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    size_t count = 0;
    for (char c : keyText) {
        if (c == '\r' || c == '\n') continue;
        pem += c;
        if (++count % kLineLength == 0) pem += '\n';
    }
    pem += "\n-----END PUBLIC KEY-----\n";
    return pem;
}

namespace {

// The key of a PEM text; null when it holds none.
EVP_PKEY* readPem(const std::string& pem, int keyType) {
    // Parsed from memory: OpenSSL's decoders read a memory buffer much faster than a FILE stream.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return nullptr;
    EVP_PKEY* key = keyType == CRSA::kPublicKey ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr)
                                                : PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

} // namespace

const CRSA::ParsedKey& CRSA::parsedKey(std::string_view keyText) {
    auto known = std::find_if(m_parsed.begin(), m_parsed.end(),
                              [&](const ParsedKey& parsed) { return parsed.text == keyText; });
    if (known != m_parsed.end()) return *known;
    if (m_parsed.size() >= kParsedKeys) {
        // The oldest is not the held key: that one is replaced by the caller straight after.
        EVP_PKEY_free(m_parsed.front().key);
        m_parsed.erase(m_parsed.begin());
    }
    std::string pem = formatPublicKey(keyText);
    EVP_PKEY* key = readPem(pem, kPublicKey);
    m_parsed.push_back({std::string(keyText), std::move(pem), key});
    return m_parsed.back();
}

CRSA::KeyFileLook CRSA::lookAtKeyFile() const {
    const auto path = keyFilePath(kPublicKey);
    KeyFileLook look{path.string(), path.parent_path().string(), 0, {}};
    std::lock_guard lock(m_keyFile->mutex);
    look.heldKey = m_keyFile->heldKey;
    look.written = m_keyFile->written;
    return look;
}

void CRSA::createRSAPublicKey(std::string_view keyText) {
    if (m_heldText != keyText) {
        const ParsedKey& parsed = parsedKey(keyText);
        m_heldKey = parsed.key;
        m_heldPem = parsed.pem;
        m_heldText = keyText;
        std::lock_guard lock(m_keyFile->mutex);
        ++m_keyFile->heldKey;
        m_keyFile->written = {};
    }
    // Every request passes its key, nearly always the one held and written already: that costs no
    // system call. Whether the file still holds it is checked when the file is read back.
    KeyFileLook look = lookAtKeyFile();
    if (look.holdsHeldKey()) return;
    // The write works on copies: it may run on the write queue, after this helper has ended.
    platform::WriteBatch::write("CRSA " + look.path, [file = m_keyFile, look = std::move(look),
                                                      pem = *m_heldPem] { writeKeyFile(*file, look, pem); });
}

void CRSA::writeKeyFile(KeyFile& file, const KeyFileLook& look, const std::string& pem) {
    std::lock_guard writing(file.writing);
    if (file.gone) return;
    FileStamp known;
    {
        std::lock_guard lock(file.mutex);
        if (file.heldKey != look.heldKey) return; // another key is held now: its own write follows
        known = file.written;
    }
    // A file unchanged since it was last seen holding the held key is left alone.
    FileStamp now = FileStamp::of(look.path);
    if (now.identity && now == known) return;
    bool kept = true;
    if (auto onDisk = platform::Files::readKept(look.path, kLargestKeyFile);
        !onDisk.ok() || onDisk.value() != pem) {
        (void)platform::Files::createDirectories(look.folder); // the write below reports a missing folder
        if (auto written = platform::Files::writeAtomically(look.path, pem); !written.ok()) {
            platform::Log::warn("CRSA: the server key is used but not kept: " + written.error().description);
            kept = false;
        }
    }
    FileStamp stamp = kept ? FileStamp::of(look.path) : FileStamp{};
    std::lock_guard lock(file.mutex);
    if (file.heldKey == look.heldKey) file.written = std::move(stamp);
}

void CRSA::keepHeldKeyInFile() {
    if (!m_heldPem) return;
    const KeyFileLook look = lookAtKeyFile();
    // The file is read straight after: a queued write of it lands first.
    platform::WriteBatch::writeNow("CRSA " + look.path, [&] { writeKeyFile(*m_keyFile, look, *m_heldPem); });
}

bool CRSA::isUsablePublicKey(std::string_view keyText) {
    EVP_PKEY* key = readPem(formatPublicKey(keyText), kPublicKey);
    const bool usable = key && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA &&
                        EVP_PKEY_get_size(key) - 11 >= static_cast<int>(SecurityDES::getDESKey().size());
    EVP_PKEY_free(key);
    return usable;
}

void CRSA::prepare(std::string_view keyText) {
    EVP_PKEY* key = readPem(formatPublicKey(keyText), kPublicKey);
    if (!key) return;
    PKeyContext context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    if (context) (void)EVP_PKEY_encrypt_init(context.get());
    EVP_PKEY_free(key);
}

bool CRSA::importRSAKeyWithType(int keyType) {
    if (keyType == kPublicKey) keepHeldKeyInFile(); // removed or changed since it was written
    auto text = platform::Files::readKept(keyFilePath(keyType).string(), kLargestKeyFile);
    if (!text.ok()) return false;
    EVP_PKEY* key = readPem(text.value(), keyType);
    if (!key) return false;
    EVP_PKEY_free(m_key);
    m_key = key;
    m_keyIsPrivate = keyType != kPublicKey;
    return true;
}

int CRSA::getBlockSizeWithRSA_PADDING_TYPE(int padding) const {
    EVP_PKEY* key = m_heldKey ? m_heldKey : m_key;
    if (!key) return 0;
    int size = EVP_PKEY_get_size(key);
    return padding == RSA_PKCS1_PADDING || padding == 2 ? size - 11 : size;
}

std::optional<std::string> CRSA::run(std::string_view input, int keyType, bool forward) {
    EVP_PKEY* key = nullptr;
    if (keyType == kPublicKey && m_heldPem) {
        key = m_heldKey;
    } else if (importRSAKeyWithType(keyType)) {
        key = m_key;
    }
    if (!key) return std::nullopt;
    PKeyContext context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    if (!context) return std::nullopt;
    // Public key: encrypt forward, verify-recover backward. Private key: the raw private operation
    // (sign without digest) forward, decrypt backward.
    bool usePublicOperation = keyType == kPublicKey;
    int ready = 0;
    if (usePublicOperation)
        ready = forward ? EVP_PKEY_encrypt_init(context.get()) : EVP_PKEY_verify_recover_init(context.get());
    else
        ready = forward ? EVP_PKEY_sign_init(context.get()) : EVP_PKEY_decrypt_init(context.get());
    if (ready != 1 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1)
        return std::nullopt;
    auto in = reinterpret_cast<const unsigned char*>(input.data());
    size_t length = static_cast<size_t>(EVP_PKEY_get_size(key));
    std::string out(length, '\0');
    auto outBytes = reinterpret_cast<unsigned char*>(out.data());
    int result = 0;
    if (usePublicOperation)
        result = forward ? EVP_PKEY_encrypt(context.get(), outBytes, &length, in, input.size())
                         : EVP_PKEY_verify_recover(context.get(), outBytes, &length, in, input.size());
    else
        result = forward ? EVP_PKEY_sign(context.get(), outBytes, &length, in, input.size())
                         : EVP_PKEY_decrypt(context.get(), outBytes, &length, in, input.size());
    if (result != 1) return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<std::string> CRSA::encryptByRsa(std::string_view text, int keyType) {
    auto cipherText = run(lowBytesOfUTF16Units(text), keyType, true);
    if (!cipherText || cipherText->empty()) return std::nullopt;
    return Base64::encode(*cipherText);
}

std::optional<std::string> CRSA::decryptByRsa(std::string_view base64Text, int keyType) {
    auto cipherText = Base64::decode(base64Text);
    if (!cipherText) return std::nullopt;
    return run(*cipherText, keyType, false);
}

} // namespace veltrox
