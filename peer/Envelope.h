// The rules of the request envelope: its nine text members, their forms, and the interface table
// ("tid" -> "rid", "sid", key).
#pragma once

#include "peer/RecordedRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace peer {

class Envelope {
public:
    static constexpr const char* kMembers[] = {"useraccount", "sid",  "rid",       "tid",  "tver",
                                               "sver",        "data", "signature", "msgId"};

    // Reads the posted text into the envelope members of `request` and checks them. Returns the first
    // problem found, or the empty text when the envelope is well formed.
    static std::string read(std::string_view text, RecordedRequest& request);

    // The "rid" an interface code belongs to; nothing for a code outside the table.
    static std::optional<std::string> ridFor(std::string_view tid);
    static std::string sidFor(std::string_view tid);
    static std::string tverFor(std::string_view tid);
    // The operations that run before a session exists sign with the built-in server key; every other
    // operation signs with the session key of its account.
    static bool usesBuiltInKey(std::string_view tid);
    static bool isDesKey(std::string_view key);
    // The uploads (profile with head photo, feedback, return of goods) go to the file server as
    // multipart bodies; every other interface to the API server.
    static bool usesFileServer(std::string_view tid);
};

} // namespace peer
