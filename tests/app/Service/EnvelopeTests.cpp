// The request envelope, checked with the openssl command-line tool and the peer's private key.
#include "Common/Util/AppSettings.h"
#include "Common/Util/Base64.h"
#include "Common/Util/CRSA.h"
#include "Common/Util/SecurityDES.h"
#include "Service/RequestEnvelope.h"
#include "tests/support/TestEnvironment.h"

#include "ServerTestSupport.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace veltrox {
namespace {

// 8-4-4-4-12 upper-case hexadecimal digits.
bool isUpperCaseUuid(const std::string& s) {
    // With the length settled first, the loop needs to sort the 36 positions into only two kinds,
    // dash or digit.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 8+1+4 = 13, 18 and 23, leaving
        // indexes 24 to 35 for the last group.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        // A dash is refused at a digit position just as a digit is at a dash position; lower-case
        // a to f fails too.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

class RequestEnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        defaults().setObject("pubHeader",
                             platform::PlistValue::Dictionary{{"osType", "iOS"}, {"brand", "Apple"}});
        // Builds with showFlag take their key from this default and fail when it is empty or
        // absent, so tests that expect a successful build depend on this line.
        defaults().setString("rsaPubKey", AppSettings::shared().string("serverPublicKey"));
    }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    std::string documents() const { return env.sandbox().documents(); }

    static std::string openSignature(const std::string& signature) {
        return test::opensslOpenSignature(signature);
    }
    static std::string openData(const std::string& data, const std::string& key) {
        return test::opensslOpenData(data, key);
    }

    platform::test::TestEnvironment env;
    // The last field chooses the key source: false takes the session key in "rsaPubKey", true
    // takes the built-in key from the settings, as the logon code in KeySourcesAndUnusableKeys
    // does.
    ServiceCode showFlag{"APP0011", "IFAPP0008", "IF00081002", "v1000", false};
};

TEST_F(RequestEnvelopeTest, HasTheNineTextMembers) {
    auto envelope = RequestEnvelope::build(showFlag, nlohmann::json::object());
    ASSERT_TRUE(envelope.ok()) << envelope.error().description;
    const nlohmann::json& e = envelope.value();
    // The nine are the seven members compared below by value or form, plus "signature" and "data".
    EXPECT_EQ(e.size(), 9u);
    for (auto& [key, value] : e.items())
        EXPECT_TRUE(value.is_string()) << key;
    EXPECT_EQ(e["useraccount"], "") << "no stored account: the empty text, not absent";
    EXPECT_EQ(e["sid"], "APP0011");
    EXPECT_EQ(e["rid"], "IFAPP0008");
    EXPECT_EQ(e["tid"], "IF00081002");
    EXPECT_EQ(e["tver"], "v1000");
    EXPECT_EQ(e["sver"], "100");
    EXPECT_TRUE(isUpperCaseUuid(e["msgId"].get<std::string>())) << e["msgId"];
    // Base64 turns 128 bytes, the block size of a 1024-bit RSA key, into 43 groups of four
    // characters: 43 * 4 = 172.
    EXPECT_EQ(e["signature"].get<std::string>().size(), 172u);
    // Building an envelope also leaves the key it signed with, in formatted form, in the documents
    // folder.
    EXPECT_EQ(test::readFile(documents() + "/MorloWiFi-RSAPublicKey"),
              CRSA::formatPublicKey(AppSettings::shared().string("serverPublicKey")));
}

TEST_F(RequestEnvelopeTest, OpensslReadsTheSignatureAndThePrettyData) {
    defaults().setString("userAccount", "13800138000");
    auto envelope = RequestEnvelope::build(showFlag, nlohmann::json{{"date", "2026-12"}});
    ASSERT_TRUE(envelope.ok());
    // The steps go in the order a receiver needs: the private key opens the signature, which
    // yields the DES key, and only that key opens the data.
    std::string desKey = openSignature(envelope.value()["signature"]);
    EXPECT_EQ(desKey, SecurityDES::getDESKey());
    std::string data = openData(envelope.value()["data"], desKey);
    // The inner message is built a second time here, so the comparison holds only while it
    // contains nothing that changes between calls, such as a message id or a time.
    EXPECT_EQ(data, platform::Json::write(RequestEnvelope::innerMessage({{"date", "2026-12"}})));
    // Pins the layout: two spaces of indent per level and a space on both sides of the colon.
    EXPECT_NE(data.find("\"body\" : {\n    \"date\" : \"2026-12\"\n  }"), std::string::npos) << data;
    EXPECT_EQ(nlohmann::json::parse(data)["header"]["osType"], "iOS");
    EXPECT_EQ(envelope.value()["useraccount"], "13800138000");
}

TEST_F(RequestEnvelopeTest, EachRequestCarriesTheDeviceHeaderAsStoredThen) {
    // Each call builds a new inner message, so each check sees what the defaults hold at that
    // moment.
    auto headerSent = [] { return RequestEnvelope::innerMessage(nlohmann::json::object())["header"]; };
    EXPECT_EQ(headerSent()["brand"], "Apple");
    defaults().setObject("pubHeader", platform::PlistValue::Dictionary{{"brand", "Other"}});
    // The whole object is compared, to show that the earlier "osType" is gone and not merged in.
    EXPECT_EQ(headerSent(), (nlohmann::json{{"brand", "Other"}}));
    defaults().removeObject("pubHeader");
    // Without a stored header the member is still sent, as an empty object.
    EXPECT_EQ(headerSent(), nlohmann::json::object());
    // A relaunch reads the stored header back from disk.
    defaults().setObject("pubHeader", platform::PlistValue::Dictionary{{"osType", "iOS"}});
    ASSERT_TRUE(defaults().synchronize().ok());
    EXPECT_EQ(headerSent(), (nlohmann::json{{"osType", "iOS"}}));
    platform::UserDefaults::resetForTesting();
    EXPECT_EQ(headerSent(), (nlohmann::json{{"osType", "iOS"}}));
}

TEST_F(RequestEnvelopeTest, TwoCallsShareTheDESKeyButNotMsgIdOrSignature) {
    auto first = RequestEnvelope::build(showFlag, nlohmann::json::object());
    auto second = RequestEnvelope::build(showFlag, nlohmann::json::object());
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.value()["msgId"], second.value()["msgId"]);
    // The two signatures differ yet open to the same key, so the encryption itself must vary from
    // call to call, as RSA with random padding does.
    EXPECT_NE(first.value()["signature"], second.value()["signature"]);
    EXPECT_EQ(openSignature(first.value()["signature"]), openSignature(second.value()["signature"]));
    EXPECT_EQ(first.value()["data"], second.value()["data"]) << "same key, same vector, same text";
}

TEST_F(RequestEnvelopeTest, KeySourcesAndUnusableKeys) {
    // Replaces the good key from SetUp, so the logon build below can succeed only by ignoring the
    // session key.
    defaults().setString("rsaPubKey", "");
    EXPECT_FALSE(RequestEnvelope::build(showFlag, {}).ok());
    ServiceCode logon{"APP0011", "IFAPP0002", "IF00021002", "v1000", true};
    EXPECT_TRUE(RequestEnvelope::build(logon, {}).ok()) << "built-in key from the settings";
    const char* unusable[] = {"", "abc", "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC3"};
    for (const char* key : unusable) {
        defaults().setString("rsaPubKey", key);
        auto envelope = RequestEnvelope::build(showFlag, {});
        ASSERT_FALSE(envelope.ok()) << key;
        // Each unusable key, whether empty or malformed, ends in this same error, so a caller
        // cannot tell the cases apart.
        EXPECT_EQ(envelope.error(), (platform::Error{"ERROR DOMAIN", -1000, "发生错误!"}));
    }
    defaults().removeObject("rsaPubKey");
    EXPECT_FALSE(RequestEnvelope::build(showFlag, {}).ok()) << "absent session key";
}

} // namespace
} // namespace veltrox
