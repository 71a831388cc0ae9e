// Multipart/form-data bodies as the file server receives them (RFC 7578): the parts in the order
// they came, each with its name, file name, type, headers and bytes untouched. Parsing never
// throws; a body it cannot read gives its reason and no parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace peer {

// One part of a multipart/form-data body as it arrived.
struct MultipartPart {
    std::string name;
    std::string filename;    // empty for a form field
    std::string contentType; // empty when the part has no Content-Type header
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> headers; // in order, names as sent
};

// Splits a multipart/form-data body (RFC 7578) into its parts, in order.
class Multipart {
public:
    struct Result {
        std::vector<MultipartPart> parts;
        std::string boundary;
        std::string error; // empty when the body parsed
    };
    static Result parse(std::string_view contentType, std::string_view body);
};

} // namespace peer
