#include "game/app/AppStart.h"

#include <utility>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "engine/platform/Window.h"
#include "engine/ui/Image.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/scenes/SceneSystem.h"
#include "game/save/SaveSystem.h"
#include "game/save/VersionValidator.h"

namespace Game::Core {

namespace {
struct StartSettings {
    std::function<void()> createHaptics;
    std::optional<Engine::LogLevel> logAfterStart;
};
StartSettings& Settings() {
    static StartSettings settings;
    return settings;
}
const Engine::ClassState kClassState{[] { Settings() = {}; }};
}  // namespace

void AppStart::SetHapticsService(std::function<void()> create) { Settings().createHaptics = std::move(create); }
void AppStart::SetLogAfterStart(std::optional<Engine::LogLevel> minimum) { Settings().logAfterStart = minimum; }

void AppStart::CheckSaveVersion() {
    // A record written by another app version is backed up before this one changes it.
    VersionValidator check(SaveSystem::Instance()->Data());
}

void AppStart::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_splashScreenDurationTime", _splashScreenDurationTime);
    Engine::Field(v, "_logo", _logo);
    Engine::Field(v, "SkipSplashScreenAnim", SkipSplashScreenAnim);
    Engine::Field(v, "_sceneNameToLoad", _sceneNameToLoad);
    Engine::Field(v, "_sceneTypeToLoad", _sceneTypeToLoad);
}

void AppStart::Start() { StartRoutine(StartSequence()); }

Engine::Routine AppStart::StartSequence() {
    SkipSplashScreenAnim = false;
    BeforeSplashScreenAppear();
    if (SkipSplashScreenAnim) {
        LoadStartScene();
        co_return;
    }
    co_await Engine::NextFrame{};
    if (Engine::Image* logo = _logo.Get()) {
        Engine::Tweens::To<float>(logo, logo->fillAmount, 1.f, kLogoFillShare * _splashScreenDurationTime,
                                  [logo = _logo](const float& fill) {
                                      if (Engine::Image* live = logo.Get()) live->fillAmount = fill;
                                  });
    }
    OnSplashScreenShown.Invoke(_splashScreenDurationTime);
    RoutineHelper::WaitForAction(*this, [this] { LoadStartScene(); }, _splashScreenDurationTime, true);
}

void AppStart::BeforeSplashScreenAppear() {
    CheckSaveVersion();
    if (Settings().createHaptics) Settings().createHaptics();
    Engine::Window::SetVSync(false);
    Engine::Window::SetTargetFrameRate(kTargetFrameRate);
    if (const auto& keep = Settings().logAfterStart) Engine::Log::SetMinimumLevel(*keep);
    else Engine::Log::SetEnabled(false);
    Engine::Tweens::SetLogLevel(Engine::LogLevel::Error);
}

void AppStart::LoadStartScene() {
    if (_sceneNameToLoad.empty()) {
        Engine::Log::Error("AppStart on '{}': field '_sceneNameToLoad' names no start scene", gameObject().Path());
        return;
    }
    SceneSystem::Instance()->LoadSceneSwitch(_sceneNameToLoad, _sceneTypeToLoad, LoadScreens::FadeInOut);
}

}  // namespace Game::Core
