#include "Service/RequestEnvelope.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/CRSA.h"
#include "Common/Util/NSError_Helper.h"
#include "Common/Util/SecurityDES.h"
#include "Service/ServiceBridge.h"

namespace veltrox {

std::string RequestEnvelope::serverKey(const ServiceCode& code)
{
    return code.builtInKey ? AppSettings::shared().string("serverPublicKey")
                           : servicebridge::defaultString("rsaPubKey");
}

nlohmann::json RequestEnvelope::innerMessage(const nlohmann::json& body)
{
    nlohmann::json header = servicebridge::defaultValue("pubHeader");
    if (header.is_null())
        header = nlohmann::json::object();
    return nlohmann::json { { "header", header }, { "body", body.is_null() ? nlohmann::json::object() : body } };
}

platform::Result<nlohmann::json> RequestEnvelope::build(const ServiceCode& code, const nlohmann::json& body)
{
    nlohmann::json inner = innerMessage(body);
    std::string desKey = SecurityDES::getDESKey();
    CRSA& rsa = CRSA::shareInstance();
    rsa.createRSAPublicKey(serverKey(code));
    std::optional<std::string> signature = rsa.encryptByRsa(desKey, CRSA::kPublicKey);
    if (!signature)
        return NSError_Helper::errorWithMsg();
    std::string msgId = servicebridge::makeUUID();
    std::string data = SecurityDES::encrypt(servicebridge::writeJson(inner), desKey);
    if (data.empty())
        return NSError_Helper::errorWithMsg();
    return nlohmann::json {
        { "useraccount", servicebridge::defaultString("userAccount") },
        { "sid", code.sid },
        { "rid", code.rid },
        { "tid", code.tid },
        { "tver", code.tver },
        { "sver", servicebridge::bundleVersion() },
        { "data", data },
        { "signature", *signature },
        { "msgId", msgId },
    };
}

} // namespace veltrox
