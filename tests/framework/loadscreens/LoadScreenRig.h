#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/UI.h"
#include "framework/loadscreens/CutoutLoadScreen.h"
#include "framework/loadscreens/FadeInOutLoadScreen.h"
#include "framework/loadscreens/ImageFillOutIn.h"
#include "framework/loadscreens/LoadScreenManager.h"
#include "framework/loadscreens/Registration.h"
#include "support/EngineFixture.h"

namespace Test {

// The shipped load screen manager and its three screens, under time scale 0: every transition must
// run on real time.
class LoadScreenRig : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUITypes();
        Game::RegisterLoadScreenTypes();
        Engine::Assets::SetRoot(VELMORA_SOURCE_ASSETS);
        ASSERT_NE(Engine::Instantiate("templates/LoadScreenManager"), nullptr);
        Engine::Time::SetTimeScale(0);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // How much of the view a screen covers, 0 to 1, read from what it draws.
    static float Coverage(const Game::Core::LoadScreen& screen) {
        const Engine::GameObject& go = screen.gameObject();
        if (dynamic_cast<const Game::Core::FadeInOutLoadScreen*>(&screen))
            return go.GetComponent<Engine::CanvasGroup>()->alpha;
        if (auto* fill = dynamic_cast<const Game::Core::ImageFillOutIn*>(&screen)) return fill->FillImage()->fillAmount;
        const auto* hole = go.transform().Find("Background/Hole")->gameObject().GetComponent<Engine::RectTransform>();
        return 1 - hole->sizeDelta.x / kHoleSize;
    }
    // A callback that notes its name.
    Game::Core::LoadScreen::VoidAction Note(std::string name) {
        return [this, name] { notes.push_back(name); };
    }

    static constexpr float kHoleSize = 2300;
    std::vector<std::string> notes;
};

}  // namespace Test
