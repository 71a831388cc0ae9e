#include "Service/UserService.h"

#include "Service/ServiceRequest.h"

namespace veltrox {

void UserService::cancelRequst()
{
    ServiceRequest::cancelAPIRequests();
    ServiceRequest::cancelUploads();
}

} // namespace veltrox
