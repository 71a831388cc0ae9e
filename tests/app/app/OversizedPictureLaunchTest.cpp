#include "tests/apphelp/AppHarness.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/SolidPng.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

// A picture too large to draw as it is, served as the launch advert's: the advert shows it within
// the bounds of a drawn picture, or shows nothing, as for a failed download, when it is refused (past
// the pixel cap, or a header that claims 65535 x 65535 pixels and holds one row); either way the
// launch goes on to the news tab. The banner of 40000 x 400 killed the app two seconds into every
// launch, drawn through a surface cairo had refused.
TEST(OversizedPictureLaunch, TheAdvertShowsThePictureOrNothingAndTheLaunchGoesOn) {
    const platform::Color sky = platform::Color::rgb(0, 128, 255);
    struct Case {
        platform::test::OversizedPicture picture;
        bool shown;
    };
    const Case cases[] = {
        {platform::test::kWideBanner, true},
        {platform::test::kTallStrip, true},
        {platform::test::kPastTheCap, false},
        {platform::test::kLyingHeader, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.name);
        AppHarness app;
        const auto png = c.picture.png();
        app.peer().script(
            "/images/launch_ad.jpg",
            peer::Script::rawBody(std::string(png.begin(), png.end())).withContentType("image/png").always());
        app.storeSession();
        app.launch();
        ASSERT_TRUE(app.runUntil([&] { return app.peer().hits("/images/launch_ad.jpg") > 0; }));
        ASSERT_TRUE(app.runUntilAtRest());
        auto advert =
            std::dynamic_pointer_cast<platform::ImageView>(platform::Inspector::findId("launchImg"));
        ASSERT_TRUE(advert);
        EXPECT_EQ(advert->image() != nullptr, c.shown);
        const auto box = advert->convertRect_toView(advert->bounds(), nullptr);
        EXPECT_EQ(platform::test::ScreenPixels().count(box, sky) > box.width() * box.height() / 2, c.shown);
        app.advance(4.0);
        ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
        EXPECT_TRUE(app.runUntilAtRest());
        EXPECT_TRUE(app.screenShows("资讯"));
    }
}

} // namespace
} // namespace veltrox::test
