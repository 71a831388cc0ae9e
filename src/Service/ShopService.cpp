#include "Service/ShopService.h"

#include "Service/ServiceRequest.h"

namespace veltrox {

void ShopService::cancelRequst()
{
    ServiceRequest::cancelAPIRequests();
}

} // namespace veltrox
