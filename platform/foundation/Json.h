// The app's JSON reader and its one JSON writer. Values are nlohmann::json (null is kept apart
// from an absent member).
//
// write() prints UTF-8 (non-ASCII text as it is, not \u-escaped), one member or element per
// line, two spaces of indent per level, a blank on each side of the colon, "{}" and "[]" for
// empty containers:
//
//     {"a":1,"b":[1,2]}  ->  {
//                              "a" : 1,
//                              "b" : [
//                                1,
//                                2
//                              ]
//                            }
//
// Object members come out in the value's own order (nlohmann::json sorts keys). Invalid UTF-8
// in a text is written as U+FFFD instead of failing. Any depth can be written (the writer keeps
// its own stack); with a `limit` it stops after that many bytes, cut on a character boundary.
//
// parse() accepts any JSON value at the top level, scalars included; malformed text is an
// Error (domain "Json"), never an exception.
//
// parseSecret() reads the same texts to the same values (nests as deep, refuses what parse()
// refuses), for a text that holds a secret: each text value is decoded straight into a buffer of
// its final size, so the memory the reader gives back holds no copy of it (the general reader grows
// its token buffers as it reads, and the buffers it frees hold prefixes of every long text). Wipe
// the value's texts once done with them.
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Json {
public:
    static std::string write(const nlohmann::json& value, size_t limit = SIZE_MAX);
    static Result<nlohmann::json> parse(std::string_view text);
    static Result<nlohmann::json> parseSecret(std::string_view text);
};

} // namespace platform
