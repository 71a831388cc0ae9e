#include "Service/BPushService.h"

#include "Service/ServiceRequest.h"

namespace veltrox {

void BPushService::cancelRequst()
{
    ServiceRequest::cancelAPIRequests();
}

} // namespace veltrox
