// The user agreement, from the service's web server.
#pragma once

#include "Account/WebPageController.h"

namespace veltrox {

class AgreementController : public WebPageController {
public:
    static std::shared_ptr<AgreementController> create() {
        return std::shared_ptr<AgreementController>(new AgreementController());
    }

protected:
    AgreementController() : WebPageController("agreementUrl", "用户协议") {}
};

} // namespace veltrox
