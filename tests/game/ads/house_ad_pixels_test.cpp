// The house ads as drawn. With VELMORA_AD_SHOTS=<folder> each test also writes its frame as a PNG there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GLFixture.h"
#include "engine/services/AdFixture.h"
#include "engine/services/HouseAdService.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/HouseAdArt.h"
#include "game/ads/HouseAdCard.h"

using namespace Engine;

namespace {

class HouseAdPixels : public Test::GLFixture, public ::testing::WithParamInterface<std::tuple<AdFormat, int, int>> {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        const auto [format, width, height] = GetParam();
        OpenContext(width, height);
        Screen::SetSize(width, height);
        // The camera clears to one known colour that stands for the game, so a pixel near kGame
        // means that nothing covers it there.
        GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = kGame;
        Game::InstallHouseAdCards();
        ads = std::make_unique<HouseAdService>();
        AdRequest request{format, "house-test"};
        // The request takes UI units, so the window's pixel width is converted to let the banner
        // span it.
        request.bannerWidth = ads->PixelsToUnits(width);
        request.bannerMaxHeight = 100;
        ad = ads->Load(request, notices);
        StepFor(ads->settings().loadSeconds + 0.1f);
        ads->Show(ad);
    }
    void TearDown() override {
        // The service goes first, while the presenter is still installed and before the fixture's
        // own teardown, so its ads outlive neither.
        ads.reset();
        HouseAdService::InstallPresenter(nullptr);
        GLFixture::TearDown();
    }
    // Does nothing when the variable is unset or empty, so ordinary runs write no files. The name
    // carries format, moment and size, ending for example in -shown-540x960.png, which keeps the
    // parameterised runs from overwriting each other.
    void Shoot(const char* what) {
        const char* folder = std::getenv("VELMORA_AD_SHOTS");
        if (!folder || !*folder) return;
        const auto [format, width, height] = GetParam();
        std::string error;
        EXPECT_TRUE(Window::WritePNG(
            fmt::format("{}/house-{}-{}-{}x{}.png", folder, AdFormatName(format), what, width, height), error))
            << error;
    }
    // The pixel at the centre of a UI element.
    Color At(const RectTransform& rt) {
        const Vector2 c = rt.screenRect().center();
        return Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    }
    static constexpr Color kGame{0.3f, 0.6f, 0.3f, 1};
    ::Test::NoticeLog notices;
    std::unique_ptr<HouseAdService> ads;
    AdId ad = 0;
};

TEST_P(HouseAdPixels, CardCoversTheGameAndShowsItsButtons) {
    const auto [format, width, height] = GetParam();
    auto* card = ads->View(ad)->GetComponent<Game::HouseAdCard>();
    // SetUp shows the ad without stepping afterwards, so this frame has to run before pixels and
    // rectangles are read.
    Step(0.02f);
    if (format == AdFormat::Banner) {
        // The strip sits at the bottom; the game shows above it.
        EXPECT_TRUE(::Test::Near(Pixel(width / 2, height / 2), kGame));
        EXPECT_TRUE(::Test::Near(At(*card->actionButton()), Game::HouseAdArt::Palette::kOrange, 0.1f))
            << testing::PrintToString(At(*card->actionButton()));
        // Screen y grows upwards from the bottom edge: in the 960 pixel high window the button's
        // top must stay below 144.
        EXPECT_LT(card->actionButton()->screenRect().yMax(), height * 0.15f);
        Shoot("shown");
        return;
    }
    // The dim backdrop hides the game everywhere, the card's corners included.
    for (Vector2 p : {Vector2{2, 2}, Vector2{width - 3.f, height - 3.f}})
        EXPECT_FALSE(::Test::Near(Pixel(p.x, p.y), kGame, 0.15f));
    EXPECT_TRUE(::Test::Near(At(*card->actionButton()), Game::HouseAdArt::Palette::kOrange, 0.1f))
        << testing::PrintToString(At(*card->actionButton()));
    // Every part stays on screen, whatever the window's shape.
    for (RectTransform* rt : {card->actionButton(), card->closeButton()}) {
        const Rect r = rt->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.xMax(), width);
        EXPECT_LE(r.yMax(), height);
    }
    Shoot("shown");
    // Steps through what is left of the countdown at this moment, plus a margin, so the test holds
    // for both full-screen formats without knowing their lengths.
    StepFor(card->remainingSeconds() + 0.1f);
    EXPECT_TRUE(card->closeButton()->gameObject().activeInHierarchy());
    const Rect close = card->closeButton()->screenRect();  // between the strokes of its cross
    // The centre would hit the crossing strokes. At 80% of the height the sample is 30% above the
    // centre, where diagonal strokes have moved well to the left and right, leaving the button's
    // bright face.
    EXPECT_GT(Pixel(static_cast<int>(close.center().x), static_cast<int>(close.y + close.height * 0.8f)).r, 0.85f);
    Shoot("unlocked");
}

// The full-screen formats run in portrait and landscape because their layout must fit both shapes;
// the banner runs in portrait.
INSTANTIATE_TEST_SUITE_P(Formats, HouseAdPixels,
                         ::testing::Values(std::tuple{AdFormat::Banner, 540, 960},
                                           std::tuple{AdFormat::Interstitial, 540, 960},
                                           std::tuple{AdFormat::Rewarded, 540, 960},
                                           std::tuple{AdFormat::Interstitial, 1280, 720},
                                           std::tuple{AdFormat::Rewarded, 1280, 720}),
                         [](const auto& param) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, hence endings such as _540x960.
                             return fmt::format("{}_{}x{}", AdFormatName(std::get<0>(param.param)),
                                                std::get<1>(param.param), std::get<2>(param.param));
                         });

}  // namespace
