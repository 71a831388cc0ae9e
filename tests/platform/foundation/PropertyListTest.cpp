/*
 * Tests reading and writing of property lists: round trips through a file, the XML text produced,
 * and the refusal of values or inputs that cannot be handled. Helpers build XML and binary lists
 * of a chosen depth byte by byte, so that nesting far past the limit can be tried in both formats.
 * Failures must come back as errors with a domain, and a failed write must leave the earlier file
 * as it was.
 */
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Files.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::TestEnvironment;

namespace {

// The values are picked to expose lossy steps. The integer is -(2^53 + 1), which a double cannot
// hold, the data begins and ends with a zero byte, and the date has whole seconds because
// fractions are not kept.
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

// An XML property list of `depth` arrays inside one another.
static std::string nestedXmlPlist(int depth) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>";
}

// A binary property list of `depth` arrays inside one another (object i holds object i + 1).
static std::string nestedBinaryPlist(int depth) {
    // The layout is an 8-byte header, the objects, a table with the offset of each object, and a
    // 32-byte trailer.
    std::string bytes = "bplist00";
    std::string table;
    // Writes the lowest `width` bytes of the value, highest first: 258 at width 4 gives 00 00 01
    // 02.
    auto bigEndian = [](uint64_t value, int width) {
        std::string out;
        for (int i = width - 1; i >= 0; --i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    for (int i = 0; i < depth; ++i) {
        // The offset is noted before the object is appended, so it points at the object's marker
        // byte. An outer object takes 5 bytes, a marker and a 4-byte reference, so the offsets run
        // 8, 13, 18 and so on.
        table += bigEndian(bytes.size(), 4);
        if (i + 1 < depth)
            bytes += "\xA1" + bigEndian(uint64_t(i + 1), 4);
        else
            bytes += "\xA0";
    }
    // For a depth of 20 this is 8 + 19 * 5 + 1 = 104, as the innermost array is a single byte.
    const uint64_t tableOffset = bytes.size();
    bytes += table;
    // After six zero bytes the trailer gives the width of an offset and of a reference, then the
    // object count, the root object's number and the table's offset. Four bytes are needed because
    // 100000 does not fit in two.
    bytes += std::string(6, '\0') + char(4) + char(4);
    return bytes + bigEndian(uint64_t(depth), 8) + bigEndian(0, 8) + bigEndian(tableOffset, 8);
}

TEST(PropertyList, NestingIsReadToALimitAndRefusedPastIt) {
    for (const auto& shallow : {nestedXmlPlist(20), nestedBinaryPlist(20)}) {
        auto parsed = PropertyList::parse(shallow);
        ASSERT_TRUE(parsed.ok()) << parsed.error().description;
        const PlistValue* level = &parsed.value();
        // The count starts at 1 for the outermost array, and the walk ends at the innermost, which
        // is empty.
        int depth = 1;
        for (; level->array() && !level->array()->empty(); ++depth)
            level = &level->array()->front();
        EXPECT_EQ(depth, 20);
    }
    for (const auto& deep : {nestedXmlPlist(100000), nestedBinaryPlist(100000)}) {
        auto parsed = PropertyList::parse(deep);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().domain, "PropertyList");
    }
}

TEST(PropertyList, EndTagsThatLibplistSkipsDoNotHideDeepNesting) {
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // There are enough real end tags to close every array, so the texts are refused for their
    // depth and not for missing ends.
    const std::string ends = repeat("</array>", 100000) + "</plist>";
    // Each level opens an array and shows an end tag that libplist does not read as one.
    const struct {
        const char* name;
        std::string text;
    } hostile[] = {
        {"comment", head + repeat("<array><!-- </array> -->", 100000) + ends},
        {"character data", head + repeat("<array><string><![CDATA[</array>]]></string>", 100000) + ends},
        {"processing instruction", head + repeat("<array><?pi </array> ?>", 100000) + ends},
        {"declaration", head + repeat("<array><!DOCTYPE x [ </array> ]>", 100000) + ends},
        {"prolog", "<?xml " + repeat("</array>", 100000) + "?><plist>" + repeat("<array>", 100000) + ends},
    };
    for (const auto& [name, text] : hostile)
        EXPECT_FALSE(PropertyList::parse(text).ok()) << name;

    // A shallow file with comments and character data is read as before.
    auto shallow = PropertyList::parse(
        head + repeat("<array><!-- </array> --><string><![CDATA[</dict>]]></string>", 20) +
        repeat("</array>", 20) + "</plist>");
    ASSERT_TRUE(shallow.ok()) << shallow.error().description;
    const PlistValue* level = &shallow.value();
    int depth = 1;
    // Each outer level holds a text and then the next array, so size 2 means there is more to
    // descend into. The innermost has the text alone, which ends the walk at 20. The comments must
    // not count as elements.
    for (; level->array() && level->array()->size() == 2; ++depth)
        level = &level->array()->back();
    EXPECT_EQ(depth, 20);
}

TEST(PropertyList, EveryKindOfValueSurvivesAFileRoundTrip) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/user.plist";
    ASSERT_TRUE(PropertyList::writeFile(path, everyKind()).ok());
    auto back = PropertyList::readFile(path);
    ASSERT_TRUE(back.ok()) << back.error().description;
    EXPECT_EQ(back.value(), everyKind());
    // The kinds are checked by themselves, so a number that came back as the other kind is
    // reported as such.
    EXPECT_EQ(back.value().find("integer")->type(), PlistValue::Type::Integer);
    EXPECT_EQ(back.value().find("real")->type(), PlistValue::Type::Real);
}

TEST(PropertyList, WritesReadableXml) {
    auto xml = PropertyList::toXml(PlistValue::Dictionary{{"SSID", "Veltrox"}, {"Push", true}});
    ASSERT_TRUE(xml.ok());
    // Only fragments are looked for, which leaves indentation and the order of keys free to
    // change.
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
    // The fraction is cut off, not rounded: .75 would otherwise have moved the date to the next
    // second.
    EXPECT_EQ(back.value().date()->secondsSince1970, 1797238800.0);
    EXPECT_NE(xml.value().find("2026-12-14T09:00:00Z"), std::string::npos) << xml.value();
}

TEST(PropertyList, RefusesValuesItCannotWriteFaithfullyAndKeepsTheOldFile) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/configure.plist";
    // A good file is put in place first, so that the last check can tell whether a refused write
    // touched it.
    ASSERT_TRUE(PropertyList::writeFile(path, PlistValue::Dictionary{{"a", "old"}}).ok());
    // The strings state their length so that the NUL stays in them, once in a value and once in a
    // key. The date lies about 158 years before 1970.
    const PlistValue bad[] = {
        PlistValue::Dictionary{{"a", std::string("x\0y", 3)}},
        PlistValue::Dictionary{{std::string("k\0", 2), "v"}},
        PlistValue::Array{PlistValue::Date{-5e9}},
    };
    for (const auto& value : bad) {
        auto written = PropertyList::writeFile(path, value);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().domain, "PropertyList");
        // The message must name the file, since the caller may have nothing else to log.
        EXPECT_NE(written.error().description.find(path), std::string::npos);
    }
    EXPECT_EQ(PropertyList::readFile(path).value(), (PlistValue::Dictionary{{"a", "old"}}));
}

TEST(PropertyList, GarbageIsAnErrorNotACrash) {
    // These cover no input, plain text, XML that breaks off inside a dictionary, a binary header
    // with nearly nothing behind it, and bytes that are all zero.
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

TEST(PropertyList, StrayKeysAndTextsWithNulAreReadWithoutAborting) {
    // Found by fuzzing: libplist's own getters abort on both.
    // A stray key: refused, or read as the text it holds; never an abort.
    auto stray = PropertyList::parse("<plist version=\"1.0\"><array><key>stray</key></array></plist>");
    // Either outcome is accepted, because what matters is that the call returns.
    if (stray.ok()) {
        ASSERT_TRUE(stray.value().array());
    } else {
        EXPECT_EQ(stray.error().domain, "PropertyList");
    }

    // A binary list holding one text "a\0b".
    std::string bytes = "bplist00\xA1\x01"; // object 0: an array holding object 1
    bytes += '\x53';                        // object 1: an ASCII text of 3 bytes
    bytes += std::string("a\0b", 3);
    // The array starts at 8, right after the header, and takes 2 bytes, so the text starts at 10.
    // With its marker the text takes 4 bytes, which puts this table at 14.
    bytes += "\x08\x0A"; // the offsets of both objects
    // Offsets and references are one byte wide here.
    bytes += std::string(6, '\0') + "\x01\x01";
    // The object count, the root object's number and the table's offset, each as 8 bytes with the
    // highest first.
    for (uint64_t field : {uint64_t(2), uint64_t(0), uint64_t(14)})
        for (int i = 7; i >= 0; --i)
            bytes += char((field >> (8 * i)) & 0xFF);
    auto withNul = PropertyList::parse(bytes);
    ASSERT_TRUE(withNul.ok()) << withNul.error().description;
    ASSERT_TRUE(withNul.value().array() && withNul.value().array()->size() == 1u);
    ASSERT_TRUE(withNul.value().array()->front().string());
    EXPECT_EQ(withNul.value().array()->front().string()->substr(0, 1), "a"); // libplist may stop at the NUL
}

TEST(PropertyList, ReadOfAMissingFileCarriesTheFilesError) {
    TestEnvironment env;
    auto parsed = PropertyList::readFile(env.sandbox().documents() + "/none.plist");
    ASSERT_FALSE(parsed.ok());
    // The domain shows that the file layer's error is passed on and not replaced by a parse error.
    EXPECT_EQ(parsed.error().domain, "Files");
}
