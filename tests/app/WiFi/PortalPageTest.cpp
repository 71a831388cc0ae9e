/*
 * Exercises how PortalPage turns portal markup into three optional values, words them for a log
 * line, and stores them. Reading, log text and formatMac are checked as plain input and output,
 * without any set-up. The storing tests first build a TestEnvironment, then look at the keys "mac"
 * and "pubHeader" in the shared UserDefaults. There the address has to come out in one colon form
 * or leave the earlier one standing, and the header is built anew from the device and the
 * defaults.
 */
#include "WiFi/PortalPage.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <utility>

namespace veltrox::test {
namespace {

// Puts the inputs in a form within the body, so a passing case also shows that nesting does not
// hide them. The case without a body passes its markup raw instead.
std::string page(const std::string& inputs) {
    return "<head><title>认证</title></head><body><form>" + inputs + "</form></body>";
}

TEST(PortalPage, ReadsTheHiddenInputsOfTheBody) {
    struct Case {
        const char* name;
        std::string markup;
        std::optional<std::string> mac, nasIp, userIp;
    };
    // An expected nullopt means missing and "" means present but empty. The two must stay apart,
    // because the log line words them differently. In the third case the later mac input has no
    // value, and it wipes out the earlier "x" instead of leaving it.
    const std::vector<Case> cases = {
        {"all three",
         page(R"(<input name="mac" value="a1"><div><input name="nasIp" value="10.0.0.1"></div>)"
              R"(<input type="hidden" name="userIp" value="10.1.1.1">)"),
         "a1", "10.0.0.1", "10.1.1.1"},
        {"the later duplicate wins",
         page(R"(<input name="mac" value="first"><input name="mac" value="second">)"), "second", std::nullopt,
         std::nullopt},
        {"no value attribute is missing", page(R"(<input name="mac" value="x"><input name="mac">)"),
         std::nullopt, std::nullopt, std::nullopt},
        {"an empty value is present", page(R"(<input name="nasIp" value="">)"), std::nullopt, "",
         std::nullopt},
        {"names are exact", page(R"(<input name="MAC" value="x"><input name="userip" value="y">)"),
         std::nullopt, std::nullopt, std::nullopt},
        {"no body", "<script>var mac = 1;</script>", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto values = PortalPage::read(c.markup);
        // An assertion rather than an expectation, since value() is read straight after.
        ASSERT_TRUE(values.ok());
        EXPECT_EQ(values.value().mac, c.mac);
        EXPECT_EQ(values.value().nasIp, c.nasIp);
        EXPECT_EQ(values.value().userIp, c.userIp);
    }
    // Empty markup is an error, whereas markup without a body succeeds with three missing values.
    EXPECT_FALSE(PortalPage::read("").ok());
}

TEST(PortalPage, TheMissingValuesLogLineNamesEachValue) {
    // userIp stays unset and prints as (null), while the empty nasIp prints as nothing after its
    // colon.
    PortalPage::Values values;
    values.nasIp = "";
    values.mac = "a1b2";
    EXPECT_EQ(PortalPage::missingValuesLogText(values), "userIP:(null) nasIP: mac:a1b2 SMP无值");
}

TEST(PortalPage, OnlyATwelveCharacterMacGetsColons) {
    // Twelve characters are cut into six pairs with their case kept. Lengths 17, 11 and 0 come
    // back unchanged, so the dashes survive here although storing turns them into colons.
    EXPECT_EQ(PortalPage::formatMac("a1B2c3D4e5F6"), "a1:B2:c3:D4:e5:F6");
    EXPECT_EQ(PortalPage::formatMac("a1-b2-c3-d4-e5-f6"), "a1-b2-c3-d4-e5-f6");
    EXPECT_EQ(PortalPage::formatMac("a1b2c3d4e5f"), "a1b2c3d4e5f");
    EXPECT_EQ(PortalPage::formatMac(""), "");
}

TEST(PortalPage, StoringRebuildsTheDeviceHeaderWithoutBrand) {
    platform::test::TestEnvironment env;
    auto& defaults = platform::UserDefaults::standard();
    // Seeds a header with a key the rebuilt one lacks. Comparing the whole map below then fails if
    // storing merges into the old header.
    defaults.setObject("pubHeader",
                       platform::PlistValue(platform::PlistValue::Dictionary{{"brand", "Apple"}}));
    PortalPage::Values values{"3c970e4a6b1f", "10.254.12.1", "10.38.105.27"};
    PortalPage::store(values);

    platform::UserDefaults::resetForTesting(); // read back from the file: it was flushed
    EXPECT_EQ(defaults.stringForKey("mac"), "3c:97:0e:4a:6b:1f");
    auto header = defaults.dictionaryForKey("pubHeader");
    ASSERT_TRUE(header);
    std::map<std::string, std::string> texts;
    // A value that is not a string becomes "?", which shows up as a mismatch instead of
    // dereferencing null.
    for (const auto& [key, value] : *header)
        texts[key] = value.string() ? *value.string() : "?";
    // The resolution is in pixels: points times scale, cut to whole numbers. A screen of 375 by
    // 667 points at scale 2 would read "750*1334".
    const int width = static_cast<int>(platform::Device::screenWidth() * platform::Device::screenScale());
    const int height = static_cast<int>(platform::Device::screenHeight() * platform::Device::screenScale());
    EXPECT_EQ(texts, (std::map<std::string, std::string>{
                         {"osType", "iOS"},
                         {"osVer", platform::Device::systemVersion()},
                         {"phoneModel", platform::Device::model()},
                         {"channelId", "app store"},
                         {"imei", platform::Device::identifierForVendor()},
                         {"imsi", "111111111111111"},
                         {"mac", "3c:97:0e:4a:6b:1f"},
                         {"resolution", std::to_string(width) + "*" + std::to_string(height)},
                     }));

    // With no device token stored, imsi was the row of ones. Once there is a token, the next store
    // has to pick it up.
    defaults.setString("deviceToken", "0a1b2c");
    PortalPage::store(values);
    EXPECT_EQ(*defaults.dictionaryForKey("pubHeader")->at("imsi").string(), "0a1b2c");
}

TEST(PortalPage, AValueThatIsNoMacAddressIsNotKept) {
    platform::test::TestEnvironment env;
    auto& defaults = platform::UserDefaults::standard();
    // A good address goes in first, so there is something for the refused ones to leave in place.
    PortalPage::store({"3c970e4a6b1f", "10.254.12.1", "10.38.105.27"});
    // Length alone must not let a value through: "3c970e4a6b1g" has twelve characters but g is no
    // hex digit, and the one ending in a newline has the full seventeen. Mixed separators and a
    // trailing colon are refused too.
    for (const std::string& mac : {std::string(1 << 20, 'a'), std::string("3c970e4a6b1g"), std::string("x"),
                                   std::string(""), std::string("3c:97:0e:4a:6b:1f:"),
                                   std::string("3c:97-0e:4a:6b:1f"), std::string("3c:97:0e:4a:6b:1\n")}) {
        PortalPage::store({mac, "10.254.12.2", "10.38.105.28"});
        // The first value is 1,048,576 characters long, so a failure message quotes only its
        // start.
        EXPECT_EQ(defaults.stringForKey("mac"), "3c:97:0e:4a:6b:1f") << mac.substr(0, 20);
        EXPECT_EQ(*defaults.dictionaryForKey("pubHeader")->at("mac").string(), "3c:97:0e:4a:6b:1f");
    }
}

// The forms portals write are kept in the header's form: pairs joined by ":", the case as written.
TEST(PortalPage, EveryFormOfAMacAddressIsKeptInTheHeadersForm) {
    platform::test::TestEnvironment env;
    auto& defaults = platform::UserDefaults::standard();
    const std::pair<const char*, const char*> cases[] = {
        {"3c:97:0e:4a:6b:1f", "3c:97:0e:4a:6b:1f"}, {"3C:97:0E:4A:6B:1F", "3C:97:0E:4A:6B:1F"},
        {"3c-97-0e-4a-6b-1f", "3c:97:0e:4a:6b:1f"}, {"3C-97-0E-4A-6B-1F", "3C:97:0E:4A:6B:1F"},
        {"3c970e4a6b1f", "3c:97:0e:4a:6b:1f"},      {"3C970E4A6B1F", "3C:97:0E:4A:6B:1F"},
    };
    // Within this loop the name page means the address as written and hides the helper function
    // above.
    for (const auto& [page, kept] : cases) {
        // A refused address would leave the previous one stored, so clearing it ties the value
        // read below to this round.
        defaults.removeObject("mac");
        PortalPage::store({page, "10.254.12.2", "10.38.105.28"});
        EXPECT_EQ(defaults.stringForKey("mac"), kept) << page;
        EXPECT_EQ(*defaults.dictionaryForKey("pubHeader")->at("mac").string(), kept) << page;
    }
}

} // namespace
} // namespace veltrox::test
