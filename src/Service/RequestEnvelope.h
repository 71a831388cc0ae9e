// The encrypted request envelope every service call sends: nine text members.
//
//   "useraccount"  the user default "userAccount" (the empty text when absent)
//   "sid" "rid" "tid" "tver"  the service's and the operation's codes
//   "sver"         the bundle's "CFBundleVersion"
//   "data"         Base64 DES cipher text of the inner message {"header": pubHeader, "body": body}
//                  in the app's pretty JSON form, under the process's DES key
//   "signature"    Base64 RSA cipher text of the DES key under the server key
//   "msgId"        a new upper-case UUID
//
// The server key is the built-in one (setting "serverPublicKey") for the operations that run before
// a session exists, else the session key in the user default "rsaPubKey". Built on the main thread.
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veltrox {

struct ServiceCode {
    std::string sid = "APP0011";
    std::string rid;
    std::string tid;
    std::string tver = "v1000";
    // True for the operations that sign with the built-in server key.
    bool builtInKey = false;
};

class RequestEnvelope {
public:
    // The envelope, or errorWithMsg() ("发生错误!") when the server key cannot be used.
    static platform::Result<nlohmann::json> build(const ServiceCode& code, const nlohmann::json& body);
    // The server key text the code signs with.
    static std::string serverKey(const ServiceCode& code);
    // The inner message: {"header": the stored "pubHeader", "body": body}.
    static nlohmann::json innerMessage(const nlohmann::json& body);
};

} // namespace veltrox
