/*
 * Builds the surroundings that the shared view tests run in: it fills the test's own bundle from
 * the built one, installs the region database and creates the window. The constructor shows
 * nothing; showNavigationRoot() must run before push(), which uses the navigation controller made
 * there.
 */
#include "SharedViews.h"

#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/MessageView.h"
#include "app/Scenes.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

#include <filesystem>

namespace veltrox::test {

namespace fs = std::filesystem;

SharedViews::SharedViews() {
    registerMainStoryboard();
    EXPECT_TRUE(fs::exists(builtBundle() + "/area.db"));
    // The database has to be in the test's bundle before copyFileFromResourceTOSandbox() is
    // called, as that is where it is copied from.
    fs::copy_file(builtBundle() + "/area.db", bundle() + "/area.db");
    fs::copy(builtBundle() + "/images", bundle() + "/images", fs::copy_options::recursive);
    EXPECT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    window = platform::Window::create();
}

void SharedViews::showNavigationRoot() {
    auto root = platform::ViewController::create();
    root->setTitle("首页");
    navigation = platform::NavigationController::create(root);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    settle();
}

void SharedViews::push(const std::shared_ptr<platform::ViewController>& screen) {
    navigation->pushViewController(screen, true);
    settle();
}

std::vector<std::string> SharedViews::toasts() const {
    std::vector<std::string> texts;
    const auto& views = window->subviews();
    // Starts at 1 because the first subview is the screen itself. Of the others, a view counts as
    // a toast if its first child is a label.
    for (size_t i = 1; i < views.size(); ++i)
        if (!views[i]->subviews().empty())
            if (auto label = std::dynamic_pointer_cast<platform::Label>(views[i]->subviews().front()))
                texts.push_back(label->text());
    return texts;
}

} // namespace veltrox::test
