// The RSA side of the request envelope: the server key as a PEM key file in the documents folder,
// and RSA encryption with PKCS#1 v1.5 padding through OpenSSL's EVP interface.
//
// Requests write the server key to "MorloWiFi-RSAPublicKey" (createRSAPublicKey) and then encrypt
// the DES key with it (encryptByRsa, key type 0), so the file always holds the key of the latest
// request. The key itself is held in memory, parsed once per key text: encryption never depends on
// the file, so a documents folder that cannot be written (full, read-only) costs the file, not the
// request, and a stale file from an older key is never used. A failed write is logged.
// Without a key from createRSAPublicKey (and for the private key) the key file is read, as imports
// do: the helper then holds the key most recently imported.
//
// A bad key never stops the process: import reports false and encryption gives nothing.
// Used on the main thread only (requests are built there); not thread-safe. A write of the key file
// that a batch hands to the write queue works on a copy of the key text and publishes what it
// wrote under a lock of its own; the helper's end waits for a write under way.
#pragma once

#include "platform/foundation/Files.h"

#include <openssl/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrox {

class CRSA {
public:
    // Key types: the public-key file (what every request uses) and the private-key file.
    static constexpr int kPublicKey = 0;
    static constexpr int kPrivateKey = 1;
    static constexpr const char* kPublicKeyFile = "MorloWiFi-RSAPublicKey";
    static constexpr const char* kPrivateKeyFile = "MorloWiFi-RSAPrivateKey";

    // The process-wide helper, keeping its key files in the sandbox's documents folder.
    static CRSA& shareInstance();
    // A helper of its own keeping its key files in `folder` (tests, benchmarks).
    static std::unique_ptr<CRSA> create(std::filesystem::path folder);
    ~CRSA();
    CRSA(const CRSA&) = delete;
    CRSA& operator=(const CRSA&) = delete;

    // Holds `keyText` (Base64 of a DER public key) as the public key, and writes it in PEM form to the
    // public key file, replacing it atomically. A text that is no valid key holds no key (encryption
    // with key type 0 then fails); a failed write is logged to the standard error. The file is
    // written when the held key changes; a call with the key held already costs no system call
    // (a file removed or changed meanwhile is written again when it is read: importRSAKeyWithType).
    // Inside a platform::WriteBatch (the start-up's requests) the file is written once, at the
    // batch's end (on the write queue for the start-up's), with the key held then.
    void createRSAPublicKey(std::string_view keyText);
    // True when `keyText` (Base64 of a DER public key, as the server hands out session keys) holds
    // an RSA key that can carry the envelope's DES key (PKCS#1 v1.5).
    static bool isUsablePublicKey(std::string_view keyText);
    // Does once what a key's first use costs in a process (OpenSSL's key decoders and its RSA
    // cipher), with `keyText` (Base64 of a DER public key); holds nothing. Any thread.
    static void prepare(std::string_view keyText);
    // PEM text of a Base64 public key: line breaks in `keyText` are dropped, body lines of 76.
    static std::string formatPublicKey(std::string_view keyText);
    // Reads the key file of `keyType` into the helper. False when the file cannot be opened or holds
    // no valid key; the current key is then left as it was.
    bool importRSAKeyWithType(int keyType);
    // Base64 text of the RSA cipher text of `text` (the low 8 bits of each UTF-16 unit, one block,
    // PKCS#1 v1.5). Key type 0 encrypts with the public key file's key; key type 1 with the private
    // key's (raw private operation). Nothing when the key cannot be imported or the text is too long.
    std::optional<std::string> encryptByRsa(std::string_view text, int keyType);
    // The inverse of encryptByRsa: key type 1 decrypts with the private key, key type 0 recovers
    // with the public key. Nothing on any failure.
    std::optional<std::string> decryptByRsa(std::string_view base64Text, int keyType);
    // The largest input in bytes for a padding kind (1 PKCS#1 v1.5 and 2: modulus less 11; other
    // kinds: the modulus size). 0 while no key is held.
    int getBlockSizeWithRSA_PADDING_TYPE(int padding) const;

    // Where the key files are.
    std::filesystem::path folder() const;

private:
    explicit CRSA(std::filesystem::path folder);
    std::filesystem::path keyFilePath(int keyType) const;
    std::optional<std::string> run(std::string_view input, int keyType, bool forward);
    // Writes the held public key to its file unless the file holds it already (after a queued write
    // of the file).
    void keepHeldKeyInFile();

    std::filesystem::path m_folder;
    EVP_PKEY* m_key = nullptr; // the key most recently imported from a file
    bool m_keyIsPrivate = false;
    // What the key file was when last seen holding the held key.
    struct FileStamp {
        std::optional<platform::FileIdentity> identity; // none when there was no file
        std::string path;
        static FileStamp of(const std::string& path) { return {platform::Files::identity(path), path}; }
        bool operator==(const FileStamp&) const = default;
    };
    // The public key file as the helper and its writes (on any thread) share it.
    struct KeyFile {
        std::mutex writing; // held across a write; the helper's end takes it last
        bool gone = false;  // the helper has ended: a queued write does nothing (under `writing`)
        std::mutex mutex;   // guards what follows; never held across a file operation
        FileStamp written;
        uint64_t heldKey = 0; // grows with each key held
    };
    // Where the held public key goes and which key it is, with what the file was when last seen
    // holding it: read under one lock.
    struct KeyFileLook {
        std::string path;
        std::string folder;
        uint64_t heldKey = 0;
        FileStamp written;
        bool holdsHeldKey() const { return written.identity && written.path == path; }
    };
    KeyFileLook lookAtKeyFile() const;
    // A write of `pem`, the text of held key number `look.heldKey`, to `look.path`: only while that
    // key is still held, and only when the file does not hold it already.
    static void writeKeyFile(KeyFile& file, const KeyFileLook& look, const std::string& pem);
    // Keys parsed from the texts given to createRSAPublicKey, oldest first, at most kParsedKeys:
    // requests take turns between the built-in key and the session's, and each is parsed once.
    struct ParsedKey {
        std::string text;
        std::string pem;
        EVP_PKEY* key = nullptr; // owned; null when the text holds no key
    };
    static constexpr size_t kParsedKeys = 4;
    const ParsedKey& parsedKey(std::string_view keyText);
    std::vector<ParsedKey> m_parsed;
    // The public key of the latest createRSAPublicKey (one of m_parsed) and its PEM text.
    EVP_PKEY* m_heldKey = nullptr;
    std::optional<std::string> m_heldPem;
    std::optional<std::string> m_heldText;
    // Shared with the file writes held or queued: they may run after the helper has ended.
    std::shared_ptr<KeyFile> m_keyFile = std::make_shared<KeyFile>();
};

} // namespace veltrox
