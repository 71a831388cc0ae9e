#include "tests/apphelp/AppHarness.h"

#include "Common/Util/DefaultsKeys.h"
#include "app/MainTabBar.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageSweep.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

// The news tab on the tab bar, with its list's pictures loaded from the peer.
class NewsPicturesComeBackTest : public testing::Test {
protected:
    void SetUp() override {
        app.storeSession();
        auto& defaults = platform::UserDefaults::standard();
        defaults.setBool(DefaultsKey::newsFirstRunShown, true);
        defaults.setString("first_start2", "1");
        app.launch();
        MainTabBar::showMainTabBar({}, MainTabBar::FirstTab::News);
        app.advance(0.5);
        ASSERT_TRUE(app.runUntilAtRest());
        app.advance(0.5); // the pictures that arrived are laid out
    }
    // The screen from the top of the view showing `text` down, as the passenger sees it: the
    // carousel above it turns its pages on its own while the tab is away.
    static std::vector<platform::Color> screenBelow(const std::string& text) {
        auto window = platform::Window::keyWindow();
        auto view = platform::Inspector::findText(text);
        if (!window || !view) return {};
        auto shot = platform::ViewRenderer::render(*window, 1.0, platform::Opacity::Opaque);
        const int top = int(view->convertRect_toView(view->bounds(), window.get()).y());
        std::vector<platform::Color> pixels;
        for (int y = std::max(top, 0); y < shot->pixelHeight(); ++y)
            for (int x = 0; x < shot->pixelWidth(); ++x)
                pixels.push_back(shot->pixelAt(x, y));
        return pixels;
    }
    AppHarness app;
};

} // namespace

TEST_F(NewsPicturesComeBackTest, TheNewsTabLeftForTheDiscoverTabShowsTheSamePicturesWhenShownAgain) {
    const std::string firstRow = "早高峰列车加密 最小间隔缩至2分钟";
    const auto before = screenBelow(firstRow);
    ASSERT_FALSE(before.empty()) << app.screen();
    ASSERT_TRUE(app.tap("发现"));
    app.advance(platform::ImageSweep::kOffScreenSeconds + 1);
    ASSERT_FALSE(app.screenShows(firstRow));
    EXPECT_EQ(platform::ImageSweep::watchedCount(), 0u) << "the tab left gave its pictures' pixels back";

    ASSERT_TRUE(app.tap("资讯"));
    // The first drawing asks for the pixels, decoded off the main thread, and shows each picture's
    // stand-in meanwhile: what the passenger saw, never a blank.
    const auto meanwhile = screenBelow(firstRow);
    ASSERT_EQ(meanwhile.size(), before.size()) << app.screen();
    double difference = 0;
    for (size_t i = 0; i < before.size(); ++i)
        difference += std::abs(meanwhile[i].red - before[i].red) +
                      std::abs(meanwhile[i].green - before[i].green) +
                      std::abs(meanwhile[i].blue - before[i].blue);
    EXPECT_LT(difference / double(3 * before.size()), 0.01) << "the stand-ins show the pictures";
    ASSERT_TRUE(app.runUntilAtRest());
    const auto after = screenBelow(firstRow);
    ASSERT_EQ(after.size(), before.size()) << app.screen();
    EXPECT_TRUE(after == before) << "the list's pictures are drawn again as they were";
}

} // namespace veltrox::test
