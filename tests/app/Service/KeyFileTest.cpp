// The key file is written when the key a request signs with changes; a request with the key already
// written costs no write and no look at the file. A file removed or changed meanwhile is written
// again when it is read back.
#include "Common/Util/AppSettings.h"
#include "Common/Util/CRSA.h"
#include "tests/app/Service/ServerTestSupport.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/WriteBatch.h"
#include "tests/support/WriteHold.h"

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

TEST(KeyFile, AWriteOnTheWriteQueueWritesTheKeyGivenAndNothingOnceItsHelperHasEnded) {
    const std::string serverKey = AppSettings::shared().string("serverPublicKey");
    const std::string otherKey = "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC3";
    test::TemporaryFolder folder, endedFolder;
    const auto keyFile = folder.path() / "MorloWiFi-RSAPublicKey";
    auto rsa = CRSA::create(folder.path());
    auto ended = CRSA::create(endedFolder.path());
    platform::test::Gate disk;
    {
        platform::WriteBatch batch(platform::WriteBatch::End::OnTheWriteQueue);
        platform::WriteBatch::write("ahead", [disk] { disk.wait(); }); // holds the queue
        rsa->createRSAPublicKey(otherKey);
        ended->createRSAPublicKey(serverKey);
    }
    EXPECT_TRUE(disk.waitForArrival());
    // The helper goes on with another key while the write of the first waits on the queue.
    rsa->createRSAPublicKey(serverKey);
    ended.reset();
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    disk.open();
    platform::WriteBatch::drain();
    EXPECT_FALSE(disk.gaveUp());
    EXPECT_EQ(test::readFile(keyFile), CRSA::formatPublicKey(serverKey));
    EXPECT_FALSE(std::filesystem::exists(endedFolder.path() / "MorloWiFi-RSAPublicKey"));

    // What the queued write kept is known: the same key again costs no write.
    int writes = 0;
    platform::Files::setBeforeRenameHookForTesting([&](const std::string& target) -> platform::Result<void> {
        if (target == keyFile.string()) ++writes;
        return {};
    });
    rsa->createRSAPublicKey(serverKey);
    platform::Files::setBeforeRenameHookForTesting(nullptr);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(rsa->importRSAKeyWithType(CRSA::kPublicKey));
}

} // namespace
} // namespace veltrox
