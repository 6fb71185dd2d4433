#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/scenes/IStartSequence.h"
#include "framework/scenes/SceneTypes.h"

namespace Engine {
class Image;
}

namespace Game::Core {

// The first scene's start: prepares what must exist before anything shows (the save version check,
// the haptics service, the frame rate, the logs), fills the logo over the splash, then has the scene
// system load the start scene behind the fade load screen.
class AppStart final : public Engine::Component, public IStartSequence {
    VELMORA_COMPONENT(AppStart)
public:
    // The logo fill has begun; the splash lasts this many seconds.
    static inline Engine::Event<float> OnSplashScreenShown{"AppStart.OnSplashScreenShown"};

    static constexpr int kTargetFrameRate = 120;
    static constexpr float kLogoFillShare = 0.95f;

    // What the engine log keeps once the preparation has run: nothing (none given), or the lines at or
    // above this level.
    static void SetLogAfterStart(std::optional<Engine::LogLevel> minimum);
    // The save version check, then the haptics service (it reads its switch from the checked record):
    // also for a run that starts in a scene without an app start.
    static void PrepareServices();

    void Reflect(Engine::FieldVisitor& v) override;

    // Set when the preparation ends: the start scene loads at once, without the splash.
    bool SkipSplashScreenAnim = true;

protected:
    void Start() override;

private:
    Engine::Routine StartSequence();
    void BeforeSplashScreenAppear();
    void LoadStartScene();

    float _splashScreenDurationTime = 1;
    Engine::Ref<Engine::Image> _logo;
    std::string _sceneNameToLoad;
    SceneTypes _sceneTypeToLoad = SceneTypes::MainMenu;
};

}  // namespace Game::Core
