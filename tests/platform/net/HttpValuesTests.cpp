/*
 * Checks the URL, header, request and response value types on their own, without a server or
 * network traffic. URL resolution and Content-Type parsing run as tables of inputs and expected
 * results, with each row traced so a failure names its input. The other tests make direct calls,
 * and in the header test each step works on the fields left by the one before.
 */
#include "platform/net/HttpError.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpURL.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(HttpURL, ResolvesReferencesAgainstTheBase) {
    struct Case {
        std::string base, reference, expected;
    };
    const Case cases[] = {
        {"http://api.local:8000", "/transferconfigif/interfaceCall",
         "http://api.local:8000/transferconfigif/interfaceCall"},
        {"http://api.local:8000/", "transferconfigif/interfaceCall",
         "http://api.local:8000/transferconfigif/interfaceCall"},
        {"http://h/api/v1", "call", "http://h/api/call"},
        {"http://h/api/", "call?x=1", "http://h/api/call?x=1"},
        {"http://h/api/", "/root", "http://h/root"},
        {"http://h/a", "http://other:81/b", "http://other:81/b"},
        {"http://h/", "/path with space/乘", "http://h/path%20with%20space/%E4%B9%98"},
        {"", "http://h/only", "http://h/only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.reference);
        auto url = HttpURL::resolve(c.base, c.reference);
        // ASSERT because value() is read next; one failing row ends the test and skips the rows
        // after it.
        ASSERT_TRUE(url.ok()) << url.error().description;
        EXPECT_EQ(url.value(), c.expected);
    }
    // With an empty base the reference must be absolute by itself.
    EXPECT_FALSE(HttpURL::resolve("", "no scheme").ok());
    EXPECT_TRUE(HttpError::is(HttpURL::resolve("", "/x").error(), HttpErrorCode::BadURL));
}

TEST(HttpURL, PathIsDecodedAndIgnoresQuery) {
    EXPECT_EQ(HttpURL::path("http://h:8000/transferconfigif/interfaceCall?x=1#f"),
              "/transferconfigif/interfaceCall");
    EXPECT_EQ(HttpURL::path("http://h/a%20b"), "/a b");
    // A URL without a path gives a slash, while text that is no URL gives an empty string, which
    // keeps the two cases distinct.
    EXPECT_EQ(HttpURL::path("http://h"), "/");
    EXPECT_EQ(HttpURL::path("not a url"), "");
}

TEST(HttpHeaders, LookupIgnoresCaseAndSetReplacesEveryField) {
    HttpHeaders headers;
    headers.add("Set-Cookie", "a=1");
    headers.add("Accept", "text/html");
    headers.add("set-cookie", "b=2");
    EXPECT_EQ(headers.value("SET-COOKIE"), "a=1");
    // The new field takes the place and the spelling of the first match, and later matches go:
    // three fields become two, with Accept still second.
    headers.set("SET-COOKIE", "c=3");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers.fields()[0], HttpHeaders::Field("SET-COOKIE", "c=3"));
    EXPECT_EQ(headers.fields()[1], HttpHeaders::Field("Accept", "text/html"));
    headers.remove("accept");
    EXPECT_FALSE(headers.contains("Accept"));
}

TEST(HttpRequest, JSONBodySetsTheUTF8ContentType) {
    HttpRequest request("POST", "http://h/x");
    request.setJSONBody("{\n  \"a\" : 1\n}");
    EXPECT_EQ(request.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.body(), "{\n  \"a\" : 1\n}");
    EXPECT_EQ(request.path(), "/x");
    // Nothing set a timeout, so this pins the default.
    EXPECT_EQ(request.timeout(), 60);
}

TEST(HttpResponse, MimeTypeAndCharsetComeFromContentType) {
    struct Case {
        std::optional<std::string> contentType;
        std::string mime, charset;
    };
    // Results are lower-cased and lose quotes and outer spaces. The semicolon inside the quoted
    // format value must not end that parameter, or the charset after it would be misread.
    const Case cases[] = {
        {"text/html; charset=UTF-8", "text/html", "utf-8"},
        {"Application/JSON", "application/json", ""},
        {"text/plain;charset=\"gbk\"", "text/plain", "gbk"},
        {"text/plain; format=\"a;b\"; CHARSET = iso-8859-1 ", "text/plain", "iso-8859-1"},
        {"", "", ""},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.value_or("<none>"));
        HttpResponse response;
        // A null row leaves the header absent and an empty row sets it to an empty string; both
        // must give empty results.
        if (c.contentType) response.headers.set("Content-Type", *c.contentType);
        EXPECT_EQ(response.mimeType(), c.mime);
        EXPECT_EQ(response.textEncodingName(), c.charset);
    }
}

} // namespace
