#include "Service/CmsService.h"

#include "Service/ServiceRequest.h"

namespace veltrox {

void CmsService::cancelRequst()
{
    ServiceRequest::cancelAPIRequests();
}

} // namespace veltrox
