// Feeds arbitrary bytes to the readers that meet outside input before any model does: the reply
// reader (raw and encrypted replies), the DES decryption, the JSON reader and writer and the
// property-list reader (the defaults, "user.plist", the draft's key list). Any input, of any size or
// depth, must neither crash nor trip a sanitizer, and the writers must keep their bounds; the secret
// reader must read as the JSON reader does.
//
// The first byte chooses the entry point; the rest is the input.
#include "Common/Util/SecurityDES.h"
#include "Service/ReplyReader.h"
#include "fuzz/FuzzTarget.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {

// A fixed key, so that a corpus file means the same thing in every run.
constexpr std::string_view kKey = "Vx7+q2Lm";

void readReply(std::string_view body) {
    ReplyReader::reloginCase(body);
    (void)ReplyReader::read(std::string(body), kKey);
    (void)ReplyReader::read(std::string(body), "");
}

void decrypt(std::string_view text) {
    auto plain = SecurityDES::decrypt(text, kKey);
    // What decrypts encrypts back to a text that decrypts to it again.
    if (plain && !plain->empty())
        check(SecurityDES::decrypt(SecurityDES::encrypt(*plain, kKey), kKey) == plain);
}

void json(std::string_view text) {
    auto value = platform::Json::parse(text);
    // The reader for texts that hold a secret reads the same texts to the same values.
    auto secret = platform::Json::parseSecret(text);
    check(secret.ok() == value.ok());
    if (!value.ok()) return;
    check(secret.value().dump() == value.value().dump());
    (void)platform::Json::write(value.value());
    check(platform::Json::write(value.value(), 4096).size() <= 4096);
}

void plist(std::string_view bytes) {
    auto value = platform::PropertyList::parse(bytes);
    if (!value.ok()) return;
    auto xml = platform::PropertyList::toXml(value.value());
    if (xml.ok()) check(platform::PropertyList::parse(xml.value()).ok());
}

// A body that decrypts: the reader's JSON step then meets the input itself.
void readEncryptedReply(std::string_view plain) {
    std::string sealed = SecurityDES::encrypt(plain, kKey);
    if (!sealed.empty()) (void)ReplyReader::read(sealed, kKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltrox::fuzz::readByFirstByte(data, size, {readReply, decrypt, json, plist, readEncryptedReply});
    return 0;
}
