/*
 * Checks that the safe-area option, a string of four edge insets, is parsed when the platform
 * starts and is then applied to the current screen size, so that rect and orientation both follow
 * a resize.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/platform/Screen.h"

using namespace Engine;

namespace {
class ScreenTest : public Test::PlatformFixture {};

TEST_F(ScreenTest, SafeAreaInsetsFromTheCommandLineLeaveARectFromTheBottomLeft) {
    options.window.width = 1080;
    options.window.height = 2400;
    options.safeArea = "0,132,0,60";
    StartPlatform();
    // The string reads left, top, right, bottom, while the rect's y counts up from the bottom: y
    // is 60 and the height is 2400 - 132 - 60 = 2208. After the resize the height is 1080 - 192 =
    // 888.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 1080, 2208}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(2400, 1080);  // the insets stay with the edges through a resize
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 2400, 888}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ScreenTest, NoInsetsMeansTheWholeScreen) {
    StartPlatform();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
}

TEST_F(ScreenTest, MalformedSafeAreaIsAnError) {
    // Too few values, letters, too many values, a negative inset and trailing text must each make
    // the start fail.
    for (const char* bad : {"1,2,3", "a,b,c,d", "1,2,3,4,5", "1,2,-3,4", "1,2,3,4x"}) {
        options.safeArea = bad;
        std::string error;
        EXPECT_FALSE(Platform::Start(options, error)) << bad;
        EXPECT_NE(error.find(std::string("--safe-area: expected L,T,R,B in pixels")), std::string::npos) << error;
        EXPECT_NE(error.find(bad), std::string::npos);
    }
}

}  // namespace
