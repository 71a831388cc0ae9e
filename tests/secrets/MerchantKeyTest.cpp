#include "Common/Util/SecretText.h"
#include "Common/Util/SecurityDES.h"
#include "Service/ReplyReader.h"
#include "platform/foundation/Json.h"
#include "tests/secrets/FreedMemoryWatch.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace veltrox {
namespace {

using test::FreedMemoryWatch;

// A merchant key as the payment parameters carry it: 848 Base64 characters, none repeating a
// pattern that could be found by chance.
std::string merchantKey() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string key = "MIICdgIBADANBgkqhkiG9w0BAQEFAASCAmAwggJcAgEAAoGBA";
    uint32_t state = 20261215;
    while (key.size() < 848) {
        state = state * 1664525u + 1013904223u;
        key += alphabet[(state >> 24) % 64];
    }
    return key;
}

// Its start, middle and end: a whole copy holds all three, a prefix of a growing buffer the first.
std::vector<std::string> piecesOf(const std::string& key) {
    return {key.substr(0, 24), key.substr(key.size() / 2, 24), key.substr(key.size() - 24)};
}

// The parameters reply of an order as the server writes it, the key among the order's values.
std::string parametersReply(const std::string& key) {
    return R"({"header":{"ret":"0","errMsg":""},"body":{"content":["杯子","2088101122136241","49.00",")" +
           key + R"(","https://shop.example/notify","20261215093000123"]}})";
}

TEST(FreedMemoryWatch, SeesACopyFreedAsItWasAndNotOneWipedFirst) {
    const std::string key = merchantKey();
    const std::vector<std::string> pieces = piecesOf(key); // kept until the watch has ended
    std::string kept = key;
    std::string wiped = key;
    {
        FreedMemoryWatch watch(pieces);
        { std::string copy = kept; }
        EXPECT_EQ(watch.blocksHolding(), 1u);
        SecretText::wipe(wiped);
        wiped.shrink_to_fit();
        EXPECT_EQ(watch.blocksHolding(), 1u);
        EXPECT_GE(watch.blocksFreed(), 2u);
    }
    SecretText::wipe(kept);
}

TEST(MerchantKeyInFreedMemory, TheSecretReaderLeavesNoCopyOnceItsValueIsWiped) {
    const std::string key = merchantKey();
    const std::vector<std::string> pieces = piecesOf(key); // kept until the watch has ended
    std::string reply = parametersReply(key);
    {
        FreedMemoryWatch watch(pieces);
        auto value = platform::Json::parseSecret(reply);
        ASSERT_TRUE(value.ok());
        // Compared as texts: a comparison with a JSON value would copy the key into one.
        EXPECT_TRUE(value.value()["body"]["content"][3].get_ref<const std::string&>() == key);
        SecretText::wipe(value.value());
        EXPECT_EQ(watch.blocksHolding(), 0u);
    }
    SecretText::wipe(reply);
}

TEST(MerchantKeyInFreedMemory, AnEncryptedParametersReplyReadAndWipedLeavesNoCopy) {
    platform::test::TestEnvironment env;
    const std::string key = merchantKey();
    const std::vector<std::string> pieces = piecesOf(key); // kept until the watch has ended
    const std::string desKey = SecurityDES::makeKey();
    std::string plain = parametersReply(key);
    const std::string body = SecurityDES::encrypt(plain, desKey);
    SecretText::wipe(plain);
    ASSERT_FALSE(body.empty());
    {
        FreedMemoryWatch watch(pieces);
        {
            ReplyContent content = ReplyReader::read(body, desKey);
            ASSERT_TRUE(content.decrypted);
            ASSERT_TRUE(content.value);
            EXPECT_TRUE((*content.value)["body"]["content"][3].get_ref<const std::string&>() == key);
            SecretText::wipe(*content.value);
        }
        EXPECT_EQ(watch.blocksHolding(), 0u);
        EXPECT_GT(watch.blocksFreed(), 0u);
    }
}

} // namespace
} // namespace veltrox
