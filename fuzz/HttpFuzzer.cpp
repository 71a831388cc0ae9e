// Feeds arbitrary header text to the HTTP client's reader of reply headers, line by line as
// libcurl hands them over, and to what the client reads of the fields (the media type and the
// text encoding). Every server the app talks to, and everyone between, chooses these bytes.
#include "fuzz/FuzzTarget.h"
#include "platform/net/HttpHeaderReader.h"
#include "platform/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using veltrox::fuzz::check;

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    platform::HttpHeaderReader reader;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        size_t length = end == std::string_view::npos ? rest.size() : end + 1;
        reader.readLine(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    platform::HttpResponse response;
    for (auto& [name, value] : reader.fields()) {
        check(name.find(':') == std::string::npos); // the name ends at the first colon
        response.headers.add(name, value);
    }
    (void)response.mimeType();
    (void)response.textEncodingName();
    (void)response.headers.value("content-type");
    return 0;
}
