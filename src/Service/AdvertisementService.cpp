#include "Service/AdvertisementService.h"

#include "Service/ServiceRequest.h"

namespace veltrox {

void AdvertisementService::cancelRequst()
{
    ServiceRequest::cancelAPIRequests();
}

} // namespace veltrox
