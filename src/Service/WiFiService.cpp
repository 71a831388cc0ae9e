#include "Service/WiFiService.h"

#include "Service/ServiceRequest.h"

namespace veltrox {

void WiFiService::cancelRequst()
{
    ServiceRequest::cancelAPIRequests();
}

} // namespace veltrox
