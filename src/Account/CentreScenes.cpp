/*
 * Fills a storyboard with named scene factories and with segues that lead to scenes by name. Each
 * factory builds a new controller when it is called, so registering creates no screens. The
 * identifiers are plain strings that join the two tables: a segue's second argument has to match a
 * registered scene name exactly, and renaming one means changing both.
 */
#include "Account/CentreScenes.h"

#include "Account/AboutController.h"
#include "Account/AgreementController.h"
#include "Account/CareerController.h"
#include "Account/EnterpriseIntroductionController.h"
#include "Account/FindController.h"
#include "Account/MsgDetailController.h"
#include "Account/NickNameEditController.h"
#include "Account/PersonalCenterController.h"
#include "Account/StepController.h"
#include "Account/WeixinWeiboController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerCentreScenes(platform::Storyboard& board) {
    board.registerScene("findController", [] { return FindController::create(); });
    board.registerScene("personalCenterController", [] { return PersonalCenterController::create(); });
    // The segue name comes from FindController's own constant, which keeps the two in step.
    board.registerSegue(FindController::profileSegue, "personalCenterController");
    board.registerScene("nickNameEditController", [] { return NickNameEditController::create(); });
    board.registerScene("careerController", [] { return CareerController::create(); });
    board.registerScene("stepController", [] { return StepController::create(); });
    board.registerScene("aboutController", [] { return AboutController::create(); });
    board.registerScene("agreementController", [] { return AgreementController::create(); });
    board.registerScene("enterpriseIntroductionController",
                        [] { return EnterpriseIntroductionController::create(); });
    board.registerScene("weixinWeiboController", [] { return WeixinWeiboController::create(); });
    // The information pages, reached from settings, the about page and the registration form.
    board.registerSegue("about", "aboutController");
    // Segue and scene names are separate: "followUs" is what a screen performs,
    // "weixinWeiboController" is what gets built.
    board.registerSegue("followUs", "weixinWeiboController");
    board.registerSegue("agreement", "agreementController");
    board.registerSegue("companyIntroduction", "enterpriseIntroductionController");
    // The one segue here that states its kind; its target scene has to be registered with the
    // board separately.
    board.registerSegue("featureIntroduction", "introductionController", platform::SegueKind::Modal);
    // Has no segue here, so it is created by its scene identifier, as are the nickname, career and
    // step scenes.
    board.registerScene("msgDetailController", [] { return MsgDetailController::create(); });
}

} // namespace veltrox
