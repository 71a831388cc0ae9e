// The key file is written when the key a request signs with changes; a request with the key already
// written costs no write and no look at the file. A file removed or changed meanwhile is written
// again when it is read back.
#include "Common/Util/AppSettings.h"
#include "Common/Util/CRSA.h"
#include "tests/app/Service/ServerTestSupport.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/WriteBatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SetAside.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WriteHold.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

// The key file is the app's own: one that is a link, a FIFO or longer than any key is set aside as
// "<name>.corrupt-<time>" with one line in the log, and the key is written anew in its place; what a
// link points at is neither read nor written.
TEST(KeyFile, AKeyFileThatIsALinkAFifoOrTooLongIsSetAsideAndTheKeyWrittenAnew) {
    const std::string serverKey = AppSettings::shared().string("serverPublicKey");
    using Make = std::function<void(const std::filesystem::path& path, const std::string& outside)>;
    const std::pair<const char*, Make> cases[] = {
        {"a link", [](const auto& path,
                      const auto& outside) { ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0); }},
        {"a fifo", [](const auto& path, const auto&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"too long",
         [](const auto& path, const auto&) { test::writeFile(path, std::string(17 * 1024, 'k')); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        platform::test::TestEnvironment env; // the key file lies in the sandbox's documents
        const std::filesystem::path folder = env.sandbox().documents();
        const auto keyFile = folder / "MorloWiFi-RSAPublicKey";
        const std::string outside = env.sandbox().root() + "-outside.pem";
        test::writeFile(outside, CRSA::formatPublicKey(serverKey));
        make(keyFile, outside);
        platform::test::LogCapture log;
        auto rsa = CRSA::create(folder);
        rsa->createRSAPublicKey(serverKey);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(keyFile)));
        EXPECT_EQ(test::readFile(keyFile), CRSA::formatPublicKey(serverKey));
        const auto aside = platform::test::setAsideBeside(keyFile);
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("kept it as " + aside[0]), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(rsa->importRSAKeyWithType(CRSA::kPublicKey));
        EXPECT_EQ(test::readFile(outside), CRSA::formatPublicKey(serverKey));
        std::filesystem::remove(outside);
    }
}

} // namespace
} // namespace veltrox
