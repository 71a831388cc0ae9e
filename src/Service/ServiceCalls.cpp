/*
 * Fills in the plain structs that ServiceRequest::send takes.
 */
#include "Service/ServiceCalls.h"

namespace veltrox {

ServiceCode ServiceCalls::code(std::string rid, Key key, std::string sid) {
    ServiceCode code;
    code.sid = std::move(sid);
    code.rid = std::move(rid);
    code.builtInKey = key == Key::BuiltIn;
    return code;
}

ServiceCall ServiceCalls::make(const ServiceCode& service, std::string tid, nlohmann::json body,
                               Failure failed) {
    ServiceCall call;
    call.code = service;
    // Only the call's own copy gets the `tid`, so one ServiceCode can serve many operations of its
    // service.
    call.code.tid = std::move(tid);
    call.body = std::move(body);
    call.failed = std::move(failed);
    return call;
}

} // namespace veltrox
