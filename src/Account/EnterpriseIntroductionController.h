// The company introduction, from the service's web server.
#pragma once

#include "Account/WebPageController.h"

namespace veltrox {

class EnterpriseIntroductionController : public WebPageController {
public:
    static std::shared_ptr<EnterpriseIntroductionController> create() {
        return std::shared_ptr<EnterpriseIntroductionController>(new EnterpriseIntroductionController());
    }

protected:
    EnterpriseIntroductionController() : WebPageController("companyIntroUrl", "官方网站") {}
};

} // namespace veltrox
