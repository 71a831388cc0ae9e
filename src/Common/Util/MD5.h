// MD5 digests as lowercase hexadecimal text. Passwords leave the device only in this form.
#pragma once

#include <string>
#include <string_view>

namespace veltrox {

class MD5 {
public:
    // The MD5 digest of the text's UTF-8 bytes: 32 lowercase hexadecimal digits (the name is
    // historical; the digest is whole).
    static std::string md5_16(std::string_view text);
    // The same digest; kept beside md5_16 for the callers that name it so.
    static std::string md5_32(std::string_view text);
};

} // namespace veltrox
