/*
 * Tests the multipart parser on its own, without a server. It takes a content type and a body and
 * returns the parts with an error text; an empty error means success.
 */
#include "peer/Multipart.h"

#include <gtest/gtest.h>

namespace {

using peer::Multipart;

TEST(PeerMultipart, PartsKeepOrderHeadersAndBinaryBytes) {
    // The file bytes start with a NUL, so the literal needs its explicit length of 7. They also
    // hold CRLF and two dashes, like the start of a delimiter, but an "x" follows instead of the
    // boundary, so they must stay part of the content.
    std::string body = std::string("--Boundary+0xAbCdEfGbOuNdArY\r\n") +
                       "Content-Disposition: form-data; name=\"json\"\r\n\r\n{\"a\":1}\r\n" +
                       "--Boundary+0xAbCdEfGbOuNdArY\r\n" +
                       "Content-Type: jpg\r\nContent-Disposition: form-data; name=\"file\"; "
                       "filename=\"HeadImage.jpg\"\r\n\r\n" +
                       std::string("\x00\r\n--x\xff", 7) + "\r\n--Boundary+0xAbCdEfGbOuNdArY--\r\n";
    auto r = Multipart::parse("multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY", body);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.parts[0].name, "json");
    EXPECT_EQ(r.parts[0].bytes, "{\"a\":1}");
    EXPECT_EQ(r.parts[1].name, "file");
    EXPECT_EQ(r.parts[1].filename, "HeadImage.jpg");
    // The value is handed on as sent, although "jpg" is not a proper media type.
    EXPECT_EQ(r.parts[1].contentType, "jpg");
    EXPECT_EQ(r.parts[1].bytes, std::string("\x00\r\n--x\xff", 7));
    ASSERT_EQ(r.parts[1].headers.size(), 2u);
    EXPECT_EQ(r.parts[1].headers[0].first, "Content-Type");
}

TEST(PeerMultipart, BrokenBodiesSayWhy) {
    struct Case {
        const char* contentType;
        const char* body;
        const char* error;
    };
    // In the last row the boundary is quoted. The expected complaint concerns the "XX" after
    // "--B", which shows that the quotes were removed and the opening boundary was recognised.
    const Case cases[] = {
        {"application/json", "{}", "not multipart/form-data"},
        {"multipart/form-data", "--B\r\n", "no boundary"},
        {"multipart/form-data; boundary=B", "xx--B\r\n", "the body does not open with the boundary"},
        {"multipart/form-data; boundary=B", "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nabc",
         "no closing boundary"},
        {"multipart/form-data; boundary=B", "--B\r\nno colon here\r\n\r\nabc\r\n--B--",
         "a part header without a colon"},
        {"multipart/form-data; boundary=\"B\"", "--BXX", "no CRLF after a boundary"},
    };
    for (const auto& c : cases) {
        auto r = Multipart::parse(c.contentType, c.body);
        EXPECT_EQ(r.error, c.error) << c.body;
    }
}

} // namespace
