// The cipher and digest helpers of the request envelope, checked against known answers and against
// the openssl command-line tool (an implementation that shares no code with ours).
#include "Common/Util/AppSettings.h"
#include "Common/Util/Base64.h"
#include "Common/Util/CRSA.h"
#include "Common/Util/MD5.h"
#include "Common/Util/SecurityDES.h"
#include "tests/app/Service/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace veltrox {
namespace {

using test::TemporaryFolder;

// Used to look characters up; the order does not matter to these tests.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Error output is dropped, and a command without a result gives a marker text, which cannot pass
// for a digest or cipher text.
std::string openssl(const std::string& arguments) {
    return test::runCommand("openssl " + arguments + " 2>/dev/null").value_or("<openssl failed>");
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last case reaches the two symbols: the bits of FB FF FE split into 62, 63, 63, 62, which
    // is "+//+".
    const Case cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xfb\xff\xfe", 3), "+//+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encode(c.bytes), c.text);
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, DecodingSkipsWhiteSpaceAndRejectsEverythingElse) {
    EXPECT_EQ(Base64::decode(" Zm9v\r\nYm\tFy\v\f"), "foobar");
    // In turn: a foreign character, missing padding, too much padding, data after padding, the
    // URL-safe alphabet, and one "=" where two are needed.
    const char* invalid[] = {"Zm9v!", "Zm9", "Z===", "Zg==Zg==", "Zm9v-_", "Zg="};
    for (const char* text : invalid)
        EXPECT_FALSE(Base64::decode(text).has_value()) << text;
    // decodeString() turns a failed decode into empty text, so its caller cannot tell it from
    // empty input.
    EXPECT_EQ(Base64::decodeString("Zm9v?"), "");
}

TEST(MD5, DigestIsLowercaseHexOfUTF8Bytes) {
    EXPECT_EQ(MD5::md5_16(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5::md5_16("abc"), "900150983cd24fb0d6963f7d28e17f72");
    TemporaryFolder folder;
    test::writeFile(folder.path() / "password", "密码123");
    std::string digest = MD5::md5_16("密码123");
    // With -r the tool prints the digest first, so the first 32 characters are the hex digits.
    EXPECT_EQ(digest, openssl("dgst -md5 -r " + (folder.path() / "password").string()).substr(0, 32));
    // Both methods give the same 32 hex digits, whatever the numbers in their names suggest.
    EXPECT_EQ(MD5::md5_32("密码123"), digest);
}

TEST(SecurityDES, KeyIsEightBase64CharactersAndStaysTheSameInTheProcess) {
    std::string key = SecurityDES::getDESKey();
    ASSERT_EQ(key.size(), 8u);
    for (char c : key)
        EXPECT_NE(kAlphabet.find(c), std::string_view::npos) << c;
    EXPECT_EQ(SecurityDES::getDESKey(), key);
}

TEST(SecurityDES, FreshKeysUseTheWholeAlphabet) {
    // 2,000 keys draw 16,000 characters: a uniform draw misses one of 64 characters with
    // probability about 64 * (63/64)^16000, far below anything observable.
    std::set<char> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string key = SecurityDES::makeKey();
        ASSERT_EQ(key.size(), 8u);
        seen.insert(key.begin(), key.end());
    }
    // 64 different characters, each found in the alphabet below, means that the whole alphabet was
    // seen and nothing else.
    EXPECT_EQ(seen.size(), 64u);
    for (char c : seen)
        EXPECT_NE(kAlphabet.find(c), std::string_view::npos) << c;
}

TEST(SecurityDES, CipherTextIsPaddedToWholeBlocks) {
    struct Case {
        size_t plainLength;
        size_t cipherLength;
    };
    // Padding adds 1 to 8 bytes, so a full block still grows by one: 7 bytes become 8, but 8
    // become 16.
    for (Case c : {Case{0, 8}, Case{7, 8}, Case{8, 16}, Case{16, 24}, Case{17, 24}}) {
        std::string text = SecurityDES::encrypt(std::string(c.plainLength, 'x'), "abcdefgh");
        auto bytes = Base64::decode(text);
        ASSERT_TRUE(bytes) << text;
        EXPECT_EQ(bytes->size(), c.cipherLength) << c.plainLength;
    }
    // One block of 8 bytes takes three Base64 groups of 4 characters, hence 12.
    EXPECT_EQ(SecurityDES::encrypt("", "abcdefgh").size(), 12u);
}

TEST(SecurityDES, MatchesTheOpensslTool) {
    std::string key = "Ab3+/x9Z";
    std::string plain = "{\n  \"header\" : {},\n  \"body\" : \"上网\"\n}";
    TemporaryFolder folder;
    test::writeFile(folder.path() / "plain", plain);
    std::string iv = test::hex(AppSettings::shared().string("desVector"));
    // The tool takes key and vector as hex. Single DES sits in the legacy provider of OpenSSL 3,
    // and -A keeps the Base64 on one line, as encrypt() returns it.
    std::string expected = openssl("enc -des-cbc -provider legacy -provider default -K " + test::hex(key) +
                                   " -iv " + iv + " -base64 -A -in " + (folder.path() / "plain").string());
    EXPECT_EQ(SecurityDES::encrypt(plain, key), expected);
    EXPECT_EQ(SecurityDES::decrypt(expected, key), plain);
}

TEST(SecurityDES, DecryptionFailuresGiveEmptyTextAndBadUTF8GivesNothing) {
    std::string key = "abcdefgh";
    std::string sealed = SecurityDES::encrypt("{\"ret\":\"0\"}", key);
    EXPECT_EQ(SecurityDES::decrypt(sealed, key), "{\"ret\":\"0\"}");
    // A line break inside the cipher text does no harm, because Base64 decoding skips white space.
    EXPECT_EQ(SecurityDES::decrypt(sealed.substr(0, 4) + "\n" + sealed.substr(4), key), "{\"ret\":\"0\"}");
    struct Case {
        const char* name;
        std::string text;
        std::string key;
    };
    // Each of these fails before there is any plain text, and the result is an empty string, not
    // an empty optional.
    const Case failures[] = {
        {"other key", sealed, "hgfedcba"},
        {"not Base64", "03070 {\"header\":{}}", key},
        {"length not a multiple of 8", Base64::encode("12345"), key},
        {"empty", "", key},
    };
    for (const auto& c : failures)
        EXPECT_EQ(SecurityDES::decrypt(c.text, c.key), std::optional<std::string>("")) << c.name;
    // Here the decryption itself works, but FF and FE never occur in UTF-8, so the result is
    // nullopt. That keeps bad text apart from a failed decryption.
    EXPECT_EQ(SecurityDES::decrypt(SecurityDES::encrypt(std::string("\xff\xfe", 2), key), key), std::nullopt);
    EXPECT_EQ(SecurityDES::decrypt(SecurityDES::encrypt("\xc0\xaf", key), key), std::nullopt); // overlong "/"
}

class CRSATest : public ::testing::Test {
protected:
    std::string serverKey() const { return AppSettings::shared().string("serverPublicKey"); }
    std::string privateKeyPath() const {
        return (test::sourceDir() / "peer/keys/server-private.pem").string();
    }
    TemporaryFolder folder;
    // Declared after folder because members are initialised in order and create() needs its path.
    std::unique_ptr<CRSA> rsa = CRSA::create(folder.path());
};

TEST_F(CRSATest, KeyFileHasPemLinesOf76AndIgnoresLineBreaks) {
    std::string key = serverKey();
    ASSERT_EQ(key.size(), 216u);
    // The 216 characters wrap into lines of 76, 76 and 64.
    std::string expected = "-----BEGIN PUBLIC KEY-----\n" + key.substr(0, 76) + "\n" + key.substr(76, 76) +
                           "\n" + key.substr(152) + "\n-----END PUBLIC KEY-----\n";
    EXPECT_EQ(CRSA::formatPublicKey(key), expected);
    // The breaks after 50 and 150 characters must vanish before the text is wrapped anew, or the
    // lines would differ.
    EXPECT_EQ(
        CRSA::formatPublicKey(key.substr(0, 50) + "\r\n" + key.substr(50, 100) + "\n" + key.substr(150)),
        expected);
    rsa->createRSAPublicKey(key);
    EXPECT_EQ(test::readFile(folder.path() / "MorloWiFi-RSAPublicKey"), expected);
    // The tool prints both keys in its own layout, so this compares the keys and not their line
    // lengths.
    EXPECT_EQ(openssl("pkey -pubin -in " + (folder.path() / "MorloWiFi-RSAPublicKey").string()),
              openssl("pkey -pubin -in " + (test::sourceDir() / "peer/keys/server-public.pem").string()));
}

TEST_F(CRSATest, SignatureDecryptsWithThePeersPrivateKey) {
    rsa->createRSAPublicKey(serverKey());
    auto first = rsa->encryptByRsa("Ab3+/x9Z", CRSA::kPublicKey);
    auto second = rsa->encryptByRsa("Ab3+/x9Z", CRSA::kPublicKey);
    ASSERT_TRUE(first && second);
    // A 1024-bit key gives 128 bytes, and those take 43 Base64 groups of 4 characters: 172.
    EXPECT_EQ(first->size(), 172u);
    EXPECT_EQ(Base64::decode(*first)->size(), 128u);
    EXPECT_NE(*first, *second) << "PKCS#1 v1.5 padding is random";
    // The tool reads raw bytes, so the Base64 is taken off first.
    test::writeFile(folder.path() / "signature", *Base64::decode(*first));
    EXPECT_EQ(openssl("pkeyutl -decrypt -inkey " + privateKeyPath() + " -in " +
                      (folder.path() / "signature").string()),
              "Ab3+/x9Z");
    // PKCS#1 v1.5 padding takes at least 11 of the 128 bytes, which leaves 117; type 3 gets the
    // full 128.
    EXPECT_EQ(rsa->getBlockSizeWithRSA_PADDING_TYPE(1), 117);
    EXPECT_EQ(rsa->getBlockSizeWithRSA_PADDING_TYPE(3), 128);
}

TEST_F(CRSATest, PrivateKeyFileDecryptsWhatThePublicKeyEncrypted) {
    // The private key is picked up from the same folder under this fixed name, so the copy has to
    // be there before decryptByRsa() needs it.
    std::filesystem::copy_file(privateKeyPath(), folder.path() / "MorloWiFi-RSAPrivateKey");
    rsa->createRSAPublicKey(serverKey());
    auto sealed = rsa->encryptByRsa("上网", CRSA::kPublicKey);
    ASSERT_TRUE(sealed);
    // Each UTF-16 unit gives its low byte: U+4E0A -> 0x0A, U+7F51 -> 0x51.
    EXPECT_EQ(rsa->decryptByRsa(*sealed, CRSA::kPrivateKey), std::string("\x0A\x51"));
    // The other direction: sealed with the private key, opened with the public one. Plain ASCII
    // comes back whole, since its low bytes are the characters themselves.
    auto signedText = rsa->encryptByRsa("abc", CRSA::kPrivateKey);
    ASSERT_TRUE(signedText);
    EXPECT_EQ(rsa->decryptByRsa(*signedText, CRSA::kPublicKey), "abc");
}

TEST_F(CRSATest, UnusableKeysGiveNothingAndKeepTheProcessAlive) {
    // The last one is Base64, but its 40 characters are far short of a whole key.
    const char* keys[] = {"", "not a key at all", "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC3"};
    for (const char* key : keys) {
        rsa->createRSAPublicKey(key);
        // The file is written even for an unusable key; the failure shows only at import, and
        // encryptByRsa() then gives nullopt.
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "MorloWiFi-RSAPublicKey")) << key;
        EXPECT_FALSE(rsa->importRSAKeyWithType(CRSA::kPublicKey)) << key;
        EXPECT_EQ(rsa->encryptByRsa("Ab3+/x9Z", CRSA::kPublicKey), std::nullopt) << key;
    }
    // A key folder that does not exist also ends in a failed import, not in a crash.
    EXPECT_FALSE(CRSA::create(folder.path() / "absent")->importRSAKeyWithType(CRSA::kPublicKey));
}

TEST_F(CRSATest, TextLongerThanOneBlockCannotBeEncrypted) {
    rsa->createRSAPublicKey(serverKey());
    // 117 bytes is the most that fits beside the padding in 128. One byte more gives nothing: the
    // text is not split into blocks.
    EXPECT_TRUE(rsa->encryptByRsa(std::string(117, 'a'), CRSA::kPublicKey));
    EXPECT_FALSE(rsa->encryptByRsa(std::string(118, 'a'), CRSA::kPublicKey));
}

} // namespace
} // namespace veltrox
