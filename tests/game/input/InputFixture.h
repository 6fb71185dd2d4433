/*
 * Gives input tests a stepped engine and fake fingers. Down, Move, Up and Cancel merely queue a
 * change; nothing reacts until Frame steps the engine, when Feed turns the queue into that frame's
 * touches for the game's input components to read. What the components raise is collected in
 * raised, which tests compare as an ordered list.
 */
#pragma once
#include <string>
#include <vector>

#include "../flow/TempDataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "framework/safearea/Registration.h"
#include "game/feel/Registration.h"
#include "game/input/Joystick.h"
#include "game/input/PlayerInput.h"
#include "game/input/Registration.h"
#include "game/save/SaveSystem.h"
#include "support/EngineFixture.h"

namespace Test {

// A stepped engine whose frames rebuild the platform's touch list from queued pointer changes, on a
// 1080 x 1920 screen with a fresh data folder.
class InputFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Fixes the pixel sizes the tests calculate with; at this size the joystick's radius is
        // 150 px.
        Engine::Screen::SetSize(1080, 1920);
        Engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        Engine::RegisterUITypes();
        Game::RegisterInputTypes();
        Game::RegisterFeelTypes();
        Game::RegisterSafeAreaTypes();
        // Feed is a member of the fixture, so TearDown has to take it out of the runtime before
        // the fixture is destroyed.
        Engine::Runtime::AddSystem(feed);
    }
    void TearDown() override {
        Engine::Runtime::RemoveSystem(feed);
        EngineFixture::TearDown();
        // Input is static and outlives the fixture, so pointers and keys still down are cleared
        // for the next test.
        Engine::Input::Reset();
    }

    void Down(Engine::Vector2 p, int finger = 0) {
        Engine::Input::QueuePointer(finger, Engine::PointerChange::Down, p);
    }
    void Move(Engine::Vector2 p, int finger = 0) {
        Engine::Input::QueuePointer(finger, Engine::PointerChange::Move, p);
    }
    void Up(Engine::Vector2 p, int finger = 0) { Engine::Input::QueuePointer(finger, Engine::PointerChange::Up, p); }
    void Cancel(Engine::Vector2 p, int finger = 0) {
        Engine::Input::QueuePointer(finger, Engine::PointerChange::Cancel, p);
    }
    void Frame(int frames = 1) { Step(0.02f, frames); }

    // The shipped joystick canvas, with the touch input and an event system.
    Game::JoystickUI::Joystick* MakeJoystickCanvas() {
        Engine::GameObject* canvas = Engine::Instantiate("templates/JoystickCanvas");
        // A failed load is recorded but does not stop the test; the caller then gets null.
        EXPECT_NE(canvas, nullptr);
        return canvas ? canvas->GetComponentInChildren<Game::JoystickUI::Joystick>() : nullptr;
    }
    Game::SaveData& Record() { return Game::Core::SaveSystem::Instance()->Data(); }

    // Owns the tests' listeners, so they lapse with the scene.
    Engine::GameObject* listener() {
        if (!listener_) listener_ = Engine::GameObject::Create("Listener");
        return listener_.Get();
    }

    // Records every raise of the named channels as "Name(args)".
    std::vector<std::string> raised;
    // Both channels write to one list, so a test also checks their order.
    void RecordToggles() {
        Game::JoystickUI::Joystick::OnToggleIsVisible.Add(
            listener(), this, [this](bool v) { raised.push_back(v ? "Toggle(true)" : "Toggle(false)"); });
        Velmora::PlayerInput::OnFirstInput.Add(listener(), this, [this] { raised.push_back("FirstInput"); });
    }

    // As a member it exists before SetUp runs and until after TearDown.
    TempDataFolder data;

private:
    Engine::Ref<Engine::GameObject> listener_;
    struct Feed final : Engine::FrameSystem {
        Feed() : FrameSystem(Engine::FrameSlot::Input) {}
        // Runs on unscaled time, so touches still arrive while a test holds the time scale at 0.
        void EarlyUpdate() override { Engine::Input::BeginFrame(Engine::Time::unscaledDeltaTime()); }
    } feed;
};

}  // namespace Test
