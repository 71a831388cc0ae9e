#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Files.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::TestEnvironment;

namespace {

PlistValue everyKind() {
    return PlistValue::Dictionary{
        {"text", "中文 <&> \"quoted\""},
        {"empty", ""},
        {"integer", int64_t(-9007199254740993)},
        {"real", 0.1},
        {"yes", true},
        {"no", false},
        {"date", PlistValue::Date{1797238800.0}},
        {"data", PlistValue::Data{0x00, 0x01, 0xFF, 0x00}},
        {"array", PlistValue::Array{1, "two", PlistValue::Array{}, PlistValue::Dictionary{}}},
        {"nested",
         PlistValue::Dictionary{{"wifi", PlistValue::Dictionary{{"day", "20261214"}, {"time", "60"}}}}},
    };
}

} // namespace

TEST(PropertyList, EveryKindOfValueSurvivesAFileRoundTrip) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/user.plist";
    ASSERT_TRUE(PropertyList::writeFile(path, everyKind()).ok());
    auto back = PropertyList::readFile(path);
    ASSERT_TRUE(back.ok()) << back.error().description;
    EXPECT_EQ(back.value(), everyKind());
    EXPECT_EQ(back.value().find("integer")->type(), PlistValue::Type::Integer);
    EXPECT_EQ(back.value().find("real")->type(), PlistValue::Type::Real);
}

TEST(PropertyList, WritesReadableXml) {
    auto xml = PropertyList::toXml(PlistValue::Dictionary{{"SSID", "Veltrox"}, {"Push", true}});
    ASSERT_TRUE(xml.ok());
    EXPECT_NE(xml.value().find("<?xml"), std::string::npos);
    EXPECT_NE(xml.value().find("<key>SSID</key>"), std::string::npos);
    EXPECT_NE(xml.value().find("<string>Veltrox</string>"), std::string::npos);
    EXPECT_NE(xml.value().find("<true/>"), std::string::npos);
}

TEST(PropertyList, DatesKeepWholeSeconds) {
    auto xml = PropertyList::toXml(PlistValue::Date{1797238800.75});
    ASSERT_TRUE(xml.ok());
    auto back = PropertyList::parse(xml.value());
    ASSERT_TRUE(back.ok());
    ASSERT_NE(back.value().date(), nullptr);
    EXPECT_EQ(back.value().date()->secondsSince1970, 1797238800.0);
    EXPECT_NE(xml.value().find("2026-12-14T09:00:00Z"), std::string::npos) << xml.value();
}

TEST(PropertyList, RefusesValuesItCannotWriteFaithfullyAndKeepsTheOldFile) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/configure.plist";
    ASSERT_TRUE(PropertyList::writeFile(path, PlistValue::Dictionary{{"a", "old"}}).ok());
    const PlistValue bad[] = {
        PlistValue::Dictionary{{"a", std::string("x\0y", 3)}},
        PlistValue::Dictionary{{std::string("k\0", 2), "v"}},
        PlistValue::Array{PlistValue::Date{-5e9}},
    };
    for (const auto& value : bad) {
        auto written = PropertyList::writeFile(path, value);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().domain, "PropertyList");
        EXPECT_NE(written.error().description.find(path), std::string::npos);
    }
    EXPECT_EQ(PropertyList::readFile(path).value(), (PlistValue::Dictionary{{"a", "old"}}));
}

TEST(PropertyList, GarbageIsAnErrorNotACrash) {
    const std::string inputs[] = {"", "hello", "<plist><dict><key>a</key><string>x", "bplist00\x01\x02",
                                  std::string(10, '\0')};
    for (const auto& input : inputs) {
        auto parsed = PropertyList::parse(input);
        EXPECT_FALSE(parsed.ok()) << "input \"" << input << "\"";
        if (!parsed.ok()) {
            EXPECT_EQ(parsed.error().domain, "PropertyList");
        }
    }
}

TEST(PropertyList, ReadOfAMissingFileCarriesTheFilesError) {
    TestEnvironment env;
    auto parsed = PropertyList::readFile(env.sandbox().documents() + "/none.plist");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().domain, "Files");
}
