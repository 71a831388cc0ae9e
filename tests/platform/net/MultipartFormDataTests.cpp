/*
 * Pins down the exact bytes MultipartFormData produces and the input it refuses. Each test builds
 * a form from a boundary, adds parts, and calls encode(), whose result holds either the whole body
 * or an error. Success is asserted before value() is read, and failure before error(). Bodies are
 * compared as complete strings, so a changed header order or line break fails a test.
 */
#include "platform/net/MultipartFormData.h"

#include "platform/net/HttpError.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The expected strings below spell this value out, so changing it here means changing them too.
const std::string boundary = "Boundary+0xAbCdEfGbOuNdArY";

TEST(MultipartFormData, LaysOutFieldsAndFilesByteForByte) {
    MultipartFormData form(boundary);
    form.addField("json", "{\"a\":1}");
    // The explicit length keeps the zero byte: built from the bare literal, the string would stop
    // after two bytes.
    form.addFile("0", "0.jpg", "jpg", std::string("\xFF\xD8\0\xFF\xD9", 5));
    // An empty file still gets its headers and blank line, so its part ends in two line breaks in
    // a row.
    form.addFile("2", "2.jpg", "jpg", "");
    auto body = form.encode();
    ASSERT_TRUE(body.ok());
    const std::string expected =
        std::string("--Boundary+0xAbCdEfGbOuNdArY\r\n"
                    "Content-Disposition: form-data; name=\"json\"\r\n"
                    "\r\n"
                    "{\"a\":1}\r\n"
                    "--Boundary+0xAbCdEfGbOuNdArY\r\n"
                    "Content-Disposition: form-data; name=\"0\"; filename=\"0.jpg\"\r\n"
                    "Content-Type: jpg\r\n"
                    "\r\n") +
        std::string("\xFF\xD8\0\xFF\xD9", 5) +
        "\r\n"
        "--Boundary+0xAbCdEfGbOuNdArY\r\n"
        "Content-Disposition: form-data; name=\"2\"; filename=\"2.jpg\"\r\n"
        "Content-Type: jpg\r\n"
        "\r\n"
        "\r\n"
        "--Boundary+0xAbCdEfGbOuNdArY--\r\n";
    EXPECT_EQ(body.value(), expected);
    EXPECT_EQ(form.contentType(), "multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY");
}

TEST(MultipartFormData, CallerHeadersAreWrittenInTheirOrder) {
    MultipartFormData form("b");
    HttpHeaders headers;
    headers.set("Content-Type", "text/plain; charset=utf-8");
    // Set second on purpose to tell insertion order from sorted order, which would put
    // Content-Disposition first.
    headers.set("Content-Disposition", "form-data; name=\"note\"");
    form.addPart(headers, "乘车");
    auto body = form.encode();
    ASSERT_TRUE(body.ok());
    EXPECT_EQ(body.value(), "--b\r\nContent-Type: text/plain; charset=utf-8\r\n"
                            "Content-Disposition: form-data; name=\"note\"\r\n\r\n乘车\r\n--b--\r\n");
}

TEST(MultipartFormData, WithoutPartsTheBodyIsTheClosingLine) {
    auto body = MultipartFormData(boundary).encode();
    ASSERT_TRUE(body.ok());
    EXPECT_EQ(body.value(), "--Boundary+0xAbCdEfGbOuNdArY--\r\n");
}

TEST(MultipartFormData, QuotesAndLineBreaksInNamesAreEscaped) {
    MultipartFormData form("b");
    // Left raw, the line break would end the header and start a second Content-Type. CR, LF and
    // the quote become %0D, %0A and %22.
    form.addFile("a\"b", "x\r\nContent-Type: text/html\".jpg", "jpg", "z");
    auto body = form.encode();
    ASSERT_TRUE(body.ok());
    EXPECT_EQ(body.value(), "--b\r\nContent-Disposition: form-data; name=\"a%22b\"; "
                            "filename=\"x%0D%0AContent-Type: text/html%22.jpg\"\r\n"
                            "Content-Type: jpg\r\n\r\nz\r\n--b--\r\n");
}

TEST(MultipartFormData, RefusesWhatWouldCorruptTheBody) {
    struct Case {
        const char* what;
        std::string boundary;
        std::string bytes;
        std::string contentType;
    };
    // Each row breaks one rule. A part that starts with the boundary counts because the blank line
    // before it already supplies the line break; 71 characters is one past the limit of 70.
    const Case cases[] = {
        {"boundary line inside a part", boundary, "abc\r\n--" + boundary + "--\r\n", "jpg"},
        {"part starting with the boundary", boundary, "--" + boundary, "jpg"},
        {"empty boundary", "", "x", "jpg"},
        {"boundary of 71 characters", std::string(71, 'a'), "x", "jpg"},
        {"boundary ending in a space", "ab ", "x", "jpg"},
        {"boundary with a quote", "a\"b", "x", "jpg"},
        {"line break in a header value", boundary, "x", "jpg\r\nX-Injected: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MultipartFormData form(c.boundary);
        form.addFile("file", "HeadImage.jpg", c.contentType, c.bytes);
        // The constructor and addFile() report nothing here; the refusal shows in the result of
        // encode().
        auto body = form.encode();
        ASSERT_FALSE(body.ok());
        EXPECT_TRUE(HttpError::is(body.error(), HttpErrorCode::CannotEncodeBody));
    }
}

TEST(MultipartFormData, BoundaryTextThatIsNotADelimiterLineIsFine) {
    MultipartFormData form("b");
    // A delimiter needs a line break directly before its dashes; here a space precedes --b, and
    // b-- lacks the leading dashes.
    form.addField("text", "see --b in the middle and b-- at the end");
    EXPECT_TRUE(form.encode().ok());
}

} // namespace
