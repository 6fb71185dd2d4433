/*
 * Clears an offscreen 120 × 80 window to two colours and checks both ways out of the frame:
 * ReadPixels and the screenshot that Present writes. Their row orders are opposite, bottom row
 * first in ReadPixels and top row first in the PNG, and the two halves make a flipped picture
 * show.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "PlatformFixture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

using namespace Engine;

namespace {
class WindowTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        options.window = {.width = 120, .height = 80, .offscreen = true};
        std::string error;
        // Start can succeed without a context, hence the second check. A skip in SetUp keeps the
        // test body from running.
        if (!Platform::Start(options, error) || !Window::HasGLContext()) GTEST_SKIP() << "no GL context: " << error;
    }
    // Red on the bottom half, blue on the top.
    static void ClearHalves() {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // Scissor coordinates start at the bottom left: rows 40 to 79 turn blue and the red below
        // survives the second clear.
        glScissor(0, 40, 120, 40);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(WindowTest, OffscreenContextIsGL33CoreAndReadsBackWhatWasCleared) {
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_EQ(Window::DrawableWidth(), 120);
    EXPECT_EQ(Screen::height(), 80);
    ClearHalves();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(Window::ReadPixels(rgba, w, h));
    ASSERT_EQ(w * h * 4, static_cast<int>(rgba.size()));
    auto at = [&](int x, int y) {
        // Four bytes a pixel: (5, 75) starts at (75 × 120 + 5) × 4 = 36020.
        return std::vector<int>(rgba.begin() + (y * w + x) * 4, rgba.begin() + (y * w + x) * 4 + 4);
    };
    EXPECT_EQ(at(5, 5), (std::vector<int>{255, 0, 0, 255}));  // row 0 is the bottom
    EXPECT_EQ(at(5, 75), (std::vector<int>{0, 0, 255, 255}));
}

TEST_F(WindowTest, ScreenshotIsWrittenBeforeTheSwapWithTheTopRowFirst) {
    const std::string path = (dataDir / "shot.png").string();
    std::filesystem::create_directories(dataDir);
    ClearHalves();
    Window::RequestScreenshot(path);
    // The request is carried out here, ahead of the swap, because the back buffer is undefined
    // afterwards.
    Window::Present();
    EXPECT_FALSE(Window::screenshotPending());
    EXPECT_EQ(Window::screenshotError(), "");
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 80);
    EXPECT_EQ(png[2], 255);                   // top-left pixel: blue
    EXPECT_EQ(png[(79 * 120) * 4 + 0], 255);  // bottom-left pixel: red
    stbi_image_free(png);
}

TEST_F(WindowTest, UnwritableScreenshotPathIsAnError) {
    Window::RequestScreenshot("/nonexistent/dir/shot.png");
    Window::Present();
    EXPECT_NE(Window::screenshotError().find("cannot write '/nonexistent/dir/shot.png'"), std::string::npos);
}

}  // namespace
