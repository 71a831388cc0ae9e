// The key file is written when the key a request signs with changes; a request with the key already
// written costs no write and no look at the file. A file removed or changed meanwhile is written
// again when it is read back.
#include "Common/Util/AppSettings.h"
#include "Common/Util/CRSA.h"
#include "tests/app/Service/ServerTestSupport.h"

#include "platform/foundation/Files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltrox {
namespace {

TEST(KeyFile, OnlyAKeyOtherThanTheFilesIsWritten) {
    test::TemporaryFolder folder;
    const auto keyFile = folder.path() / "MorloWiFi-RSAPublicKey";
    auto rsa = CRSA::create(folder.path());
    const std::string serverKey = AppSettings::shared().string("serverPublicKey");
    const std::string otherKey = "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC3";
    int writes = 0;
    platform::Files::setBeforeRenameHookForTesting([&](const std::string& target) -> platform::Result<void> {
        if (target == keyFile.string()) ++writes;
        return {};
    });
    struct Step {
        const char* what;
        std::function<void()> before;
        std::string key;
        int writesAfter;
        bool readBack = false; // then import the file, which restores it first
    };
    const std::vector<Step> steps = {
        {"no file yet", [] {}, serverKey, 1},
        {"the same key", [] {}, serverKey, 1},
        {"another key", [] {}, otherKey, 2},
        {"the first key again", [] {}, serverKey, 3},
        {"file removed meanwhile", [&] { std::filesystem::remove(keyFile); }, serverKey, 4, true},
        {"file changed meanwhile", [&] { test::writeFile(keyFile, "-----BEGIN PUBLIC KEY-----\n"); },
         serverKey, 5, true},
    };
    for (const auto& step : steps) {
        step.before();
        rsa->createRSAPublicKey(step.key);
        if (step.readBack) {
            EXPECT_EQ(writes, step.writesAfter - 1) << step.what << ": a request does not look at the file";
            EXPECT_TRUE(rsa->importRSAKeyWithType(CRSA::kPublicKey)) << step.what;
        }
        EXPECT_EQ(writes, step.writesAfter) << step.what;
        EXPECT_EQ(test::readFile(keyFile), CRSA::formatPublicKey(step.key)) << step.what;
    }
    platform::Files::setBeforeRenameHookForTesting(nullptr);
    EXPECT_TRUE(rsa->importRSAKeyWithType(CRSA::kPublicKey));
}

} // namespace
} // namespace veltrox
