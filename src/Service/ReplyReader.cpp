#include "Service/ReplyReader.h"

#include "Common/Util/SecretText.h"
#include "Common/Util/SecurityDES.h"

#include "platform/foundation/Charset.h"
#include "platform/foundation/Json.h"

#include <array>

namespace veltrox {

namespace {

struct Prefix {
    std::string_view text;
    ReloginCase kind;
};

constexpr std::array<Prefix, 8> kReloginPrefixes{{
    {"03009", ReloginCase::LoggedInElsewhere},
    {"解密出错", ReloginCase::LoggedInElsewhere},
    {"没有取到当前访问者的私钥", ReloginCase::ServerLostKey},
    {"03068", ReloginCase::Maintenance},
    {"03015", ReloginCase::Maintenance},
    {"03066", ReloginCase::Maintenance},
    {"03069", ReloginCase::Maintenance},
    {"03067", ReloginCase::Maintenance},
}};

} // namespace

ReloginCase ReplyReader::reloginCase(std::string_view rawText) {
    for (const Prefix& prefix : kReloginPrefixes) {
        if (rawText.starts_with(prefix.text)) return prefix.kind;
    }
    return ReloginCase::None;
}

ReplyContent ReplyReader::parse(const std::string& text, bool decrypted) {
    ReplyContent content;
    content.decrypted = decrypted;
    if (text.empty()) return content;
    // A decrypted reply may hold a secret (the merchant's key): read so that no copy of it is freed.
    auto value = decrypted ? platform::Json::parseSecret(text) : platform::Json::parse(text);
    if (!value.ok()) {
        // The passenger reads the busy message; the error log keeps why (never the reply's text).
        content.error = platform::Error{kParseErrorDomain, 3840, kParseErrorText,
                                        "the reply is not JSON: " + value.error().description};
        return content;
    }
    content.value = std::move(value).value();
    return content;
}

std::string ReplyReader::replyText(const std::string& body, std::string_view charset) {
    // A body that is not text of its declared set is read as it came.
    return platform::Charset::decode(body, charset).value_or(body);
}

ReplyContent ReplyReader::read(const std::string& body, std::string_view desKey, std::string_view charset) {
    if (desKey.empty()) return parse(body, false);
    const std::string text = replyText(body, charset);
    if (ReloginCase kind = reloginCase(text); kind != ReloginCase::None) {
        ReplyContent content;
        content.relogin = kind;
        return content;
    }
    std::optional<std::string> plain = SecurityDES::decrypt(text, desKey);
    if (plain && !plain->empty()) {
        ReplyContent content = parse(*plain, true);
        SecretText::wipe(*plain); // a payment reply's text holds the merchant's key
        return content;
    }
    return parse(body, false);
}

} // namespace veltrox
