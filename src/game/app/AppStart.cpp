/*
 * Runs the first scene as a coroutine: preparation first, then either an immediate scene load or a
 * splash with a filling logo that ends in the same load. Preparation must finish before the skip
 * flag is read, and the log level chosen through the static setter must be set before then to
 * count.
 */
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
#include "game/devices/VibrationsManager.h"
#include "game/save/SaveSystem.h"
#include "game/save/VersionValidator.h"

namespace Game::Core {

namespace {
std::optional<Engine::LogLevel> logAfterStart;
const Engine::ClassState kClassState{[] { logAfterStart.reset(); }};
}  // namespace

void AppStart::SetLogAfterStart(std::optional<Engine::LogLevel> minimum) { logAfterStart = minimum; }

void AppStart::PrepareServices() {
    // A record written by another app version is backed up before this one changes it.
    VersionValidator check(SaveSystem::Instance()->Data());
    VibrationsManager::Create();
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
    // Cleared first, so a value loaded from data has no effect; only one set while the preparation
    // runs skips the splash.
    SkipSplashScreenAnim = false;
    BeforeSplashScreenAppear();
    if (SkipSplashScreenAnim) {
        LoadStartScene();
        co_return;
    }
    co_await Engine::NextFrame{};
    if (Engine::Image* logo = _logo.Get()) {
        // The fill ends a little before the splash does: with the default 1 second it takes 0.95
        // seconds, leaving 0.05 with the logo full. The tween holds a checked reference, so an
        // image destroyed midway is left alone.
        Engine::Tweens::To<float>(logo, logo->fillAmount, 1.f, kLogoFillShare * _splashScreenDurationTime,
                                  [logo = _logo](const float& fill) {
                                      if (Engine::Image* live = logo.Get()) live->fillAmount = fill;
                                  });
    }
    // Raised even when no logo is set, and at least a frame after Start.
    OnSplashScreenShown.Invoke(_splashScreenDurationTime);
    RoutineHelper::WaitForAction(
        *this, [this] { LoadStartScene(); }, _splashScreenDurationTime, true);
}

void AppStart::BeforeSplashScreenAppear() {
    PrepareServices();
    Engine::Window::SetVSync(false);
    Engine::Window::SetTargetFrameRate(kTargetFrameRate);
    // Applied after PrepareServices, so messages from that step still follow the earlier log
    // settings.
    if (logAfterStart)
        Engine::Log::SetMinimumLevel(*logAfterStart);
    else
        Engine::Log::SetEnabled(false);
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
