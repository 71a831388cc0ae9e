/*
 * Hashes the text in one OpenSSL call and spells each byte as two digits, high half first: 0xA7
 * becomes "a7". A failed digest gives the empty text.
 */
#include "Common/Util/MD5.h"

#include <openssl/evp.h>

namespace veltrox {

std::string MD5::md5_16(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string MD5::md5_32(std::string_view text) {
    return md5_16(text);
}

} // namespace veltrox
