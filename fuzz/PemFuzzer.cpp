// Feeds arbitrary text to the RSA key readers of the envelope: a session key as the log-on reply
// hands it over (Base64 of a DER key), and the PEM key files read back from the documents folder
// (public and private). A bad key must be refused; no key text may crash the reader.
//
// The first byte chooses the entry point; the rest is the input.
#include "Common/Util/CRSA.h"
#include "fuzz/FuzzTarget.h"

#include "platform/foundation/Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {

// A folder of the run's own for the key files, removed when the run ends.
struct KeyFolder {
    std::filesystem::path path;
    KeyFolder() {
        char name[] = "/tmp/veltrox-fuzz-pem-XXXXXX";
        if (const char* made = ::mkdtemp(name)) path = made;
    }
    ~KeyFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

CRSA& helper() {
    static const KeyFolder folder;
    static std::unique_ptr<CRSA> rsa = CRSA::create(folder.path);
    return *rsa;
}

// A session key: usable keys carry the DES key there and back with padding that fits.
void sessionKey(std::string_view text) {
    const bool usable = CRSA::isUsablePublicKey(text);
    CRSA& rsa = helper();
    rsa.createRSAPublicKey(text);
    auto sealed = rsa.encryptByRsa("Vx7+q2Lm", CRSA::kPublicKey);
    if (usable) check(sealed.has_value());
    (void)CRSA::formatPublicKey(text);
}

void keyFile(std::string_view pem, int keyType) {
    CRSA& rsa = helper();
    const auto path =
        rsa.folder() / (keyType == CRSA::kPublicKey ? CRSA::kPublicKeyFile : CRSA::kPrivateKeyFile);
    if (!platform::Files::writeAtomically(path.string(), pem).ok()) return;
    if (!rsa.importRSAKeyWithType(keyType)) return;
    (void)rsa.getBlockSizeWithRSA_PADDING_TYPE(1);
    if (keyType == CRSA::kPrivateKey) {
        if (auto sealed = rsa.encryptByRsa("Vx7+q2Lm", keyType))
            (void)rsa.decryptByRsa(*sealed, CRSA::kPublicKey);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltrox::fuzz::readByFirstByte(data, size,
                                   {sessionKey,
                                    [](std::string_view input) { keyFile(input, CRSA::kPublicKey); },
                                    [](std::string_view input) { keyFile(input, CRSA::kPrivateKey); }});
    return 0;
}
