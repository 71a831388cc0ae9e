/*
 * Checks how deep and how long a reply may be for ServiceRequest to keep it. Each round stores a
 * good reply first, then a second one at or past a limit, and reads the result back as a fresh
 * start would. A refused reply must also clear the earlier one, both from the defaults and from
 * the separate file that large texts get.
 */
#include "Service/ServiceRequest.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

namespace veltrox {
namespace {

constexpr const char* kKey = "getColumn";

// A reply whose value holds `depth` containers, one inside the other.
nlohmann::json nested(size_t depth) {
    // The innermost array counts as the first level, so the loop adds depth - 1 more: a depth of 3
    // gives [[[1]]].
    nlohmann::json value = nlohmann::json::array({1});
    for (size_t i = 1; i < depth; ++i)
        value = nlohmann::json::array({std::move(value)});
    return value;
}

// A reply that the stored form writes in exactly `bytes` bytes.
nlohmann::json writtenIn(size_t bytes) {
    // The size with an empty text is the fixed part; each 'x' then adds one byte, as it needs no
    // escape. `bytes` must be at least this size, or the unsigned subtraction wraps.
    const size_t frame = platform::Json::write({{"body", ""}}).size();
    nlohmann::json reply = {{"body", std::string(bytes - frame, 'x')}};
    EXPECT_EQ(platform::Json::write(reply).size(), bytes);
    return reply;
}

// The file a large stored text would have beside the defaults.
std::filesystem::path valueFile(const platform::UserDefaults& defaults, const std::string& key) {
    // The file name is the key's bytes in hex, so "getColumn" gives 676574436f6c756d6e.
    std::string hex;
    for (unsigned char c : key) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return std::filesystem::path(defaults.valuesFolder()) / hex;
}

class StoredReplyBoundsTest : public ::testing::Test {
protected:
    // Declared first, so the environment is in place before the next member asks for the standard
    // defaults.
    platform::test::TestEnvironment env;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
};

TEST_F(StoredReplyBoundsTest, AReplyPastTheDepthOrSizeBoundIsNotStoredAndTheEarlierOneGoes) {
    const nlohmann::json earlier = writtenIn(8 * 1024); // a large text: kept in a file of its own
    struct Case {
        const char* name;
        nlohmann::json reply;
        bool stored;
    };
    const Case cases[] = {
        {"as deep as allowed", nested(ServiceRequest::kStoredReplyDepth), true},
        {"one level deeper", nested(ServiceRequest::kStoredReplyDepth + 1), false},
        {"far deeper", nested(480), false},
        {"as long as allowed", writtenIn(ServiceRequest::kStoredReplyBytes), true},
        {"one byte longer", writtenIn(ServiceRequest::kStoredReplyBytes + 1), false},
        {"eight times longer", writtenIn(8 * ServiceRequest::kStoredReplyBytes), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceRequest::storeReply(kKey, earlier);
        ASSERT_EQ(ServiceRequest::storedReply(kKey), earlier);
        // Proves that the earlier reply has its own file, so that its absence below means
        // something.
        ASSERT_TRUE(std::filesystem::exists(valueFile(defaults, kKey)));

        ServiceRequest::storeReply(kKey, c.reply);
        // Drops what is held in memory, so the checks read what reached the disk.
        platform::UserDefaults::resetForTesting(); // what the next start reads
        if (c.stored) {
            EXPECT_EQ(ServiceRequest::storedReply(kKey), c.reply);
            continue;
        }
        EXPECT_EQ(ServiceRequest::storedReply(kKey), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(valueFile(defaults, kKey)));
        // The refused text must not have ended up inside the defaults file itself.
        EXPECT_LT(std::filesystem::file_size(defaults.path()), platform::UserDefaults::kLargeText);
    }
}

} // namespace
} // namespace veltrox
