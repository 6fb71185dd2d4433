/*
 * Puts the shipped level, game-over and transition canvases over the player fixture and lets tests
 * reach the screens inside them. SetUp registers the component types and installs a recording ad
 * service, so a test can count ad calls and close ads itself. A test calls MakeScreens before
 * using a screen accessor, because the canvas pointers are null until then; MakeAdManager is
 * needed only where ads matter.
 */
#pragma once
#include <memory>
#include <string>

#include "../player/PlayerFixture.h"
#include "engine/core/Tween.h"
#include "engine/services/RecordingAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdManager.h"
#include "game/ads/Registration.h"
#include "game/feel/Registration.h"
#include "game/hud/Registration.h"
#include "game/localization/Registration.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LevelTransitionUI.h"
#include "game/screens/Registration.h"
#include "game/screens/StartScreen.h"

namespace Test {

// A level with the shipped level canvas, game-over canvas and level transition over the player
// fixture's creature and joystick; the ad service is the recording one.
class ScreenFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Game::RegisterScreenTypes();
        Game::RegisterHudTypes();
        Game::RegisterFeelTypes();
        Game::RegisterLocalizationTypes();
        Game::RegisterAdTypes();
        Game::RegisterLocalizationTypes();
        auto owned = std::make_unique<Engine::RecordingAdService>();
        // The raw pointer is taken before the move, because owned is null afterwards; tests steer
        // the installed service through it.
        adService = owned.get();
        Engine::Ads::Install(std::move(owned));
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        // The ad service goes last, so it is still installed while the base fixture tears its
        // objects down.
        Engine::Ads::Install(nullptr);
    }

    void MakeScreens() {
        player = MakeLevel();
        Engine::CreationBatch batch;
        levelCanvas = Instantiate("templates/UI/LevelCanvas");
        gameOverCanvas = Instantiate("templates/UI/GameOverCanvas");
        transitionCanvas = Instantiate("templates/UI/LevelTransitionCanvas");
    }
    // The ad manager of the entry scene, with a rewarded ad loaded.
    AdManager* MakeAdManager() {
        AdManager* ads = nullptr;
        {
            // The inner scope ends the batch before any frame runs, and showBanner is set while
            // the batch is still open.
            Engine::CreationBatch batch;
            ads = Engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
            ads->showBanner = false;
        }
        Frame(2);  // the load's notice arrives a frame later
        return ads;
    }
    static Engine::GameObject* Instantiate(const char* path) {
        Engine::GameObject* object = Engine::Instantiate(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }

    template <class T>
    T& Screen(Engine::GameObject* canvas, const std::string& path) {
        // Nothing is checked along this chain: the canvas must exist, the path must match the
        // template, and the object found must carry a T.
        return *canvas->transform().Find(path)->gameObject().GetComponent<T>();
    }
    StartScreen& Start() { return Screen<StartScreen>(levelCanvas, "StartScreen"); }
    GameScreen& Overlay() { return Screen<GameScreen>(levelCanvas, "GameScreen"); }
    GameOverScreen& GameOver() { return Screen<GameOverScreen>(gameOverCanvas, "GameOverScreen"); }
    LevelTransitionUI& Transition() { return Screen<LevelTransitionUI>(transitionCanvas, "LevelTransition"); }

    // This asks about the whole parent chain, so an object under an inactive parent counts as
    // hidden even if its own flag is on.
    static bool Shown(const Engine::Component& c) { return c.gameObject().activeInHierarchy(); }
    // Presses and lifts a finger on a control, as the player would.
    void Tap(const Engine::Component& control) {
        // The touch goes to the middle of the control's rectangle as real input, so unlike a
        // direct onClick call it also depends on the control accepting touches. The frame between
        // Down and Up keeps press and lift in separate frames.
        const Engine::Vector2 at = control.gameObject().GetComponent<Engine::RectTransform>()->screenRect().center();
        Down(at);
        Frame();
        Up(at);
        Frame();
    }

    PlayerController* player = nullptr;
    Engine::GameObject* levelCanvas = nullptr;
    Engine::GameObject* gameOverCanvas = nullptr;
    Engine::GameObject* transitionCanvas = nullptr;
    Engine::RecordingAdService* adService = nullptr;
};

}  // namespace Test
